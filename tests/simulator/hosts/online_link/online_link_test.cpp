// The online link on a started panel: the poll list follows what is shown (the main window's screen,
// the open popup, the register window's rows), built from the PLC operands of their parts, a project
// that reads one register from two stations included; offline nothing starts. A block read stores only
// its own station's bits where stations share a bit area.

#include "simulator/hosts/online_link/online_link.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <functional>
#include <set>
#include <thread>

#include "simulator/hosts/online_link/station_bits.h"
#include "simulator/panel/panel.h"
#include "simulator/parts/registry.h"
#include "simulator/session/watch_list.h"
#include "tests/support/fake_host.h"
#include "tests/support/scratch_folder.h"
#include "tools/projectbuilder/display_parts.h"
#include "tools/projectbuilder/drawing_builder.h"
#include "tools/projectbuilder/parts.h"
#include "tools/projectbuilder/project_texts.h"

namespace sim {
namespace {

using namespace test;

using namespace projectbuilder;

// Page 0: displays of holding registers 1 and 2 and of LW 3; page 1: one display of holding register 9.
std::string TwoScreens() {
    DrawingBuilder drawing;
    PlcPort plc = ModbusRtuPort();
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
    std::string path = (sim::test::ScratchFolder() / "two_screens.pnl").string(), error;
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

std::string WriteProject(DrawingBuilder& drawing, const std::string& name) {
    std::string path = (sim::test::ScratchFolder() / name).string(), error;
    EXPECT_TRUE(drawing.Write(path, error)) << error;
    return path;
}

void AddDisplay(DrawingBuilder& drawing, int page, Address address, double x = 10) {
    NumericDisplayOptions options;
    options.frame.name = "Display";
    options.frame.rect = {x, 50, 60, 30};
    options.address = std::move(address);
    drawing.Add(page, NumericDisplay(options));
}

// Screen 0 (base): holding register 1 and a switch that opens popup 1; popup 1: holding register 50
// and a lamp shown by coil 3; screen 2 (base): holding register 9.
std::string PopupProject() {
    DrawingBuilder drawing;
    drawing.Page(0).SetExtraText(ProjectSettingsBuilder().StartScreen(0).Plc(1, ModbusRtuPort()).Text());
    drawing.Page(0).SetConfigText(ScreenRecordBuilder().ScreenNumber(0).Text());
    drawing.Page(1).SetConfigText(ScreenRecordBuilder().ScreenNumber(1).Popup(200, 100).Text());
    drawing.Page(2).SetConfigText(ScreenRecordBuilder().ScreenNumber(2).Text());
    drawing.Page(0).SetSize(640, 480);
    drawing.Page(1).SetSize(200, 100);
    drawing.Page(2).SetSize(640, 480);
    AddDisplay(drawing, 0, Address{1, 1, "4x", "1"});
    ScreenSwitchOptions open;
    open.frame.name = "Open";
    open.frame.rect = {10, 10, 60, 30};
    open.target = 1;
    drawing.Add(0, ScreenSwitch(open));
    AddDisplay(drawing, 1, Address{1, 1, "4x", "50"});
    BitLampOptions lamp;
    lamp.frame.name = "Lamp";
    lamp.frame.rect = {100, 10, 30, 30};
    lamp.frame.show = {.byBit = true, .bit = Address{1, 1, "0x", "3"}};
    lamp.address = PanelAddress("LB", 1);
    drawing.Add(1, BitLamp(lamp));
    AddDisplay(drawing, 2, Address{1, 1, "4x", "9"});
    return WriteProject(drawing, "popup_poll.pnl");
}

// "4x 50" style names of the installed poll list.
std::set<std::string> Polled(const OnlineLink& link) {
    std::set<std::string> names;
    const PollList& list = link.PollEntries();
    for (int i = 0; i < list.count; ++i) {
        const PollEntry& entry = list.entries[static_cast<std::size_t>(i)];
        names.insert(entry.area + " " + std::to_string(entry.address));
    }
    return names;
}

PartConfig LinesOf(Panel& panel, int page, int object) {
    const engine::DrawObject& part = *panel.View().PageAt(page)->ObjectAt(object);
    PartConfig lines;
    lines.Load(part.ConfigText(), PartLineCount(part.TypeCode()));
    return lines;
}

// Every way the shown pages change rebuilds the list from all of them: the popup's registers (the bit
// of a display condition too) while it is open, and the screen a combination key jumps to.
TEST(OnlineLink, PollListCoversEveryShownPage) {
    setenv("COM1", "/dev/hmisim-no-such-port", 1);
    FakeHost host;
    Panel panel(host);
    ASSERT_TRUE(panel.Start({PopupProject(), 1, true, HMI_RUN_DIR, HMI_RUN_DIR}));
    OnlineLink link(panel, host, {HMI_RUN_DIR, HMI_RUN_DIR, "", 1024});
    link.Start();
    struct Step {
        const char* what;
        std::function<void()> act;
        std::set<std::string> polled;
    };
    const Step steps[] = {
        {"start", [] {}, {"4x 1"}},
        {"a screen switch opens the popup", [&] { panel.SwitchScreen(LinesOf(panel, 0, 1)); },
         {"4x 1", "4x 50", "0x 0"}},
        {"a jump changes the main window under the popup", [&] { panel.JumpToScreen(2, 2); },
         {"4x 9", "4x 50", "0x 0"}},
        {"the popup closes", [&] { panel.ClosePopup(); }, {"4x 9"}},
        {"a jump to the previous screen", [&] { panel.JumpToScreen(1, 0); }, {"4x 1"}},
        {"a jump opens the popup", [&] { panel.JumpToScreen(2, 1); }, {"4x 1", "4x 50", "0x 0"}},
        {"a jump to another base screen", [&] { panel.ClosePopup(), panel.JumpToScreen(2, 2); }, {"4x 9"}},
        {"a jump to screen 0", [&] { panel.JumpToScreen(0, 0); }, {"4x 1"}},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(Polled(link), step.polled) << step.what;
        EXPECT_EQ(link.Exchange().PollCount(), static_cast<int>(step.polled.size())) << step.what;
    }
    link.Stop();
}

// The register window's PLC rows are polled with the shown screen's (else a row would show a value
// that is never read as if it were live), from the moment they are added until they are removed.
TEST(OnlineLink, TheRegisterWindowsPlcRowsArePolled) {
    setenv("COM1", "/dev/hmisim-no-such-port", 1);
    FakeHost host;
    Panel panel(host);
    ASSERT_TRUE(panel.Start({PopupProject(), 1, true, HMI_RUN_DIR, HMI_RUN_DIR}));
    OnlineLink link(panel, host, {HMI_RUN_DIR, HMI_RUN_DIR, "", 1024});
    WatchList watch(panel);
    ASSERT_TRUE(watch.Add(1, "4x 70"));  // before the link starts, as a watch file loaded at start
    link.Start();
    EXPECT_EQ(Polled(link), (std::set<std::string>{"4x 1", "4x 70"}));
    ASSERT_TRUE(watch.Add(1, "0x 33"));
    ASSERT_TRUE(watch.Add(0, "LW 5"));      // the panel's own memory is never polled
    ASSERT_TRUE(watch.Add(1, "4x 90 @0"));  // nor a broadcast, which no PLC answers
    EXPECT_EQ(Polled(link), (std::set<std::string>{"4x 1", "4x 70", "0x 32"}));
    watch.Remove(0);
    EXPECT_EQ(Polled(link), (std::set<std::string>{"4x 1", "0x 32"}));
    panel.ShowScreen(2);
    EXPECT_EQ(Polled(link), (std::set<std::string>{"4x 9", "0x 32"}));
    link.Stop();
}

// Coil 5 of station 2 and coil 6 of station 1 are two registers; holding register 10 is read from
// stations 1 and 2 on two screens, or from station 1 on both.
std::string StationsProject(bool sameRegister) {
    DrawingBuilder drawing;
    drawing.Page(0).SetExtraText(ProjectSettingsBuilder().StartScreen(0).Plc(1, ModbusRtuPort()).Text());
    drawing.Page(0).SetSize(640, 480);
    drawing.Page(1).SetSize(640, 480);
    BitLampOptions lamp;
    lamp.frame.name = "Lamp2";
    lamp.frame.rect = {10, 10, 30, 30};
    lamp.address = Address{1, 2, "0x", "5"};
    drawing.Add(0, BitLamp(lamp));
    lamp.frame.name = "Lamp1";
    lamp.frame.rect = {50, 10, 30, 30};
    lamp.address = Address{1, 1, "0x", "6"};
    drawing.Add(0, BitLamp(lamp));
    AddDisplay(drawing, 0, Address{1, 1, "4x", "10"});
    AddDisplay(drawing, 1, Address{1, sameRegister ? 2 : 1, "4x", "10"});
    return WriteProject(drawing, sameRegister ? "stations_clash.pnl" : "stations.pnl");
}

TEST(OnlineLink, EachStationIsPolledAndAProjectReadingOneRegisterFromTwoStarts) {
    setenv("COM1", "/dev/hmisim-no-such-port", 1);
    for (bool sameRegister : {false, true}) {
        SCOPED_TRACE(sameRegister ? "one register of two stations" : "two stations");
        FakeHost host;
        Panel panel(host);
        ASSERT_TRUE(panel.Start({StationsProject(sameRegister), 1, true, HMI_RUN_DIR, HMI_RUN_DIR}));
        host.messages.clear();  // the start-up's own (the skin's picture is not in the run folder)
        OnlineLink link(panel, host, {HMI_RUN_DIR, HMI_RUN_DIR, "", 1024});
        link.Start();
        // a block of each station's coils: station 1's block does not stand for station 2's coil 5
        EXPECT_EQ(link.Exchange().PollCount(), 3);
        EXPECT_TRUE(host.messages.empty()) << testing::PrintToString(host.messages);
        link.Stop();
    }
}

// A switch that inverts coil 5 of station 1.
std::string SwitchProject() {
    DrawingBuilder drawing;
    drawing.Page(0).SetExtraText(ProjectSettingsBuilder().StartScreen(0).Plc(1, ModbusRtuPort()).Text());
    drawing.Page(0).SetSize(640, 480);
    BitSwitchOptions button;
    button.frame.name = "Coil5";
    button.frame.rect = {10, 10, 100, 50};
    button.function = BitSwitchOptions::kInvert;
    button.write = Address{1, 1, "0x", "5"};
    drawing.Add(0, BitSwitch(button));
    return WriteProject(drawing, "switch.pnl");
}

// A press while the link is down (here the port is missing) never reaches the PLC: the switch goes
// back to the PLC's state at once, not at the next read (which a dead link does not bring), and the
// status window names the write that was not sent.
TEST(OnlineLink, APressWhileTheLinkIsDownIsNamedAndTakenBackAtOnce) {
    setenv("COM1", "/dev/hmisim-no-such-port", 1);
    FakeHost host;
    Panel panel(host);
    ASSERT_TRUE(panel.Start({SwitchProject(), 1, true, HMI_RUN_DIR, HMI_RUN_DIR}));
    OnlineLink link(panel, host, {HMI_RUN_DIR, HMI_RUN_DIR, "", 1024});
    link.Start();
    // The window thread's loop: posted work (the port's message box, the status window), then the inbox.
    auto pumpUntil = [&](const std::function<bool()>& done) {
        for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
             std::chrono::steady_clock::now() < end;) {
            host.posted.RunAll();
            panel.Runtime().ApplyInbox();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    };
    ASSERT_TRUE(pumpUntil([&] { return link.Status().Shown(); }));
    // The status names the device COM1 stands for beside it.
    EXPECT_TRUE(link.PortText().starts_with("COM1 /dev/hmisim-no-such-port ")) << link.PortText();
    const PanelMemory& memory = panel.Memory();
    panel.Touch(40, 30);
    panel.Release();
    EXPECT_EQ(memory.ReadBit(Area::M, 5).value, 1) << "the press shows at once";
    ASSERT_TRUE(pumpUntil([&] { return !link.Status().NotSent().empty(); }));
    EXPECT_EQ(memory.ReadBit(Area::M, 5).value, 0) << "the switch shows a state the PLC never got";
    EXPECT_EQ(link.Status().NotSent(), "write 0x 5 at station 1 = 1 not sent: the port is closed");
    EXPECT_TRUE(link.Status().Shown());
    link.Stop();
}

// A block reply stores only the bits its own station's entries ask for where several stations read
// one bit area; an area one station reads alone is stored whole, as read.
TEST(StationBits, ABlockStoresOnlyItsOwnStationsBitsInASharedArea) {
    PollList list;
    auto entry = [](const char* area, std::int32_t address, std::int32_t station, std::int32_t kind = 7) {
        return PollEntry{area, address, station, 1, 1, kind};
    };
    AddPollEntry(list, entry("0x", 5, 2));
    AddPollEntry(list, entry("0x", 6, 1));
    AddPollEntry(list, entry("0x", 7, 1));
    AddPollEntry(list, entry("0x", 20, 1, 0));  // a word read of coils: sixteen of them
    AddPollEntry(list, entry("1x", 3, 1));
    const StationBits bits(list, [](const std::string& plcArea) -> std::optional<Area> {
        if (plcArea == "0x") return Area::M;
        if (plcArea == "1x") return Area::X;
        return std::nullopt;
    });
    auto block = [](Area area, std::int32_t first, std::int32_t station, std::size_t size) {
        ReplyStore store{area, first, std::vector<std::uint8_t>(size, 1), station};
        return store;
    };
    struct Case {
        const char* what;
        ReplyStore store;
        std::vector<std::pair<std::int32_t, std::size_t>> runs;  // first bit, bits
    };
    const Case cases[] = {
        {"station 2's block: its coil 5 only", block(Area::M, 0, 2, 16), {{5, 1}}},
        {"station 1's block: coils 6 and 7", block(Area::M, 0, 1, 16), {{6, 2}}},
        {"station 1's next block: the word read's coils", block(Area::M, 16, 1, 16), {{20, 12}}},
        {"a station no entry names stores nothing", block(Area::M, 0, 3, 16), {}},
        {"an area one station reads is stored whole", block(Area::X, 0, 1, 16), {{0, 16}}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::int32_t, std::size_t>> runs;
        for (const ReplyStore& run : bits.Filter(c.store)) {
            EXPECT_EQ(run.area, c.store.area) << c.what;
            runs.emplace_back(run.first, run.bytes.size());
        }
        EXPECT_EQ(runs, c.runs) << c.what;
    }
}

}  // namespace
}  // namespace sim
