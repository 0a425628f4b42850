#pragma once
// The handlers of ascii_input/, as its row and its tests name them.

namespace engine {
class DrawObject;
}  // namespace engine

namespace sim {

struct DisplayContext;
class Operator;
class PartConfig;
class RegisterReads;

void ReadAsciiInput(RegisterReads& reads);
void PressAsciiInput(Operator& panel, engine::DrawObject& part, const PartConfig& lines);
void RefreshAsciiInput(DisplayContext& context, engine::DrawObject& part);

}  // namespace sim
