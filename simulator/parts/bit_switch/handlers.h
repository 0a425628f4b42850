#pragma once
// The handlers of bit_switch/, as its row and its tests name them.

namespace engine {
class DrawObject;
}  // namespace engine

namespace sim {

struct DisplayContext;
class Operator;
class PartConfig;
class RegisterReads;

void ReadBitSwitch(RegisterReads& reads);
void RefreshBitSwitch(DisplayContext& context, engine::DrawObject& part);
void PressBitSwitch(Operator& panel, engine::DrawObject& part, const PartConfig& lines);
void ReleaseBitSwitch(Operator& panel);

}  // namespace sim
