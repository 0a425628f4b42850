#pragma once
// The handlers of screen_switch/, as its row and its tests name them.

namespace engine {
class DrawObject;
}  // namespace engine

namespace sim {

class Operator;
class PartConfig;
class ScreenJumps;

// The switch itself is the panel's: Operator::SwitchScreen.
void PressScreenSwitch(Operator& panel, engine::DrawObject& part, const PartConfig& lines);
void ScreenSwitchJumps(const PartConfig& lines, ScreenJumps& jumps);

}  // namespace sim
