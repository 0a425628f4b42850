#pragma once
// Configuration lines of the meter (type 19). Its children: "Meter" the dial group with the round face
// "Meter.circle1" and the design-time needle "Meter.L2"; the needle drawn at run time is a page object
// "LLL<entry>".

namespace sim {

struct MeterLines {
    static constexpr int kLineCount = 60;  // configuration lines a part has
    static constexpr int kDial = 10;  // 0 half circle, 1 full from the top, 2 full from the bottom, 3 3/4
    static constexpr int kNeedleColour = 11;
    static constexpr int kPopupNeedleColour = 13;  // a popup window's meter: the colour of "Meter.L2"
    static constexpr int kDirection = 14;          // 0 clockwise, 1 counter-clockwise
    static constexpr int kDataType = 15;
    static constexpr int kMinimum = 16;
    static constexpr int kMaximum = 17;
    static constexpr int kValueGroup = 18;
    static constexpr int kZero = 26;  // the value at which the needle stands at the start angle
    static constexpr int kNeedleStyle = 34;

    static constexpr int kThinLine = 0, kWideLine = 1, kDiamond = 2, kTriangle = 3, kFlaggedLine = 4;
};

}  // namespace sim
