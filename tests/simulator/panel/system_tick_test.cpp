// Timer 8's order: the data transfers run after the screen request and before the clock transfer and
// the system words, so a transfer that copies LW4000.. sees the words of the last tick, as it was
// written for.

#include <gtest/gtest.h>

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
    // Every second, the year word LW4005 is copied to LW100.
    DataTransfer& copyYear = panel.Tables().transfers.records[0];
    copyYear.mode = DataTransfer::kPeriodic;
    copyYear.period = 1;
    copyYear.itemType = DataTransfer::kWords;
    copyYear.itemCount = 1;
    copyYear.source = {0, 0, 0, "LW", "4005"};
    copyYear.destination = {0, 0, 0, "LW", "100"};
    panel.OnTimer(kTimerSystem);
    EXPECT_EQ(panel.Memory().ReadWord(Area::LW, 4005).value, 2026);
    EXPECT_EQ(panel.Memory().ReadWord(Area::LW, 100).value, 0)
        << "the first tick's transfer ran after the system words";
    panel.OnTimer(kTimerSystem);
    EXPECT_EQ(panel.Memory().ReadWord(Area::LW, 100).value, 2026) << "the transfers do not run on timer 8";
}

}  // namespace
}  // namespace sim
