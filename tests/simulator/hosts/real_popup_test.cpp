// Popup windows of hmisim in a real X server: drawn at the panel's zoom where the panel's drawing puts
// them and operated there, and a trend chart on a popup plotting what a plant model moves. The
// framebuffer shows what the user sees; the placement rule and the popup's drawing are the program's own.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRect>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "simulator/panel/popup_window.h"
#include "simulator/panel/skin.h"
#include "tests/simulator/hosts/real_window_harness.h"
#include "tools/projectbuilder/chart_parts.h"
#include "tools/projectbuilder/drawing_builder.h"
#include "tools/projectbuilder/parts.h"
#include "tools/projectbuilder/project_texts.h"

namespace sim {
namespace {

using namespace realwindow;
namespace pb = projectbuilder;

constexpr int kPanelModel = 1;  // a 640 x 480 drawing
constexpr int kLampOn = pb::Rgb(0, 200, 0);
constexpr int kPen = pb::Rgb(255, 0, 0);

// Screen 0: switches to a centred popup (screen 1, 200 x 100 with a caption) and to one placed at
// (30, 40) over the drawing (screen 2, 160 x 80 without). The centred popup holds a lamp on LB50 and a
// switch that toggles it.
std::string WritePlacementProject(const fs::path& folder) {
    pb::DrawingBuilder d;
    d.Page(0).SetExtraText(pb::ProjectSettingsBuilder().StartScreen(0).BeepOff(true).Text());
    d.Page(0).SetConfigText(pb::ScreenRecordBuilder().ScreenNumber(0).Text());
    d.Page(0).SetSize(640, 480);
    d.Page(1).SetConfigText(pb::ScreenRecordBuilder().ScreenNumber(1).Popup(200, 100).Title("Popup").Text());
    d.Page(1).SetSize(200, 100);
    d.Page(2).SetConfigText(pb::ScreenRecordBuilder().ScreenNumber(2).Popup(160, 80).PopupAt(30, 40).Text());
    d.Page(2).SetSize(160, 80);
    for (int screen : {1, 2}) {
        pb::ScreenSwitchOptions open;
        open.frame = {.name = "Open" + std::to_string(screen), .rect = {20.0 + 200 * (screen - 1), 380, 160, 80}};
        open.target = screen;
        d.Add(0, pb::ScreenSwitch(open));
    }
    pb::BitLampOptions lamp;
    lamp.frame = {.name = "Lamp", .rect = {10, 30, 60, 60}};
    lamp.address = pb::PanelAddress("LB", 50);
    lamp.on = {.text = "", .backColor = kLampOn};
    lamp.off = {.text = "", .backColor = pb::Rgb(60, 60, 60)};
    d.Add(1, pb::BitLamp(lamp));
    pb::BitSwitchOptions toggle;
    toggle.frame = {.name = "Toggle", .rect = {100, 30, 80, 60}};
    toggle.function = pb::BitSwitchOptions::kInvert;
    toggle.write = pb::PanelAddress("LB", 50);
    d.Add(1, pb::BitSwitch(toggle));
    const std::string project = (folder / "popups.pnl").string();
    std::string error;
    EXPECT_TRUE(d.Write(project, error)) << error;
    return project;
}

class RealPopupTest : public RealWindowTest {
  protected:
    // hmisim on the placement project at `percent`; the panel window, and where the panel's pixel p is on
    // the screen.
    void StartZoomed(int percent) {
        skin = SkinFor(kPanelModel, 0);
        ASSERT_TRUE(skin);
        StartHmisim(WritePlacementProject(m_folder), kPanelModel, {"--zoom", std::to_string(percent)});
        scale = percent / 100.0;
        const int width = static_cast<int>(std::lround(skin->width * scale));
        const auto found = WaitForWindowWhere([&](const WindowGeometry& w) { return w.rect.width() >= width; });
        ASSERT_TRUE(found) << "no panel window\nhmisim's output:\n" << Log("hmisim.log");
        window = found->rect;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the panel is drawn and takes clicks
    }

