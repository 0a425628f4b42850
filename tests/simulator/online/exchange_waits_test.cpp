// The exchange thread's waits run on the injected clock: a pause and the wait for the next pass end
// when that clock reaches their end (a virtual clock at once, moved there), a wake-up ends the wait for
// the next pass without moving it, and a stop ends every wait.

#include "simulator/online/exchange_waits.h"

#include <gtest/gtest.h>

#include "tests/simulator/online/simulated_line.h"

namespace sim {
namespace {

using namespace std::chrono_literals;

TEST(ExchangeWaits, WaitsEndOnTheInjectedClock) {
    struct Case {
        const char* what;
        std::function<bool(ExchangeWaits&, ExchangeTime start)> wait;  // false: the wait said "stopped"
        bool before;  // wake before the wait (true) or not
        bool stop;    // stop before the wait
        std::chrono::milliseconds moved;
        bool result;
    };
    auto pause = [](std::chrono::milliseconds time) {
        return [time](ExchangeWaits& waits, ExchangeTime) { return waits.Pause(time); };
    };
    auto nextPass = [](std::chrono::milliseconds after) {
        return [after](ExchangeWaits& waits, ExchangeTime start) {
            waits.AwaitNextPass(start + after);
            return true;
        };
    };
    const Case cases[] = {
        {"a pause of 5 ms", pause(5ms), false, false, 5ms, true},
        {"a pause of 1 s", pause(1000ms), false, false, 1000ms, true},
        {"the next pass 50 ms on", nextPass(50ms), false, false, 50ms, true},
        {"a queued write wakes the wait for the next pass", nextPass(50ms), true, false, 0ms, true},
        {"a stop ends a pause", pause(1000ms), false, true, 0ms, false},
        {"a stop ends the wait for the next pass", nextPass(50ms), false, true, 0ms, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::VirtualClock clock;
        ExchangeWaits waits(clock);
        if (c.before) waits.Wake();
        if (c.stop) waits.Stop();
        const ExchangeTime start = clock.Now();
        EXPECT_EQ(c.wait(waits, start), c.result);
        EXPECT_EQ(clock.Now() - start, c.moved);
    }
}

}  // namespace
}  // namespace sim
