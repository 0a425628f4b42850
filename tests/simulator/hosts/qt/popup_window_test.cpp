// Popup windows in the Qt host on the offscreen platform: a popup's window may be freed by the event
// loop after the popup itself, and the picture of the panel shows what lies over the screen.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <functional>
#include <string>

#include "engine/model/page.h"
#include "engine/qt/renderer.h"
#include "simulator/hosts/headless/headless_host.h"
#include "simulator/hosts/qt/panel_picture.h"
#include "simulator/hosts/qt/qt_host.h"
#include "simulator/panel/panel.h"
#include "tests/support/scratch_folder.h"
#include "tools/projectbuilder/display_parts.h"
#include "tools/projectbuilder/drawing_builder.h"
#include "tools/projectbuilder/parts.h"
#include "tools/projectbuilder/project_texts.h"

namespace sim {
namespace {

namespace pb = projectbuilder;

// Screens: 0 the start screen; 1 to 4 popups of 200 x 100 with a caption.
constexpr int kFirst = 1, kReplacing = 2, kThird = 3, kFourth = 4;
constexpr int kPopupLamp = pb::Rgb(0, 200, 0);

pb::CombinationAction JumpTo(int screen) {
    return {.type = pb::CombinationAction::kScreenJump, .value = std::to_string(screen), .mode = "2"};
}

// Screen 0: a combination key "Main" jumping to popup 1, then (once it closed) to popup 3, and a
// numeric input of LW30. Popup 1: a combination key "OnPopup" jumping to popup 2, then to popup 4; a
// green lamp (LB50 on) fills its left half.
std::string WriteProject() {
    pb::DrawingBuilder d;
    d.Page(0).SetExtraText(pb::ProjectSettingsBuilder().StartScreen(0).BeepOff(true).Text());
    d.Page(0).SetConfigText(pb::ScreenRecordBuilder().ScreenNumber(0).Text());
    d.Page(0).SetSize(640, 480);
    for (int popup = kFirst; popup <= kFourth; ++popup) {
        d.Page(popup).SetConfigText(
            pb::ScreenRecordBuilder().ScreenNumber(popup).Popup(200, 100).Title("P" + std::to_string(popup)).Text());
        d.Page(popup).SetSize(200, 100);
    }
    d.Add(0, pb::CombinationKey({.frame = {.name = "Main", .rect = {10, 10, 80, 40}},
                                 .actions = {JumpTo(kFirst), JumpTo(kThird)}}));
    d.Add(0, pb::NumericInput({.frame = {.name = "Input", .rect = {10, 100, 80, 40}},
                               .write = pb::PanelAddress("LW", 30)}));
    d.Add(kFirst, pb::CombinationKey({.frame = {.name = "OnPopup", .rect = {110, 10, 80, 40}},
                                      .actions = {JumpTo(kReplacing), JumpTo(kFourth)}}));
    d.Add(kFirst, pb::BitLamp({.frame = {.name = "Lamp", .rect = {0, 0, 100, 100}},
                               .address = pb::PanelAddress("LB", 50),
                               .on = {.text = "", .backColor = kPopupLamp}}));
    const std::string path = (sim::test::ScratchFolder() / "popup_host.pnl").string();
    std::string error;
    EXPECT_TRUE(d.Write(path, error)) << error;
    return path;
}

void FreeDeletedWindows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The popup windows the Qt host shows are freed from the event loop, after the panel may have freed the
// popups they show: when the panel stops with a popup open, and when one close runs two jumps that
// waited for it (the second replacing the popup the first opened, which frees the closed one).
TEST(QtPopupWindow, AWindowFreedAfterItsPopupLeavesNothingBehind) {
    struct Case {
        const char* what;
        std::function<void(Panel&)> act;
    } cases[] = {
        {"the panel stops with a popup open", [](Panel& panel) { panel.Stop(); }},
        {"one close runs two waiting jumps",
         [](Panel& panel) {
             panel.OpenPopup()->Touch(150, 30);  // "OnPopup": popup 2 replaces popup 1
             FreeDeletedWindows();
             ASSERT_EQ(panel.OpenPopup()->Screen(), kReplacing);
             panel.OpenPopup()->OnEscape();  // the jumps to popups 3 and 4 run now
             ASSERT_EQ(panel.OpenPopup()->Screen(), kFourth);
         }},
    };
    const std::string project = WriteProject();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QtHost host;
        Panel panel(host);
        ASSERT_TRUE(panel.Start({project, 1, false, HMI_RUN_DIR, HMI_RUN_DIR, HMI_RUN_DIR}));
        panel.Touch(50, 30);  // "Main": popup 1
        ASSERT_NE(panel.OpenPopup(), nullptr);
        c.act(panel);
        FreeDeletedWindows();
        panel.Stop();
        FreeDeletedWindows();
    }
}

// The picture of the panel as the user sees it: the open popup window over the screen where its
// placement puts it, with its caption and page, and an open keyboard centred over the panel.
TEST(ShownPanelPicture, ShowsTheOpenPopupAndTheOpenKeyboard) {
    HeadlessHost host;
    host.SetEcho(false);
    Panel panel(host);
    ASSERT_TRUE(panel.Start({WriteProject(), 1, false, HMI_RUN_DIR, HMI_RUN_DIR, HMI_RUN_DIR}));
    panel.Memory().WriteBit(Area::LB, 50, true);
    const QImage plain = RenderShownPanel(panel);
    ASSERT_TRUE(panel.JumpToScreen(2, kFirst));
    host.Advance(600);
    const QImage withPopup = RenderShownPanel(panel);
    ASSERT_EQ(withPopup.size(), plain.size());
    const PopupPlacement place = panel.OpenPopup()->Placement();
    const QPoint page(place.x + 2, place.y + kPopupCaptionHeight - 3);
    EXPECT_EQ(withPopup.pixel(page + QPoint(50, 50)), qRgb(0, 200, 0));          // the popup's lamp
    EXPECT_EQ(withPopup.pixel(place.x + 5, place.y + 5), qRgb(10, 36, 106));     // its caption
    EXPECT_EQ(withPopup.pixel(place.x - 3, place.y - 3), plain.pixel(place.x - 3, place.y - 3));  // the screen
    panel.ClosePopup();

    QImage withKeyboard;
    QSize keyboardSize;
    QImage keyboardAlone;
    host.SetModalDriver([&](ModalWindow& keyboard) {
        withKeyboard = RenderShownPanel(panel);
        keyboardSize = QSize(keyboard.Width(), keyboard.Height());
        keyboardAlone = engine::Renderer(keyboard.View().GetDrawing().Folder()).RenderPage(*keyboard.View().CurrentPage());
        keyboard.OnEscape();
    });
    panel.Touch(50, 120);  // "Input"
    ASSERT_FALSE(withKeyboard.isNull()) << "no keyboard opened";
    const QPoint corner((plain.width() - keyboardSize.width()) / 2, (plain.height() - keyboardSize.height()) / 2);
    const QPoint middle(keyboardSize.width() / 2, keyboardSize.height() / 2);
    EXPECT_EQ(withKeyboard.pixel(corner + middle), keyboardAlone.pixel(middle));
    EXPECT_EQ(withKeyboard.pixel(corner + QPoint(3, 3)), keyboardAlone.pixel(3, 3));
    EXPECT_EQ(RenderShownPanel(panel).pixel(corner + middle), plain.pixel(corner + middle));  // it closed
}

}  // namespace
}  // namespace sim
