// Screen switch (type 3): a touch changes the base screen, goes back to the previous one, or opens and
// closes a popup window. The screens, the popup and the timers belong to the panel, which runs the
// switch for the window the switch is on.

#include "simulator/parts/common/operator.h"
#include "simulator/parts/screen_switch/handlers.h"

namespace sim {

void PressScreenSwitch(Operator& panel, engine::DrawObject&, const PartConfig& lines) {
    panel.SwitchScreen(lines);
}

}  // namespace sim
