#pragma once
// The steps of the button-like types (word, screen and function switches, the combination key): the
// controls they read and the face they show.

namespace engine {
class DrawObject;
}  // namespace engine

namespace sim {

struct DisplayContext;
class RegisterReads;

void ReadButtonControls(RegisterReads& reads);                          // types 3, 4
void RefreshButton(DisplayContext& context, engine::DrawObject& part);  // types 2, 3, 4, 78

}  // namespace sim
