#pragma once
// The handlers of combination_key/, as its row and its tests name them.

namespace engine {
class DrawObject;
}  // namespace engine

namespace sim {

class Operator;
class PartConfig;
class RegisterReads;
class RegisterWrites;
class ScreenJumps;

void ReadCombinationKey(RegisterReads& reads);
void PressCombinationKey(Operator& panel, engine::DrawObject& part, const PartConfig& lines);
void CombinationKeyWrites(const PartConfig& lines, RegisterWrites& writes);
void CombinationKeyJumps(const PartConfig& lines, ScreenJumps& jumps);

}  // namespace sim
