#pragma once
// The parts a screen table may hold, by the name of their builder ("BitLamp", "WordSwitch", "Chart" ...):
// each reads its options struct from the entry, the keys named as the struct's members, except the frame,
// whose "name", "rect", "shape" and "show" stand in the entry itself.

#include <memory>
#include <string_view>

#include "engine/model/draw_object.h"
#include "tools/projectbuilder/demo_project_fields.h"

namespace projectbuilder {

// The part of kind `kind` read from `fields`, or nullptr when no part has that kind.
std::unique_ptr<engine::DrawObject> TablePart(std::string_view kind, Fields& fields);

}  // namespace projectbuilder
