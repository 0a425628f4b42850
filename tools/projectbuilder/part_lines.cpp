/*
 * Writes the configuration lines every part type shares and finishes the part object. ShowLines
 * and TouchConditionLines set flag and value lines at line numbers taken from the simulator's
 * tables. FinishPart and BarePart both call ShowLines and then store lines.Text() as the config
 * text, so a builder must set all of its own lines before calling either one. Require turns a
 * failed check into std::invalid_argument, and callers put the part name in the message.
 */
#include "tools/projectbuilder/part_lines.h"

#include <stdexcept>

namespace projectbuilder {

void Require(bool condition, const std::string& what) {
    if (!condition) throw std::invalid_argument(what);
}

void ShowLines(ConfigLines& lines, const ShowCondition& show) {
    using L = sim::ConditionLines;
    lines.Set(L::kByBit, show.byBit ? 1 : 0).Set(L::kBitState, show.bitState);
    lines.Set(L::kByLevel, show.byLevel ? 1 : 0).Set(L::kLevel, show.level);
    // The bit group is always written, with an empty address when there is no bit condition.
    Group(lines, L::kBitGroup, show.byBit ? show.bit : Address{});
}

void TouchConditionLines(ConfigLines& lines, const TouchCondition& touch, const sim::TouchLines& at,
                         const std::string& part) {
    lines.Set(at.interlock, touch.byBit ? 1 : 0).Set(at.requiredBit, touch.bitState);
    lines.Set(at.byLevel, touch.byLevel ? 1 : 0).Set(at.requiredLevel, touch.level);
    // Unlike the show condition, the interlock group is written only when a bit condition is used.
    if (touch.byBit) Group(lines, at.interlockGroup, touch.bit);
    // kNoLine marks a type without notification lines. A notify request then throws; otherwise
    // nothing more is written.
    if (at.notify == sim::kNoLine) {
        Require(!touch.notify, part + ": this part type has no notification bit");
        return;
    }
    lines.Set(at.notify, touch.notify ? 1 : 0).Set(at.notifyValue, touch.notifyValue);
    if (touch.notify) Group(lines, at.notifyGroup, touch.notifyBit);
}

std::unique_ptr<engine::DrawObject> FinishPart(const PartFrame& frame, sim::PartType type,
                                               std::span<const Picture> pictures, ConfigLines& lines) {
    // A bit lamp, for example, passes 2 pictures, and an empty multistate vector is refused here.
    Require(!pictures.empty() && pictures.size() <= kMaxPictures,
            frame.name + ": a part has 1 to " + std::to_string(kMaxPictures) + " pictures");
    ShowLines(lines, frame.show);
    auto part = PictureGroup(frame.name, sim::CodeOf(type), frame.rect, pictures, frame.shape);
    part->SetConfigText(lines.Text());
    return part;
}

std::unique_ptr<engine::DrawObject> BarePart(const PartFrame& frame, sim::PartType type, ConfigLines& lines) {
    ShowLines(lines, frame.show);
    // The group's geometry first: children added later keep their places.
    const Rect& r = frame.rect;
    // The group is built by hand with no picture children, so the caller adds what it draws.
    auto part = std::make_unique<engine::DrawObject>("group");
    part->SetName(frame.name);
    part->SetLeft(r.left);
    part->SetTop(r.top);
    part->SetWidth(r.width);
    part->SetHeight(r.height);
    part->SetTypeCode(sim::CodeOf(type));
    part->SetConfigText(lines.Text());
    return part;
}

}  // namespace projectbuilder
