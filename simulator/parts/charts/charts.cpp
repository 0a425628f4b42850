// XY chart (type 30) and trend chart (type 31): the reads of the sampling-enable and clear bits and the
// pens' values, the page lists the trend pass finds its charts in, the refresh that keeps their
// settings, and the sampling pass that plots the curves over the page.

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

#include "engine/model/variant.h"
#include "engine/model/view.h"
#include "simulator/parts/charts/chart_state.h"
#include "simulator/parts/charts/handlers.h"
#include "simulator/parts/charts/lines.h"
#include "simulator/parts/common/evaluate_part.h"
#include "simulator/parts/common/handler_steps.h"
#include "simulator/parts/common/number_text.h"
#include "simulator/parts/common/part_preparation.h"
#include "simulator/parts/common/state_slots.h"

namespace sim {

namespace {

// N pen values (XY charts: an X and a Y per pen) between the enable and the clear bit.
void ReadChart(RegisterReads& reads, std::int32_t enable, std::int32_t clear, std::int32_t values,
               int perPen) {
    reads.Run({{ChartLines::kEnableGroup, RegisterReads::kBitRead, enable}});
    const int pens = std::clamp(reads.Line(ChartLines::kPenCount), 0, ChartLines::kMaxPens);
    reads.Consecutive(ChartLines::kValueGroup, reads.Line(ChartLines::kDataType), values, pens * perPen);
    reads.Run({{ChartLines::kClearGroup, RegisterReads::kBitRead, clear}});
}

constexpr int kXy = CodeOf(PartType::XyChart);
constexpr int kTrend = CodeOf(PartType::TrendChart);

double Number(const engine::DrawObject& part, const char* path) {
    const auto value = part.GetProperty(path);
    const auto number = value ? engine::VariantNumber(*value) : std::nullopt;
    return number ? *number : 0;
}

double Fraction(const PartConfig& lines, int line) {
    return std::strtod(std::string(lines.Text(line)).c_str(), nullptr);
}

// The run's curves of the chart type; nullptr when the context has none.
ChartKind* KindOf(const DisplayContext& context, int type) {
    return context.RunState<ChartKind>(static_cast<PartType>(type));
}

// The window's record of entry `entry` of the list of `type`; nullptr outside the list or without the
// window slot.
ChartEntries::Entry* EntryOf(const DisplayContext& context, int type, int entry) {
    ChartEntries* entries = context.WindowState<ChartEntries>(static_cast<PartType>(type));
    return entries ? entries->entries.At(entry) : nullptr;
}

// The sampling period in milliseconds, computed in 64 bits and kept in 32: a period the trend clock
// never reaches (it wraps at 255 s) never samples.
std::int32_t PeriodMilliseconds(std::int32_t seconds) {
    const std::int64_t period = std::int64_t{seconds} * 1000;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        period, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// The plot area: the child "er".
struct PlotArea {
    double x, y, width, height;
};

// The grid lines of one direction: `major` x `minor` parts, solid at every major division. A grid finer
// than the plot's pixels shows nothing more and would cost a line each: the major divisions are clamped
// first, to at most one a pixel, then the minor ones to what each major part has room for, so there is at
// most one part a pixel, which also keeps major x minor inside an int.
void Grid(engine::OverlayPlot& plot, const PlotArea& a, bool vertical, int major, int minor, int colour) {
    if (major <= 0 || minor <= 0) return;
    const double length = vertical ? a.width : a.height;
    const int pixels = length >= 1 && length <= 1e6 ? static_cast<int>(length) : 1;
    major = std::min(major, pixels);
    minor = std::min(minor, std::max(1, pixels / major));
    const int parts = major * minor;
    for (int j = 1; j < parts; ++j) {
        engine::OverlayLine line;
        line.color = colour;
        line.dotted = j % minor != 0;
        if (vertical) {
            const double x = a.x + j * a.width / parts;
            line.points = {{x, a.y}, {x, a.y + a.height}};
        } else {
            const double y = a.y + j * a.height / parts;
            line.points = {{a.x, y}, {a.x + a.width + 1, y}};
        }
        plot.lines.push_back(std::move(line));
    }
}

// The background and grid of a sample, replacing the chart's plot over the page.
// The name of the chart's plot among the page's overlays.
std::string PlotName(const engine::DrawObject& part) {
    return "chart " + std::to_string(reinterpret_cast<std::uintptr_t>(&part));
}

engine::OverlayPlot& Paint(DisplayContext& context, const engine::DrawObject& part, const PlotArea& a,
                           int type) {
    const PartConfig& lines = context.current.config;
    engine::OverlayPlot& plot = context.view->CurrentPage()->Overlays()[PlotName(part)];
    plot = {a.x, a.y, a.width + 1, a.height + 2, lines.Number(ChartLines::kBackColour), {}};
    const bool xy = type == kXy;
    if (lines.Number(ChartLines::kVerticalGrid) == 1)
        Grid(plot, a, true, lines.Number(ChartLines::kVerticalMajor),
             lines.Number(ChartLines::kVerticalMinor),
             lines.Number(xy ? XyChartLines::kVerticalGridColour : TrendChartLines::kVerticalGridColour));
    if (lines.Number(xy ? XyChartLines::kHorizontalGrid : TrendChartLines::kHorizontalGrid) == 1)
        Grid(plot, a, false,
             lines.Number(xy ? XyChartLines::kHorizontalMajor : TrendChartLines::kHorizontalMajor),
             lines.Number(xy ? XyChartLines::kHorizontalMinor : TrendChartLines::kHorizontalMinor),
             lines.Number(ChartLines::kHorizontalGridColour));
    return plot;
}

// A pen value from ValueScratch: 2 bytes for the 16-bit data types, 4 for the others.
double PenValue(DisplayContext& context, std::int32_t offset, int dataType) {
    std::array<std::uint8_t, 4> bytes{};
    const int width = std::max(2, FormatWidth(dataType));
    context.access.Memory().CopyOut(Area::ValueScratch, offset, std::span<std::uint8_t>(bytes.data(), width));
    return DecodeNumber(bytes, dataType);
}

double Scaled(double v, double minimum, double maximum, double length) {
    return maximum == minimum ? 0 : (v - minimum) * length / (maximum - minimum);
}

// What one sample of a chart works on: its curves (slot `slot` of its type's store), its pens and plot.
struct SampleRun {
    ChartKind& kind;
    int slot;
    int pens;
    PlotArea a;
    bool xy;
    bool fromRight;  // a trend chart that scrolls from the right edge
};

// The older points make room for point n, the new one; past m points the oldest is dropped.
void ShiftPoints(const SampleRun& run, int n, int m) {
    const PlotArea& a = run.a;
    const double dx = a.width / m;
    for (int p = 0; p < run.pens; ++p) {
        auto& points = run.kind.Points(run.slot, p);
        if (run.xy) {
            // Point 0 anchors the curve on the plot's bottom edge; before any clear has placed it, it
            // starts at the plot's left edge rather than at the page's.
            if (n == 1) points[0].x = a.x;
            points[0].y = a.y + a.height;
        } else {
            for (int j = 0; j < n; ++j) {
                if (j == 0)
                    points[0] = {run.fromRight ? a.x + a.width - n * dx : a.x + n * dx, a.y + a.height};
                else if (!run.fromRight)
                    points[static_cast<std::size_t>(j)].x += dx;
                else
                    points[static_cast<std::size_t>(j)].x =
                        std::max(points[static_cast<std::size_t>(j)].x - dx, a.x);
            }
        }
        if (n > m) std::copy(points.begin() + 1, points.begin() + n + 1, points.begin());
    }
}

// The new point of pen `p` from its values in ValueScratch, clamped to the pen's range.
ChartPoint NewPoint(DisplayContext& context, const SampleRun& run, const ChartPen& pen, int p) {
    const PartConfig& lines = context.current.config;
    const PlotArea& a = run.a;
    const int dataType = lines.Number(ChartLines::kDataType);
    const int width = std::max(2, FormatWidth(dataType));
    auto value = [&](std::int32_t offset) {
        const double v = PenValue(context, offset, dataType);
        return v > pen.maximum ? pen.maximum : v < pen.minimum ? pen.minimum : v;
    };
    if (run.xy) {
        const std::int32_t base = kScratchXyValues + 2 * width * p;
        return {a.x + Scaled(value(base), Fraction(lines, XyChartLines::kXMinimum),
                             Fraction(lines, XyChartLines::kXMaximum), a.width),
                a.y + a.height -
                    Scaled(value(base + width), Fraction(lines, XyChartLines::kYMinimum),
                           Fraction(lines, XyChartLines::kYMaximum), a.height)};
    }
    return {
        run.fromRight ? a.x + a.width : a.x,
        a.y + a.height -
            Scaled(value(kScratchTrendValues + width * p), Fraction(lines, TrendChartLines::kRangeMinimum),
                   Fraction(lines, TrendChartLines::kRangeMaximum), a.height)};
}

// Each pen's points 0..n as a curve of the plot.
void DrawCurves(const SampleRun& run, int entry, int n, engine::OverlayPlot& plot) {
    for (int p = 0; p < run.pens; ++p) {
        engine::OverlayLine curve;
        curve.color = run.kind.Pen(entry, p).colour;
        const auto& points = run.kind.Points(run.slot, p);
        for (int j = 0; j <= n; ++j)
            curve.points.push_back(
                {points[static_cast<std::size_t>(j)].x, points[static_cast<std::size_t>(j)].y});
        plot.lines.push_back(std::move(curve));
    }
}

// One sample of the chart `part`, entry `entry` of its list (its record `record`), into slot `slot` of
// its type's curves.
void Sample(DisplayContext& context, ChartKind& kind, int type, engine::DrawObject& part, int entry,
            const ChartEntries::Entry& record, int slot) {
    LoadPart(context, part);
    EvaluatePart(type, context.current.config, context.access, context.tables);
    // Point n goes up to m + 1 before the oldest is dropped, so the store holds m + 2 points.
    const int m = std::min(record.points, ChartKind::kMaxSteps);
    if (m <= 0) return;  // a chart of no points draws nothing
    const bool xy = type == kXy;
    const SampleRun run{kind,
                        slot,
                        std::clamp(record.pens, 0, ChartLines::kMaxPens),
                        {Number(part, "er.left"), Number(part, "er.Top"), Number(part, "er.Width"),
                         Number(part, "er.Height")},
                        xy,
                        !xy && context.current.config.Number(TrendChartLines::kScrolling) == 1};
    const int screen = context.view->CurrentPageIndex();
    int& n = kind.Count(screen, entry);
    n = std::clamp(n + 1, 1, m + 1);
    engine::OverlayPlot& plot = Paint(context, part, run.a, type);
    ShiftPoints(run, n, m);
    if (n > m) n = m;
    for (int p = 0; p < run.pens; ++p)
        kind.Points(slot, p)[static_cast<std::size_t>(n)] = NewPoint(context, run, kind.Pen(entry, p), p);

    // A rising clear bit starts every curve again from its newest point.
    std::int32_t& last = kind.LastClear(screen, entry);
    const bool clearing = record.clear == 1 && last != 1;
    last = record.clear;
    if (!clearing) {
        DrawCurves(run, entry, n, plot);
        return;
    }
    for (int p = 0; p < run.pens; ++p) {
        auto& points = kind.Points(slot, p);
        points[0] = {xy || !run.fromRight ? run.a.x : run.a.x + run.a.width,
                     points[static_cast<std::size_t>(n)].y};
    }
    n = 0;
}

// Registers the chart and keeps its settings and pens for the sampling pass.
void RefreshChart(DisplayContext& context, engine::DrawObject& part, int type) {
    LoadPart(context, part);
    const int entry = context.lists.RegisterPart(type, &part);
    EvaluatePart(type, context.current.config, context.access, context.tables);
    if (!IsShown(context)) {
        // Hidden, nothing of the chart is drawn, and its entry (which may hold another chart's settings
        // from an earlier tick) samples nothing: a period of 0 never samples.
        part.SetProperty("visible", false);
        if (context.view && context.view->CurrentPage())
            context.view->CurrentPage()->Overlays().erase(PlotName(part));
        if (ChartEntries::Entry* record = EntryOf(context, type, entry)) record->period = 0;
        return;
    }
    const PartConfig& lines = context.current.config;
    const int pens = std::clamp(lines.Number(ChartLines::kPenCount), 0, ChartLines::kMaxPens);
    if (ChartEntries::Entry* record = EntryOf(context, type, entry)) {
        const bool xy = type == kXy;
        const auto bit = [&](std::int32_t offset) {
            return static_cast<std::int32_t>(
                context.access.Memory().ScratchValue(offset, CodeOf(DataFormat::Bit)));
        };
        record->period = PeriodMilliseconds(lines.Number(ChartLines::kPeriod));
        record->points = lines.Number(ChartLines::kPointsPerPen);
        record->pens = lines.Number(ChartLines::kPenCount);
        record->enabled = bit(xy ? kScratchXyEnable : kScratchTrendEnable);
        record->clear = bit(xy ? kScratchXyClear : kScratchTrendClear);
        if (ChartKind* kind = KindOf(context, type))
            for (int p = 0; p < ChartLines::kMaxPens; ++p) {
                const int first = ChartLines::kPenStride * p;
                kind->Pen(entry, p) = {Fraction(lines, ChartLines::kPenMinimum + first),
                                       Fraction(lines, ChartLines::kPenMaximum + first),
                                       lines.Number(ChartLines::kPenColour + first)};
            }
    }
    for (int n = 1; n <= pens; ++n) part.SetProperty("L" + std::to_string(n) + ".visible", false);
}

}  // namespace

void RefreshTrendChart(DisplayContext& context, engine::DrawObject& part) {
    RefreshChart(context, part, kTrend);
}

void RefreshXyChart(DisplayContext& context, engine::DrawObject& part) {
    RefreshChart(context, part, kXy);
}

void TrendPass(DisplayContext& context) {
    if (!context.view) return;
    const int screen = context.view->CurrentPageIndex();
    for (const int type : {kTrend, kXy}) {
        ChartKind* found = KindOf(context, type);
        ChartEntries* entries = context.WindowState<ChartEntries>(static_cast<PartType>(type));
        if (!found || !entries) continue;
        ChartKind& kind = *found;
        std::int64_t& clock = entries->clock;
        const ChartPageList& pages = kind.pages;
        int first = 0;
        for (int s = 0; s < pages.count; ++s)
            if (pages.pages[static_cast<std::size_t>(s)] == screen) {
                first = s;
                break;
            }
        const PartList& list = context.lists.List(type);
        const int count = std::min(context.lists.SnapshotCount(type), PartList::kCapacity);
        for (int entry = 1; entry <= count; ++entry) {
            const auto at = static_cast<std::size_t>(entry);
            engine::DrawObject* part = list.parts[at];
            const ChartEntries::Entry* record = entries->entries.At(entry);
            if (!part || !record || record->period == 0 || clock % record->period != 0 ||
                record->enabled != 1)
                continue;
            Sample(context, kind, type, *part, entry, *record, first + entry - 1);
        }
        clock += 1000;
        if (clock > 255000) clock = 1000;
    }
}

void ReadXyChart(RegisterReads& reads) {
    ReadChart(reads, kScratchXyEnable, kScratchXyClear, kScratchXyValues, 2);
}

void ReadTrendChart(RegisterReads& reads) {
    ReadChart(reads, kScratchTrendEnable, kScratchTrendClear, kScratchTrendValues, 1);
}

void PrepareXyChart(Preparation& preparation, engine::DrawObject&) {
    if (ChartKind* kind = preparation.run.Find<ChartKind>(PartType::XyChart))
        kind->pages.Add(preparation.page);
}

void PrepareTrendChart(Preparation& preparation, engine::DrawObject&) {
    if (ChartKind* kind = preparation.run.Find<ChartKind>(PartType::TrendChart))
        kind->pages.Add(preparation.page);
}

}  // namespace sim
