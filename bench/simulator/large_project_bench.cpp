// Large projects: for a grid of sizes (screens x parts a screen, built by the project builder from the
// demo's part types), the time from the start to the first screen drawn, the peak resident memory, a
// screen switch to a page never shown before (the switch and its first refresh tick), and the refresh
// tick per part of the shown screen. Times are CPU time of the measuring process (the start's wall time
// is shown beside it).
//
// The memory of one page of parts: the resident memory a switch to a page never shown adds (the memory
// the reading freed given back first), beside what its objects hold: how many there are, how many style
// entries they keep (a style that differs from its kind's default is an entry of a byte and a value; a
// style the engine does not know is kept by name) and the bytes of their configuration texts.
//
// Each size runs in a child process of its own (this program again, with --measure), so that the peak
// resident memory is that size's alone. The projects are written once into the temporary folder
// (hmi_scale_SxP.pnl) and reused; delete them after changing the builder. Sizes can be picked with the
// usual --benchmark_filter, e.g. --benchmark_filter='LargeProject/50/300'.

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <time.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/model/draw_object.h"

#include "simulator/hosts/headless/headless_host.h"
#include "simulator/panel/panel.h"
#include "tools/projectbuilder/scale_project.h"

namespace {

// The machine the benchmarks run on is shared and often loaded many times over: the figures are this
// process's CPU time, which the other work on the machine does not inflate, and the wall time of the
// start beside it.
struct Clock {
    using time_point = double;
    static double now() {
        timespec cpu{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
        return static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) * 1e-9;
    }
};
using Wall = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
    return Clock::now() - since;
}

