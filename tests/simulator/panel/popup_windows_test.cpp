// Popup windows living as screens do: a popup that replaced another keeps its timers whatever happens
// to the one before it, and the charts and alarm displays on a popup sample and list as on a screen.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <variant>

#include "engine/model/page.h"
#include "simulator/hosts/headless/headless_host.h"
#include "simulator/panel/panel.h"
#include "simulator/panel/panel_activity.h"
#include "tests/support/scratch_folder.h"
#include "tools/projectbuilder/alarm_parts.h"
#include "tools/projectbuilder/chart_parts.h"
#include "tools/projectbuilder/drawing_builder.h"
#include "tools/projectbuilder/parts.h"
#include "tools/projectbuilder/project_texts.h"

namespace sim {
namespace {

namespace pb = projectbuilder;

// Screens of the fixture: 0 the start screen, 1 and 2 popups (300 x 200).
constexpr int kPopupA = 1, kPopupB = 2;
constexpr int kRed = pb::Rgb(255, 0, 0);

pb::PartFrame At(const std::string& name, double left, double top) {
    return {.name = name, .rect = {left, top, 80, 40}};
}

pb::CombinationAction JumpTo(int screen) {
    return {.type = pb::CombinationAction::kScreenJump, .value = std::to_string(screen), .mode = "2"};
}

// Screen 0: a switch to popup A and a combination key jumping to popup A, then to popup B (the second
// jump waits for A to close). Popup A: a switch to popup B. Popup B: a lamp, a trend chart of LW10 while
// LB5 is 1, and an alarm display of the discrete alarm on LB20.
std::string WritePopupsProject() {
    pb::DrawingBuilder d;
    d.Page(0).SetExtraText(pb::ProjectSettingsBuilder().StartScreen(0).Text());
    d.Page(0).SetConfigText(pb::ScreenRecordBuilder().ScreenNumber(0).Text());
    d.Page(0).SetSize(640, 480);
    for (int popup : {kPopupA, kPopupB}) {
        d.Page(popup).SetConfigText(pb::ScreenRecordBuilder().ScreenNumber(popup).Popup(300, 200).Text());
        d.Page(popup).SetSize(300, 200);
    }
    d.Add(0, pb::ScreenSwitch({.frame = At("OpenA", 10, 10), .target = kPopupA}));
    d.Add(0, pb::CombinationKey({.frame = At("AThenB", 10, 100), .actions = {JumpTo(kPopupA), JumpTo(kPopupB)}}));
    pb::AlarmTablesOptions alarms;
    alarms.discreteFirst = pb::PanelAddress("LB", 20);
    alarms.discrete = {{.message = "Overflow"}};
    alarms.analogFirst = pb::PanelAddress("LW", 100);
    d.Add(0, pb::AlarmTables(alarms));
    d.Add(kPopupA, pb::ScreenSwitch({.frame = At("ToB", 10, 10), .target = kPopupB}));
    d.Add(kPopupB, pb::BitLamp({.frame = At("Lamp", 200, 10), .address = pb::PanelAddress("LB", 30)}));
    pb::ChartOptions trend;
    trend.frame = {.name = "Trend", .rect = {10, 60, 120, 60}};
    trend.values = pb::PanelAddress("LW", 10);
    trend.enable = pb::PanelAddress("LB", 5);
    trend.clear = pb::PanelAddress("LB", 6);
    trend.pens = {{"0", "100", kRed}};
    d.Add(kPopupB, pb::Chart(trend));
    d.Add(kPopupB, pb::AlarmDisplay({.frame = {.name = "Alarms", .rect = {140, 60, 150, 120}}}));
    const std::string path = (sim::test::ScratchFolder() / "popups.pnl").string();
    std::string error;
    EXPECT_TRUE(d.Write(path, error)) << error;
    return path;
}

// Counts the parts redrawn on a page.
class RefreshCounter : public PanelActivity {
  public:
    explicit RefreshCounter(int page) : m_page(page) {}
    void PartRefreshed(int page, int) override { m_count += page == m_page ? 1 : 0; }
    int Take() { return std::exchange(m_count, 0); }

  private:
    int m_page;
    int m_count = 0;
};

// Public: the cases' steps are lambdas over the fixture.
class PopupWindowsTest : public ::testing::Test {
  public:
    void SetUp() override {
        host.SetEcho(false);
        std::string error;
        ASSERT_TRUE(panel.Start({WritePopupsProject(), 1, false, HMI_RUN_DIR}, &error)) << error;
    }

