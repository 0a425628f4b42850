#pragma once
// Configuration lines of the time display (type 20).

namespace sim {

struct TimeDisplayLines {
    static constexpr int kLineCount = 30;  // configuration lines a part has
    static constexpr int kFormat = 5;  // 1 hours, minutes and seconds; anything else hours and minutes
    static constexpr int kWithSeconds = 1;
};

}  // namespace sim
