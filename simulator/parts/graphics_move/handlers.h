#pragma once
// The handlers of graphics_move/, as its row and its tests name them.

namespace engine {
class DrawObject;
class Page;
}  // namespace engine

namespace sim {

struct AnimationState;
struct DisplayContext;
class RegisterReads;

void ReadGraphicsMove(RegisterReads& reads);
void RefreshGraphicsMove(DisplayContext& context, engine::DrawObject& part);
// Each graphics move part's home, taken when a window shows its screen.
void TakeHomePositions(AnimationState& state, const engine::Page& page);
// Each motion tick.
void MovePass(DisplayContext& context);

}  // namespace sim
