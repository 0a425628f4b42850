#pragma once
// The handlers of dynamic_shape/, as its row and its tests name them.

namespace engine {
class DrawObject;
}  // namespace engine

namespace sim {

struct DisplayContext;
class RegisterReads;

void ReadDynamicShape(RegisterReads& reads);
void ReadDynamicShapeSized(RegisterReads& reads);
void RefreshDynamicCircle(DisplayContext& context, engine::DrawObject& part);     // type 23
void RefreshDynamicRectangle(DisplayContext& context, engine::DrawObject& part);  // type 24

}  // namespace sim
