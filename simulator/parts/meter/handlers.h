#pragma once
// The handlers of meter/, as its row and its tests name them.

namespace engine {
class DrawObject;
}  // namespace engine

namespace sim {

struct DisplayContext;
class RegisterReads;

void ReadMeter(RegisterReads& reads);
void RefreshMeter(DisplayContext& context, engine::DrawObject& part);
// A popup window's meter draws the thin line needle.
void RefreshMeterPopup(DisplayContext& context, engine::DrawObject& part);

}  // namespace sim
