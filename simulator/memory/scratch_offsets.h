#pragma once
// ValueScratch offsets with a fixed meaning: where the register reads of a part leave each value for
// its handler.

#include <cstdint>

namespace sim {

enum ScratchOffset : std::int32_t {
    kScratchText = 0,             // texts start at byte 0
    kScratchValue = 1,            // the value a part shows
    kScratchLowerLimit = 5,       // numeric input: limits read from registers; numeric display: range
    kScratchUpperLimit = 9,       //   colour limits (low, high)
    kScratchSwitchWord = 5,       // multistate switch: the word it writes
    kScratchInputValue = 13,      // numeric input: the written register, shown without a monitor
    kScratchAnalogAlarms = 512,   // alarm words follow the alarm bits
    kScratchSecondTable = 88880,  // the PLC's commands to the panel (second register table)
    kScratchSystemWords = 88888,  // the clock transfer registers
    kScratchXyValues = 90000,
    kScratchXyEnable = 90100,  // XY chart: sampling enable and clear bits
    kScratchXyClear = 90101,
    kScratchTrendEnable = 99000,  // trend chart: sampling enable and clear bits
    kScratchTrendClear = 99001,
    kScratchTrendValues = 99900,
    kScratchTouchBit = 99996,  // the bit a button operates
    kScratchControlB = 99997,  // the second control bit of a part
    kScratchControlA = 99998,  // the first control bit of a part (the touch interlock)
};

}  // namespace sim