    // Touches the middle of the named object of the shown page (the popup's when one is open).
    void Tap(const std::string& name) {
        PopupWindow* popup = panel.OpenPopup();
        engine::Page* page = popup ? popup->View().CurrentPage() : panel.View().CurrentPage();
        const engine::DrawObject* part = page->FindObject(name);
        ASSERT_NE(part, nullptr) << name;
        const int x = static_cast<int>(part->Left() + part->Width() / 2);
        const int y = static_cast<int>(part->Top() + part->Height() / 2);
        if (popup)
            popup->Touch(x, y);
        else
            panel.Touch(x, y);
        panel.Release();
    }

    HeadlessHost host{LocalTime{.year = 2024, .month = 3, .day = 9, .hour = 12}};
    Panel panel{host};
};

// Popup B comes after popup A by every path that leaves A closed but not yet freed; a touch on an empty
// spot of B then lets A go. B's parts are redrawn on its refresh timer all the same.
TEST_F(PopupWindowsTest, APopupThatFollowedAnotherKeepsRefreshingAfterATouch) {
    struct Case {
        const char* path;
        std::function<void(PopupWindowsTest&)> reachB;
    } cases[] = {
        {"a switch on popup A", [](PopupWindowsTest& t) { t.Tap("OpenA"), t.Tap("ToB"); }},
        {"Escape on A, then the menu's jump to B",
         [](PopupWindowsTest& t) {
             t.Tap("OpenA");
             t.panel.OpenPopup()->OnEscape();
             t.panel.JumpToScreen(2, kPopupB);
         }},
        {"a combination key's jump waiting for A to close",
         [](PopupWindowsTest& t) {
             t.Tap("AThenB");
             t.panel.OpenPopup()->OnEscape();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        panel.ClosePopup();
        c.reachB(*this);
        ASSERT_NE(panel.OpenPopup(), nullptr);
        ASSERT_EQ(panel.OpenPopup()->Screen(), kPopupB);
        RefreshCounter counter(kPopupB);
        panel.AddActivity(counter);
        panel.OpenPopup()->Touch(295, 195);  // nothing there
        panel.Release();
        host.Advance(1500);
        EXPECT_GT(counter.Take(), 0);
        EXPECT_TRUE(host.TimerArmed(panel.OpenPopup()->Window().TimerBase() + kTimerRefresh));
        panel.RemoveActivity(counter);
    }
}

// The points of the trend chart's pen on popup B's page as last plotted.
std::size_t PlottedPoints(Panel& panel) {
    const auto& overlays = panel.OpenPopup()->View().CurrentPage()->Overlays();
    for (const auto& [name, plot] : overlays)
        for (const engine::OverlayLine& line : plot.lines)
            if (line.color == kRed && !line.dotted) return line.points.size();
    return 0;
}

// The text of the alarm display's first message cell on popup B's page, or "" without one.
std::string FirstAlarmRow(Panel& panel) {
    const engine::Page& page = *panel.OpenPopup()->View().CurrentPage();
    for (int i = 0; i < page.ObjectCount(); ++i) {
        const auto text = page.ObjectAt(i)->GetProperty("Text");
        if (const std::string* s = text ? std::get_if<std::string>(&*text) : nullptr; s && *s == "Overflow")
            return *s;
    }
    return "";
}

// A trend chart and an alarm display on a popup, with the main window's timers held by the switch that
// opened it: the chart samples every second and the display lists the active alarm. Closed and opened
// again, the chart goes on from the points it had.
TEST_F(PopupWindowsTest, ChartsAndAlarmDisplaysOnAPopupSampleAndList) {
    panel.Memory().WriteBit(Area::LB, 5, true);
    panel.Memory().WriteBit(Area::LB, 20, true);
    panel.Memory().WriteWord(Area::LW, 10, 40);
    Tap("OpenA");
    Tap("ToB");
    ASSERT_EQ(panel.OpenPopup()->Screen(), kPopupB);
    host.Advance(3000);
    const std::size_t sampled = PlottedPoints(panel);
    EXPECT_GE(sampled, 3u);  // the anchor and a point per sample
    EXPECT_EQ(FirstAlarmRow(panel), "Overflow");

    panel.ClosePopup();
    host.Advance(2000);  // nothing samples the closed popup's chart
    panel.JumpToScreen(2, kPopupB);
    host.Advance(1000);
    EXPECT_EQ(PlottedPoints(panel), sampled + 1);
}

}  // namespace
}  // namespace sim