// The peak resident memory of this process so far, in KiB.
long PeakKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// The resident memory of this process now, in KiB, after giving back what malloc keeps free.
long ResidentKiB() {
    malloc_trim(0);
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// What the objects of a page hold.
struct PageContents {
    long objects = 0, changedStyles = 0, namedStyles = 0, configBytes = 0;
};

void Count(const engine::DrawObject& object, PageContents& contents) {
    static constexpr std::size_t kKindStyles = 15;  // the styles every kind has (engine's style table)
    const engine::DrawObject defaults(object.Kind());
    const auto styles = object.Styles(), defaultStyles = defaults.Styles();
    contents.objects++;
    for (std::size_t i = 0; i < kKindStyles && i < styles.size(); ++i)
        contents.changedStyles += styles[i].second != defaultStyles[i].second ? 1 : 0;
    contents.namedStyles += static_cast<long>(styles.size()) - static_cast<long>(kKindStyles);
    contents.configBytes += static_cast<long>(object.ConfigText().size() + object.ExtraText().size());
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Count(*object.ChildAt(i), contents);
}

// What the child measures, printed on one line for the parent.
struct Figures {
    double firstScreenS = 0, firstScreenWallS = 0, switchMs = 0, tickUsPerPart = 0;
    long peakStartKiB = 0, peakKiB = 0, pageKiB = 0;
    PageContents page;
};

Figures Measure(const std::string& project, int screens, int parts) {
    Figures figures;
    sim::HeadlessHost host;
    host.SetEcho(false);
    sim::Panel panel(host);
    const auto start = Clock::now();
    const auto wallStart = Wall::now();
    std::string error;
    if (!panel.Start({project, 0, false, HMI_RUN_DIR}, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(1);
    }
    panel.OnTimer(sim::kTimerRefresh);
    figures.firstScreenS = Seconds(start);
    figures.firstScreenWallS = std::chrono::duration<double>(Wall::now() - wallStart).count();
    figures.peakStartKiB = PeakKiB();

    // The refresh tick, with a tick before the clock starts so that every part has drawn once.
    const int ticks = std::max(20, 400000 / parts);
    panel.OnTimer(sim::kTimerRefresh);
    const auto tickStart = Clock::now();
    for (int i = 0; i < ticks; ++i) panel.OnTimer(sim::kTimerRefresh);
    figures.tickUsPerPart = Seconds(tickStart) * 1e6 / ticks / parts;

    // A switch to the last screen, never shown so far (the first when there is only one).
    const long residentBefore = ResidentKiB();
    const auto switchStart = Clock::now();
    panel.ShowScreen(screens - 1);
    panel.OnTimer(sim::kTimerRefresh);
    figures.switchMs = Seconds(switchStart) * 1e3;
    figures.peakKiB = PeakKiB();
    figures.pageKiB = ResidentKiB() - residentBefore;
    const engine::Page& page = *panel.View().CurrentPage();
    for (int i = 0; i < page.ObjectCount(); ++i) Count(*page.ObjectAt(i), figures.page);
    return figures;
}

std::string ProjectFile(int screens, int parts) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("hmi_scale_" + std::to_string(screens) + "x" + std::to_string(parts) + ".pnl");
    std::string error;
    if (!std::filesystem::exists(path) && !projectbuilder::WriteScaleProject(screens, parts, path, error))
        return {};
    return path.string();
}

std::string g_self;

void LargeProject(benchmark::State& state) {
    const int screens = static_cast<int>(state.range(0)), parts = static_cast<int>(state.range(1));
    const std::string project = ProjectFile(screens, parts);
    if (project.empty()) return state.SkipWithError("the project could not be written");
    Figures f;
    for (auto _ : state) {
        const std::string command =
            g_self + " --measure " + project + " " + std::to_string(screens) + " " + std::to_string(parts);
        FILE* child = popen(command.c_str(), "r");
        if (!child || std::fscanf(child, "%lf %lf %ld %lf %lf %ld %ld %ld %ld %ld %ld", &f.firstScreenS,
                                  &f.firstScreenWallS, &f.peakStartKiB, &f.switchMs, &f.tickUsPerPart,
                                  &f.peakKiB, &f.pageKiB, &f.page.objects, &f.page.changedStyles,
                                  &f.page.namedStyles, &f.page.configBytes) != 11) {
            if (child) pclose(child);
            return state.SkipWithError("the measuring child failed");
        }
        pclose(child);
        state.SetIterationTime(f.firstScreenS);
    }
    state.counters["fileMB"] = static_cast<double>(std::filesystem::file_size(project)) / 1e6;
    state.counters["firstScreen_s"] = f.firstScreenS;
    state.counters["firstScreenWall_s"] = f.firstScreenWallS;
    state.counters["peakAtStart_MB"] = static_cast<double>(f.peakStartKiB) / 1024;
    state.counters["peak_MB"] = static_cast<double>(f.peakKiB) / 1024;
    state.counters["switch_ms"] = f.switchMs;
    state.counters["tick_us_per_part"] = f.tickUsPerPart;
    state.counters["page_MB"] = static_cast<double>(f.pageKiB) / 1024;
    state.counters["pageObjects"] = static_cast<double>(f.page.objects);
    state.counters["pageChangedStyles"] = static_cast<double>(f.page.changedStyles);
    state.counters["pageNamedStyles"] = static_cast<double>(f.page.namedStyles);
    state.counters["pageConfig_MB"] = static_cast<double>(f.page.configBytes) / 1e6;
}
BENCHMARK(LargeProject)
    ->Args({6, 60})
    ->Args({50, 300})
    ->Args({200, 300})
    ->Args({10, 1000})
    ->Args({200, 1000})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "--measure") {
        const Figures f = Measure(argv[2], std::stoi(argv[3]), std::stoi(argv[4]));
        std::printf("%.4f %.4f %ld %.3f %.4f %ld %ld %ld %ld %ld %ld\n", f.firstScreenS, f.firstScreenWallS,
                    f.peakStartKiB, f.switchMs, f.tickUsPerPart, f.peakKiB, f.pageKiB, f.page.objects,
                    f.page.changedStyles, f.page.namedStyles, f.page.configBytes);
        return 0;
    }
    g_self = std::filesystem::read_symlink("/proc/self/exe").string();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
