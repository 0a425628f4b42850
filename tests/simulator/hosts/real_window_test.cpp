// hmisim in a real X server: the demo panel opens in its window on Xvfb, a number is typed on the popup
// keyboard by clicking its keys with the pointer, and the screen is read back from the server's own
// framebuffer file. The other Qt tests see windows only on the offscreen platform; this one catches
// what only a real window shows: a keyboard painted black or away from the panel, clicks that miss
// their key, a value that is written but not drawn, a crash when the window closes.
//
// Every picture it expects comes from the program's own renderer run headless (the panel) or from the
// keyboard drawing rendered here (the keyboard), so the check is "the window shows what the panel
// draws", pixel for pixel. The grabs and the pictures they were compared with stay in the test's
// scratch folder as PNG files.

#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/pnl/pnl_reader.h"
#include "engine/qt/renderer.h"
#include "simulator/panel/popup_window.h"
#include "simulator/panel/skin.h"
#include "tests/support/hmisim_run.h"
#include "tests/support/process.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/wait.h"
#include "tools/projectbuilder/drawing_builder.h"
#include "tools/projectbuilder/parts.h"
#include "tools/projectbuilder/project_texts.h"

#include "tests/simulator/hosts/real_window_harness.h"

namespace sim {
namespace {

using namespace realwindow;
namespace fs = std::filesystem;
using sim::test::Child;
using Clock = std::chrono::steady_clock;

TEST_F(RealWindowTest, ANumberTypedOnThePopupKeyboardIsWrittenAndShown) {
    // The panel as the program draws it headless before and after LW30 = 42.5 (stored in tenths),
    // skin included, so window pixels and picture pixels line up.
    const fs::path before = m_folder / "panel-0.png", after = m_folder / "panel-425.png";
    sim::test::HmisimRun reference =
        sim::test::RunHmisim(std::string(HMI_RUN_DIR) + "/demo/demo.pnl",
                                "wait 500\nscreenshot " + before.string() + "\nset LW 30 425\nwait 500\n" +
                                    "screenshot " + after.string() + "\n",
                                1, kDemoModel, HMI_RUN_DIR);
    ASSERT_EQ(reference.status, 0) << reference.err;
    const QImage panelBefore(QString::fromStdString(before.string()));
    const QImage panelAfter(QString::fromStdString(after.string()));

    std::string error;
    auto demo = engine::ReadDrawingFile(std::string(HMI_RUN_DIR) + "/demo/demo.pnl", error);
    ASSERT_TRUE(demo) << error;
    auto keypads = engine::ReadDrawingFile(std::string(HMI_RUN_DIR) + "/keypads.pnl", error);
    ASSERT_TRUE(keypads) << error;
    engine::Page* keypad = keypads->PageAt(kNumericKeypadPage);
    ASSERT_NE(keypad, nullptr);
    const auto skin = SkinFor(kDemoModel, 0);
    ASSERT_TRUE(skin);
    const QPoint screenOrigin(skin->x, skin->y);
    const engine::DrawObject* input = demo->PageAt(0)->FindObject("InputLW30");
    const engine::DrawObject* display = demo->PageAt(0)->FindObject("ShowLW30");
    ASSERT_TRUE(input && display);
    const QRect inputArea = RectOf(*input).translated(screenOrigin);
    const QRect displayArea = RectOf(*display).translated(screenOrigin);
    // The two references differ where the check looks, or the check would prove nothing.
    ASSERT_TRUE(panelBefore.copy(inputArea) != panelAfter.copy(inputArea));

    // The keyboard as it should look: the input's limits 0..1000 in tenths, then the typed text.
    auto keyboardShowing = [&](const std::string& typed) {
        keypad->FindObject("text2")->SetProperty("text", std::string("0.0"));
        keypad->FindObject("text1")->SetProperty("text", std::string("100.0"));
        keypad->FindObject("text3")->SetProperty("text", typed);
        return engine::Renderer(keypads->Folder()).RenderPage(*keypad);
    };
    const QSize keyboardSize(static_cast<int>(keypad->Width()), static_cast<int>(keypad->Height()));

    StartHmisim();
    ASSERT_TRUE(m_hmisim->Started());
    auto window = WaitForWindow(panelBefore.size());
    ASSERT_TRUE(window) << "no panel window of " << panelBefore.width() << " x " << panelBefore.height()
                        << "\nhmisim's output:\n"
                        << Log("hmisim.log");
    auto onScreen = [&](QRect windowArea) { return windowArea.translated(window->rect.topLeft()); };
    ASSERT_TRUE(QRect(0, 0, kScreenWidth, kScreenHeight).contains(window->rect));
    ASSERT_TRUE(WaitForScreen("input-before", onScreen(inputArea), panelBefore.copy(inputArea)));

    ASSERT_TRUE(Click(onScreen(inputArea).center()));
    auto keyboard = WaitForWindow(keyboardSize);
    ASSERT_TRUE(keyboard) << "no keyboard window opened\nhmisim's output:\n" << Log("hmisim.log");
    EXPECT_TRUE(window->rect.contains(keyboard->rect))
        << "the keyboard at " << keyboard->rect.x() << "," << keyboard->rect.y()
        << " lies outside the panel window";
    ASSERT_TRUE(WaitForScreen("keyboard-open", keyboard->rect, keyboardShowing("")));

    // Each key is clicked at its centre; the entry field shows what was typed before Enter is pressed.
    for (const char* key : {"element4", "element2", "element11", "element5"}) {
        const engine::DrawObject* object = keypad->FindObject(key);
        ASSERT_NE(object, nullptr) << key;
        ASSERT_TRUE(Click(RectOf(*object).center() + keyboard->rect.topLeft())) << key;
    }
    ASSERT_TRUE(WaitForScreen("keyboard-typed", keyboard->rect, keyboardShowing("42.5")));
    ASSERT_TRUE(Click(RectOf(*keypad->FindObject("element17")).center() + keyboard->rect.topLeft()));
    ASSERT_TRUE(WaitUntilNoWindowOf(keyboardSize)) << "the keyboard stayed open after Enter";

    // The value reached memory and the panel redrew it: the input and the display that reads LW30
    // show what the headless panel shows for 42.5.
    EXPECT_TRUE(WaitForScreen("input-after", onScreen(inputArea), panelAfter.copy(inputArea)));
    EXPECT_TRUE(WaitForScreen("display-after", onScreen(displayArea), panelAfter.copy(displayArea)));

    // Escape closes the panel; the program ends cleanly, sanitizers included.
    ASSERT_TRUE(Xdotool({"mousemove", "--sync", std::to_string(window->rect.center().x()),
                         std::to_string(window->rect.center().y()), "key", "Escape"}));
    ASSERT_TRUE(m_hmisim->WaitExit(Clock::now() + kPatience)) << "Escape did not end the program";
    const int status = *m_hmisim->Status();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "hmisim's output:\n" << Log("hmisim.log");
}

// The register window opened through the panel's context menu and worked with the keyboard alone: a
// register typed and added, Tab to the table, Enter, a value, Enter. The lamp bound to that register
// lights on the panel, and the row is saved in the user's state folder.
TEST_F(RealWindowTest, AValueTypedInTheRegisterWindowLightsTheLampOfItsRegister) {
    // A copy of the demo, so that no table an earlier version saved beside the demo is carried over.
    const fs::path demoFolder = m_folder / "demo";
    fs::copy(fs::path(HMI_RUN_DIR) / "demo", demoFolder, fs::copy_options::recursive);
    fs::remove(demoFolder / "demo.watch.json");
    const std::string project = (demoFolder / "demo.pnl").string();
    const fs::path before = m_folder / "panel-lamp-off.png", after = m_folder / "panel-lamp-on.png";
    sim::test::HmisimRun reference =
        sim::test::RunHmisim(project,
                                "wait 500\nscreenshot " + before.string() +
                                    "\nset LB 10 1\nwait 500\nscreenshot " + after.string() + "\n",
                                1, kDemoModel, HMI_RUN_DIR);
    ASSERT_EQ(reference.status, 0) << reference.err;
    const QImage panelBefore(QString::fromStdString(before.string()));
    const QImage panelAfter(QString::fromStdString(after.string()));
    std::string error;
    auto demo = engine::ReadDrawingFile(project, error);
    ASSERT_TRUE(demo) << error;
    const auto skin = SkinFor(kDemoModel, 0);
    ASSERT_TRUE(skin);
    const engine::DrawObject* lamp = demo->PageAt(0)->FindObject("Lamp1");  // the lamp of LB 10
    ASSERT_NE(lamp, nullptr);
    const QRect lampArea = RectOf(*lamp).translated(skin->x, skin->y);
    ASSERT_TRUE(panelBefore.copy(lampArea) != panelAfter.copy(lampArea));

    StartHmisim(project);
    ASSERT_TRUE(m_hmisim->Started());
    auto window = WaitForWindow(panelBefore.size());
    ASSERT_TRUE(window) << "no panel window\nhmisim's output:\n" << Log("hmisim.log");
    auto onScreen = [&](QRect windowArea) { return windowArea.translated(window->rect.topLeft()); };
    ASSERT_TRUE(WaitForScreen("lamp-off", onScreen(lampArea), panelBefore.copy(lampArea)));

    // The context menu opens at the pointer, on the skin beside the drawing; "r" picks its register entry.
    const QPoint menuAt = window->rect.topLeft() + QPoint(20, 20);
    ASSERT_TRUE(Xdotool(
        {"mousemove", "--sync", std::to_string(menuAt.x()), std::to_string(menuAt.y()), "click", "3"}));
    ASSERT_TRUE(WaitForWindowAt(menuAt)) << "no context menu\nhmisim's output:\n" << Log("hmisim.log");
    ASSERT_TRUE(Xdotool({"key", "r"}));
    auto registers = WaitForWindowTitled(kRegisterWindowTitle);
    ASSERT_TRUE(registers) << "the menu opened no register window\nhmisim's output:\n" << Log("hmisim.log");
    EXPECT_FALSE(registers->rect.intersects(window->rect)) << "the register window hides the panel";

    // The window opens with the register entry focused; the pointer rests on it for servers that give
    // the keys to the window under the pointer.
    ASSERT_TRUE(Xdotool({"mousemove", "--sync", std::to_string(registers->rect.center().x()),
                         std::to_string(registers->rect.center().y()), "type", "LB 10"}));
    ASSERT_TRUE(Xdotool({"key", "Return", "Tab", "Return"}));
    ASSERT_TRUE(Xdotool({"type", "1"}));
    ASSERT_TRUE(Xdotool({"key", "Return", "mousemove", std::to_string(kParkX), std::to_string(kParkY)}));
    EXPECT_TRUE(WaitForScreen("lamp-on", onScreen(lampArea), panelAfter.copy(lampArea)));

    EXPECT_FALSE(fs::exists(demoFolder / "demo.watch.json")) << "saved beside the project";
    std::string rows;
    for (const auto& entry : fs::directory_iterator(m_folder / "state" / "hmisim"))
        if (entry.path().filename().string().starts_with("demo-")) {
            std::ifstream saved(entry.path());
            rows.assign(std::istreambuf_iterator<char>(saved), {});
        }
    EXPECT_NE(rows.find("\"register\": \"LB\""), std::string::npos) << rows;
    EXPECT_NE(rows.find("\"address\": \"10\""), std::string::npos) << rows;

    // The keys now go to the register window, so the panel is ended through its menu's exit entry.
    ASSERT_TRUE(Xdotool(
        {"mousemove", "--sync", std::to_string(menuAt.x()), std::to_string(menuAt.y()), "click", "3"}));
    ASSERT_TRUE(WaitForWindowAt(menuAt)) << "no context menu\nhmisim's output:\n" << Log("hmisim.log");
    ASSERT_TRUE(Xdotool({"key", "x"}));
    ASSERT_TRUE(m_hmisim->WaitExit(Clock::now() + kPatience)) << "the exit entry did not end the program";
    const int status = *m_hmisim->Status();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "hmisim's output:\n" << Log("hmisim.log");
}

// The context menu in the chosen language, read through what the server knows of the windows: each
// entry's accelerator opens the window its translated text names, under the translated title, and the
// exit entry ends the program.
TEST_F(RealWindowTest, TheContextMenuSpeaksTheChosenLanguage) {
    struct Case {
        const char* lang;
        const char* registersKey;
        const char* registersTitle;
        const char* aboutKey;
        const char* aboutTitle;
        const char* exitKey;
        const char* panelTitle;
    };
    const Case cases[] = {
        {"en", "r", "Registers", "a", "About Monitor", "x", kDemoTitle},
        {"tw", "r", "暫存器", "a", "關於 Monitor", "q", "demo.pnl - 人機介面面板模擬器"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        StartHmisim("demo/demo.pnl", kDemoModel, {"--lang", c.lang});
        auto window = WaitForWindowTitled(c.panelTitle);
        ASSERT_TRUE(window) << "no panel window\nhmisim's output:\n" << Log("hmisim.log");
        const QPoint menuAt = window->rect.topLeft() + QPoint(20, 20);
        // The pointer is parked first: "mousemove --sync" to where the pointer already is (after the
        // last pick) waits for a motion that never comes, until xdotool gives up seconds later.
        auto pick = [&](const char* key) {
            return Xdotool({"mousemove", std::to_string(kParkX), std::to_string(kParkY), "mousemove", "--sync",
                            std::to_string(menuAt.x()), std::to_string(menuAt.y()), "click", "3"}) &&
                   WaitForWindowAt(menuAt) && Xdotool({"key", key});
        };
        ASSERT_TRUE(pick(c.registersKey)) << "no context menu\nhmisim's output:\n" << Log("hmisim.log");
        EXPECT_TRUE(WaitForWindowTitled(c.registersTitle)) << "no window titled " << c.registersTitle;
        ASSERT_TRUE(pick(c.aboutKey)) << "no context menu\nhmisim's output:\n" << Log("hmisim.log");
        auto about = WaitForWindowTitled(c.aboutTitle);
        ASSERT_TRUE(about) << "no window titled " << c.aboutTitle << "\nhmisim's output:\n" << Log("hmisim.log");
        ASSERT_TRUE(Xdotool({"mousemove", "--sync", std::to_string(about->rect.center().x()),
                             std::to_string(about->rect.center().y()), "key", "Return"}));
        ASSERT_TRUE(pick(c.exitKey)) << "no context menu\nhmisim's output:\n" << Log("hmisim.log");
        ASSERT_TRUE(m_hmisim->WaitExit(Clock::now() + kPatience)) << "the exit entry did not end the program";
        const int status = *m_hmisim->Status();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "hmisim's output:\n" << Log("hmisim.log");
    }
}

// A centred 200 x 100 popup with a title over a 640 x 480 panel: the window lands where the placement
// contract puts it, from the main window's place and the drawing offset, caption and frame included;
// a switch clicked on it lights a lamp on it.
TEST_F(RealWindowTest, APopupWindowLandsWhereItsScreenSaysAndIsOperated) {
    namespace pb = projectbuilder;
    constexpr int kPanelModel = 1;  // a 640 x 480 drawing
    constexpr int kLampOn = pb::Rgb(0, 200, 0);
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
    pb::BitLampOptions lamp;
    lamp.frame = {.name = "Lamp", .rect = {10, 30, 60, 60}};
    lamp.address = pb::PanelAddress("LB", 50);
    lamp.on = {.text = "", .backColor = kLampOn};
    lamp.off = {.text = "", .backColor = pb::Rgb(60, 60, 60)};
    d.Add(1, pb::BitLamp(lamp));
    pb::BitSwitchOptions toggle;
    toggle.frame = {.name = "Toggle", .rect = {100, 30, 80, 40}};
    toggle.function = pb::BitSwitchOptions::kInvert;
    toggle.write = pb::PanelAddress("LB", 50);
    d.Add(1, pb::BitSwitch(toggle));
    const std::string project = (m_folder / "popup.pnl").string();
    std::string error;
    ASSERT_TRUE(d.Write(project, error)) << error;
    const auto skin = SkinFor(kPanelModel, 0);
    ASSERT_TRUE(skin);
    ASSERT_EQ(skin->width, 640);
    ASSERT_EQ(skin->height, 480);

    StartHmisim(project, kPanelModel);
    ASSERT_TRUE(m_hmisim->Started());
    const auto window =
        WaitForWindowWhere([](const WindowGeometry& w) { return w.rect.width() >= 640 && w.rect.height() >= 480; });
    ASSERT_TRUE(window) << "no panel window\nhmisim's output:\n" << Log("hmisim.log");
    const QPoint drawing = window->rect.topLeft() + QPoint(skin->x, skin->y);
    ASSERT_TRUE(Click(drawing + QPoint(70, 40)));

    // The placement rule: x = L + dx + (W - w) / 2, y = T + dy + (H - h) / 2 - 10, w + 5 by h + 23.
    ScreenRecord record;
    record.popupWidth = 200;
    record.popupHeight = 100;
    record.showTitle = 1;
    const PopupPlacement place = PlacePopup(record, skin->x, skin->y, 640, 480);
    auto popup = WaitForWindow(QSize(place.width, place.height));
    ASSERT_TRUE(popup) << "no popup window of " << place.width << " x " << place.height
                       << "\nhmisim's output:\n"
                       << Log("hmisim.log");
    EXPECT_EQ(popup->rect.topLeft(), window->rect.topLeft() + QPoint(place.x, place.y));
    EXPECT_EQ(popup->rect.size(), QSize(205, 123));

    // The popup's drawing starts under its caption; its lamp lights once the switch is clicked.
    const QPoint popupDrawing = popup->rect.topLeft() + QPoint(2, kPopupCaptionHeight - 3);
    const QRect lampInside(popupDrawing + QPoint(20, 40), QSize(10, 10));
    ASSERT_TRUE(Click(popupDrawing + QPoint(140, 50)));
    QImage lit(lampInside.size(), QImage::Format_RGB32);
    lit.fill(QColor(0, 200, 0));
    EXPECT_TRUE(WaitForScreen("popup-lamp", lampInside, lit));

    // Without a window manager the keys go to the window under the pointer.
    ASSERT_TRUE(Xdotool({"mousemove", "--sync", std::to_string(popup->rect.center().x()),
                         std::to_string(popup->rect.center().y()), "key", "Escape"}));
    EXPECT_TRUE(WaitUntilNoWindowOf(QSize(place.width, place.height))) << "Escape left the popup open";
}

// Two switches and their lamps on a 640 x 480 panel shown at 50 %: a click on the scaled switch lights
// its own lamp, not the one a click read at the panel's own size would reach.
TEST_F(RealWindowTest, AClickOnTheScaledPanelOperatesThePartUnderIt) {
    namespace pb = projectbuilder;
    constexpr int kPanelModel = 1;
    constexpr int kLampOn = pb::Rgb(0, 200, 0);
    pb::DrawingBuilder d;
    d.Page(0).SetExtraText(pb::ProjectSettingsBuilder().StartScreen(0).BeepOff(true).Text());
    d.Page(0).SetConfigText(pb::ScreenRecordBuilder().ScreenNumber(0).Text());
    d.Page(0).SetSize(640, 480);
    for (int k = 0; k < 2; ++k) {
        const double left = k == 0 ? 400 : 100;
        pb::BitSwitchOptions button;
        button.frame = {.name = "Switch" + std::to_string(k), .rect = {left, 300, 120, 80}};
        button.write = pb::PanelAddress("LB", 50 + k);
        d.Add(0, pb::BitSwitch(button));
        pb::BitLampOptions lamp;
        lamp.frame = {.name = "Lamp" + std::to_string(k), .rect = {left, 100, 120, 80}};
        lamp.address = pb::PanelAddress("LB", 50 + k);
        lamp.on = {.text = "", .backColor = kLampOn};
        lamp.off = {.text = "", .backColor = pb::Rgb(60, 60, 60)};
        d.Add(0, pb::BitLamp(lamp));
    }
    const std::string project = (m_folder / "scaled.pnl").string();
    std::string error;
    ASSERT_TRUE(d.Write(project, error)) << error;
    const auto skin = SkinFor(kPanelModel, 0);
    ASSERT_TRUE(skin);

    StartHmisim(project, kPanelModel, {"--zoom", "50"});
    auto window = WaitForWindow(QSize(430, 352));
    ASSERT_TRUE(window) << "no panel window at 50 %\nhmisim's output:\n" << Log("hmisim.log");
    // Panel pixel p lies at window pixel p / 2.
    auto onScreen = [&](QPoint panel) { return window->rect.topLeft() + panel / 2; };
    const QPoint drawing(skin->x, skin->y);
    // The panel is drawn (both lamps dark) before the click.
    QImage dark(QSize(6, 6), QImage::Format_RGB32);
    dark.fill(QColor(60, 60, 60));
    EXPECT_TRUE(WaitForScreen("scaled-lamp1-before",
                              QRect(onScreen(drawing + QPoint(160, 140)) - QPoint(3, 3), dark.size()), dark));
    ASSERT_TRUE(Click(onScreen(drawing + QPoint(460, 340))));  // the centre of Switch0
    QImage lit(QSize(6, 6), QImage::Format_RGB32);
    lit.fill(QColor(0, 200, 0));
    EXPECT_TRUE(WaitForScreen("scaled-lamp0",
                              QRect(onScreen(drawing + QPoint(460, 140)) - QPoint(3, 3), lit.size()), lit));
    EXPECT_TRUE(WaitForScreen("scaled-lamp1",
                              QRect(onScreen(drawing + QPoint(160, 140)) - QPoint(3, 3), dark.size()), dark));
}

// The numeric keyboard worked from the PC keyboard: "42.5" typed and Enter pressed write LW30 and the
// panel shows it, as the clicked keys do in the test above.
TEST_F(RealWindowTest, ANumberTypedOnThePcKeyboardIsWrittenAndShown) {
    const fs::path before = m_folder / "panel-0.png", after = m_folder / "panel-425.png";
    sim::test::HmisimRun reference = sim::test::RunHmisim(
        std::string(HMI_RUN_DIR) + "/demo/demo.pnl",
        "wait 500\nscreenshot " + before.string() + "\nset LW 30 425\nwait 500\nscreenshot " + after.string() +
            "\n",
        1, kDemoModel, HMI_RUN_DIR);
    ASSERT_EQ(reference.status, 0) << reference.err;
    const QImage panelBefore(QString::fromStdString(before.string()));
    const QImage panelAfter(QString::fromStdString(after.string()));
    std::string error;
    auto demo = engine::ReadDrawingFile(std::string(HMI_RUN_DIR) + "/demo/demo.pnl", error);
    ASSERT_TRUE(demo) << error;
    const auto skin = SkinFor(kDemoModel, 0);
    ASSERT_TRUE(skin);
    const QRect inputArea = RectOf(*demo->PageAt(0)->FindObject("InputLW30")).translated(skin->x, skin->y);
    const QRect displayArea = RectOf(*demo->PageAt(0)->FindObject("ShowLW30")).translated(skin->x, skin->y);
    // The two references differ where the check looks, or the check would prove nothing.
    ASSERT_TRUE(panelBefore.copy(displayArea) != panelAfter.copy(displayArea));

    StartHmisim();
    auto window = WaitForWindow(panelAfter.size());
    ASSERT_TRUE(window) << "no panel window\nhmisim's output:\n" << Log("hmisim.log");
    // The panel is drawn, so it takes the click.
    ASSERT_TRUE(WaitForScreen("typed-input-before", inputArea.translated(window->rect.topLeft()),
                              panelBefore.copy(inputArea)));
    ASSERT_TRUE(Click(inputArea.translated(window->rect.topLeft()).center()));
    const auto keyboard = WaitForWindowBesides(window->rect);
    ASSERT_TRUE(keyboard) << "no keyboard window\nhmisim's output:\n" << Log("hmisim.log");
    // Without a window manager the keys go to the window under the pointer.
    ASSERT_TRUE(Xdotool({"mousemove", "--sync", std::to_string(keyboard->rect.center().x()),
                         std::to_string(keyboard->rect.center().y()), "type", "--delay", "50", "42.5"}));
    ASSERT_TRUE(Xdotool({"key", "Return", "mousemove", std::to_string(kParkX), std::to_string(kParkY)}));
    ASSERT_TRUE(WaitUntilNoWindowOf(keyboard->rect.size())) << "the keyboard stayed open after Enter";
    EXPECT_TRUE(WaitForScreen("typed-display", displayArea.translated(window->rect.topLeft()),
                              panelAfter.copy(displayArea)));
}

// Two clicks 150 ms apart, inside the double-click interval, on "LW21 + 1" are two touches: Qt
// delivers the second as a double-click, which is a press too.
TEST_F(RealWindowTest, TwoQuickClicksAreTwoTouches) {
    const std::string script = RecordSession([this](QPoint drawing) {
        const QPoint up = drawing + QPoint(550, 234);  // "LW21 + 1"
        ASSERT_TRUE(Xdotool({"mousemove", "--sync", std::to_string(up.x()), std::to_string(up.y()), "click",
                             "--repeat", "2", "--delay", "150", "1", "mousemove", std::to_string(kParkX),
                             std::to_string(kParkY)}));
    });
    EXPECT_NE(script.find("\nexpect LW 21 2\n"), std::string::npos) << script;
    size_t clicks = 0;
    for (size_t at = script.find("\nclick 550 234\n"); at != std::string::npos;
         at = script.find("\nclick 550 234\n", at + 1))
        ++clicks;
    EXPECT_EQ(clicks, 2u) << script;
}

// "1000" typed on the PC keyboard into the word switch's keyboard (limits 0 and 9999 shown) presses
// the digit keys, never the limit text "0": 1000 is written.
TEST_F(RealWindowTest, ANumberTypedOnThePcKeyboardPressesItsKeysNotTheLimits) {
    std::string error;
    auto keypads = engine::ReadDrawingFile(std::string(HMI_RUN_DIR) + "/keypads.pnl", error);
    ASSERT_TRUE(keypads) << error;
    const engine::Page* keypad = keypads->PageAt(kNumericKeypadPage);
    ASSERT_NE(keypad, nullptr);
    const QSize keyboardSize(static_cast<int>(keypad->Width()), static_cast<int>(keypad->Height()));
    const std::string script = RecordSession([&](QPoint drawing) {
        ASSERT_TRUE(Click(drawing + QPoint(450, 464)));  // "EnterLW31"
        auto keyboard = WaitForWindow(keyboardSize);
        ASSERT_TRUE(keyboard) << "no keyboard window\nhmisim's output:\n" << Log("hmisim.log");
        // Without a window manager the keys go to the window under the pointer.
        ASSERT_TRUE(Xdotool({"mousemove", "--sync", std::to_string(keyboard->rect.center().x()),
                             std::to_string(keyboard->rect.center().y()), "type", "--delay", "50", "1000"}));
        ASSERT_TRUE(Xdotool({"key", "Return", "mousemove", std::to_string(kParkX), std::to_string(kParkY)}));
        ASSERT_TRUE(WaitUntilNoWindowOf(keyboardSize)) << "the keyboard stayed open after Enter";
    });
    EXPECT_NE(script.find("\nexpect LW 31 1000\n"), std::string::npos) << script;
}

// A panel too wide for the screen to leave room beside it (the demo at 200 %) is made smaller when
// the register window opens, so that the register window opens beside it, both on the screen.
TEST_F(RealWindowTest, TheRegisterWindowOpensBesideThePanelEvenOnAFullScreen) {
    StartHmisim("demo/demo.pnl", kDemoModel, {"--zoom", "200"});
    const auto window = WaitForWindowWhere([](const WindowGeometry& w) { return w.rect.width() > 1000; });
    ASSERT_TRUE(window) << "no panel window\nhmisim's output:\n" << Log("hmisim.log");
    const QPoint menuAt = window->rect.topLeft() + QPoint(20, 20);
    ASSERT_TRUE(Xdotool(
        {"mousemove", "--sync", std::to_string(menuAt.x()), std::to_string(menuAt.y()), "click", "3"}));
    ASSERT_TRUE(WaitForWindowAt(menuAt)) << "no context menu\nhmisim's output:\n" << Log("hmisim.log");
    ASSERT_TRUE(Xdotool({"key", "r"}));
    auto registers = WaitForWindowTitled(kRegisterWindowTitle);
    ASSERT_TRUE(registers) << "no register window\nhmisim's output:\n" << Log("hmisim.log");
    const QRect screen(0, 0, kScreenWidth, kScreenHeight);
    std::optional<WindowGeometry> panel;
    WaitUntil([&] {
        panel.reset();
        for (const WindowGeometry& w : HmisimWindows(kDemoTitle)) panel = w;
        return panel && !panel->rect.intersects(registers->rect);
    });
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->rect.intersects(registers->rect))
        << "panel " << panel->rect.x() << "," << panel->rect.y() << " " << panel->rect.width() << "x"
        << panel->rect.height() << ", registers at " << registers->rect.x() << "," << registers->rect.y();
    EXPECT_TRUE(screen.contains(registers->rect));
    EXPECT_LE(panel->rect.right(), screen.right());
}

// A window run on a project that cannot be read shows the error and ends with status 2 once the box
// is closed, instead of leaving an empty window behind.
TEST_F(RealWindowTest, AnUnreadableProjectShowsTheErrorAndEnds) {
    StartHmisim((m_folder / "missing.pnl").string(), 1);
    auto box = WaitForWindowTitled("Monitor");
    ASSERT_TRUE(box) << "no message box\nhmisim's output:\n" << Log("hmisim.log");
    ASSERT_TRUE(Xdotool({"mousemove", "--sync", std::to_string(box->rect.center().x()),
                         std::to_string(box->rect.center().y()), "key", "Return"}));
    ASSERT_TRUE(m_hmisim->WaitExit(Clock::now() + kPatience)) << "the program went on after the box";
    const int status = *m_hmisim->Status();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << "hmisim's output:\n" << Log("hmisim.log");
    EXPECT_NE(Log("hmisim.log").find("hmisim: "), std::string::npos) << Log("hmisim.log");
}

// scripts/run-demo-online.sh in a real X server: the demo PLC's fixed 4242 reaches the screen, and a
// click on the pump switch reaches the PLC, which says so on its output.
TEST_F(RealWindowTest, TheOnlineDemoShowsThePlcAndOperatesIt) {
    if (!OnPath("socat")) GTEST_SKIP() << "socat comes with scripts/setup.sh";
    const std::string project = std::string(HMI_RUN_DIR) + "/demo/demo-online.pnl";
    const fs::path shot = m_folder / "online-4242.png";
    sim::test::HmisimRun reference = sim::test::RunHmisim(
        project, "set D 3@1 4242\nset D 3@2 5252\nwait 500\nscreenshot " + shot.string() + "\n", 1, kDemoModel,
        HMI_RUN_DIR);
    ASSERT_EQ(reference.status, 0) << reference.err;
    const QImage expected(QString::fromStdString(shot.string()));
    std::string error;
    auto demo = engine::ReadDrawingFile(project, error);
    ASSERT_TRUE(demo) << error;
    const auto skin = SkinFor(kDemoModel, 0);
    ASSERT_TRUE(skin);
    const QRect fixedArea = RectOf(*demo->PageAt(0)->FindObject("Fixed")).translated(skin->x, skin->y);
    const QRect pumpArea = RectOf(*demo->PageAt(0)->FindObject("PumpSwitch")).translated(skin->x, skin->y);

    std::ofstream(m_folder / "lsan.supp") << kLeakSuppressions;
    Child::Start start;
    start.arguments = {std::string(HMI_SOURCE_DIR) + "/scripts/run-demo-online.sh"};
    start.environment = UserFolders();
    start.environment.insert(
        start.environment.end(),
        {"DISPLAY=" + m_display, "QT_QPA_PLATFORM=xcb", std::string("HMISIM_RUN_DIR=") + HMI_RUN_DIR,
         "LSAN_OPTIONS=print_suppressions=0:suppressions=" + (m_folder / "lsan.supp").string()});
    start.log = (m_folder / "demo.log").string();
    start.stopSignal = SIGTERM;
    m_hmisim = std::make_unique<Child>(start);
    std::optional<WindowGeometry> window;
    WaitWhileRunning([&] {
        for (const WindowGeometry& w : Windows("demo-online.pnl - HMI panel simulator", 0))
            if (w.rect.size() == expected.size()) window = w;
        return window.has_value();
    });
    ASSERT_TRUE(window) << "no panel window\nthe demo's output:\n" << Log("demo.log");
    EXPECT_TRUE(
        WaitForScreen("online-4242", fixedArea.translated(window->rect.topLeft()), expected.copy(fixedArea)))
        << Log("demo.log");

    ASSERT_TRUE(Click(pumpArea.translated(window->rect.topLeft()).center()));
    EXPECT_TRUE(WaitUntil([&] { return Log("demo.log").find("coil 0 = 1") != std::string::npos; })) << "the PLC never saw the pump switch\n" << Log("demo.log");

    // Escape ends the panel; the script then ends the PLC and socat.
    ASSERT_TRUE(Xdotool({"mousemove", "--sync", std::to_string(window->rect.center().x()),
                         std::to_string(window->rect.center().y()), "key", "Escape"}));
    EXPECT_TRUE(m_hmisim->WaitExit(Clock::now() + kPatience)) << Log("demo.log");
}

// A session at the demo's window recorded with --record: a switch, a number typed on the popup
// keyboard, a screen and back, a popup opened and closed with Escape. The recording replays headless
// on the same project with exit 0; one recorded value changed by hand fails on its own line.
TEST_F(RealWindowTest, ARecordedWindowSessionReplaysHeadless) {
    const fs::path recording = m_folder / "session.script";
    const auto skin = SkinFor(kDemoModel, 0);
    ASSERT_TRUE(skin);
    std::string error;
    auto keypads = engine::ReadDrawingFile(std::string(HMI_RUN_DIR) + "/keypads.pnl", error);
    ASSERT_TRUE(keypads) << error;
    const engine::Page* keypad = keypads->PageAt(kNumericKeypadPage);
    ASSERT_NE(keypad, nullptr);
    const QSize keyboardSize(static_cast<int>(keypad->Width()), static_cast<int>(keypad->Height()));

    StartHmisim("demo/demo.pnl", kDemoModel, {"--zoom", "100", "--record", recording.string()});
    ASSERT_TRUE(m_hmisim->Started());
    const auto window = WaitForWindowWhere(
        [&](const WindowGeometry& w) { return w.rect.width() >= skin->width && w.rect.height() >= skin->height; });
    ASSERT_TRUE(window) << "no panel window\nhmisim's output:\n" << Log("hmisim.log");
    const QPoint drawing = window->rect.topLeft() + QPoint(skin->x, skin->y);
    auto settle = [] { std::this_thread::sleep_for(std::chrono::milliseconds(300)); };

    ASSERT_TRUE(Click(drawing + QPoint(550, 98)));  // "LB10 ON"
    settle();
    ASSERT_TRUE(Click(drawing + QPoint(100, 464)));  // the numeric input of LW30
    auto keyboard = WaitForWindow(keyboardSize);
    ASSERT_TRUE(keyboard) << "no keyboard window\nhmisim's output:\n" << Log("hmisim.log");
    for (const char* key : {"element4", "element2", "element17"})
        ASSERT_TRUE(Click(RectOf(*keypad->FindObject(key)).center() + keyboard->rect.topLeft())) << key;
    ASSERT_TRUE(WaitUntilNoWindowOf(keyboardSize));
    settle();
    for (QPoint at : {QPoint(550, 370), QPoint(120, 404), QPoint(550, 370), QPoint(320, 404)}) {
        ASSERT_TRUE(Click(drawing + at));  // screen 1, back to 0, screen 1, the functions screen 3
        settle();
    }
    ASSERT_TRUE(Click(drawing + QPoint(250, 390)));  // "Popup": screen 4 in a popup window
    const auto popup = WaitForWindowBesides(window->rect);
    ASSERT_TRUE(popup) << "no popup window\nhmisim's output:\n" << Log("hmisim.log");
    settle();
    ASSERT_TRUE(Xdotool({"mousemove", "--sync", std::to_string(popup->rect.center().x()),
                         std::to_string(popup->rect.center().y()), "key", "Escape"}));
    ASSERT_TRUE(WaitUntilNoWindowOf(popup->rect.size()));
    settle();
    ASSERT_TRUE(Xdotool({"mousemove", "--sync", std::to_string(window->rect.center().x()),
                         std::to_string(window->rect.center().y()), "key", "Escape"}));
    ASSERT_TRUE(m_hmisim->WaitExit(Clock::now() + kPatience)) << "Escape did not end the program";

    std::ifstream in(recording);
    const std::string script((std::istreambuf_iterator<char>(in)), {});
    for (const char* line : {"\nclick 550 98\n", "\nkey 4\n", "\nexpect-screen 1\n", "\nexpect-screen 3\n",
                             "\nexpect-popup 4\n", "\nclose-popup\n", "\nexpect-popup none\n", "\nexpect LB 10 1\n",
                             "\nexpect LW 30 420\n"})
        EXPECT_NE(script.find(line), std::string::npos) << "missing" << line << "in:\n" << script;
    sim::test::HmisimRun replay =
        sim::test::RunHmisim(std::string(HMI_RUN_DIR) + "/demo/demo.pnl", script, 1, kDemoModel, HMI_RUN_DIR);
    EXPECT_EQ(replay.status, 0) << replay.err << "\nthe recording:\n" << script;

    std::string changed = script;
    const size_t at = changed.find("expect LW 30 420\n");
    ASSERT_NE(at, std::string::npos);
    changed.replace(at, 16, "expect LW 30 421");
    const int line = static_cast<int>(std::count(changed.begin(), changed.begin() + static_cast<long>(at), '\n')) + 1;
    sim::test::HmisimRun failed =
        sim::test::RunHmisim(std::string(HMI_RUN_DIR) + "/demo/demo.pnl", changed, 1, kDemoModel, HMI_RUN_DIR);
    EXPECT_EQ(failed.status, 1) << failed.err;
    EXPECT_NE(failed.err.find("script.txt:" + std::to_string(line) + ": expectation failed: LW 30 is 420"),
              std::string::npos)
        << failed.err;
}


// A checkpoint recorded in the window (F12 on screen 1) is a baseline beside the recording and an
// expect-screenshot line; the headless replay compares its own picture with what the window wrote, so
// the two draw the same pixels.
TEST_F(RealWindowTest, ACheckpointRecordedInTheWindowHoldsHeadless) {
    const std::string script = RecordSession([this](QPoint drawing) {
        ASSERT_TRUE(Click(drawing + QPoint(550, 370)));  // "Screen 1  >"
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ASSERT_TRUE(Xdotool({"key", "F12"}));
    });
    ASSERT_NE(script.find("\nexpect-screen 1\n"), std::string::npos) << script;
    ASSERT_NE(script.find("\nexpect-screenshot session-1.png\n"), std::string::npos) << script;
    ASSERT_TRUE(fs::exists(m_folder / "session-1.png"));
    const sim::test::HmisimRun replay =
        sim::test::RunHmisim(std::string(HMI_RUN_DIR) + "/demo/demo.pnl", script, 1, kDemoModel, HMI_RUN_DIR);
    EXPECT_EQ(replay.status, 0) << replay.err << "\nthe recording:\n" << script;
}

// The popup keyboard is shown at the panel's scale: on the demo shown larger than its own size, the
// keyboard's window is larger than the keyboard drawing's page.
TEST_F(RealWindowTest, APopupKeyboardGrowsWithThePanel) {
    std::string error;
    auto keypads = engine::ReadDrawingFile(std::string(HMI_RUN_DIR) + "/keypads.pnl", error);
    ASSERT_TRUE(keypads) << error;
    const engine::Page* keypad = keypads->PageAt(kNumericKeypadPage);
    ASSERT_NE(keypad, nullptr);
    auto demo = engine::ReadDrawingFile(std::string(HMI_RUN_DIR) + "/demo/demo.pnl", error);
    ASSERT_TRUE(demo) << error;
    const auto skin = SkinFor(kDemoModel, 0);
    ASSERT_TRUE(skin);
    const QRect inputArea = RectOf(*demo->PageAt(0)->FindObject("InputLW30")).translated(skin->x, skin->y);

    StartHmisim("demo/demo.pnl", kDemoModel, {"--zoom", "150"});
    auto window = WaitForWindowTitled(kDemoTitle);
    ASSERT_TRUE(window) << "no panel window\nhmisim's output:\n" << Log("hmisim.log");
    // 150 % of the demo is taller than the screen: the window is as large as fits, above 100 %.
    const double scale = window->rect.width() / 1070.0;
    EXPECT_GT(scale, 1.05);
    EXPECT_TRUE(QRect(0, 0, kScreenWidth, kScreenHeight).contains(window->rect));
    const QPoint input = window->rect.topLeft() + QPoint(static_cast<int>(inputArea.center().x() * scale),
                                                         static_cast<int>(inputArea.center().y() * scale));
    // The panel is drawn before it takes the click.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    ASSERT_TRUE(Click(input));
    auto keyboard = WaitForWindowBesides(window->rect);
    ASSERT_TRUE(keyboard) << "no keyboard window opened\nhmisim's output:\n" << Log("hmisim.log");
    EXPECT_GT(keyboard->rect.width(), static_cast<int>(keypad->Width()));
    EXPECT_GT(keyboard->rect.height(), static_cast<int>(keypad->Height()));
    EXPECT_NEAR(keyboard->rect.width(), keypad->Width() * scale, 2);
}

// The online status window sits on the panel's bezel and goes with the panel when it moves; over a
// network link (a refused one here) it names the address.
TEST_F(RealWindowTest, TheOnlineStatusWindowMovesWithThePanel) {
    Child::Start start;
    start.arguments = {std::string(HMI_RUN_DIR) + "/hmisim", "--project", "demo/demo-online.pnl", "--model", "0",
                       "--mode", "2"};
    std::ofstream(m_folder / "lsan.supp") << kLeakSuppressions;
    start.environment = UserFolders();
    start.environment.insert(start.environment.end(),
                             {"DISPLAY=" + m_display, "QT_QPA_PLATFORM=xcb", "COM1=tcp:127.0.0.1:1",
                              "LSAN_OPTIONS=print_suppressions=0:suppressions=" + (m_folder / "lsan.supp").string()});
    start.folder = HMI_RUN_DIR;
    start.log = (m_folder / "hmisim.log").string();
    m_hmisim = std::make_unique<Child>(start);
    const std::string title = "demo-online.pnl - HMI panel simulator";
    auto panel = WaitForWindowTitled(title);
    ASSERT_TRUE(panel) << "no panel window\nhmisim's output:\n" << Log("hmisim.log");
    // The refused link's message box comes first; the exchange goes on once it is closed.
    auto box = WaitForWindowTitled("Monitor");
    ASSERT_TRUE(box) << "no message box\nhmisim's output:\n" << Log("hmisim.log");
    ASSERT_TRUE(Xdotool({"mousemove", "--sync", std::to_string(box->rect.center().x()),
                         std::to_string(box->rect.center().y()), "key", "Return", "mousemove",
                         std::to_string(kParkX), std::to_string(kParkY)}));
    // The status window is the strip on the bezel.
    const auto status = WaitForWindowWhere([&](const WindowGeometry& w) {
        return w.rect != panel->rect && panel->rect.contains(w.rect) && w.rect.height() <= 64;
    });
    ASSERT_TRUE(status) << "no status window on the panel\nhmisim's output:\n" << Log("hmisim.log");

    const auto ids = Xdotool({"search", "--onlyvisible", "--pid", std::to_string(m_hmisim->Pid()), "--name",
                              "^" + title + "$"});
    ASSERT_TRUE(ids && !ids->empty());
    const QPoint by(200, 100);
    ASSERT_TRUE(Xdotool({"windowmove", ids->substr(0, ids->find('\n')), std::to_string(panel->rect.x() + by.x()),
                         std::to_string(panel->rect.y() + by.y())}));
    const bool followed = WaitForWindowWhere([&](const WindowGeometry& w) {
        return w.rect == status->rect.translated(by);
    }).has_value();
    EXPECT_TRUE(followed) << "the status window stayed at " << status->rect.x() << "," << status->rect.y()
                          << "\nhmisim's output:\n" << Log("hmisim.log");
}

// A 1024 x 768 screen: the register window finds room under the drawing, over the skin's bezel, with
// the panel kept at 75 % or more, and covers none of the panel's screen.
class SmallScreenWindowTest : public RealWindowTest {
  protected:
    QSize ScreenSize() const override { return {1024, 768}; }
};

TEST_F(SmallScreenWindowTest, TheRegisterWindowLeavesThePanelLarge) {
    StartHmisim();
    auto window = WaitForWindowTitled(kDemoTitle);
    ASSERT_TRUE(window) << "no panel window\nhmisim's output:\n" << Log("hmisim.log");
    const QPoint menuAt = window->rect.topLeft() + QPoint(20, 20);
    ASSERT_TRUE(Xdotool(
        {"mousemove", "--sync", std::to_string(menuAt.x()), std::to_string(menuAt.y()), "click", "3"}));
    ASSERT_TRUE(WaitForWindowAt(menuAt)) << "no context menu\nhmisim's output:\n" << Log("hmisim.log");
    ASSERT_TRUE(Xdotool({"key", "r"}));
    auto registers = WaitForWindowTitled(kRegisterWindowTitle);
    ASSERT_TRUE(registers) << "no register window\nhmisim's output:\n" << Log("hmisim.log");
    const auto skin = SkinFor(kDemoModel, 0);
    ASSERT_TRUE(skin);
    std::optional<WindowGeometry> panel;
    QRect drawing;
    WaitUntil([&] {
        for (const WindowGeometry& w : HmisimWindows(kDemoTitle)) panel = w;
        if (!panel) return false;
        const double scale = panel->rect.width() / 1070.0;
        drawing = QRect(panel->rect.topLeft() + QPoint(static_cast<int>(skin->x * scale), static_cast<int>(skin->y * scale)),
                        QSize(static_cast<int>(skin->width * scale), static_cast<int>(skin->height * scale)));
        return !drawing.intersects(registers->rect);
    });
    ASSERT_TRUE(panel);
    EXPECT_GE(panel->rect.width(), 1070 * 3 / 4) << "the panel was made smaller than 75 %";
    EXPECT_FALSE(drawing.intersects(registers->rect))
        << "the register window at " << registers->rect.x() << "," << registers->rect.y() << " covers the screen";
    EXPECT_TRUE(QRect(0, 0, 1024, 768).contains(registers->rect));
}

}  // namespace
}  // namespace sim
