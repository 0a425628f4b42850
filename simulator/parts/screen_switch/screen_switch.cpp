// Screen switch (type 3): a touch changes the base screen, goes back to the previous one, or opens and
// closes a popup window. The screens, the popup and the timers belong to the panel, which runs the
// switch for the window the switch is on.

#include "simulator/parts/common/operator.h"
#include "simulator/parts/common/part_row.h"
#include "simulator/parts/screen_switch/handlers.h"
#include "simulator/parts/screen_switch/lines.h"
#include "simulator/project/part_config.h"

namespace sim {

void PressScreenSwitch(Operator& panel, engine::DrawObject&, const PartConfig& lines) {
    panel.SwitchScreen(lines);
}

// The screen its functions that go somewhere go to.
void ScreenSwitchJumps(const PartConfig& lines, ScreenJumps& jumps) {
    const int function = lines.Number(ScreenSwitchLines::kFunction);
    if (function == ScreenSwitchLines::kGoTo || function == ScreenSwitchLines::kGoToClosingPopup)
        jumps.Jump(ScreenSwitchLines::kTarget, lines.Number(ScreenSwitchLines::kTarget), "goes to");
}

}  // namespace sim