    // The panel window at --zoom: the panel fills it from its top-left corner.
    QPoint OnScreen(QPointF panel) const {
        return window.topLeft() + QPoint(static_cast<int>(std::lround(panel.x() * scale)),
                                         static_cast<int>(std::lround(panel.y() * scale)));
    }

    // Opens popup `screen` by its switch on screen 0 and checks its size and place against the rule
    // at the panel's own size, scaled; the popup's window.
    std::optional<QRect> OpenAndCheck(int screen, const ScreenRecord& record) {
        const QPoint drawing(skin->x, skin->y);
        const QPointF centre = QPointF(drawing) + QPointF(100 + 200 * (screen - 1), 420);
        EXPECT_TRUE(Click(OnScreen(centre)));
        const PopupPlacement place = PlacePopup(record, skin->x, skin->y, skin->width, skin->height);
        const QSize size(static_cast<int>(std::lround(place.width * scale)),
                         static_cast<int>(std::lround(place.height * scale)));
        const auto popup = WaitForWindowWhere([&](const WindowGeometry& w) {
            return std::abs(w.rect.width() - size.width()) <= 1 && std::abs(w.rect.height() - size.height()) <= 1;
        });
        if (!popup) {
            ADD_FAILURE() << "no popup of " << size.width() << " x " << size.height() << "\nhmisim's output:\n"
                          << Log("hmisim.log");
            return std::nullopt;
        }
        const QPoint expected = OnScreen(QPointF(place.x, place.y));
        EXPECT_LE((popup->rect.topLeft() - expected).manhattanLength(), 2)
            << "popup at " << popup->rect.x() << ", " << popup->rect.y() << "; expected " << expected.x() << ", "
            << expected.y();
        return popup->rect;
    }

    void CloseWithEscape(const QRect& popup) {
        ASSERT_TRUE(Xdotool({"mousemove", "--sync", std::to_string(popup.center().x()),
                             std::to_string(popup.center().y()), "key", "Escape"}));
        ASSERT_TRUE(WaitUntilNoWindowOf(popup.size())) << "Escape left the popup open";
    }

    void CheckPopupsAtZoom(int percent);

