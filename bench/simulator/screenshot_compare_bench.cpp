// The cost of one expect-screenshot on the demo's 800 x 600 panel with its skin (the start screen as
// demo/screenshots/start.png holds it): the pixel comparison alone, against an equal picture, one where
// a value changed (a display redrawn) and one of another screen (most pixels differ, each tried as an
// anti-aliased edge); and the whole check of a passing run (the baseline PNG read, compared, the diff
// drawn). A suite of a hundred checkpoints adds a hundred times the last.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <vector>

#include "simulator/hosts/visual/baseline_check.h"
#include "simulator/hosts/visual/pixel_match.h"

namespace {

const std::string kStart = HMI_SOURCE_DIR "/demo/screenshots/start.png";
const std::string kOtherScreen = HMI_SOURCE_DIR "/demo/screenshots/screen1.png";

QImage Load(benchmark::State& state, const std::string& path) {
    QImage image(QString::fromStdString(path));
    if (image.isNull()) state.SkipWithError(("cannot read " + path).c_str());
    return image.convertToFormat(QImage::Format_ARGB32);
}

sim::PixelView ViewOf(const QImage& image) {
    return {reinterpret_cast<const std::uint32_t*>(image.constBits()), image.width(), image.height(),
            static_cast<int>(image.bytesPerLine() / 4)};
}

enum class Actual { Equal, ValueChanged, OtherScreen };

void Compare(benchmark::State& state, Actual kind) {
    const QImage baseline = Load(state, kStart);
    QImage actual = kind == Actual::OtherScreen ? Load(state, kOtherScreen) : baseline.copy();
    if (kind == Actual::ValueChanged) {
        // A numeric display of the start screen showing another value.
        QPainter painter(&actual);
        painter.fillRect(QRect(560, 560, 120, 36), Qt::white);
        painter.drawText(QRect(560, 560, 120, 36), Qt::AlignCenter, QStringLiteral("42.5"));
    }
    std::vector<std::uint32_t> diff;
    long long differing = 0;
    for (auto _ : state) {
        differing = sim::PixelMatch(ViewOf(baseline), ViewOf(actual), {}, &diff).differing;
        benchmark::DoNotOptimize(diff.data());
    }
    state.counters["differing_pixels"] = static_cast<double>(differing);
    state.counters["pixels"] = static_cast<double>(actual.width()) * actual.height();
}

void PixelMatchEqual(benchmark::State& state) { Compare(state, Actual::Equal); }
void PixelMatchValueChanged(benchmark::State& state) { Compare(state, Actual::ValueChanged); }
void PixelMatchOtherScreen(benchmark::State& state) { Compare(state, Actual::OtherScreen); }

// The check a passing expect-screenshot makes: the baseline read from its file and compared.
void BaselineCheckPassing(benchmark::State& state) {
    const QImage picture = Load(state, kStart);
    sim::BaselineCheck check({});
    sim::ScreenshotRequest request;
    request.baseline = kStart;
    for (auto _ : state) {
        const sim::ScreenshotVerdict verdict = check.Check(picture, QPoint(), request);
        if (!verdict.held) state.SkipWithError(verdict.detail.c_str());
    }
}

BENCHMARK(PixelMatchEqual)->Unit(benchmark::kMillisecond);
BENCHMARK(PixelMatchValueChanged)->Unit(benchmark::kMillisecond);
BENCHMARK(PixelMatchOtherScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BaselineCheckPassing)->Unit(benchmark::kMillisecond);

}  // namespace
