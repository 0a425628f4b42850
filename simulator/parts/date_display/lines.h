#pragma once
// Configuration lines of the date display (type 21).

namespace sim {

struct DateDisplayLines {
    static constexpr int kLineCount = 30;  // configuration lines a part has
    // 0..8: day/month/year, month/day/year, year/month/day, then the same three with '.' and with '-'.
    static constexpr int kFormat = 5;
};

}  // namespace sim
