// The plant model's cost beside the panel: a plant of 100 every(100) functions, each reading and writing
// a register, over one refresh period (500 ms of panel time: 500 calls), with the panel's own timers
// stopped so that only the plant runs; next to it one refresh tick of the demo's displays screen and
// the whole panel with and without the plant over the same 500 ms. The counter `of_period_percent` is
// the plant's share of the refresh period; the plant's time over RefreshTick is its share of a tick's
// work.

#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "simulator/hosts/headless/headless_host.h"
#include "simulator/panel/panel.h"
#include "simulator/plant/plant.h"

namespace {

constexpr int kDisplaysScreen = 2, kRefreshPeriodMs = 500, kFunctions = 100;

// 100 functions, each moving its own word every 100 ms.
std::string HundredFunctions() {
    std::string source;
    for (int i = 0; i < kFunctions; ++i)
        source += "every(100, function() set('LW " + std::to_string(1000 + i) + "', (get('LW " +
                  std::to_string(1000 + i) + "') + 1) % 1000) end)\n";
    const auto path = std::filesystem::temp_directory_path() / "plant_bench.lua";
    std::ofstream(path) << source;
    return path.string();
}

// The processor time this thread has used, in seconds: the plant's share is its own work, whatever
// else the machine runs.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct DemoPanel {
    sim::HeadlessHost host;
    sim::Panel panel{host};
    sim::Plant plant{panel.Runtime()};
    explicit DemoPanel(benchmark::State& state, bool planted) {
        host.SetEcho(false);
        std::string error;
        if (!panel.Start({std::string(HMI_RUN_DIR) + "/demo/demo.pnl", 0, false, HMI_RUN_DIR}, &error))
            state.SkipWithError(error.c_str());
        panel.ShowScreen(kDisplaysScreen);
        panel.Memory().WriteWord(sim::Area::LW, 41, 50);
        if (planted && (!plant.Load(HundredFunctions(), error) || !plant.Start(error)))
            state.SkipWithError(error.c_str());
    }
};

void RefreshTick(benchmark::State& state) {
    DemoPanel demo(state, false);
    for (auto _ : state) demo.panel.OnTimer(sim::kTimerRefresh);
}
BENCHMARK(RefreshTick)->Unit(benchmark::kMicrosecond);

void PlantPerRefreshPeriod(benchmark::State& state) {
    DemoPanel demo(state, true);
    for (int id = sim::kTimerRefresh; id <= sim::kTimerSystem; ++id) demo.host.KillTimer(id);
    const double started = ThreadSeconds();
    for (auto _ : state) demo.host.Advance(kRefreshPeriodMs);
    const double perPeriod = (ThreadSeconds() - started) / static_cast<double>(state.iterations());
    state.counters["of_period_percent"] = 100.0 * perPeriod / (kRefreshPeriodMs / 1000.0);
}
BENCHMARK(PlantPerRefreshPeriod)->Unit(benchmark::kMicrosecond);

void PanelPerRefreshPeriod(benchmark::State& state) {
    DemoPanel demo(state, state.range(0) != 0);
    for (auto _ : state) demo.host.Advance(kRefreshPeriodMs);
}
BENCHMARK(PanelPerRefreshPeriod)->Arg(0)->Arg(1)->ArgName("plant")->Unit(benchmark::kMicrosecond);

}  // namespace
