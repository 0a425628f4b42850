#pragma once
// Configuration lines of the numeric display (type 16).

namespace sim {

struct NumericDisplayLines {
    static constexpr int kLineCount = 70;  // configuration lines a part has
    static constexpr int kDataType = 14;  // a data format code
    static constexpr int kDisplayType = 15;
    static constexpr int kValueGroup = 16;
    static constexpr int kTotalDigits = 22;
    static constexpr int kFractionDigits = 23;
    static constexpr int kScaling = 24;
    static constexpr int kRangeOn = 25;
    static constexpr int kLimitsFromRegisters = 26;
    static constexpr int kGain = 27;
    static constexpr int kOffset = 28;
    static constexpr int kLowLimit = 29;
    static constexpr int kHighLimit = 30;
    static constexpr int kHighText = 31;  // colours at or above the high limit
    static constexpr int kHighBack = 32;
    static constexpr int kLowText = 33;  // at or below the low limit
    static constexpr int kLowBack = 34;
    static constexpr int kLowGroup = 35;
    static constexpr int kHighGroup = 40;
    static constexpr int kNormalBack = 45;  // in between
    static constexpr int kNormalText = 48;
    static constexpr int kPadding = 50;
};

}  // namespace sim
