// The online link on a started panel: the poll list follows the shown screen, built from the PLC
// operands of its parts; offline nothing starts.

#include "simulator/hosts/online_link/online_link.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "simulator/panel/panel.h"
#include "tests/support/fake_host.h"
#include "tests/support/scratch_folder.h"
#include "tools/projectbuilder/display_parts.h"
#include "tools/projectbuilder/drawing_builder.h"
#include "tools/projectbuilder/project_texts.h"

namespace sim {
namespace {

using namespace projectbuilder;

// Page 0: displays of holding registers 1 and 2 and of LW 3; page 1: one display of holding register 9.
std::string TwoScreens() {
    DrawingBuilder drawing;
    PlcPort plc;
    plc.portText = "C1";
    plc.plcName = "modbus";
    plc.protocol = 19;
    drawing.Page(0).SetExtraText(ProjectSettingsBuilder().StartScreen(0).Plc(1, plc).Text());
    drawing.Page(0).SetSize(640, 480);
    drawing.Page(1).SetSize(640, 480);
    auto display = [&](int page, Address address, double x) {
        NumericDisplayOptions options;
        options.frame.name = "Display";
        options.frame.rect = {x, 10, 100, 40};
        options.address = std::move(address);
        drawing.Add(page, NumericDisplay(options));
    };
    display(0, Address{1, 1, "4x", "1"}, 10);
    display(0, Address{1, 1, "4x", "2"}, 120);
    display(0, PanelAddress("LW", 3), 230);
    display(1, Address{1, 1, "4x", "9"}, 10);
    std::string path = (test_support::ScratchFolder() / "two_screens.pnl").string(), error;
    EXPECT_TRUE(drawing.Write(path, error)) << error;
    return path;
}

TEST(OnlineLink, PollListFollowsTheShownScreen) {
    setenv("COM1", "/dev/hmisim-no-such-port", 1);  // the exchange ends after binding; the list stays
    FakeHost host;
    Panel panel(host);
    PanelOptions options{TwoScreens(), 1, true, HMI_RUN_DIR, HMI_RUN_DIR};
    ASSERT_TRUE(panel.Start(options));
    OnlineLink link(panel, host, {HMI_RUN_DIR, HMI_RUN_DIR, "", 1024});
    link.Start();
    EXPECT_EQ(link.Exchange().PollCount(), 2) << "the panel's own LW 3 is not polled";
    panel.ShowScreen(1);
    EXPECT_EQ(link.Exchange().PollCount(), 1);
    link.Stop();
}

TEST(OnlineLink, OfflineStartsNothing) {
    FakeHost host;
    Panel panel(host);
    PanelOptions options{TwoScreens(), 1, false, HMI_RUN_DIR, HMI_RUN_DIR};
    ASSERT_TRUE(panel.Start(options));
    OnlineLink link(panel, host, {HMI_RUN_DIR, HMI_RUN_DIR, "", 1024});
    link.Start();
    panel.ShowScreen(1);
    EXPECT_EQ(link.Exchange().PollCount(), 0);
    EXPECT_FALSE(link.Exchange().Exchanging());
}

}  // namespace
}  // namespace sim
