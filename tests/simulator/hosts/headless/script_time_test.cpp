// A script's time, on a real clock of the test's own: `sleep` runs the panel's timers as the real time
// passes (a lamp set before it is drawn after it), and offline `wait-until` moves the panel's clock, not
// the real one, until the value holds or the time-out in panel time passes.

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>

#include "simulator/hosts/headless/headless_host.h"
#include "simulator/hosts/headless/script_runner.h"
#include "simulator/panel/panel.h"
#include "tests/simulator/panel/panel_fixture.h"

namespace sim {
namespace {

constexpr int kLamp = 5;  // the fixture's lamp on LB 10, the sixth object of page 0

class ScriptTimeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host.SetEcho(false);
        ASSERT_TRUE(panel.Start({test::WritePanelFixture("script_time_test.pnl"), 1, false, HMI_RUN_DIR}));
        // Each step of waiting moves the test's real clock on by the step: no real time passes.
        runner.SetRealTime([this] { return realNow; },
                           [this](std::chrono::milliseconds step) { realNow += step; });
    }

    int Run(const std::string& script) {
        std::istringstream in(script);
        return runner.Run(in, "time.script");
    }

    HeadlessHost host{LocalTime{2026, 12, 13, 8, 0, 0, 0, 0}};
    Panel panel{host};
    std::ostringstream out, err;
    ScriptRunner runner{panel, host, out, err};
    std::chrono::steady_clock::time_point realNow{};
};

TEST_F(ScriptTimeTest, ASleepRunsThePanelsTimersAsRealTimePasses) {
    const std::string lampOn = "expect-prop " + std::to_string(kLamp) + " SHAPE1.visible 1\n";
    EXPECT_EQ(Run("set LB 10 1\nsleep 1000\n" + lampOn), 0) << err.str();
    EXPECT_EQ(host.Now(), 1000) << "the panel's clock follows the real time slept, no further";
    EXPECT_EQ(realNow.time_since_epoch(), std::chrono::milliseconds(1000));
}

TEST_F(ScriptTimeTest, OfflineWaitUntilMovesThePanelsClockAlone) {
    // Nothing sets LB 1: the wait runs out after 700 ms of panel time, while no real time passes.
    EXPECT_EQ(Run("wait-until LB 1 1 7 700\n"), 1);
    EXPECT_NE(err.str().find("LB 1 is 0 after 700 ms of panel time, expected 1"), std::string::npos)
        << err.str();
    EXPECT_EQ(host.Now(), 700);
    EXPECT_EQ(realNow.time_since_epoch().count(), 0);
}

}  // namespace
}  // namespace sim
