// The character entry's row: touched like the buttons.

#include "simulator/parts/ascii_input/handlers.h"
#include "simulator/parts/ascii_input/lines.h"
#include "simulator/parts/common/part_row.h"

namespace sim {

// Sharing kButtonTouchLines gives the entry the buttons' touch condition; press opens the
// keyboard, writes any accepted text, and queues the touch notification whether or not text was
// entered.
const PartTypeRow rows::AsciiInput{.type = PartType::AsciiInput,
                                   .lineCount = AsciiInputLines::kLineCount,
                                   .reads = ReadAsciiInput,
                                   .refresh = RefreshAsciiInput,
                                   .touch = &kButtonTouchLines,
                                   .press = PressAsciiInput};

}  // namespace sim
