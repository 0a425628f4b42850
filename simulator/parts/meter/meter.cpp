// Meter (type 19): a needle over a dial. Every refresh replaces the needle object the meter drew at its
// last refresh (a page object named "LLL" + the meter's list entry, kept in the window's needle records)
// by a new line or polygon at the value's angle, so exactly one needle per meter is ever on the page; a
// hidden meter takes its needle away.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "simulator/parts/common/handler_steps.h"
#include "simulator/parts/common/number_text.h"
#include "simulator/parts/meter/handlers.h"
#include "simulator/parts/meter/lines.h"
#include "simulator/parts/meter/meter_state.h"

namespace sim {

namespace {

constexpr int kMeter = CodeOf(PartType::Meter);
using Lines = MeterLines;
constexpr double kPi = std::numbers::pi;
// The style a drawn needle carries: the serial its meter gave it.
constexpr const char* kNeedleSerial = "meterNeedle";

struct Point {
    double x, y;
};

double Geometry(const engine::DrawObject& part, const char* path) {
    const std::optional<engine::Variant> value = part.GetProperty(path);
    return value ? engine::VariantNumber(*value).value_or(0.0) : 0.0;
}

// The value as the needle shows it: clamped to the dial, then counted from the zero value.
double NeedleValue(DisplayContext& context, double min, double max) {
    const PartConfig& config = context.current.config;
    const int dataType = config.Number(Lines::kDataType);
    std::array<std::uint8_t, 4> bytes = ValueBytes(context);
    double v = 0;
    switch (dataType) {
        case 1:
        case 3:
        case 5:
        case 6:
            v = DecodeNumber(bytes, dataType);
            break;
        case 0:
        case 2:
        case 4:
            bytes[2] = bytes[3] = 0;
            v = DecodeNumber(bytes, dataType);
            break;
        default:
            break;
    }
    // A float that is not a number passes neither comparison: the needle rests at the minimum.
    if (v < min || std::isnan(v)) v = min;
    if (v > max) v = max;
    return v - ParseDecimal(config.Text(Lines::kZero));
}

// The needle angle: 0 points left, pi/2 up (screen y grows downwards).
double NeedleAngle(int dial, int direction, double a) {
    const bool clockwise = direction == 0;
    switch (dial) {
        case 0:
            return clockwise ? a : kPi - a;
        case 1:
            return clockwise ? kPi / 2 + a : kPi / 2 - a;
        case 2:
            return clockwise ? 3 * kPi / 2 + a : 3 * kPi / 2 - a;
        case 3:
            return clockwise ? 7 * kPi / 4 + a : 5 * kPi / 4 - a;
        default:
            return a;
    }
}

double Sweep(int dial) {
    switch (dial) {
        case 0:
            return kPi;
        case 1:
        case 2:
            return 2 * kPi;
        case 3:
            return 3 * kPi / 2;
        default:
            return kPi;
    }
}

// The needle a meter drew last, if it is still on `page`. Found by the object itself and the serial the
// meter gave it, never by name: a project may name any object, the meter included, like a needle.
// A page only appends objects, so the needle is at the index it was drawn at or, when objects before it
// were deleted since (the other meters' needles of the last tick), a few places lower: the search starts
// there and goes down, and costs as many steps as there are meters before it, whatever the size of the
// page. A needle gone meanwhile (the page emptied, the object deleted) is simply not found.
engine::DrawObject* OwnNeedle(engine::Page& page, const MeterNeedle& needle) {
    if (!needle.object) return nullptr;
    for (int i = std::min(needle.index, page.ObjectCount() - 1); i >= 0; --i) {
        engine::DrawObject* object = page.ObjectAt(i);
        if (object == needle.object && object->StyleInt(kNeedleSerial) == needle.serial) return object;
    }
    return nullptr;
}

// Removes the needle the meter drew last, as the engine deletes: unlocked, hidden, selected alone.
void DeleteNeedle(engine::Page& page, MeterNeedle& needle) {
    engine::DrawObject* object = OwnNeedle(page, needle);
    needle = {};
    if (!object) return;
    object->SetLockMask(0);
    object->SetLockLevel(0);
    object->SetVisible(false);
    engine::Selection& selection = page.GetSelection();
    selection.Clear();
    selection.Add(object);
    page.DeleteSelected();
}

void Lock(engine::DrawObject& object) {
    object.SetLockMask(1023);
    object.SetVisible(true);
    object.SetLockLevel(1);
}

void SetPolygon(engine::DrawObject& needle, const std::vector<Point>& points) {
    needle.SetPointCount(static_cast<int>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i) {
        needle.SetPointX(static_cast<int>(i), points[i].x);
        needle.SetPointY(static_cast<int>(i), points[i].y);
    }
    needle.UpdateShape();
}

void FilledStyle(engine::DrawObject& needle, int colour, const std::string& name) {
    needle.SetProperty("FillColor", colour);
    needle.SetProperty("LineColor", colour);
    needle.SetProperty("LineStyle", 0);
    needle.SetName(name);
    needle.SetProperty("FillStyle", 1);
}

// The diamond: two side points a quarter along the needle, the outline cut to whole pixels.
std::vector<Point> Diamond(Point tip, Point centre) {
    Point a = tip, b = centre;
    if (a.x > b.x) std::swap(a, b);
    const double ox = 0.2 * (tip.x - centre.x), oy = 0.2 * (tip.y - centre.y);
    const double d = std::hypot(tip.x - centre.x, tip.y - centre.y) / 2;
    const double phi = std::atan2(a.y - b.y, a.x - b.x);
    const double c = std::cos(phi), s = std::sin(phi);
    const Point q1{-d * c + (d / 8) * s + 0.5 + a.x - ox, a.y - ((d / 8) * c + d * s + 0.5) - oy};
    const Point q2{-d * c - (d / 8) * s + 0.5 + a.x - ox, (d / 8) * c - d * s + 0.5 + a.y - oy};
    std::vector<Point> outline =
        a.x < q1.x ? std::vector<Point>{a, q1, b, q2} : std::vector<Point>{q1, b, q2, a};
    outline.push_back(outline.front());
    for (Point& p : outline) p = {std::trunc(p.x), std::trunc(p.y)};
    return outline;
}

// The triangle: the tip and two base corners either side of the centre, `w` from it.
std::vector<Point> Triangle(Point tip, Point centre, double w) {
    const double dx = std::trunc(std::abs(centre.x - tip.x)), dy = std::trunc(std::abs(centre.y - tip.y));
    const double length = std::hypot(dx, dy);
    // A needle shorter than the base (or of no length) has no angle of its own: the cosines are
    // clamped so the corners stay numbers.
    const double baseCos = length > 0 ? std::clamp(w / length, -1.0, 1.0) : 1.0;
    const double tipCos = length > 0 ? std::clamp(dx / length, -1.0, 1.0) : 1.0;
    const double theta = kPi - std::acos(baseCos) - std::acos(tipCos);
    const Point b1{tip.y >= centre.y ? centre.x - w * std::cos(theta) : centre.x + w * std::cos(theta),
                   tip.x <= centre.x ? centre.y - w * std::sin(theta) : centre.y + w * std::sin(theta)};
    const Point b2{2 * centre.x - b1.x, 2 * centre.y - b1.y};
    return {tip, b1, b2};
}

engine::DrawObject* DrawNeedle(engine::Page& page, const engine::DrawObject& part, int style, int colour,
                               const std::string& name, Point centre, Point tip) {
    switch (style) {
        case Lines::kDiamond: {
            const std::vector<Point> outline = Diamond(tip, centre);
            Point a = tip, b = centre;
            if (a.x > b.x) std::swap(a, b);
            engine::DrawObject* needle = page.CreateObject("line", a.x, a.y, b.x - a.x, b.y - a.y);
            SetPolygon(*needle, outline);
            FilledStyle(*needle, colour, name);
            needle->Activate();
            Lock(*needle);
            needle->UpdateShape();
            return needle;
        }
        case Lines::kTriangle: {
            const double w = part.Width() * 3 / 127;
            engine::DrawObject* needle =
                page.CreateObject("line", tip.x, tip.y, centre.x - tip.x, centre.y - tip.y);
            SetPolygon(*needle, Triangle(tip, centre, w));
            FilledStyle(*needle, colour, name);
            Lock(*needle);
            return needle;
        }
        default: {
            engine::DrawObject* needle =
                page.CreateObject("line", centre.x, centre.y, tip.x - centre.x, tip.y - centre.y);
            SetPolygon(*needle, {centre, tip});
            // Our engine's line style 0 is the solid pen.
            needle->SetProperty("LineStyle", 0);
            needle->SetProperty("LineWidth", style == Lines::kWideLine ? 2 : 1);
            needle->SetProperty("LineColor", colour);
            needle->SetName(name);
            needle->SetProperty("LineFlag", style == Lines::kFlaggedLine ? 1 : 0);
            needle->UpdateShape();
            Lock(*needle);
            return needle;
        }
    }
}

// `popup`: a popup window's meter always draws the thin line and colours the dial's own needle from
// line 13.
void RefreshNeedle(DisplayContext& context, engine::DrawObject& part, bool popup) {
    LoadPart(context, part);
    const PartConfig& config = context.current.config;
    const int entry = context.lists.RegisterPart(kMeter, &part);
    EvaluateValue(context, kMeter);
    engine::Page* page = context.view ? context.view->CurrentPage() : nullptr;
    MeterState* state = context.WindowState<MeterState>(PartType::Meter);
    // Without a page or the window's needle records there is nowhere to draw.
    if (!page || !state) {
        part.SetVisible(IsShown(context));
        return;
    }
    MeterNeedle& needle = state->needles[&part];
    if (!IsShown(context)) {
        // The needle is a page object of its own, which the refresh tick shows with every object: it
        // goes with its dial and is drawn again when the meter is shown.
        part.SetVisible(false);
        DeleteNeedle(*page, needle);
        return;
    }
    part.SetVisible(true);
    const double min = ParseDecimal(config.Text(Lines::kMinimum));
    const double max = ParseDecimal(config.Text(Lines::kMaximum));
    // A dial without a range has no angle: the needle stays.
    if (max == min) return;
    const double v = NeedleValue(context, min, max);

    const std::string name = "LLL" + std::to_string(entry);
    DeleteNeedle(*page, needle);
    part.SetProperty("Meter.L2.visible", false);
    if (popup) part.SetProperty("Meter.L2.LineColor", config.Number(Lines::kPopupNeedleColour));

    const double left = Geometry(part, "Meter.circle1.left"), top = Geometry(part, "Meter.circle1.top");
    const double width = Geometry(part, "Meter.circle1.width"),
                 height = Geometry(part, "Meter.circle1.height");
    const Point centre{left + width / 2, top + height / 2};
    const double radius = Geometry(part, "Meter.width") / 2 - 5;
    const int dial = config.Number(Lines::kDial);
    const double a = Sweep(dial) * v / (max - min);
    const double theta = NeedleAngle(dial, config.Number(Lines::kDirection), a);
    const Point tip{centre.x - radius * std::cos(theta), centre.y - radius * std::sin(theta)};
    const int style = popup ? Lines::kThinLine : config.Number(Lines::kNeedleStyle);
    if (engine::DrawObject* drawn =
            DrawNeedle(*page, part, style, config.Number(Lines::kNeedleColour), name, centre, tip)) {
        needle = {drawn, ++state->serial, page->ObjectCount() - 1};
        drawn->PutStyle(kNeedleSerial, needle.serial);
    }
}

}  // namespace

void ReadMeter(RegisterReads& reads) {
    reads.Run({{Lines::kValueGroup, Lines::kDataType, kScratchValue}});
}

void RefreshMeter(DisplayContext& context, engine::DrawObject& part) {
    RefreshNeedle(context, part, false);
}

void RefreshMeterPopup(DisplayContext& context, engine::DrawObject& part) {
    RefreshNeedle(context, part, true);
}

}  // namespace sim
