// The function switch's row: it writes its notification bit itself.

#include "simulator/parts/common/button_face.h"
#include "simulator/parts/common/part_row.h"
#include "simulator/parts/function_switch/handlers.h"
#include "simulator/parts/function_switch/lines.h"

namespace sim {

namespace {

constexpr BlinkRow kBlink[] = {{FunctionSwitchLines::kBlink, BlinkFlag::A, 0, kAnyLampState,
                               FunctionSwitchLines::kColour, FunctionSwitchLines::kSecondColour}};

}  // namespace

// Reads, refresh and touch lines come from the button; the touch lines without notify leave that
// bit to the switch. Press goes to PressFunctionSwitch.
const PartTypeRow rows::FunctionSwitch{.type = PartType::FunctionSwitch,
                                       .lineCount = FunctionSwitchLines::kLineCount,
                                       .reads = ReadButtonControls,
                                       .refresh = RefreshButton,
                                       .touch = &kButtonTouchLinesNoNotify,
                                       .press = PressFunctionSwitch,
                                       .blink = kBlink};

}  // namespace sim
