// The sampling tick of 8 trend charts of 8 pens (255 points each, full) and the scan of an alarm
// display over 512 discrete and 32 analog alarms, both on the panel's 1000 ms timers.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>

#include "simulator/hosts/headless/headless_host.h"
#include "simulator/panel/panel.h"
#include "tools/projectbuilder/alarm_parts.h"
#include "tools/projectbuilder/chart_parts.h"
#include "tools/projectbuilder/drawing_builder.h"
#include "tools/projectbuilder/project_texts.h"

namespace {

using namespace projectbuilder;

// Writes a one-screen project of eight trend charts over an alarm display and alarm tables to a
// temporary file and returns its path, throwing if it cannot be written.
std::string TrendsAndAlarms() {
    DrawingBuilder drawing;
    drawing.Page(0).SetExtraText(ProjectSettingsBuilder().StartScreen(0).Text());
    drawing.Page(0).SetSize(800, 600);
    for (int c = 0; c < 8; ++c) {
        ChartOptions chart;
        // Charts sit four to a row in 200 x 150 cells: chart 5 gets x = (5 % 4) x 200 = 200 and y
        // = (5 / 4) x 150 = 150.
        chart.frame = {.name = "Trend" + std::to_string(c),
                       .rect = {(c % 4) * 200.0, (c / 4) * 150.0, 190, 140}};
        chart.values = PanelAddress("LW", 100 + 10 * c);
        chart.enable = PanelAddress("LB", 1);
        chart.clear = PanelAddress("LB", 2);
        chart.pens = std::vector<ChartPenOptions>(8);
        chart.points = 255;
        drawing.Add(0, Chart(chart));
    }
    // The alarm display fills the lower half, under the two rows of charts, which end at y 290.
    drawing.Add(0, AlarmDisplay({.frame = {.name = "Alarms", .rect = {0, 300, 800, 290}}, .rows = 20}));
    AlarmTablesOptions tables;
    // The 512 discrete alarms take LB 1000 to 1511, and the 32 analog alarms LW 500 to 531.
    tables.discreteFirst = PanelAddress("LB", 1000);
    tables.discrete = std::vector<DiscreteAlarm>(512, DiscreteAlarm{"Alarm"});
    tables.analogFirst = PanelAddress("LW", 500);
    AnalogAlarm analog;
    const char* limits[] = {"10", "20", "80", "90"};
    // Each analog alarm enables all four levels, with limits 10, 20, 80 and 90.
    for (std::size_t n = 0; n < 4; ++n) analog.levels[n] = {true, "Level", limits[n]};
    tables.analog = std::vector<AnalogAlarm>(32, analog);
    drawing.Add(0, AlarmTables(tables));
    std::string path = (std::filesystem::temp_directory_path() / "trend_alarm_bench.pnl").string(), error;
    if (!drawing.Write(path, error)) throw std::runtime_error("cannot write " + path + ": " + error);
    return path;
}

struct TrendPanel {
    sim::HeadlessHost host;
    sim::Panel panel{host};
    TrendPanel() {
        host.SetEcho(false);
        panel.Start({TrendsAndAlarms(), 0, false, HMI_RUN_DIR});
        // LB 1 is the address every chart takes as its enable.
        panel.Memory().WriteBit(sim::Area::LB, 1, true);
        // Every other alarm bit set, the analog values spread over all levels.
        for (int k = 0; k < 512; k += 2) panel.Memory().WriteBit(sim::Area::LB, 1000 + k, true);
        // Values 0 to 93 in steps of 3: word 4 holds 12, between the 10 and 20 limits, and word 30
        // holds 90.
        for (int j = 0; j < 32; ++j)
            panel.Memory().WriteWord(sim::Area::LW, 500 + j, static_cast<std::uint16_t>(3 * j));
        panel.OnTimer(sim::kTimerRefresh);
        // 300 sampling ticks are more than a chart's 255 points.
        for (int i = 0; i < 300; ++i) panel.OnTimer(sim::kTimerTrend);  // the curves full
    }
};

void TrendSamplingTick(benchmark::State& state) {
    TrendPanel trends;
    // The panel is built outside the loop, so only the timer call is timed.
    for (auto _ : state) trends.panel.OnTimer(sim::kTimerTrend);
}
BENCHMARK(TrendSamplingTick)->Unit(benchmark::kMicrosecond);

void AlarmScanTick(benchmark::State& state) {
    TrendPanel trends;
    for (auto _ : state) trends.panel.OnTimer(sim::kTimerAlarm);
}
BENCHMARK(AlarmScanTick)->Unit(benchmark::kMicrosecond);

}  // namespace
