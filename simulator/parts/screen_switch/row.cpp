// The screen switch's row: it tells the PLC before it switches, and a touch its user level refuses may
// ask for a password.

#include "simulator/parts/common/button_face.h"
#include "simulator/parts/common/part_row.h"
#include "simulator/parts/screen_switch/handlers.h"
#include "simulator/parts/screen_switch/lines.h"

namespace sim {

namespace {

constexpr BlinkRow kBlink[] = {{ScreenSwitchLines::kBlink, BlinkFlag::A, 0, kAnyLampState,
                                ScreenSwitchLines::kColour, ScreenSwitchLines::kSecondColour}};

}  // namespace

const PartTypeRow rows::ScreenSwitch{.type = PartType::ScreenSwitch,
                                     .lineCount = ScreenSwitchLines::kLineCount,
                                     .reads = ReadButtonControls,
                                     .refresh = RefreshButton,
                                     .touch = &ScreenSwitchLines::kTouch,
                                     .press = PressScreenSwitch,
                                     .blink = kBlink,
                                     .jumps = ScreenSwitchJumps};

}  // namespace sim
