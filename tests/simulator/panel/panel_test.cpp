// The running panel on the headless host: start-up, touches and the refresh cycle's system work.

#include "simulator/panel/panel.h"

#include <gtest/gtest.h>

#include <vector>

#include "simulator/hosts/headless/headless_host.h"
#include "tests/simulator/panel/panel_fixture.h"
#include "tests/support/touched_parts.h"

namespace sim {
namespace {

// Model 1: a 640 x 480 drawing inside the skin; touches are given in the drawing's coordinates.
constexpr int kModel = 1;

class PanelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host.SetEcho(false);
        ASSERT_TRUE(panel.Start({test::WritePanelFixture("panel_test.pnl"), kModel, false, HMI_RUN_DIR}));
    }

    // A press at drawing coordinates.
    void TouchAt(int x, int y) { panel.Touch(x, y); }

    bool Bit(int lb) { return memory.ReadBit(Area::LB, lb).value != 0; }

    HeadlessHost host{LocalTime{2026, 12, 10, 8, 0, 0, 0, 4}};
    Panel panel{host};
    PanelMemory& memory = panel.Memory();
    test::TouchedParts touched{panel};
};

TEST_F(PanelTest, StartUpClearsMemoryArmsTimersAndShowsTheStartScreen) {
    for (int lb = 1000; lb <= 1010; ++lb) EXPECT_TRUE(Bit(lb)) << lb;
    EXPECT_FALSE(Bit(1011));
    EXPECT_EQ(memory.UserLevel(), 2);
    EXPECT_EQ(panel.CurrentScreen(), 0);
    for (int id = kTimerRefresh; id <= kTimerSystem; ++id) EXPECT_TRUE(host.TimerArmed(id)) << id;
    // The test's working folder has no skins: the missing bitmap is reported and start-up goes on.
    std::vector<std::string> messages = host.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "File Error");
}

