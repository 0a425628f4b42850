#pragma once
// The handlers of date_display/, as its row and its tests name them.

namespace engine {
class DrawObject;
}  // namespace engine

namespace sim {

struct DisplayContext;

void RefreshDateDisplay(DisplayContext& context, engine::DrawObject& part);

}  // namespace sim
