// Bar graph (type 28): a bar inside the part's area, sized by the value from the minimum edge or from a
// centre value, in one of four directions, coloured by alarm limits.

#include <cmath>
#include <optional>

#include "simulator/parts/bar_graph/handlers.h"
#include "simulator/parts/bar_graph/lines.h"
#include "simulator/parts/common/handler_steps.h"
#include "simulator/parts/common/number_text.h"

namespace sim {

namespace {

constexpr int kBarGraph = CodeOf(PartType::BarGraph);
using Lines = BarGraphLines;

bool IsFloat(int dataType) {
    return dataType == CodeOf(DataFormat::Float32);
}

// An integer line, or a decimal fraction for floating-point bars.
double Bound(const PartConfig& config, int line, int dataType) {
    return IsFloat(dataType) ? ParseDecimal(config.Text(line)) : config.Number(line);
}

// A limit register, read with the part's data type so that a 32-bit limit is whole.
double RegisterLimit(DisplayContext& context, int group, std::int32_t offset, int dataType) {
    const std::array<std::uint8_t, 4> zero{};
    context.access.Memory().CopyIn(Area::ValueScratch, offset, zero);
    context.access.ReadRegister(context.access.Resolve(ReadAddressGroup(context.current.config, group)),
                                offset, dataType);
    std::array<std::uint8_t, 4> bytes{};
    context.access.Memory().CopyOut(Area::ValueScratch, offset, bytes);
    return DecodeNumber(bytes, dataType);
}

void SetBarVisibility(engine::DrawObject& part, bool bar, bool back, bool base) {
    part.SetProperty("RECT_BANG.visible", bar);
    part.SetProperty("RECT_BACK.visible", back);
    part.SetProperty("RECT_BASE.visible", base);
}

struct Span {
    double length, start;  // the bar's height and top (directions 0, 1) or width and left (2, 3)
};

// The bar along its direction; nothing for a direction or centre mode without geometry, or for a
// bar whose minimum equals its maximum (it would divide by zero: the bar stays where it is).
std::optional<Span> BarSpan(const PartConfig& config, const engine::DrawObject& part, double v, double min,
                            double max) {
    const int direction = config.Number(Lines::kDirection);
    int centreMode = config.Number(Lines::kCentreMode);
    if (direction < Lines::kUp || direction > Lines::kRight || max == min) return std::nullopt;
    if (direction == Lines::kRight && centreMode != 0) centreMode = 1;
    if (centreMode != 0 && centreMode != 1) return std::nullopt;

    const bool vertical = direction == Lines::kUp || direction == Lines::kDown;
    const double size = vertical ? part.Height() : part.Width();
    const double origin = vertical ? part.Top() : part.Left();
    const double k = size / (max - min);
    const auto r = [&](double x) { return (x - min) * k; };
    const double m = ParseDecimal(config.Text(Lines::kCentre));

    if (centreMode == 0) {
        const double h = r(v);
        const bool fromFarEdge = direction == Lines::kUp || direction == Lines::kLeft;
        return Span{h, fromFarEdge ? origin + size - h : origin};
    }
    if (v <= m) {
        const double h = (m - v) * k;
        const bool fromFarEdge = direction == Lines::kUp || direction == Lines::kLeft;
        return Span{h, fromFarEdge ? origin + size - r(m) : origin + r(m) - h};
    }
    switch (direction) {
        case Lines::kUp: {
            if (max == m) return std::nullopt;
            const double h = (v - m) * (size - r(m)) / (max - m);
            return Span{h, origin + size - r(m) - h};
        }
        case Lines::kLeft:
            return Span{(v - m) * k, origin + size - r(v)};
        default:  // down, right
            return Span{(v - m) * k, origin + r(m)};
    }
}

void ShowAlarmColours(DisplayContext& context, engine::DrawObject& part, int dataType, double v) {
    const PartConfig& config = context.current.config;
    if (config.Number(Lines::kAlarmColours) != 1) return;
    double low, high;
    if (config.Number(Lines::kLimitsFromRegisters) == 1) {
        low = RegisterLimit(context, Lines::kLowGroup, kScratchLowerLimit, dataType);
        high = RegisterLimit(context, Lines::kHighGroup, kScratchUpperLimit, dataType);
    } else {
        low = Bound(config, Lines::kLowLimit, dataType);
        high = Bound(config, Lines::kHighLimit, dataType);
    }
    // Strict comparisons: a value on a limit takes the colours in between.
    const int front = v < low ? Lines::kLowFront : v > high ? Lines::kHighFront : Lines::kFront;
    const int back = v < low ? Lines::kLowBack : v > high ? Lines::kHighBack : Lines::kBack;
    part.SetProperty("RECT_BANG.frontColor", config.Number(front));
    part.SetProperty("RECT_BANG.backColor", config.Number(back));
}

}  // namespace

void ReadBarGraph(RegisterReads& reads) {
    reads.Run({{Lines::kValueGroup, Lines::kDataType, kScratchValue}});
}

void RefreshBarGraph(DisplayContext& context, engine::DrawObject& part) {
    LoadPart(context, part);
    const PartConfig& config = context.current.config;
    EvaluateValue(context, kBarGraph);
    if (!IsShown(context)) {
        SetBarVisibility(part, false, false, false);
        return;
    }
    SetBarVisibility(part, true, true, true);

    const int dataType = config.Number(Lines::kDataType);
    // The value as the integer display shows it (a decimal fraction for floats).
    double v = DecodeNumber(ValueBytes(context), dataType);
    if (!IsFloat(dataType)) v = std::trunc(v);
    const double min = Bound(config, Lines::kMinimum, dataType);
    const double max = Bound(config, Lines::kMaximum, dataType);
    if (v > max) v = max;
    // A float that is not a number passes neither comparison: it shows the empty bar.
    if (v < min || std::isnan(v)) v = min;

    if (const std::optional<Span> bar = BarSpan(config, part, v, min, max)) {
        const int direction = config.Number(Lines::kDirection);
        const bool vertical = direction == Lines::kUp || direction == Lines::kDown;
        part.SetProperty(vertical ? "RECT_BANG.Height" : "RECT_BANG.Width", bar->length);
        part.SetProperty(vertical ? "RECT_BANG.Top" : "RECT_BANG.Left", bar->start);
    }
    ShowAlarmColours(context, part, dataType, v);
    // The bar, its background and the frame the designer drew all stay shown while the bar is.
}

}  // namespace sim
