#pragma once
// The handlers of bar_graph/, as its row and its tests name them.

namespace engine {
class DrawObject;
}  // namespace engine

namespace sim {

struct DisplayContext;
class RegisterReads;

void ReadBarGraph(RegisterReads& reads);
void RefreshBarGraph(DisplayContext& context, engine::DrawObject& part);

}  // namespace sim
