#pragma once
// Configuration lines of the alarm display (type 32) and the dynamic alarm bar (type 33).

namespace sim {

struct AlarmDisplayLines {
    static constexpr int kLineCount = 50;  // configuration lines a part has
    static constexpr int kDateColumn = 19;  // 1: the date column is shown
    static constexpr int kTimeColumn = 20;  // 1: the time column is shown
    static constexpr int kTextColour = 22;
    static constexpr int kRowCount = 23;  // rows the table area is divided into
};

struct AlarmBarLines {
    static constexpr int kLineCount = 30;  // configuration lines a part has
    static constexpr int kStep = 15;       // pixels per refresh tick
    static constexpr int kDirection = 16;  // see Direction; any other value: the text stands still

    enum Direction { kToTheLeft = 0, kToTheRight = 1 };
};

}  // namespace sim
