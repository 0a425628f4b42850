#pragma once
// The configuration lines every part shares: its display condition, and the touch condition and
// notification bit of the touchable types (each type keeps them on lines of its own).

namespace sim {

// Display condition: a bit (line 1 = 1) or a user level (line 3 = 1) decides whether the part shows.
struct ConditionLines {
    static constexpr int kByBit = 1;
    static constexpr int kBitState = 2;
    static constexpr int kByLevel = 3;
    static constexpr int kLevel = 4;
    static constexpr int kBitGroup = 5;  // the address group of the bit: link 5, register 8, address 9
};

// A line a type does not have.
inline constexpr int kNoLine = -1;

// The touch condition and notification lines of one touchable type.
struct TouchLines {
    int interlock;      // 1: a touch acts only while the interlock bit has the required state
    int requiredBit;    // that state
    int byLevel;        // 1: a touch acts only from a user level on
    int requiredLevel;  // that level
    int interlockGroup;
    int notify;       // 1: the touch writes the notification bit (kNoLine: the type has none)
    int notifyValue;  // the value it writes
    int notifyGroup;  // the address group of the notification bit
    // The notification bit is written before the press handler runs (the screen switch tells the PLC
    // before the screen changes under it), not after it.
    bool notifyBeforePress = false;
    // The line whose 1 makes a touch refused by user level ask for the password of that level instead
    // (kNoLine: a refused touch is refused).
    int askPassword = kNoLine;
};

// The buttons (bit, word, screen and function switches) and the character entry.
inline constexpr TouchLines kButtonTouchLines{10, 12, 13, 14, 16, 15, 11, 21};
// The word switch and the function switch write their notification bit themselves (the word switch only
// once an entry is accepted), so the dispatcher writes none for them.
inline constexpr TouchLines kButtonTouchLinesNoNotify{kButtonTouchLines.interlock,
                                                      kButtonTouchLines.requiredBit,
                                                      kButtonTouchLines.byLevel,
                                                      kButtonTouchLines.requiredLevel,
                                                      kButtonTouchLines.interlockGroup,
                                                      kNoLine,
                                                      kNoLine,
                                                      kNoLine};

}  // namespace sim
