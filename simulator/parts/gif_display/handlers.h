#pragma once
// The handlers of gif_display/, as its row and its tests name them.

namespace engine {
class DrawObject;
}  // namespace engine

namespace sim {

struct DisplayContext;

void RefreshGifDisplay(DisplayContext& context, engine::DrawObject& part);
// Each GIF tick.
void GifPass(DisplayContext& context);

}  // namespace sim
