// The trend and XY charts on a running panel: when they sample, how many points they keep, where a
// clamped sample lands, the clear bit, and the plot they leave over the page.

#include <gtest/gtest.h>

#include "engine/model/page.h"
#include "simulator/hosts/headless/headless_host.h"
#include "simulator/panel/panel.h"
#include "tests/support/scratch_folder.h"
#include "tools/projectbuilder/chart_parts.h"
#include "tools/projectbuilder/drawing_builder.h"
#include "tools/projectbuilder/project_texts.h"

namespace sim {
namespace {

namespace pb = projectbuilder;

constexpr int kRed = pb::Rgb(255, 0, 0);

// A panel whose start screen holds one chart with its plot area at (100, 100), 200 x 100, reading
// LW10 (and LW11) while LB5 is 1, cleared by LB6.
std::string WriteChart(pb::ChartOptions options) {
    pb::DrawingBuilder drawing;
    drawing.Page(0).SetExtraText(pb::ProjectSettingsBuilder().StartScreen(0).Text());
    drawing.Page(0).SetSize(640, 480);
    options.frame.name = "Chart";
    options.frame.rect = {100, 100, 200, 100};
    options.values = pb::PanelAddress("LW", 10);
    options.enable = pb::PanelAddress("LB", 5);
    options.clear = pb::PanelAddress("LB", 6);
    if (options.pens.empty()) options.pens = {{"0", "50", kRed}};
    drawing.Add(0, pb::Chart(options));
    const std::string path = (sim::test::ScratchFolder() / "chart.pnl").string();
    std::string error;
    if (!drawing.Write(path, error)) ADD_FAILURE() << "cannot write " << path << ": " << error;
    return path;
}

// The points of the chart's first pen as last plotted, or none before the first sample.
std::vector<engine::OverlayPoint> Curve(Panel& panel) {
    const auto& overlays = panel.View().CurrentPage()->Overlays();
    if (overlays.empty()) return {};
    const engine::OverlayPlot& plot = overlays.begin()->second;
    for (const engine::OverlayLine& line : plot.lines)
        if (line.color == kRed && !line.dotted) return line.points;
    return {};
}

class ChartTest : public ::testing::Test {
  protected:
    void Start(const pb::ChartOptions& options) {
        std::string error;
        host.SetEcho(false);
        ASSERT_TRUE(panel.Start({WriteChart(options), 1, false, HMI_RUN_DIR}, &error)) << error;
        memory.WriteBit(Area::LB, 5, true);
    }

    std::vector<engine::OverlayPoint> Curve() { return sim::Curve(panel); }

    void Seconds(int n) { host.Advance(1000 * n); }