TEST_F(PanelTest, TouchesReachTheFirstTouchablePartUnderThePoint) {
    struct Case {
        const char* what;
        int x, y;
        std::vector<std::string> handled;
    } cases[] = {
        {"overlap: the earlier part wins", 80, 40, {"First"}}, {"only the second", 150, 70, {"Second"}},
        {"right and bottom edges hit", 110, 60, {"First"}},    {"a lamp is not touchable", 320, 30, {}},
        {"hidden by its show condition", 20, 110, {}},         {"outside the drawing", -5, 10, {}},
        {"beyond the drawing's right edge", 641, 10, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        touched.names.clear();
        TouchAt(c.x, c.y);
        EXPECT_EQ(touched.names, c.handled);
    }
}

TEST_F(PanelTest, InterlockedTouchActsOnlyWithItsBitAndThenNotifies) {
    TouchAt(20, 210);
    EXPECT_TRUE(touched.names.empty());
    EXPECT_FALSE(Bit(7));
    memory.WriteBit(Area::LB, 6, true);
    TouchAt(20, 210);
    EXPECT_EQ(touched.names, std::vector<std::string>{"NeedsLB6"});
    EXPECT_TRUE(Bit(7));
    EXPECT_EQ(host.Beeps(), 2);  // every hit beeps, allowed or not
}

TEST_F(PanelTest, RefreshTickDrawsTheLampFromItsBit) {
    engine::DrawObject* lamp = panel.View().CurrentPage()->FindObject("Lamp");
    memory.WriteBit(Area::LB, 10, true);
    host.Advance(500);
    EXPECT_EQ(lamp->GetProperty("SHAPE1.visible"), engine::Variant(true));
    EXPECT_EQ(lamp->GetProperty("SHAPE0.visible"), engine::Variant(false));
    memory.WriteBit(Area::LB, 10, false);
    host.Advance(500);
    EXPECT_EQ(lamp->GetProperty("SHAPE0.visible"), engine::Variant(true));
}

TEST_F(PanelTest, ScreenSwitchWordShowsOnlyPagesThatExist) {
    RegisterEntry& request = panel.Tables().settings.registerTable2[0];
    request = {{1, 0, 0, 0}, "LW", "50"};
    memory.WriteWord(Area::LW, 50, 7);  // beyond the two pages
    host.Advance(1000);
    EXPECT_EQ(panel.CurrentScreen(), 0);
    memory.WriteWord(Area::LW, 50, 1);
    host.Advance(1000);
    EXPECT_EQ(panel.CurrentScreen(), 1);
    EXPECT_TRUE(host.TimerArmed(kTimerRefresh));
}

// The PLC's screen request takes the held switch's screen away: the switch is released first and
// shows its OFF picture on the page it stays on; the button's release then has nothing left to end.
TEST_F(PanelTest, AScreenRequestReleasesTheSwitchHeldOnTheScreenItLeaves) {
    engine::DrawObject* hold = panel.View().CurrentPage()->FindObject("Hold");
    TouchAt(20, 310);
    EXPECT_TRUE(Bit(8));
    panel.Tables().settings.registerTable2[0] = {{1, 0, 0, 0}, "LW", "50"};
    memory.WriteWord(Area::LW, 50, 1);
    host.Advance(1000);
    ASSERT_EQ(panel.CurrentScreen(), 1);
    EXPECT_FALSE(Bit(8));
    EXPECT_EQ(hold->GetProperty("SHAPE0.visible"), engine::Variant(true));
    memory.WriteBit(Area::LB, 8, true);
    panel.Release();
    EXPECT_TRUE(Bit(8));
}

TEST_F(PanelTest, ClockDownloadFiresOnceEachTimeTheTriggerBecomesOne) {
    ProjectSettings& settings = panel.Tables().settings;
    settings.systemWordFlags[1] = 1;
    settings.systemWordGroups[1] = {1, 0, 0, 0};  // trigger kind 1: the word becoming 1
    settings.systemWords[2] = {{0, 0, 0}, "LW", "100"};
    settings.systemWords[3] = {{0, 0, 0}, "LW", "110"};
    const std::uint16_t words[] = {30, 15, 10, 24, 12, 2030, 2};  // second .. year, day of week
    auto load = [&](std::uint16_t second) {
        for (int k = 0; k < 7; ++k) memory.WriteWord(Area::LW, 110 + k, k == 0 ? second : words[k]);
    };
    load(30);
    memory.WriteWord(Area::LW, 100, 1);
    host.Advance(1000);
    LocalTime clock = host.GetLocalTime();
    EXPECT_EQ(clock.year, 2030);
    EXPECT_EQ(clock.month, 12);
    EXPECT_EQ(clock.day, 24);
    EXPECT_EQ(clock.hour, 10);
    EXPECT_EQ(clock.minute, 15);
    EXPECT_EQ(clock.second, 30);

    load(45);  // the word stays 1: no second download
    host.Advance(1000);
    EXPECT_EQ(host.GetLocalTime().second, 31);
    memory.WriteWord(Area::LW, 100, 0);
    host.Advance(1000);
    memory.WriteWord(Area::LW, 100, 1);
    host.Advance(1000);
    EXPECT_EQ(host.GetLocalTime().second, 45);
    // The system words follow the panel's clock.
    EXPECT_EQ(memory.ReadWord(Area::LW, 4005).value, 2030);
}

TEST_F(PanelTest, SystemWordsReportLevelPasswordsAndClock) {
    host.Advance(1000);
    EXPECT_EQ(memory.ReadWord(Area::LW, 4005).value, 2026);
    EXPECT_EQ(memory.ReadWord(Area::LW, 4002).value, 8);
    EXPECT_EQ(memory.ReadWord(Area::LW, 4007).value, 2);
    EXPECT_EQ(memory.ReadDWord(Area::LW, 4008).value, 4321u);  // the password of the current level
    EXPECT_EQ(memory.ReadDWord(Area::LW, 4012).value, 4321u);  // level 2's slot
    EXPECT_EQ(memory.ReadWord(Area::LW, 4027).value, 5);       // scan time
}

TEST(PanelWithoutSkin, AModelWithoutSkinTakesNoTouchNotEvenAtTheOrigin) {
    HeadlessHost host;
    host.SetEcho(false);
    Panel panel(host);
    ASSERT_TRUE(panel.Start({test::WritePanelFixture("no_skin.pnl"), 99, false, HMI_RUN_DIR}));
    test::TouchedParts touched(panel);
    panel.Touch(10, 10);  // "First" covers (10, 10) of the drawing
    EXPECT_TRUE(touched.names.empty());
    EXPECT_EQ(panel.Runtime().AreaWidth(), 0);
    EXPECT_TRUE(host.TakeMessages().empty());  // no skin, so no missing bitmap either
}

// The value access and its observers are the runtime's for its whole life: a reference taken before the
// start is the one the parts read through, and a register observer added before the first start still
// hears the lamp's reads after a second one. What a start set (the last RWI float) is forgotten by the next.
TEST(PanelRestart, TheValueAccessAndItsObserversOutliveEachStart) {
    struct Reads : PanelActivity, RegisterActivity {
        void RegisterRead(int, Area area, std::int32_t index) override {
            lamp += area == Area::LB && index == 10;
        }
        void RegisterWritten(Area area, std::int32_t index, int) override {
            rwi += area == Area::RWI && index == 1;
        }
        int lamp = 0, rwi = 0;
    } heard;
    HeadlessHost host;
    host.SetEcho(false);
    Panel panel(host);
    ValueAccess& access = panel.Access();
    panel.AddActivity(heard, &heard);
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        panel.Stop();
        ASSERT_TRUE(panel.Start({test::WritePanelFixture("panel_test.pnl"), kModel, false, HMI_RUN_DIR}));
        EXPECT_EQ(&panel.Access(), &access);
        EXPECT_EQ(access.RecipeFloatPattern(), 0u);
        heard.lamp = heard.rwi = 0;
        host.Advance(500);
        EXPECT_GT(heard.lamp, 0);
        EXPECT_TRUE(access.WriteFloat("RWI", 1, 1.5f).stored);
        EXPECT_EQ(heard.rwi, 1);
        EXPECT_NE(access.RecipeFloatPattern(), 0u);
    }
    panel.RemoveActivity(heard, &heard);
}

}  // namespace
}  // namespace sim
