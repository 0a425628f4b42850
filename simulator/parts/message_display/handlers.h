#pragma once
// The handlers of message_display/, as its row and its tests name them.

namespace engine {
class DrawObject;
}  // namespace engine

namespace sim {

struct DisplayContext;
class RegisterReads;

void ReadMessageDisplay(RegisterReads& reads);
void RefreshMessageDisplay(DisplayContext& context, engine::DrawObject& part);

}  // namespace sim
