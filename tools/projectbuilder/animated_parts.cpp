/*
 * Turns each animated part's options into a drawing object. Every public builder first fills a
 * ConfigLines with its type's line constants and then passes it to a finisher. PartGroup makes an
 * empty group that has a display condition. ClockPart wraps a picture group that has no display
 * condition. ShapePart makes the box itself the part. FinishPart is used for the graphics move.
 * The finisher copies lines.Text() into the object once, so every line must be set before that
 * call. Children added afterwards (frames, bar rectangles, dial, pipe pieces) leave the stored
 * text unchanged.
 */
#include "tools/projectbuilder/animated_parts.h"

#include "engine/pnl/codepage.h"
#include "simulator/parts/bar_graph/lines.h"
#include "simulator/parts/date_display/lines.h"
#include "simulator/parts/dynamic_shape/lines.h"
#include "simulator/parts/flow_pipe/lines.h"
#include "simulator/parts/gif_display/lines.h"
#include "simulator/parts/graphics_move/lines.h"
#include "simulator/parts/meter/lines.h"
#include "simulator/parts/part_type.h"
#include "simulator/parts/picture_display/lines.h"
#include "simulator/parts/time_display/lines.h"
#include "simulator/parts/week_display/lines.h"
#include "tools/projectbuilder/part_lines.h"

