/*
 * Builds a trend chart or an XY chart from one option set. It checks the pen and point counts,
 * writes each pen's lines at a fixed stride, then the lines both charts share, then the lines of
 * one kind chosen by o.xy. BarePart wraps the text, and a plot box plus one design-time line per
 * pen are added as children.
 */
#include "tools/projectbuilder/chart_parts.h"

#include "simulator/parts/charts/lines.h"
#include "simulator/parts/part_type.h"
#include "tools/projectbuilder/part_lines.h"

namespace projectbuilder {

std::unique_ptr<engine::DrawObject> Chart(const ChartOptions& o) {
    using L = sim::ChartLines;
    using T = sim::TrendChartLines;
    using X = sim::XyChartLines;
    // Both counts are checked before any line is written, so a refused chart leaves nothing half
    // made.
    Require(!o.pens.empty() && o.pens.size() <= L::kMaxPens, o.frame.name + ": a chart has 1 to 8 pens");
    Require(o.points >= 1 && o.points <= 1000, o.frame.name + ": a chart holds 1 to 1000 points per pen");
    ConfigLines lines;
    for (std::size_t p = 0; p < o.pens.size(); ++p) {
        // Pen p's lines lie p strides past the base constants: for example, the second pen (p = 1)
        // writes its minimum at kPenMinimum + kPenStride.
        const int first = L::kPenStride * static_cast<int>(p);
        lines.Set(L::kPenMinimum + first, o.pens[p].minimum).Set(L::kPenMaximum + first, o.pens[p].maximum);
        lines.Set(L::kPenColour + first, o.pens[p].color);
    }
    lines.Set(L::kDataType, o.dataType).Set(L::kPenCount, static_cast<long long>(o.pens.size()));
    lines.Set(L::kPointsPerPen, o.points).Set(L::kBackColour, o.backColor).Set(L::kPeriod, o.period);
    Group(lines, L::kEnableGroup, o.enable);
    Group(lines, L::kValueGroup, o.values);
    Group(lines, L::kClearGroup, o.clear);
    // The grid flag is on only when the major count is positive; the minor count is written either
    // way.
    lines.Set(L::kVerticalGrid, o.verticalMajor > 0 ? 1 : 0);
    lines.Set(L::kVerticalMajor, o.verticalMajor).Set(L::kVerticalMinor, o.verticalMinor);
    lines.Set(L::kHorizontalGridColour, o.gridColor);
    if (o.xy) {
        // One grid colour is written as both the horizontal and the vertical grid colour.
        lines.Set(X::kHorizontalGrid, o.horizontalMajor > 0 ? 1 : 0).Set(X::kVerticalGridColour, o.gridColor);
        lines.Set(X::kHorizontalMajor, o.horizontalMajor).Set(X::kHorizontalMinor, o.horizontalMinor);
        lines.Set(X::kXMinimum, o.xMinimum).Set(X::kXMaximum, o.xMaximum);
        // In an XY chart, o.minimum and o.maximum are the Y range.
        lines.Set(X::kYMinimum, o.minimum).Set(X::kYMaximum, o.maximum);
    } else {
        lines.Set(T::kScrolling, o.fromRight ? 1 : 0);
        lines.Set(T::kHorizontalGrid, o.horizontalMajor > 0 ? 1 : 0).Set(T::kVerticalGridColour, o.gridColor);
        lines.Set(T::kHorizontalMajor, o.horizontalMajor).Set(T::kHorizontalMinor, o.horizontalMinor);
        lines.Set(T::kRangeMinimum, o.minimum).Set(T::kRangeMaximum, o.maximum);
    }
    auto part = BarePart(o.frame, o.xy ? sim::PartType::XyChart : sim::PartType::TrendChart, lines);
    const Rect& r = o.frame.rect;
    part->AddChild(BoxObject("er", r, o.backColor, Rgb(70, 74, 80)));
    // The pen lines as the designer drew them; the refresh hides them once the chart runs.
    for (std::size_t p = 0; p < o.pens.size(); ++p) {
        // The pen lines split the height into pens + 1 equal bands; with 2 pens, top 0 and height
        // 90, they lie at y 30 and 60.
        const double y =
            r.top + r.height * static_cast<double>(p + 1) / static_cast<double>(o.pens.size() + 1);
        part->AddChild(
            LineObject("L" + std::to_string(p + 1), r.left, y, r.left + r.width, y, o.pens[p].color));
    }
    return part;
}

}  // namespace projectbuilder
