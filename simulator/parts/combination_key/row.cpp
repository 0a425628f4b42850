// The combination key's row: all combination keys share their invert states for the run.

#include "simulator/parts/combination_key/combination_key_state.h"
#include "simulator/parts/combination_key/handlers.h"
#include "simulator/parts/combination_key/lines.h"
#include "simulator/parts/common/button_face.h"
#include "simulator/parts/common/part_row.h"

namespace sim {

namespace {

// Picture 0 blinks whenever flag A, read from line kBlink, is 1, whatever the lamp state; each
// blink tick swaps its background and text colours between lines kColour and kSecondColour.
constexpr BlinkRow kBlink[] = {{CombinationKeyLines::kBlink, BlinkFlag::A, 0, kAnyLampState,
                                CombinationKeyLines::kColour, CombinationKeyLines::kSecondColour}};

}  // namespace

// One CombinationKeyState lives in the run's slots, so every combination key shares its invert
// states; kTouch names no notification line, so a touch writes no notification bit.
const PartTypeRow rows::CombinationKey{.type = PartType::CombinationKey,
                                       .lineCount = CombinationKeyLines::kLineCount,
                                       .reads = ReadCombinationKey,
                                       .refresh = RefreshButton,
                                       .touch = &CombinationKeyLines::kTouch,
                                       .press = PressCombinationKey,
                                       .blink = kBlink,
                                       .runState = NewState<CombinationKeyState>,
                                       .writes = CombinationKeyWrites,
                                       .jumps = CombinationKeyJumps};

}  // namespace sim
