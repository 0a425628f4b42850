#pragma once
// The handlers of ascii_display/, as its row and its tests name them.

namespace engine {
class DrawObject;
}  // namespace engine

namespace sim {

struct DisplayContext;
class RegisterReads;

void ReadAsciiDisplay(RegisterReads& reads);
void RefreshAsciiDisplay(DisplayContext& context, engine::DrawObject& part);

}  // namespace sim
