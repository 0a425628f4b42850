// Dynamic shapes: the circle (type 23) and the rectangle (type 24) take their place and size from
// registers on every refresh, always staying inside the panel area.

#include <algorithm>

#include "simulator/parts/common/handler_steps.h"
#include "simulator/parts/common/shape_values.h"
#include "simulator/parts/dynamic_shape/handlers.h"
#include "simulator/parts/dynamic_shape/lines.h"

namespace sim {

namespace {

using Lines = DynamicShapeLines;

// Keeps `edge` within 0 .. limit (a negative limit, a shape larger than the panel, gives 0).
double Clamp(double edge, double limit) {
    if (edge < 0) return 0;
    if (edge > limit) return limit;
    return edge;
}

struct Control {
    bool position, size;
};

// The common frame: register, evaluate, show or hide. Returns the control to apply, or nothing for a
// hidden part (which keeps its place and size).
std::optional<Control> Begin(DisplayContext& context, engine::DrawObject& part, int type) {
    LoadPart(context, part);
    context.lists.RegisterPart(type, &part);
    EvaluateValue(context, type);
    const bool shown = IsShown(context);
    part.SetVisible(shown);
    if (!shown) return std::nullopt;
    const PartConfig& config = context.current.config;
    return Control{config.Number(Lines::kPosition) == 1, config.Number(Lines::kSize) == 1};
}

void End(DisplayContext& context) {
    if (!context.view) return;
    if (engine::Page* page = context.view->CurrentPage()) page->GetSelection().Clear();
}

void PlaceCircle(engine::DrawObject& part, const PanelArea& panel, Control control, double x, double y,
                 double r) {
    const double d0 = part.Width(), l0 = part.Left(), t0 = part.Top();
    const auto limitRadius = [&](double radius) {
        if (2 * radius > panel.width) return panel.width / 2;
        if (2 * radius > panel.height) return panel.height / 2;
        return radius;
    };
    if (control.position) {
        part.SetWidth(d0);
        part.SetHeight(d0);
        part.SetLeft(Clamp(x - d0 / 2, panel.width - d0));
        part.SetTop(Clamp(y - d0 / 2, panel.height - d0));
    }
    if (control.size) {
        r = limitRadius(std::max(r, 0.0));  // a negative 32-bit radius gives no size
        part.SetWidth(2 * r);
        part.SetHeight(2 * r);
        // The circle keeps its centre (the new one when the position is controlled too).
        const double left = control.position ? part.Left() : l0, top = control.position ? part.Top() : t0;
        part.SetLeft(Clamp(left - (r - d0 / 2), panel.width - d0));
        part.SetTop(Clamp(top - (r - d0 / 2), panel.height - d0));
    }
}

void PlaceRectangle(engine::DrawObject& part, const PanelArea& panel, Control control, int corner, double x,
                    double y, double w, double h) {
    const double w0 = part.Width(), h0 = part.Height(), l0 = part.Left(), t0 = part.Top();
    if (control.position) {
        part.SetLeft(Clamp(x, panel.width - w0));
        part.SetTop(Clamp(y, panel.height - h0));
    }
    if (!control.size) return;
    // A negative 32-bit size gives no size.
    w = std::max(w, 0.0);
    h = std::max(h, 0.0);
    if (control.position) {
        // Measured from the edges the value has just placed the shape at, so that it stays inside the
        // panel and in one place from tick to tick.
        w = std::min(w, panel.width - part.Left());
        h = std::min(h, panel.height - part.Top());
    } else {
        w = std::min(w, panel.width);
        h = std::min(h, panel.height);
        const double r0 = l0 + w0, b0 = t0 + h0;
        switch (corner) {
            case 0:
                w = std::min(w, panel.width - l0);
                h = std::min(h, panel.height - t0);
                break;
            case 1:
                w = std::min(w, r0);
                h = std::min(h, panel.height - t0);
                part.SetLeft(std::max(0.0, r0 - w));
                break;
            case 2:
                w = std::min(w, panel.width - l0);
                h = std::min(h, b0);
                part.SetTop(std::max(0.0, b0 - h));
                break;
            case 3:
                w = std::min(w, r0);
                h = std::min(h, b0);
                part.SetLeft(r0 - w);
                part.SetTop(b0 - h);
                break;
            default:
                break;
        }
    }
    part.SetWidth(w);
    part.SetHeight(h);
}

}  // namespace

void ReadDynamicShape(RegisterReads& reads) {
    ReadShapeValues(reads, Lines::kValueGroup, Lines::kValueWidth, 3);
}

void ReadDynamicShapeSized(RegisterReads& reads) {
    ReadShapeValues(reads, Lines::kValueGroup, Lines::kValueWidth, 4);
}

void RefreshDynamicCircle(DisplayContext& context, engine::DrawObject& part) {
    constexpr int kType = CodeOf(PartType::DynamicShape);
    if (const std::optional<Control> control = Begin(context, part, kType)) {
        const int width = context.current.config.Number(Lines::kValueWidth);
        UnlockShape(part);
        PlaceCircle(part, PanelAreaOf(context), *control, ShapeValue(context, width, 0),
                    ShapeValue(context, width, 1), ShapeValue(context, width, 2));
        LockShape(part);
    }
    End(context);
}

void RefreshDynamicRectangle(DisplayContext& context, engine::DrawObject& part) {
    constexpr int kType = CodeOf(PartType::DynamicShapeSized);
    if (const std::optional<Control> control = Begin(context, part, kType)) {
        const PartConfig& config = context.current.config;
        const int width = config.Number(Lines::kValueWidth);
        UnlockShape(part);
        PlaceRectangle(part, PanelAreaOf(context), *control, config.Number(Lines::kFixedCorner),
                       ShapeValue(context, width, 0), ShapeValue(context, width, 1),
                       ShapeValue(context, width, 2), ShapeValue(context, width, 3));
        LockShape(part);
    }
    End(context);
}

}  // namespace sim
