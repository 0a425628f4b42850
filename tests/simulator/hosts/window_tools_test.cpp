// The simulator's own tools around the panel in a real X server (Xvfb, worked with xdotool): while a
// popup window is open the register window goes on following the values and the main window's menu
// works (the popup is modal for the panel, not for the simulator); the size the register window forces
// on the panel is not what the next run starts at, and a reload keeps the zoom chosen in the menu.

#include "tests/simulator/hosts/real_window_harness.h"

namespace sim {
namespace {
using namespace realwindow;

// A 640 x 480 panel (model 1) with a switch at (20, 20) that opens popup screen 1, 200 x 100, centred.
std::string PopupProject(const fs::path& folder) {
    namespace pb = projectbuilder;
    pb::DrawingBuilder d;
    d.Page(0).SetExtraText(pb::ProjectSettingsBuilder().StartScreen(0).BeepOff(true).Text());
    d.Page(0).SetConfigText(pb::ScreenRecordBuilder().ScreenNumber(0).Text());
    d.Page(0).SetSize(640, 480);
    d.Page(1).SetConfigText(pb::ScreenRecordBuilder().ScreenNumber(1).Popup(200, 100).Title("Popup").Text());
    d.Page(1).SetSize(200, 100);
    pb::ScreenSwitchOptions open;
    open.frame = {.name = "Open", .rect = {20, 20, 100, 40}};
    open.target = 1;
    open.face.text = "Open";
    d.Add(0, pb::ScreenSwitch(open));
    const std::string path = (folder / "popup.pnl").string();
    std::string error;
    EXPECT_TRUE(d.Write(path, error)) << error;
    return path;
}

class WindowToolsTest : public RealWindowTest {
  protected:
    // Opens the main window's context menu at `at` and presses `keys` there, one xdotool key each.
    bool PickFromMenu(QPoint at, const std::vector<std::string>& keys) {
        if (!Xdotool({"mousemove", "--sync", std::to_string(at.x()), std::to_string(at.y()), "click", "3"}) ||
            !WaitForWindowAt(at))
            return false;
        for (const std::string& key : keys)
            if (!Xdotool({"key", key})) return false;
        return true;
    }

    // The ids of the program's visible windows titled `title`.
    std::vector<std::string> WindowIds(const std::string& title) {
        auto ids = Xdotool({"search", "--onlyvisible", "--all", "--pid", std::to_string(m_hmisim->Pid()),
                            "--name", "^" + title + "$"});
        std::vector<std::string> out;
        for (size_t start = 0; ids && start < ids->size();) {
            const size_t end = std::min(ids->find('\n', start), ids->size());
            if (end > start) out.push_back(ids->substr(start, end - start));
            start = end + 1;
        }
        return out;
    }

    std::optional<QRect> GeometryOf(const std::string& id) {
        auto shell = Xdotool({"getwindowgeometry", "--shell", id});
        if (!shell) return std::nullopt;
        auto value = [&](const std::string& name) {
            const size_t at = shell->find(name + "=");
            return at == std::string::npos ? -1 : std::atoi(shell->c_str() + at + name.size() + 1);
        };
        return QRect(value("X"), value("Y"), value("WIDTH"), value("HEIGHT"));
    }

