#pragma once
// The handlers of timer_part/, as its row and its tests name them.

namespace engine {
class DrawObject;
}  // namespace engine

namespace sim {

struct DisplayContext;
struct Preparation;

void RefreshTimerPart(DisplayContext& context, engine::DrawObject& part);
void PrepareTimerPart(Preparation& preparation, engine::DrawObject& part);

}  // namespace sim
