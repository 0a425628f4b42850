// The multistate switch's row: it shows its state as the multistate lamp does.

#include "simulator/parts/common/multistate_pictures.h"
#include "simulator/parts/common/part_row.h"
#include "simulator/parts/multistate_switch/handlers.h"
#include "simulator/parts/multistate_switch/lines.h"

namespace sim {

// Registers the multistate switch. ReadMultistateSwitch fetches its state word, its write word and
// two touch control bits. RefreshMultistate draws its state pictures as it does for the lamp.
// PressMultistateSwitch and MultistateSwitchWrites enter a state number and write it, with kTouch
// as its touch lines.
const PartTypeRow rows::MultistateSwitch{.type = PartType::MultistateSwitch,
                                         .lineCount = MultistateSwitchLines::kLineCount,
                                         .reads = ReadMultistateSwitch,
                                         .refresh = RefreshMultistate,
                                         .touch = &MultistateSwitchLines::kTouch,
                                         .press = PressMultistateSwitch,
                                         .writes = MultistateSwitchWrites};

}  // namespace sim
