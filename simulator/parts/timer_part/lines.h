#pragma once
// Configuration lines of the timer part (type 81): it reads none of them itself.

namespace sim {

struct TimerPartLines {
    static constexpr int kLineCount = 670;  // configuration lines a part has
};

}  // namespace sim
