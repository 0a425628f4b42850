// The bit switch's row: touched like every button, it blinks the picture of each state by its own lines;
// all bit switches share one switch state for the run.

#include "simulator/parts/bit_switch/bit_switch_state.h"
#include "simulator/parts/bit_switch/handlers.h"
#include "simulator/parts/bit_switch/lines.h"
#include "simulator/parts/common/part_row.h"

namespace sim {

namespace {

constexpr BlinkRow kBlink[] = {
    {BitSwitchLines::kOffBlink, BlinkFlag::A, 0, kAnyLampState, BitSwitchLines::kOffColour,
     BitSwitchLines::kOffSecondColour},
    {BitSwitchLines::kOnBlink, BlinkFlag::B, 1, kAnyLampState, BitSwitchLines::kOnColour,
     BitSwitchLines::kOnSecondColour},
};

}  // namespace

const PartTypeRow rows::BitSwitch{.type = PartType::BitSwitch,
                                  .lineCount = BitSwitchLines::kLineCount,
                                  .reads = ReadBitSwitch,
                                  .refresh = RefreshBitSwitch,
                                  .touch = &kButtonTouchLines,
                                  .press = PressBitSwitch,
                                  .release = ReleaseBitSwitch,
                                  .blink = kBlink,
                                  .runState = NewState<BitSwitchState>};

}  // namespace sim
