#pragma once
// Configuration lines of the function switch (type 4). Its touch condition is the buttons'.

namespace sim {

struct FunctionSwitchLines {
    static constexpr int kColour = 28;  // picture 0: background colour, blink flag, text colour
    static constexpr int kBlink = 29;
    static constexpr int kSecondColour = 43;
    static constexpr int kFunction = 45;  // the panel function's code
};

}  // namespace sim
