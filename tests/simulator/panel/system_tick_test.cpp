// Timer 8's order: the data transfers (the tick's observer) run after the screen request and before
// the clock transfer and the system words, so a transfer that copies LW4000.. sees the words of the
// last tick, as it was written for.

#include <gtest/gtest.h>

#include <vector>

#include "simulator/hosts/headless/headless_host.h"
#include "simulator/panel/panel.h"
#include "tests/simulator/panel/panel_fixture.h"

namespace sim {
namespace {

TEST(SystemTickOrder, TheDataTransfersRunBeforeTheClockTransferAndTheSystemWords) {
    HeadlessHost host{LocalTime{2026, 12, 10, 8, 0, 0, 0, 4}};
    host.SetEcho(false);
    Panel panel{host};
    ASSERT_TRUE(panel.Start({test::WritePanelFixture("system_tick_test.pnl"), 1, false, HMI_RUN_DIR}));
    std::vector<int> yearSeen;
    panel.SystemTicks().SetObserver(
        [&] { yearSeen.push_back(panel.Runtime().Memory().ReadWord(Area::LW, 4005).value); });
    panel.OnTimer(kTimerSystem);
    EXPECT_EQ(panel.Runtime().Memory().ReadWord(Area::LW, 4005).value, 2026);
    panel.OnTimer(kTimerSystem);
    EXPECT_EQ(yearSeen, (std::vector<int>{0, 2026})) << "the first tick's transfers ran before the words";
}

}  // namespace
}  // namespace sim
