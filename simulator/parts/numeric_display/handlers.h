#pragma once
// The handlers of numeric_display/, as its row and its tests name them.

namespace engine {
class DrawObject;
}  // namespace engine

namespace sim {

struct DisplayContext;
class RegisterReads;

void ReadNumericDisplay(RegisterReads& reads);
void RefreshNumericDisplay(DisplayContext& context, engine::DrawObject& part);

}  // namespace sim
