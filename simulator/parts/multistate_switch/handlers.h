#pragma once
// The handlers of multistate_switch/, as its row and its tests name them.

namespace engine {
class DrawObject;
}  // namespace engine

namespace sim {

class Operator;
class PartConfig;
class RegisterReads;
class RegisterWrites;

void ReadMultistateSwitch(RegisterReads& reads);
void PressMultistateSwitch(Operator& panel, engine::DrawObject& part, const PartConfig& lines);
void MultistateSwitchWrites(const PartConfig& lines, RegisterWrites& writes);

}  // namespace sim
