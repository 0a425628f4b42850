#pragma once
// The handlers of word_switch/, as its row and its tests name them.

namespace engine {
class DrawObject;
}  // namespace engine

namespace sim {

class Operator;
class PartConfig;
class RegisterReads;
class RegisterWrites;

void ReadWordSwitch(RegisterReads& reads);
void PressWordSwitch(Operator& panel, engine::DrawObject& part, const PartConfig& lines);
void WordSwitchWrites(const PartConfig& lines, RegisterWrites& writes);

}  // namespace sim
