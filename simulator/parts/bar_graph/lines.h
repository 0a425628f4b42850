#pragma once
// Configuration lines of the bar graph (type 28). Its children: "RECT_BANG" the bar, "RECT_BACK" its
// background, "RECT_BASE" its frame.

namespace sim {

struct BarGraphLines {
    static constexpr int kLineCount = 77;  // configuration lines a part has
    static constexpr int kDataType = 11;
    static constexpr int kValueGroup = 12;
    static constexpr int kFront = 18;  // the bar's colours between the alarm limits
    static constexpr int kBack = 19;
    static constexpr int kCentreMode = 20;  // 0 from the minimum edge, 1 from the centre value
    static constexpr int kMinimum = 21;
    static constexpr int kMaximum = 22;
    static constexpr int kCentre = 23;
    static constexpr int kAlarmColours = 24;         // 1: coloured by the limits
    static constexpr int kLimitsFromRegisters = 25;  // 0 constant limits, 1 read from registers
    static constexpr int kLowLimit = 26;
    static constexpr int kHighLimit = 27;
    static constexpr int kLowGroup = 28;
    static constexpr int kHighGroup = 33;
    static constexpr int kLowFront = 38;  // below the low limit
    static constexpr int kLowBack = 39;
    static constexpr int kHighFront = 40;  // above the high limit
    static constexpr int kHighBack = 41;
    static constexpr int kDirection = 42;  // 0 up, 1 down, 2 to the left, 3 to the right

    static constexpr int kUp = 0, kDown = 1, kLeft = 2, kRight = 3;
};

}  // namespace sim
