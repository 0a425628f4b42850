// The main window on the offscreen platform: the skin around the drawing, a real mouse press on a
// switch reaching the touch handler, Enter swallowed and Esc closing.

#include "simulator/hosts/qt/monitor_dlg.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTest>
#include <filesystem>

#include "simulator/hosts/qt/modal_dialog.h"
#include "simulator/hosts/qt/qt_host.h"
#include "simulator/panel/panel.h"
#include "simulator/parts/common/value_entry.h"
#include "tests/simulator/panel/panel_fixture.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/skin_folder.h"
#include "tests/support/touched_parts.h"
#include "tools/projectbuilder/display_parts.h"

namespace sim {
namespace {

class MonitorDlgTest : public ::testing::Test {
  protected:
    void SetUp() override { previous = sim::test::EnterFolderWithSkin(&folder); }
    void TearDown() override { std::filesystem::current_path(previous); }

    std::filesystem::path folder, previous;
};

TEST_F(MonitorDlgTest, ShowsTheSkinAndAPressOnASwitchReachesItsHandler) {
    QtHost host;
    Panel panel(host);
    ASSERT_TRUE(panel.Start({test::WritePanelFixture("monitor_dlg_test.pnl"), 1, false, HMI_RUN_DIR}));
    test::TouchedParts touched(panel);
    MonitorDlg window(panel, host);
    // Half the panel's size: the offscreen screen (800 x 600) has no room for the whole 860 x 704.
    window.SetZoom(50);
    window.ApplySkin();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    EXPECT_EQ(window.size(), QSize(430, 352));
    EXPECT_EQ(window.View()->geometry(), QRect(55, 56, 320, 240));
    QImage shown = window.grab().toImage();
    EXPECT_EQ(shown.pixelColor(5, 5), QColor(40, 40, 48));  // the skin around the screen

    QTest::mousePress(window.View(), Qt::LeftButton, {}, QPoint(10, 10));  // drawing (20, 20): "First"
    QTest::mouseRelease(window.View(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(touched.names, std::vector<std::string>{"First"});
    ASSERT_NE(panel.TouchedPart(), nullptr);
    EXPECT_EQ(panel.TouchedPart()->Name(), "First");

    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(5, 5));  // on the skin: no part
    EXPECT_EQ(touched.names.size(), 1u);

    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_TRUE(window.isVisible());
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

// The skin and the drawing scale together with the window, the aspect kept; a press lands on the
// panel pixel under it. Without --zoom the window starts at a size that fits the screen.
TEST_F(MonitorDlgTest, ThePanelScalesWithTheWindowAndTouchesFollowTheScale) {
    QtHost host;
    Panel panel(host);
    ASSERT_TRUE(panel.Start({test::WritePanelFixture("monitor_dlg_test.pnl"), 1, false, HMI_RUN_DIR}));
    test::TouchedParts touched(panel);
    MonitorDlg window(panel, host);
    window.ApplySkin();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QRect available = window.screen()->availableGeometry();
    EXPECT_LE(window.frameGeometry().width(), available.width());
    EXPECT_LE(window.frameGeometry().height(), available.height());

    struct Case {
        int zoom;
        QSize window;
        QRect view;
    };
    // 200 % would be 1720 x 1408: no zoom makes the window larger than the screen's available area.
    const Case cases[] = {{50, {430, 352}, {55, 56, 320, 240}}, {200, {}, {}}};
    for (const Case& c : cases) {
        touched.names.clear();
        window.SetZoom(c.zoom);
        if (c.window.isValid()) {
            EXPECT_EQ(window.size(), c.window) << c.zoom;
            EXPECT_EQ(window.View()->geometry(), c.view) << c.zoom;
        }
        EXPECT_LE(window.frameGeometry().width(), available.width()) << c.zoom;
        EXPECT_LE(window.frameGeometry().height(), available.height()) << c.zoom;
        // Drawing (20, 20) is "First", drawing (100, 20) is off it; both at the scale shown.
        const double scale = window.Scale().scale;
        QTest::mouseClick(window.View(), Qt::LeftButton, {}, QPoint(20, 20) * scale);
        QTest::mouseClick(window.View(), Qt::LeftButton, {}, QPoint(300, 300) * scale);
        EXPECT_EQ(touched.names, std::vector<std::string>{"First"}) << c.zoom;
    }

    // The online status window's room is the bezel under the drawing, at any zoom: it covers no part.
    for (int zoom : {50, 100}) {
        window.SetZoom(zoom);
        const QRect room = window.StatusRoom();
        const QRect drawing(window.View()->mapToGlobal(QPoint(0, 0)), window.View()->size());
        ASSERT_FALSE(room.isEmpty()) << zoom;
        EXPECT_FALSE(room.intersects(drawing)) << zoom;
        EXPECT_TRUE(QRect(window.mapToGlobal(QPoint(0, 0)), window.size()).contains(room)) << zoom;
    }

    // A window of another aspect shows the whole panel, centred, at the scale that fits.
    window.SetZoom(100);
    window.resize(860, 904);
    EXPECT_EQ(window.View()->geometry(), QRect(110, 212, 640, 480));
    EXPECT_EQ(window.Scale().ToPanel(QPointF(130, 232)), QPoint(130, 132));
}

// A numeric input on LW40 (two decimals) filling the screen's top-left corner.
std::string NumericInputProject() {
    projectbuilder::DrawingBuilder drawing;
    drawing.Page(0).SetExtraText(projectbuilder::ProjectSettingsBuilder().StartScreen(0).Text());
    drawing.Page(0).SetSize(640, 480);
    projectbuilder::NumericInputOptions input;
    input.frame.name = "Input";
    input.frame.rect = {0, 0, 200, 60};
    input.write = projectbuilder::PanelAddress("LW", 40);
    input.format.fractionDigits = 2;
    drawing.Add(0, projectbuilder::NumericInput(input));
    std::string path = (sim::test::ScratchFolder() / "input.pnl").string(), error;
    if (!drawing.Write(path, error)) ADD_FAILURE() << "cannot write " << path << ": " << error;
    return path;
}

TEST_F(MonitorDlgTest, ANumericInputTakesTheValueClickedOnItsKeyboardWindow) {
    QtHost host;
    Panel panel(host);
    ASSERT_TRUE(panel.Start({NumericInputProject(), 1, false, HMI_RUN_DIR, HMI_RUN_DIR}));
    MonitorDlg window(panel, host);
    window.ApplySkin();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    bool shown = false;
    host.onModalShown = [&](ModalDialog& dialog) {
        shown = true;
        const engine::Page& keys = *dialog.View()->GetView().CurrentPage();
        for (const char* name : {"element1", "element2", "element11", "element3", "element4", "element17"}) {
            const engine::DrawObject* key = keys.FindObject(name);
            ASSERT_NE(key, nullptr) << name;
            // The keyboard is shown at the panel's scale.
            const double scale = dialog.View()->GetView().ViewScale();
            QPoint centre(static_cast<int>((key->Left() + key->Width() / 2) * scale),
                          static_cast<int>((key->Top() + key->Height() / 2) * scale));
            QTest::mouseClick(dialog.View(), Qt::LeftButton, {}, centre);
        }
    };
    QTest::mouseClick(window.View(), Qt::LeftButton, {}, QPoint(50, 30));
    EXPECT_TRUE(shown);
    EXPECT_EQ(panel.Memory().ReadWord(Area::LW, 40).value, 1234);

    // The same keyboard worked from the PC keyboard: digits, the decimal point, Backspace and Enter
    // press their keys; a letter the numeric keyboard has no key for does nothing.
    host.onModalShown = [&](ModalDialog& dialog) {
        QTest::keyClicks(&dialog, "9x8.76");
        QTest::keyClick(&dialog, Qt::Key_Backspace);
        QTest::keyClicks(&dialog, "5");
        QTest::keyClick(&dialog, Qt::Key_Return);
    };
    QTest::mouseClick(window.View(), Qt::LeftButton, {}, QPoint(50, 30));
    EXPECT_EQ(panel.Memory().ReadWord(Area::LW, 40).value, 9875);
}

}  // namespace
}  // namespace sim