    std::optional<QImage> Grab(const QRect& area) {
        std::string error;
        return ReadXwdArea(m_folder / "Xvfb_screen0", area, error);
    }
};

TEST_F(WindowToolsTest, WhileAPopupIsOpenTheRegisterWindowFollowsAndTheMenuWorks) {
    // A plant that counts LW 600 up every 100 ms; the register window watches it from a plain list.
    std::ofstream(m_folder / "counter.lua")
        << "every(100, function() set('LW 600', get('LW 600') + 1) end)\n";
    std::ofstream(m_folder / "watch.txt") << "LW 600\n";
    StartHmisim(PopupProject(m_folder), 1,
                {"--zoom", "100", "--plant", (m_folder / "counter.lua").string(), "--watch",
                 (m_folder / "watch.txt").string()});
    const auto skin = SkinFor(1, 0);
    ASSERT_TRUE(skin);
    const auto window = WaitForWindowTitled("popup.pnl - HMI panel simulator");
    ASSERT_TRUE(window) << "no panel window\nhmisim's output:\n" << Log("hmisim.log");
    const auto registers = WaitForWindowTitled(kRegisterWindowTitle);
    ASSERT_TRUE(registers) << "no register window\nhmisim's output:\n" << Log("hmisim.log");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the panel is drawn and takes clicks

    // The switch opens the popup, which holds the main window's timers while it is open.
    ASSERT_TRUE(Click(window->rect.topLeft() + QPoint(skin->x + 60, skin->y + 40)));
    const auto popup = WaitForWindowTitled("Popup");
    ASSERT_TRUE(popup) << "no popup window\nhmisim's output:\n" << Log("hmisim.log");

    // The register window's table and status line change as LW 600 counts and the refreshes go on.
    const QRect values = registers->rect.adjusted(0, registers->rect.height() / 4, 0, 0);
    const std::optional<QImage> first = Grab(values);
    ASSERT_TRUE(first);
    EXPECT_TRUE(WaitWhileRunning([&] {
        const std::optional<QImage> now = Grab(values);
        return now && *now != *first;
    })) << "the register window stood still while the popup was open";

    // The main window's menu opens beside the popup, and its About entry shows the About box.
    const QPoint menuAt = window->rect.topLeft() + QPoint(20, 20);
    ASSERT_TRUE(PickFromMenu(menuAt, {"a"})) << "no context menu while the popup is open\nhmisim's output:\n"
                                             << Log("hmisim.log");
    const auto about = WaitForWindowTitled("About Monitor");
    ASSERT_TRUE(about) << "the menu's entry did nothing\nhmisim's output:\n" << Log("hmisim.log");
    ASSERT_TRUE(Xdotool({"mousemove", "--sync", std::to_string(about->rect.center().x()),
                         std::to_string(about->rect.center().y()), "key", "Return"}));
    EXPECT_EQ(WindowIds("Popup").size(), 1u) << "the popup went away";

    // Escape on the panel closes the popup first; the next one ends the program.
    for (int k = 0; k < 2; ++k)
        ASSERT_TRUE(Xdotool({"mousemove", "--sync", std::to_string(menuAt.x()), std::to_string(menuAt.y()),
                             "key", "Escape"}));
    ASSERT_TRUE(m_hmisim->WaitExit(Clock::now() + kPatience)) << "Escape did not end the program";
}

// A 1024 x 768 screen, where the register window makes the demo panel smaller.
class SmallScreenToolsTest : public WindowToolsTest {
  protected:
    QSize ScreenSize() const override { return {1024, 768}; }
};

TEST_F(SmallScreenToolsTest, TheSizeTheRegisterWindowForcedIsNotWhatTheNextRunStartsAt) {
    StartHmisim();
    auto window = WaitForWindowTitled(kDemoTitle);
    ASSERT_TRUE(window) << "no panel window\nhmisim's output:\n" << Log("hmisim.log");
    const QSize chosen = window->rect.size();
    ASSERT_TRUE(PickFromMenu(window->rect.topLeft() + QPoint(20, 20), {"r"}))
        << "no context menu\nhmisim's output:\n"
        << Log("hmisim.log");
    ASSERT_TRUE(WaitForWindowTitled(kRegisterWindowTitle)) << "no register window";
    std::optional<WindowGeometry> forced;
    ASSERT_TRUE(WaitUntil([&] {
        forced = WaitForWindowTitled(kDemoTitle);
        return forced && forced->rect.width() < chosen.width();
    })) << "the register window left the panel at its size; this test has nothing to show";
    // The register window has the keyboard now: the menu's exit entry ends the program.
    ASSERT_TRUE(PickFromMenu(forced->rect.topLeft() + QPoint(20, 20), {"x"})) << "no context menu";
    ASSERT_TRUE(m_hmisim->WaitExit(Clock::now() + kPatience)) << "the exit entry did not end the program";

    StartHmisim();
    window = WaitForWindowTitled(kDemoTitle);
    ASSERT_TRUE(window) << "no panel window\nhmisim's output:\n" << Log("hmisim.log");
    EXPECT_EQ(window->rect.size(), chosen) << "the next run starts at the size the register window forced";
}

TEST_F(WindowToolsTest, AReloadKeepsTheZoomChosenInTheMenu) {
    StartHmisim("demo/demo.pnl", kDemoModel, {"--zoom", "100"});
    const auto window = WaitForWindowTitled(kDemoTitle);
    ASSERT_TRUE(window) << "no panel window\nhmisim's output:\n" << Log("hmisim.log");
    const int full = window->rect.width();
    const std::vector<std::string> before = WindowIds(kDemoTitle);
    ASSERT_EQ(before.size(), 1u);
    // Zoom, its first entry: 50 %.
    ASSERT_TRUE(PickFromMenu(window->rect.topLeft() + QPoint(20, 20), {"z", "Return"}))
        << "no context menu\nhmisim's output:\n"
        << Log("hmisim.log");
    std::optional<QRect> half;
    ASSERT_TRUE(WaitWhileRunning([&] {
        half = GeometryOf(before[0]);
        return half && std::abs(half->width() - full / 2) <= 1;
    })) << "the menu's 50 % did not make the panel half as large";
    // Reload project: a new window, at the zoom the menu chose.
    ASSERT_TRUE(PickFromMenu(half->topLeft() + QPoint(20, 20), {"l"})) << "no context menu";
    std::optional<QRect> reloaded;
    ASSERT_TRUE(WaitWhileRunning([&] {
        for (const std::string& id : WindowIds(kDemoTitle))
            if (id != before[0]) reloaded = GeometryOf(id);
        return reloaded.has_value();
    })) << "no new window after the reload\nhmisim's output:\n"
        << Log("hmisim.log");
    EXPECT_EQ(reloaded->width(), half->width()) << "the reload went back to the start zoom";
}

}  // namespace
}  // namespace sim
