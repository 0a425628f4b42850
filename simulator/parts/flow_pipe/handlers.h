#pragma once
// The handlers of flow_pipe/, as its row and its tests name them.

namespace engine {
class DrawObject;
}  // namespace engine

namespace sim {

struct DisplayContext;

void RefreshFlowPipe(DisplayContext& context, engine::DrawObject& part);
// At the end of each refresh tick.
void FlowPass(DisplayContext& context);

}  // namespace sim