    HeadlessHost host{LocalTime{.year = 2024, .month = 3, .day = 9}};
    Panel panel{host};
    PanelMemory& memory = panel.Memory();
};

TEST_F(ChartTest, APeriodOfTwoSamplesEverySecondTickAndZeroNever) {
    struct Case {
        int period;
        int seconds;
        std::size_t points;  // the anchor and one per sample
    } cases[] = {{2, 1, 0}, {2, 2, 2}, {2, 4, 3}, {2, 6, 4}, {0, 6, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("period " + std::to_string(c.period) + " after " + std::to_string(c.seconds) + " s");
        HeadlessHost own;
        own.SetEcho(false);
        Panel fresh{own};
        ASSERT_TRUE(fresh.Start({WriteChart({.period = c.period}), 1, false, HMI_RUN_DIR}));
        fresh.Memory().WriteBit(Area::LB, 5, true);
        own.Advance(1000 * c.seconds);
        EXPECT_EQ(sim::Curve(fresh).size(), c.points);
    }
}

TEST_F(ChartTest, TheOldestSampleGoesWhenTheWidthIsFull) {
    Start({.points = 10});
    for (int i = 1; i <= 12; ++i) {
        memory.WriteWord(Area::LW, 10, static_cast<std::uint16_t>(i));
        Seconds(1);
    }
    const auto curve = Curve();
    ASSERT_EQ(curve.size(), 11u);  // the anchor and ten samples
    // The newest sample (12) enters at the left edge; the oldest kept is 3. Range 0..100 over 100 px.
    EXPECT_EQ(curve.back().x, 100);
    EXPECT_DOUBLE_EQ(curve.back().y, 200 - 12);
    EXPECT_DOUBLE_EQ(curve[1].y, 200 - 3);
}

TEST_F(ChartTest, ASampleAboveThePenMaximumIsDrawnAtIt) {
    Start({});
    memory.WriteWord(Area::LW, 10, 90);  // the pen's maximum is 50, the chart's range 0..100
    Seconds(1);
    ASSERT_EQ(Curve().size(), 2u);
    EXPECT_DOUBLE_EQ(Curve().back().y, 200 - 50);
}

TEST_F(ChartTest, HoldingTheClearBitClearsOnce) {
    Start({});
    Seconds(3);
    ASSERT_EQ(Curve().size(), 4u);
    memory.WriteBit(Area::LB, 6, true);
    Seconds(1);  // the clear: the curves start again, nothing is drawn this time
    EXPECT_TRUE(Curve().empty());
    Seconds(2);  // still held: no further clear
    EXPECT_EQ(Curve().size(), 3u);
    memory.WriteBit(Area::LB, 6, false);
    Seconds(1);
    memory.WriteBit(Area::LB, 6, true);
    Seconds(1);  // a new rising edge clears again
    EXPECT_TRUE(Curve().empty());
}

TEST_F(ChartTest, WithSamplingOffTheChartKeepsItsLastPlot) {
    Start({});
    Seconds(2);
    const auto before = Curve();
    memory.WriteBit(Area::LB, 5, false);
    memory.WriteWord(Area::LW, 10, 40);
    Seconds(3);
    EXPECT_EQ(Curve().size(), before.size());
}

TEST_F(ChartTest, AnXyPointIsPlacedByItsXAndYValues) {
    Start({.xy = true, .minimum = "0", .maximum = "50", .xMinimum = "0", .xMaximum = "100"});
    memory.WriteWord(Area::LW, 10, 25);  // X: a quarter of the width
    memory.WriteWord(Area::LW, 11, 25);  // Y: half the height
    Seconds(1);
    const auto curve = Curve();
    ASSERT_EQ(curve.size(), 2u);
    EXPECT_DOUBLE_EQ(curve[0].x, 100);  // the anchor: the plot's left edge, on its bottom
    EXPECT_DOUBLE_EQ(curve[0].y, 200);
    EXPECT_DOUBLE_EQ(curve[1].x, 150);
    EXPECT_DOUBLE_EQ(curve[1].y, 150);
}

// Every number of points the project can give scrolls the same way: after a few hundred samples the
// curve holds the anchor and the newest M samples, the newest at the edge samples enter, the oldest kept
// one M - 1 samples older, and no point lies outside the plot.
TEST_F(ChartTest, EveryWidthScrollsAndDropsTheOldestSample) {
    constexpr int kSamples = 320;
    struct Kind {
        const char* what;
        bool xy, fromRight;
    } kinds[] = {{"trend from the left", false, false}, {"trend from the right", false, true}, {"xy", true, false}};
    // Sample i reads X = i mod 100 and Y = 3i mod 100 (the trend pen plots the first), range 0..100 over
    // the plot's 200 x 100 pixels at (100, 100).
    const auto xOf = [](int i) { return i % 100; };
    const auto yOf = [](int i) { return 3 * i % 100; };
    for (const Kind& kind : kinds)
        for (const int points : {254, 255, 300}) {
            SCOPED_TRACE(std::string(kind.what) + ", " + std::to_string(points) + " points");
            HeadlessHost own;
            own.SetEcho(false);
            Panel fresh{own};
            pb::ChartOptions options{.xy = kind.xy, .pens = {{"0", "100", kRed}}, .points = points,
                                     .fromRight = kind.fromRight};
            ASSERT_TRUE(fresh.Start({WriteChart(options), 1, false, HMI_RUN_DIR}));
            fresh.Memory().WriteBit(Area::LB, 5, true);
            for (int i = 1; i <= kSamples; ++i) {
                fresh.Memory().WriteWord(Area::LW, 10, static_cast<std::uint16_t>(xOf(i)));
                fresh.Memory().WriteWord(Area::LW, 11, static_cast<std::uint16_t>(yOf(i)));
                own.Advance(1000);
            }
            const auto curve = sim::Curve(fresh);
            ASSERT_EQ(curve.size(), static_cast<std::size_t>(points) + 1);
            for (const engine::OverlayPoint& p : curve) {  // the points move by sums of W / M
                ASSERT_GE(p.x, 100 - 1e-9);
                ASSERT_LE(p.x, 300 + 1e-9);
            }
            const int oldest = kSamples - points + 1;
            if (kind.xy) {
                EXPECT_DOUBLE_EQ(curve.back().x, 100 + 2 * xOf(kSamples));
                EXPECT_DOUBLE_EQ(curve.back().y, 200 - yOf(kSamples));
                EXPECT_DOUBLE_EQ(curve[1].x, 100 + 2 * xOf(oldest));
                EXPECT_DOUBLE_EQ(curve[1].y, 200 - yOf(oldest));
            } else {
                EXPECT_DOUBLE_EQ(curve.back().x, kind.fromRight ? 300 : 100);
                EXPECT_DOUBLE_EQ(curve.back().y, 200 - xOf(kSamples));
                EXPECT_DOUBLE_EQ(curve[1].y, 200 - xOf(oldest));
                // One step of the width per sample: the oldest kept sample is M - 1 steps in.
                EXPECT_NEAR(curve[1].x, kind.fromRight ? 300 - 200.0 * (points - 1) / points
                                                       : 100 + 200.0 * (points - 1) / points,
                            1e-6);
            }
        }
}

// A period of seconds too large for milliseconds in 32 bits never samples (and does not overflow).
TEST_F(ChartTest, AHugePeriodNeverSamples) {
    for (const bool xy : {false, true}) {
        SCOPED_TRACE(xy ? "xy" : "trend");
        HeadlessHost own;
        own.SetEcho(false);
        Panel fresh{own};
        ASSERT_TRUE(fresh.Start({WriteChart({.xy = xy, .period = 2147484}), 1, false, HMI_RUN_DIR}));
        fresh.Memory().WriteBit(Area::LB, 5, true);
        own.Advance(5000);
        EXPECT_TRUE(sim::Curve(fresh).empty());
    }
}

// A chart hidden by its show condition draws nothing, its plot gone from the page, and samples nothing
// while hidden; shown again it goes on from its last sample.
TEST_F(ChartTest, AHiddenChartDrawsNothingAndSamplesNothing) {
    for (const bool xy : {false, true}) {
        SCOPED_TRACE(xy ? "xy" : "trend");
        HeadlessHost own;
        own.SetEcho(false);
        Panel fresh{own};
        pb::ChartOptions options{.xy = xy};
        options.frame.show.byBit = true;
        options.frame.show.bit = pb::PanelAddress("LB", 7);
        ASSERT_TRUE(fresh.Start({WriteChart(options), 1, false, HMI_RUN_DIR}));
        PanelMemory& memory = fresh.Memory();
        memory.WriteBit(Area::LB, 5, true);
        memory.WriteBit(Area::LB, 7, true);
        own.Advance(2000);
        ASSERT_EQ(sim::Curve(fresh).size(), 3u);
        memory.WriteBit(Area::LB, 7, false);
        own.Advance(3000);
        EXPECT_TRUE(fresh.View().CurrentPage()->Overlays().empty());
        memory.WriteBit(Area::LB, 7, true);
        own.Advance(1000);
        EXPECT_EQ(sim::Curve(fresh).size(), 4u);
    }
}

// A grid finer than the plot's pixels is drawn at one line a pixel at most, and a product of divisions
// beyond an int does not overflow.
TEST_F(ChartTest, TheGridHasNoMoreLinesThanThePlotHasPixels) {
    Start({.verticalMajor = 10000,
           .verticalMinor = 1000,
           .horizontalMajor = 46341,
           .horizontalMinor = 46341});
    Seconds(1);
    const auto& overlays = panel.View().CurrentPage()->Overlays();
    ASSERT_EQ(overlays.size(), 1u);
    std::size_t vertical = 0, horizontal = 0;
    for (const engine::OverlayLine& line : overlays.begin()->second.lines) {
        if (line.color == kRed) continue;
        ++(line.points.front().x == line.points.back().x ? vertical : horizontal);
    }
    EXPECT_EQ(vertical, 199u);    // 200 pixels wide
    EXPECT_EQ(horizontal, 99u);   // 100 pixels high
}

}  // namespace
}  // namespace sim
