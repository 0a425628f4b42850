#pragma once
// The handlers of picture_display/, as its row and its tests name them.

namespace engine {
class DrawObject;
}  // namespace engine

namespace sim {

struct DisplayContext;
class RegisterReads;

void ReadPictureDisplay(RegisterReads& reads);
void RefreshPictureDisplay(DisplayContext& context, engine::DrawObject& part);
// A popup window shows picture v for v in 1..N.
void RefreshPictureDisplayPopup(DisplayContext& context, engine::DrawObject& part);
// Each picture tick.
void PicturePass(DisplayContext& context);

}  // namespace sim
