#pragma once
// The handlers of multistate_switch/, as its row and its tests name them.

namespace engine {
class DrawObject;
}  // namespace engine

namespace sim {

class RegisterReads;
class Operator;
class PartConfig;

void ReadMultistateSwitch(RegisterReads& reads);
void PressMultistateSwitch(Operator& panel, engine::DrawObject& part, const PartConfig& lines);

}  // namespace sim
