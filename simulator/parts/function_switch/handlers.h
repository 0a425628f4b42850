#pragma once
// The handlers of function_switch/, as its row and its tests name them.

namespace engine {
class DrawObject;
}  // namespace engine

namespace sim {

class Operator;
class PartConfig;

// Recipe operations: function_switch/recipe_operations.h
void PressFunctionSwitch(Operator& panel, engine::DrawObject& part, const PartConfig& lines);

}  // namespace sim
