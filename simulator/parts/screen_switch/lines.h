#pragma once
// Configuration lines of the screen switch (type 3). Its touch condition is the buttons', but it
// writes its notification bit before it switches, and a touch its user level refuses may ask for a
// password.

#include "simulator/parts/common/condition_lines.h"

namespace sim {

struct ScreenSwitchLines {
    static constexpr int kLineCount = 70;  // configuration lines a part has
    static constexpr int kColour = 28;     // picture 0: background colour, blink flag, text colour
    static constexpr int kBlink = 29;
    static constexpr int kSecondColour = 43;
    static constexpr int kFunction = 45;   // see Function
    static constexpr int kTarget = 46;     // the screen switched to
    static constexpr int kSetsLevel = 48;  // 1: every touch sets the user level to kLevel + 1
    static constexpr int kLevel = 49;
    static constexpr int kAskPassword = 50;  // 1: a touch refused by user level asks for a password

    enum Function { kGoTo = 0, kBack = 1, kGoToClosingPopup = 2, kClosePopup = 3 };

    static constexpr TouchLines kTouch{kButtonTouchLines.interlock,
                                       kButtonTouchLines.requiredBit,
                                       kButtonTouchLines.byLevel,
                                       kButtonTouchLines.requiredLevel,
                                       kButtonTouchLines.interlockGroup,
                                       kButtonTouchLines.notify,
                                       kButtonTouchLines.notifyValue,
                                       kButtonTouchLines.notifyGroup,
                                       true,
                                       kAskPassword};
};

}  // namespace sim
