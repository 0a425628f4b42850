#pragma once
// Configuration lines of the function switch (type 4). Its touch condition is the buttons'.

namespace sim {

struct FunctionSwitchLines {
    static constexpr int kLineCount = 70;  // configuration lines a part has
    static constexpr int kColour = 28;  // picture 0: background colour, blink flag, text colour
    static constexpr int kBlink = 29;
    static constexpr int kSecondColour = 43;
    static constexpr int kFunction = 45;  // the panel function's code, see Function

    enum Function {
        kWriteRecipe = 4,     // to the PLC, while LB4010 is 1
        kReadRecipe = 5,      // from the PLC, while LB4011 is 1
        kPreviousRecipe = 8,  // recipe group - 1, not below 0
        kNextRecipe = 9,      // recipe group + 1, not above the last group
        kSaveRecipe = 10,     // RWI1.. into the recipe table, while LB4012 is 1
        kLogin = 17,
        kLogOff = 18,
        kTouchSound = 19,
    };
    // The recipe transfer bits: the three enables, and the two busy bits set while a transfer runs.
    static constexpr int kWriteEnableBit = 4010, kReadEnableBit = 4011, kSaveEnableBit = 4012;
    static constexpr int kWritingBit = 4013, kReadingBit = 4014;
};

}  // namespace sim
