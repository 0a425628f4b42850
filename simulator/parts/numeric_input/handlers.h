#pragma once
// The handlers of numeric_input/, as its row and its tests name them.

namespace engine {
class DrawObject;
}  // namespace engine

namespace sim {

struct DisplayContext;
class Operator;
class PartConfig;
class RegisterReads;
class RegisterWrites;

void ReadNumericInput(RegisterReads& reads);
void PressNumericInput(Operator& panel, engine::DrawObject& part, const PartConfig& lines);
void RefreshNumericInput(DisplayContext& context, engine::DrawObject& part);
void NumericInputWrites(const PartConfig& lines, RegisterWrites& writes);

}  // namespace sim
