#pragma once
// Configuration lines of the week display (type 22). Weekday d runs 0 (Sunday) .. 6 (Saturday).

namespace sim {

struct WeekDisplayLines {
    static constexpr int kLineCount = 80;  // configuration lines a part has
    static constexpr int kSecondColour = 4;  // the second blink colour, every weekday
    static constexpr int kText = 6;          // + d: the text shown on weekday d
    static constexpr int kColour = 15;       // + 7d: the first blink colour on weekday d
    static constexpr int kBlink = 16;        // + 7d: 1 the display blinks on weekday d
    static constexpr int kDayStep = 7;
    static constexpr int kDays = 7;
};

}  // namespace sim
