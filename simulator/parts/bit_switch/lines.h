#pragma once
// Configuration lines of the bit switch (type 1). Its touch condition is the buttons' (condition_lines.h).

namespace sim {

struct BitSwitchLines {
    static constexpr int kLineCount = 100;  // configuration lines a part has
    static constexpr int kOffColour = 28;  // picture 0: background colour, blink flag, text colour
    static constexpr int kOffBlink = 29;
    static constexpr int kOffSecondColour = 60;
    static constexpr int kOnColour = 42;  // picture 1
    static constexpr int kOnBlink = 43;
    static constexpr int kOnSecondColour = 64;
    static constexpr int kFunction = 65;        // see Function
    static constexpr int kMonitorFlag = 66;     // 1: the pictures follow the monitored bit
    static constexpr int kMonitorIsWrite = 67;  // 1: the monitored bit is the written one
    static constexpr int kWriteGroup = 68;
    static constexpr int kMonitorGroup = 73;

    enum Function { kSetOn = 0, kSetOff = 1, kMomentary = 2, kInvert = 3 };
};

}  // namespace sim
