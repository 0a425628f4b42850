#pragma once
// The configuration lines every part builder shares: the show condition, the touch condition with its
// notification bit, and the common finish of a part (its picture group and texts). The line numbers are
// the simulator's own (simulator/parts/*/lines.h), so the builder writes what the handlers read.

#include <memory>
#include <span>
#include <string>

#include "simulator/parts/common/condition_lines.h"
#include "simulator/parts/part_type.h"
#include "tools/projectbuilder/parts.h"

namespace projectbuilder {

constexpr int kMaxPictures = 32;

// Refuses an option the part cannot hold with std::invalid_argument.
void Require(bool condition, const std::string& what);

void ShowLines(ConfigLines& lines, const ShowCondition& show);
// The touch condition on the lines `at` of the part's type; a notification on a type without a
// notification bit is refused.
void TouchConditionLines(ConfigLines& lines, const TouchCondition& touch, const sim::TouchLines& at,
                         const std::string& part);

// The part's picture group of type `type` with its show condition and configuration text.
std::unique_ptr<engine::DrawObject> FinishPart(const PartFrame& frame, sim::PartType type,
                                               std::span<const Picture> pictures, ConfigLines& lines);

// A part group without pictures (charts, the alarm display): its name, geometry, show condition, type
// code and configuration text. The caller adds the children it draws with, at their page places.
std::unique_ptr<engine::DrawObject> BarePart(const PartFrame& frame, sim::PartType type, ConfigLines& lines);

}  // namespace projectbuilder