    std::optional<Skin> skin;
    double scale = 1;
    QRect window;
};

// Both popups have the zoomed size where the panel's drawing puts them (the centred one centred on
// the drawing as at full size), and a click on the zoomed switch lights the zoomed lamp.
void RealPopupTest::CheckPopupsAtZoom(int percent) {
    ASSERT_NO_FATAL_FAILURE(StartZoomed(percent));
    ScreenRecord centred;
    centred.popupWidth = 200, centred.popupHeight = 100, centred.showTitle = 1;
    const auto popup = OpenAndCheck(1, centred);
    ASSERT_TRUE(popup);
    // The popup's drawing starts under its caption, at the same zoom.
    const QPoint page = popup->topLeft() + QPoint(static_cast<int>(std::lround(2 * scale)),
                                                  static_cast<int>(std::lround((kPopupCaptionHeight - 3) * scale)));
    auto inPopup = [&](QPointF p) {
        return page + QPoint(static_cast<int>(std::lround(p.x() * scale)), static_cast<int>(std::lround(p.y() * scale)));
    };
    ASSERT_TRUE(Click(inPopup({140, 60})));
    QImage lit(QSize(6, 6), QImage::Format_RGB32);
    lit.fill(QColor(0, 200, 0));
    EXPECT_TRUE(WaitForScreen("zoomed-lamp", QRect(inPopup({40, 60}) - QPoint(3, 3), lit.size()), lit));
    CloseWithEscape(*popup);

    ScreenRecord placed;
    placed.popupWidth = 160, placed.popupHeight = 80, placed.positionMode = 1, placed.popupX = 30, placed.popupY = 40;
    const auto second = OpenAndCheck(2, placed);
    ASSERT_TRUE(second);
    CloseWithEscape(*second);
}

TEST_F(RealPopupTest, PopupsAreDrawnAtHalfTheSizeWhereThePanelPutsThem) {
    CheckPopupsAtZoom(50);
}

// The zoom the panel takes when the register window opens beside it on a common screen.
TEST_F(RealPopupTest, PopupsAreDrawnAtThreeQuartersWhereThePanelPutsThem) {
    CheckPopupsAtZoom(75);
}

// A popup with a trend chart of LW10, which a plant model sweeps while it turns sampling on: the plot
// area shows the pen's colour and changes from one second to the next.
TEST_F(RealPopupTest, ATrendOnAPopupPlotsWhatMoves) {
    pb::DrawingBuilder d;
    d.Page(0).SetExtraText(pb::ProjectSettingsBuilder().StartScreen(0).BeepOff(true).Text());
    d.Page(0).SetConfigText(pb::ScreenRecordBuilder().ScreenNumber(0).Text());
    d.Page(0).SetSize(640, 480);
    d.Page(1).SetConfigText(pb::ScreenRecordBuilder().ScreenNumber(1).Popup(300, 160).Text());
    d.Page(1).SetSize(300, 160);
    pb::ScreenSwitchOptions open;
    open.frame = {.name = "Open", .rect = {20, 380, 160, 80}};
    open.target = 1;
    d.Add(0, pb::ScreenSwitch(open));
    pb::ChartOptions trend;
    trend.frame = {.name = "Trend", .rect = {10, 10, 280, 140}};
    trend.values = pb::PanelAddress("LW", 10);
    trend.enable = pb::PanelAddress("LB", 5);
    trend.clear = pb::PanelAddress("LB", 6);
    trend.pens = {{"0", "100", kPen}};
    trend.points = 20;
    d.Add(1, pb::Chart(trend));
    const std::string project = (m_folder / "trend.pnl").string();
    std::string error;
    ASSERT_TRUE(d.Write(project, error)) << error;
    const fs::path plant = m_folder / "sweep.lua";
    std::ofstream(plant) << "set(\"LB 5\", 1)\nevery(200, function() set(\"LW 10\", (get(\"LW 10\") + 9) % 100) end)\n";
    const auto skin = SkinFor(kPanelModel, 0);
    ASSERT_TRUE(skin);

    StartHmisim(project, kPanelModel, {"--zoom", "100", "--plant", plant.string()});
    const auto window = WaitForWindowWhere([&](const WindowGeometry& w) { return w.rect.width() >= skin->width; });
    ASSERT_TRUE(window) << "no panel window\nhmisim's output:\n" << Log("hmisim.log");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(Click(window->rect.topLeft() + QPoint(skin->x + 100, skin->y + 420)));
    const auto popup = WaitForWindow(QSize(305, 166));
    ASSERT_TRUE(popup) << "no popup\nhmisim's output:\n" << Log("hmisim.log");
    const QRect plot(popup->rect.topLeft() + QPoint(2 + 20, 3 + 20), QSize(240, 100));

    // The pen's pixels in the plot area; what the screen showed there.
    auto penPixels = [&](QImage& grab) {
        std::string why;
        const auto screen = ReadXwdArea(m_folder / "Xvfb_screen0", plot, why);
        if (!screen) return 0;
        grab = *screen;
        int count = 0;
        for (int y = 0; y < grab.height(); ++y)
            for (int x = 0; x < grab.width(); ++x) count += grab.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
        return count;
    };
    // Until the first refresh the chart's design-time pen line shows: a curve is told by its changing.
    QImage first, later, last;
    EXPECT_TRUE(WaitWhileRunning([&] { return penPixels(first) > 20; })) << "nothing in the pen's colour";
    EXPECT_TRUE(WaitWhileRunning([&] { return penPixels(later) > 20 && later != first; }))
        << "the popup's trend stood still";
    EXPECT_TRUE(WaitWhileRunning([&] { return penPixels(last) > 20 && last != later; }))
        << "the popup's trend stood still after its first change";
    first.save(QString::fromStdString((m_folder / "popup-trend-first.png").string()));
    later.save(QString::fromStdString((m_folder / "popup-trend-later.png").string()));
}

}  // namespace
}  // namespace sim
