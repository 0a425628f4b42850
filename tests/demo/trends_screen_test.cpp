// The demo's trends screen as the headless panel runs it, with the demo's plant model pumping, and the
// renderer paints it: after 20 samples of the tank's level and the motor's temperature each pen's colour
// lies on the points its samples gave and the grid lies where the configuration puts it, before and
// after a popup window opened and closed over the chart.

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <vector>

#include "engine/qt/renderer.h"
#include "simulator/hosts/headless/headless_host.h"
#include "simulator/panel/panel.h"
#include "simulator/plant/plant.h"

namespace sim {
namespace {

constexpr int kTrends = 5, kPopup = 4;

class DemoTrendsScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        host.SetEcho(false);
        std::string error;
        ASSERT_TRUE(panel.Start({std::string(HMI_RUN_DIR) + "/demo/demo.pnl", 0, false, HMI_RUN_DIR}, &error))
            << error;
        ASSERT_TRUE(plant.Load(std::string(HMI_RUN_DIR) + "/demo/plant.lua", error)) << error;
        ASSERT_TRUE(plant.Start(error)) << error;
        panel.ShowScreen(kTrends);
        memory.WriteBit(Area::LB, 80, true);  // the demo's sampling switch
        memory.WriteBit(Area::LB, 40, true);  // the plant's pump
        host.Advance(20000);
    }

    QImage Shoot() {
        engine::Renderer renderer(panel.View().GetDrawing().Folder());
        return renderer.RenderPage(*panel.View().CurrentPage());
    }

    // The trend chart's plot (the larger of the two).
    const engine::OverlayPlot& Trend() {
        const engine::OverlayPlot* widest = nullptr;
        for (const auto& [key, plot] : panel.View().CurrentPage()->Overlays())
            if (!widest || plot.width > widest->width) widest = &plot;
        return *widest;
    }

    static QColor ColourOf(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

    // Every point of every solid (pen) line shows a pen's colour, give or take a pixel: its own, or that
    // of a pen drawn later through the same point (both pens read 0 before the plant's first values).
    void ExpectCurvesPainted(const QImage& image) {
        std::vector<QColor> pens;
        for (const engine::OverlayLine& line : Trend().lines)
            if (!line.dotted && line.points.size() > 2) pens.push_back(ColourOf(line.color));
        int checked = 0;
        for (const engine::OverlayLine& line : Trend().lines) {
            if (line.dotted || line.points.size() < 3) continue;  // grid lines have two points
            const QColor colour = ColourOf(line.color);
            for (std::size_t p = 1; p < line.points.size(); ++p) {
                const int x = static_cast<int>(line.points[p].x), y = static_cast<int>(line.points[p].y);
                bool found = false;
                for (int dx = -1; dx <= 1 && !found; ++dx)
                    for (int dy = -1; dy <= 1 && !found; ++dy) {
                        const QColor at = image.pixelColor(x + dx, y + dy);
                        found =
                            at == colour || (p == 1 && std::find(pens.begin(), pens.end(), at) != pens.end());
                    }
                EXPECT_TRUE(found) << "point " << p << " at " << x << ", " << y << ": "
                                   << image.pixelColor(x, y).name().toStdString() << " not "
                                   << colour.name().toStdString();
                ++checked;
            }
        }
        EXPECT_GE(checked, 2 * 19);  // two pens, twenty samples (the newest may share the left border)
    }

    HeadlessHost host{LocalTime{.year = 2024, .month = 3, .day = 9, .hour = 7, .minute = 4, .second = 9}};
    Panel panel{host};
    PanelMemory& memory = panel.Memory();
    Plant plant{panel.Runtime()};
};

TEST_F(DemoTrendsScreen, TwentySamplesArePaintedWithTheirGridAndSurviveAPopup) {
    const engine::OverlayPlot& trend = Trend();
    std::size_t pens = 0;
    for (const engine::OverlayLine& line : trend.lines)
        if (!line.dotted && line.points.size() > 2) {
            ++pens;
            EXPECT_EQ(line.points.size(), 21u);  // the anchor and 20 samples
        }
    EXPECT_EQ(pens, 2u);

    // The level pen: its newest sample stands at the left edge, at the height of the tank's level (which
    // drains one percent a second since the tank was full).
    const double level = memory.ReadWord(Area::LW, 41).value;
    const engine::OverlayLine* red = nullptr;
    for (const engine::OverlayLine& line : trend.lines)
        if (line.color == 0x0000FF) red = &line;
    ASSERT_NE(red, nullptr);
    EXPECT_NEAR(red->points.back().y,
                trend.top + (trend.height - 2) - level * (trend.height - 2) / 100, 4.0);

    // A solid vertical grid line at every second division of twelve, in the grid colour.
    QImage image = Shoot();
    const int x = static_cast<int>(trend.left + 2 * (trend.width - 1) / 12);
    const QColor grid = image.pixelColor(x, static_cast<int>(trend.top + 5));
    EXPECT_EQ(grid, QColor(200, 204, 210));
    ExpectCurvesPainted(image);

    ASSERT_TRUE(panel.JumpToScreen(2, kPopup));
    panel.ClosePopup();
    ExpectCurvesPainted(Shoot());
}

// One short click on "Clear" while sampling starts the curves again; "Sample" arms it for the next one.
TEST_F(DemoTrendsScreen, OneClickOnClearClearsTheCurves) {
    auto click = [&](const char* name) {
        const engine::DrawObject* part = panel.View().CurrentPage()->FindObject(name);
        ASSERT_NE(part, nullptr) << name;
        panel.Touch(static_cast<int>(part->Left() + part->Width() / 2),
                    static_cast<int>(part->Top() + part->Height() / 2));
        panel.Release();
    };
    auto samples = [&] {
        std::size_t most = 0;
        for (const engine::OverlayLine& line : Trend().lines)
            if (!line.dotted) most = std::max(most, line.points.size());
        return most;
    };
    ASSERT_GT(samples(), 10u);
    for (int round = 0; round < 2; ++round) {
        click("ClearCharts");
        host.Advance(3000);
        EXPECT_LE(samples(), 5u) << "round " << round;
        click("SamplingOn");
        EXPECT_EQ(memory.ReadBit(Area::LB, 80).value, 1);
        EXPECT_EQ(memory.ReadBit(Area::LB, 81).value, 0);
        host.Advance(10000);
        ASSERT_GT(samples(), 5u) << "round " << round;
    }
}

}  // namespace
}  // namespace sim
