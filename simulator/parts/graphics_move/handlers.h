#pragma once
// The handlers of graphics_move/, as its row and its tests name them.

namespace engine {
class DrawObject;
}  // namespace engine

namespace sim {

struct DisplayContext;
class RegisterReads;

void ReadGraphicsMove(RegisterReads& reads);
void RefreshGraphicsMove(DisplayContext& context, engine::DrawObject& part);
// Each graphics move part's home on the window's shown page, taken when the window shows its screen
// (a part keeps the home it had the first time).
void TakeHomePositions(DisplayContext& context);
// Each motion tick.
void MovePass(DisplayContext& context);

}  // namespace sim
