#pragma once
// Configuration lines of the numeric input (type 12): the number it shows and writes, its limits and
// its touch condition.

#include "simulator/parts/common/condition_lines.h"

namespace sim {

struct NumericInputLines {
    static constexpr int kLineCount = 80;  // configuration lines a part has
    static constexpr int kDataType = 15;     // a data format code
    static constexpr int kDisplayType = 16;  // 0 decimal, 1 hexadecimal, 2 octal, 5 integer
    static constexpr int kWriteGroup = 19;
    static constexpr int kMonitorFlag = 24;  // 1: shows the monitor register instead of the written one
    static constexpr int kMonitorGroup = 25;
    static constexpr int kTotalDigits = 31;
    static constexpr int kFractionDigits = 32;
    static constexpr int kScaling = 35;  // 1: shown = raw x gain + offset
    static constexpr int kGain = 36;
    static constexpr int kOffset = 37;
    static constexpr int kLowerLimit = 38;
    static constexpr int kUpperLimit = 39;
    static constexpr int kRangeCheck = 40;           // 1: the limits below, 0: the data type's own
    static constexpr int kLimitsFromRegisters = 41;  // 1: the limits are read from two registers
    static constexpr int kLowerGroup = 42;
    static constexpr int kUpperGroup = 47;
    static constexpr int kPadding = 68;
    static constexpr TouchLines kTouch{52, 58, 59, 60, 53, 61, 67, 62};
};

}  // namespace sim