namespace projectbuilder {

namespace {

// Adds the display-condition lines of frame.show to the caller's lines, then returns an empty
// "group" at frame.rect with the type's code and the finished text. `lines` is taken by non-const
// reference because ShowLines writes into it, and the caller adds the children.
std::unique_ptr<engine::DrawObject> PartGroup(const PartFrame& frame, sim::PartType type,
                                              ConfigLines& lines) {
    // This must come before lines.Text() below, or the stored text would lack the display
    // condition.
    ShowLines(lines, frame.show);
    auto group = std::make_unique<engine::DrawObject>("group");
    // The name is stored in the project's code page, not as UTF-8.
    group->SetName(engine::Utf8ToCodePage(frame.name));
    group->SetTypeCode(sim::CodeOf(type));
    group->SetLeft(frame.rect.left);
    group->SetTop(frame.rect.top);
    group->SetWidth(frame.rect.width);
    group->SetHeight(frame.rect.height);
    group->SetConfigText(lines.Text());
    return group;
}

// The clock parts have no display condition: lines 1 to 9 are their own.
std::unique_ptr<engine::DrawObject> ClockPart(const PartFrame& frame, sim::PartType type, const Picture& face,
                                              const ConfigLines& lines) {
    // The same face is passed for both pictures that PictureGroup takes.
    const Picture pictures[] = {face, face};
    auto part = PictureGroup(frame.name, sim::CodeOf(type), frame.rect, pictures, frame.shape);
    part->SetConfigText(lines.Text());
    return part;
}

// Adds one "image" child per frame, each covering the whole part rectangle and numbered from 1, so
// three frames give rect1, rect2 and rect3. More than 32 frames throws before any child is added.
void AddFrames(engine::DrawObject& part, Rect rect, const std::vector<FrameFile>& frames) {
    Require(frames.size() <= 32, "a picture display has at most 32 pictures");
    for (std::size_t i = 0; i < frames.size(); ++i) {
        auto image = std::make_unique<engine::DrawObject>("image");
        image->SetName("rect" + std::to_string(i + 1));
        image->SetLeft(rect.left);
        image->SetTop(rect.top);
        image->SetWidth(rect.width);
        image->SetHeight(rect.height);
        image->SetProperty("file", engine::Utf8ToCodePage(frames[i].file));
        // Any negative index leaves the "frame" style unset, not just -1.
        if (frames[i].frameIndex >= 0) image->PutStyle("frame", frames[i].frameIndex);
        // Only the first frame is visible in the drawing and the rest start hidden.
        image->SetVisible(i == 0);
        part.AddChild(std::move(image));
    }
}

}  // namespace

std::unique_ptr<engine::DrawObject> TimeDisplay(const ClockDisplayOptions& o) {
    ConfigLines lines;
    lines.Set(sim::TimeDisplayLines::kFormat, o.format);
    return ClockPart(o.frame, sim::PartType::TimeDisplay, o.face, lines);
}

std::unique_ptr<engine::DrawObject> DateDisplay(const ClockDisplayOptions& o) {
    ConfigLines lines;
    lines.Set(sim::DateDisplayLines::kFormat, o.format);
    return ClockPart(o.frame, sim::PartType::DateDisplay, o.face, lines);
}

std::unique_ptr<engine::DrawObject> WeekDisplay(const WeekDisplayOptions& o) {
    using L = sim::WeekDisplayLines;
    ConfigLines lines;
    lines.Set(L::kSecondColour, o.secondColour);
    for (int day = 0; day < L::kDays; ++day) {
        // The text lines of the days are consecutive (kText + day), while the colour and blink
        // lines of one day lie kDayStep apart from the next day's.
        lines.Set(L::kText + day, engine::Utf8ToCodePage(o.texts[static_cast<std::size_t>(day)]));
        // Every weekday gets the same blink colour.
        lines.Set(L::kColour + L::kDayStep * day, o.blinkColour);
        lines.Set(L::kBlink + L::kDayStep * day, o.blink[static_cast<std::size_t>(day)] ? 1 : 0);
    }
    return ClockPart(o.frame, sim::PartType::WeekDisplay, o.face, lines);
}

std::unique_ptr<engine::DrawObject> PictureDisplay(const PictureDisplayOptions& o) {
    using L = sim::PictureDisplayLines;
    ConfigLines lines;
    // kPictures records frames.size(), so the count in the text matches the image children that
    // AddFrames creates below.
    lines.Set(L::kSelector, o.mode).Set(L::kWordSize, o.wordSize);
    lines.Set(L::kPictures, static_cast<long long>(o.frames.size())).Set(L::kSteps, o.steps);
    Group(lines, L::kValueGroup, o.address);
    auto part = PartGroup(o.frame, sim::PartType::PictureDisplay, lines);
    // With more than 32 frames this throws after the group is built, and the unique_ptr frees the
    // group.
    AddFrames(*part, o.frame.rect, o.frames);
    return part;
}

std::unique_ptr<engine::DrawObject> GifDisplay(const GifDisplayOptions& o) {
    ConfigLines lines;
    // Only the frame count is configured; the frames themselves are children, as for the picture
    // display.
    lines.Set(sim::GifDisplayLines::kFrames, static_cast<long long>(o.frames.size()));
    auto part = PartGroup(o.frame, sim::PartType::GifDisplay, lines);
    AddFrames(*part, o.frame.rect, o.frames);
    return part;
}

std::unique_ptr<engine::DrawObject> BarGraph(const BarGraphOptions& o) {
    using L = sim::BarGraphLines;
    ConfigLines lines;
    lines.Set(L::kDataType, o.dataType).Set(L::kDirection, o.direction).Set(L::kCentreMode, o.centreMode);
    lines.Set(L::kMinimum, o.minimum).Set(L::kMaximum, o.maximum).Set(L::kCentre, o.centre);
    // The limits never come from registers here; they are always the fixed strings o.low and
    // o.high.
    lines.Set(L::kAlarmColours, o.alarmColours ? 1 : 0).Set(L::kLimitsFromRegisters, 0);
    lines.Set(L::kLowLimit, o.low).Set(L::kHighLimit, o.high);
    lines.Set(L::kFront, o.front)
        .Set(L::kBack, o.back)
        .Set(L::kLowFront, o.lowFront)
        .Set(L::kLowBack, o.lowBack);
    lines.Set(L::kHighFront, o.highFront).Set(L::kHighBack, o.highBack);
    Group(lines, L::kValueGroup, o.address);
    auto part = PartGroup(o.frame, sim::PartType::BarGraph, lines);
    const Rect r = o.frame.rect;
    // All three rectangles share the part's rectangle and are added in this order: background with
    // frame, the bar in o.back with o.front as its front colour, then a base with line width 1.
    part->AddChild(BoxObject("RECT_BACK", r, o.background, o.frameColour, 0));
    auto bar = BoxObject("RECT_BANG", r, o.back, o.back, 0);
    bar->SetProperty("frontColor", o.front);
    part->AddChild(std::move(bar));
    auto base = BoxObject("RECT_BASE", r, o.background, o.frameColour, 1);
    base->SetProperty("fillStyle", 0);
    part->AddChild(std::move(base));
    return part;
}

std::unique_ptr<engine::DrawObject> Meter(const MeterOptions& o) {
    using L = sim::MeterLines;
    ConfigLines lines;
    lines.Set(L::kDataType, o.dataType).Set(L::kMinimum, o.minimum).Set(L::kMaximum, o.maximum);
    lines.Set(L::kZero, o.zero).Set(L::kDial, o.dial).Set(L::kDirection, o.direction);
    lines.Set(L::kNeedleStyle, o.style).Set(L::kNeedleColour, o.needleColour);
    lines.Set(L::kPopupNeedleColour, o.popupNeedleColour);
    Group(lines, L::kValueGroup, o.address);
    auto part = PartGroup(o.frame, sim::PartType::Meter, lines);
    const Rect r = o.frame.rect;
    auto dial = std::make_unique<engine::DrawObject>("group");
    dial->SetName("Meter");
    dial->SetLeft(r.left);
    dial->SetTop(r.top);
    dial->SetWidth(r.width);
    dial->SetHeight(r.height);
    // The dial is its own "Meter" subgroup inside the part, holding an ellipse face with a fixed
    // dark outline and a needle line.
    dial->AddChild(BoxObject("circle1", r, o.faceColour, Rgb(70, 74, 80), 2, Shape::Ellipse));
    // For example, a rectangle at left 100, top 50, 80 by 80 gives a centre of (140, 90), and the
    // needle runs to (105, 90), 5 px inside the left edge.
    const double cx = r.left + r.width / 2, cy = r.top + r.height / 2;
    dial->AddChild(LineObject("L2", cx, cy, r.left + 5, cy, o.needleColour, 1));
    part->AddChild(std::move(dial));
    return part;
}

std::unique_ptr<engine::DrawObject> FlowPipe(const FlowPipeOptions& o) {
    using L = sim::FlowPipeLines;
    // Checked before anything is built; 0 or 1001 segments throws.
    Require(o.segments >= 1 && o.segments <= 1000, "a flow pipe has 1 to 1000 segments");
    ConfigLines lines;
    lines.Set(L::kSegments, o.segments).Set(L::kSpeed, o.speed).Set(L::kDirection, o.direction);
    lines.Set(L::kFront, o.front)
        .Set(L::kBack, o.back)
        .Set(L::kHighFront, o.highFront)
        .Set(L::kHighBack, o.highBack);
    Group(lines, L::kControlGroup, o.control);
    auto part = PartGroup(o.frame, sim::PartType::FlowPipe, lines);
    const Rect r = o.frame.rect;
    auto body = BoxObject("rect1", r, Rgb(200, 200, 200), o.front, 1);
    body->SetProperty("lineStyle", 1);  // dashed: the pipe's wall
    part->AddChild(std::move(body));
    // Each segment is drawn as three pieces. With width 120 and 4 segments there are 12 pieces,
    // each in a 10 px step: piece i starts at left + 10i + 1 and is 8 px wide, inset 2 px from the
    // top and bottom. The pieces are named pipe2 to pipe13.
    const int pieces = 3 * o.segments;
    const double step = r.width / pieces;
    for (int i = 0; i < pieces; ++i) {
        const Rect piece{r.left + i * step + 1, r.top + 2, step - 2, r.height - 4};
        auto object = BoxObject("pipe" + std::to_string(i + 2), piece, o.back, o.front, 0);
        object->SetProperty("frontColor", o.front);
        part->AddChild(std::move(object));
    }
    return part;
}

namespace {

// Unlike PartGroup, the part here is the box itself (an ellipse or a rectangle with a fixed
// outline of width 1), with no group around it. The display-condition lines are still added before
// the text is taken.
std::unique_ptr<engine::DrawObject> ShapePart(const DynamicShapeOptions& o, sim::PartType type, Shape shape) {
    using L = sim::DynamicShapeLines;
    ConfigLines lines;
    // The booleans are stored as 1 or 0.
    lines.Set(L::kPosition, o.position ? 1 : 0).Set(L::kSize, o.size ? 1 : 0);
    lines.Set(L::kValueWidth, o.valueWidth).Set(L::kFixedCorner, o.fixedCorner);
    Group(lines, L::kValueGroup, o.address);
    ShowLines(lines, o.frame.show);
    auto part = BoxObject(o.frame.name, o.frame.rect, o.colour, Rgb(70, 74, 80), 1, shape);
    part->SetTypeCode(sim::CodeOf(type));
    part->SetConfigText(lines.Text());
    return part;
}

}  // namespace

std::unique_ptr<engine::DrawObject> DynamicCircle(const DynamicShapeOptions& o) {
    return ShapePart(o, sim::PartType::DynamicShape, Shape::Ellipse);
}

std::unique_ptr<engine::DrawObject> DynamicRectangle(const DynamicShapeOptions& o) {
    // The rectangle uses a different type code from the circle; only the type's lines say what a
    // fixed corner means.
    return ShapePart(o, sim::PartType::DynamicShapeSized, Shape::Rect);
}

std::unique_ptr<engine::DrawObject> GraphicsMove(const GraphicsMoveOptions& o) {
    using L = sim::GraphicsMoveLines;
    ConfigLines lines;
    // kPictures records the number of pictures passed to FinishPart; the defaults hold one empty
    // picture.
    lines.Set(L::kPictures, static_cast<long long>(o.pictures.size())).Set(L::kValueWidth, o.valueWidth);
    lines.Set(L::kMode, o.mode).Set(L::kLowA, o.a).Set(L::kHighB, o.b).Set(L::kLowC, o.c).Set(L::kHighD, o.d);
    Group(lines, L::kValueGroup, o.address);
    return FinishPart(o.frame, sim::PartType::GraphicsMove, o.pictures, lines);
}

}  // namespace projectbuilder
