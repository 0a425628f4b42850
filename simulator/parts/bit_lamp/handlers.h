#pragma once
// The handlers of bit_lamp/, as its row and its tests name them.

namespace engine {
class DrawObject;
}  // namespace engine

namespace sim {

struct DisplayContext;
struct Preparation;
class RegisterReads;

void ReadBitLamp(RegisterReads& reads);
void RefreshBitLamp(DisplayContext& context, engine::DrawObject& part);
void PrepareBitLamp(Preparation& preparation, engine::DrawObject& part);

}  // namespace sim
