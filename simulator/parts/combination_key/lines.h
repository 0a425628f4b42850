#pragma once
// Configuration lines of the combination key (type 78): up to eight actions and its touch condition.

#include "simulator/parts/common/condition_lines.h"

namespace sim {

struct CombinationKeyLines {
    static constexpr int kLineCount = 170;  // configuration lines a part has
    static constexpr int kColour = 28;  // picture 0: background colour, blink flag, text colour
    static constexpr int kBlink = 29;
    static constexpr int kSecondColour = 43;
    static constexpr int kControlGroup = 11;
    static constexpr int kActionCount = 45;
    // Action k (0..7): its type, value and mode lines, and its address group.
    static constexpr int kActionType = 46, kActionValue = 49, kActionMode = 51, kActionStride = 6;
    static constexpr int kActionGroup = 94, kActionGroupStride = 5;
    static constexpr int kMaxActions = 8;
    static constexpr TouchLines kTouch{10, 16, 17, 18, 11, kNoLine, kNoLine, kNoLine};

    enum Action { kSetBit = 0, kResetBit = 1, kInvertBit = 2, kScreenJump = 3, kSetData = 4, kUserInput = 5 };
    // The mode line of a screen jump: the start screen, the previous screen, or the screen in the value line.
    enum JumpMode { kJumpToStart = 0, kJumpBack = 1, kJumpToTarget = 2 };
};

}  // namespace sim
