#pragma once
// Configuration lines of the word switch (type 2). Its touch condition is the buttons'.

namespace sim {

struct WordSwitchLines {
    static constexpr int kLineCount = 80;  // configuration lines a part has
    static constexpr int kColour = 28;  // picture 0: background colour, blink flag, text colour
    static constexpr int kBlink = 29;
    static constexpr int kSecondColour = 49;
    static constexpr int kFunction = 41;  // see Function
    static constexpr int kDataType = 42;  // a data format code
    static constexpr int kConstant = 43;  // the constant set, or the step added or subtracted
    static constexpr int kMinimum = 44;
    static constexpr int kMaximum = 45;
    static constexpr int kFractionDigits = 47;
    static constexpr int kWriteGroup = 52;

    enum Function { kSetConstant = 0, kEnterValue = 1, kEnterPassword = 2, kAdd = 3, kSubtract = 4 };
};

}  // namespace sim
