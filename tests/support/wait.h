#pragma once
// The one wait of the tests that meet real time (threads, programs, ports, windows): a condition asked
// until it holds or the patience runs out. Between two looks the wait sleeps, or runs what the other
// side hands over (posted work, an event loop). A patience is an upper bound for a loaded two-core
// machine under the sanitizers, never a pace: a test that passes never waits it out.

#include <chrono>
#include <functional>
#include <thread>

namespace sim::test {

using WaitClock = std::chrono::steady_clock;

// Between two looks: sleep for `step`.
inline std::function<void()> Sleep(std::chrono::milliseconds step) {
    return [step] { std::this_thread::sleep_for(step); };
}

// Whether `done` holds within `patience`: it is asked, `between` runs while it does not hold, and it is
// asked once more when the time is up.
inline bool WaitFor(const std::function<bool()>& done, WaitClock::duration patience,
                    const std::function<void()>& between = Sleep(std::chrono::milliseconds(20))) {
    const auto end = WaitClock::now() + patience;
    while (WaitClock::now() < end) {
        if (done()) return true;
        between();
    }
    return done();
}

}  // namespace sim::test
