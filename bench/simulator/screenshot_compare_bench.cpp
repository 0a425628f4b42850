// The cost of one expect-screenshot on the demo's 800 x 600 panel with its skin: the pixel comparison
// alone (a picture equal to its baseline, and one where a value changed), and the whole check as a run
// makes it (the baseline PNG read, compared, the diff drawn). A suite of a hundred checkpoints adds a
// hundred times the last.

#include <benchmark/benchmark.h>

#include <QImage>
#include <filesystem>
#include <vector>

#include "simulator/hosts/headless/headless_host.h"
#include "simulator/hosts/qt/panel_picture.h"
#include "simulator/hosts/visual/baseline_check.h"
#include "simulator/hosts/visual/pixel_match.h"
#include "simulator/panel/panel.h"

namespace {

struct DemoPictures {
    QImage start, changed;
};

// The demo's start screen, and the same after a value on it changed.
DemoPictures Pictures(benchmark::State& state) {
    sim::HeadlessHost host;
    host.SetEcho(false);
    sim::Panel panel(host);
    std::string error;
    if (!panel.Start({std::string(HMI_RUN_DIR) + "/demo/demo.pnl", 0, false, HMI_RUN_DIR, HMI_RUN_DIR, HMI_RUN_DIR},
                     &error))
        state.SkipWithError(error.c_str());
    host.Advance(500);
    const sim::PanelLook look{panel.View(), panel.PanelSkin()};
    DemoPictures pictures;
    pictures.start = sim::RenderPanel(look).convertToFormat(QImage::Format_ARGB32);
    panel.Memory().WriteWord(sim::Area::LW, 30, 425);
    host.Advance(500);
    pictures.changed = sim::RenderPanel(look).convertToFormat(QImage::Format_ARGB32);
    panel.Stop();
    return pictures;
}

sim::PixelView ViewOf(const QImage& image) {
    return {reinterpret_cast<const std::uint32_t*>(image.constBits()), image.width(), image.height(),
            static_cast<int>(image.bytesPerLine() / 4)};
}

void Compare(benchmark::State& state, bool changed) {
    const DemoPictures pictures = Pictures(state);
    const QImage baseline = pictures.start.copy();
    const QImage& actual = changed ? pictures.changed : pictures.start;
    std::vector<std::uint32_t> diff;
    long long differing = 0;
    for (auto _ : state) {
        differing = sim::PixelMatch(ViewOf(baseline), ViewOf(actual), {}, &diff).differing;
        benchmark::DoNotOptimize(diff.data());
    }
    state.counters["differing_pixels"] = static_cast<double>(differing);
    state.counters["pixels"] = static_cast<double>(actual.width()) * actual.height();
}

void PixelMatchEqual(benchmark::State& state) { Compare(state, false); }
void PixelMatchValueChanged(benchmark::State& state) { Compare(state, true); }

// The check a passing expect-screenshot makes: the baseline read from its file and compared.
void BaselineCheckPassing(benchmark::State& state) {
    const DemoPictures pictures = Pictures(state);
    const auto baseline = std::filesystem::temp_directory_path() / "screenshot_compare_bench.png";
    pictures.start.save(QString::fromStdString(baseline.string()), "PNG");
    sim::BaselineCheck check({});
    sim::ScreenshotRequest request;
    request.baseline = baseline.string();
    for (auto _ : state) {
        const sim::ScreenshotVerdict verdict = check.Check(pictures.start, QPoint(), request);
        if (!verdict.held) state.SkipWithError(verdict.detail.c_str());
    }
}

BENCHMARK(PixelMatchEqual)->Unit(benchmark::kMillisecond);
BENCHMARK(PixelMatchValueChanged)->Unit(benchmark::kMillisecond);
BENCHMARK(BaselineCheckPassing)->Unit(benchmark::kMillisecond);

}  // namespace
