#pragma once
// The state pictures of the multistate lamp and switch: the reads of their state word and the refresh
// that shows the picture of the state.

namespace engine {
class DrawObject;
}  // namespace engine

namespace sim {

struct DisplayContext;
class RegisterReads;

void ReadMultistateLamp(RegisterReads& reads);                              // type 15
void RefreshMultistate(DisplayContext& context, engine::DrawObject& part);  // types 6, 15

}  // namespace sim
