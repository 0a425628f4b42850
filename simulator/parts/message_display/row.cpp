// The message display's row.

#include "simulator/parts/common/part_row.h"
#include "simulator/parts/message_display/handlers.h"
#include "simulator/parts/message_display/lines.h"

namespace sim {

// Sets only the register reads and the refresh; the scrolling text moves on refresh ticks, with no
// timed pass of its own.
const PartTypeRow rows::MessageDisplay{.type = PartType::MessageDisplay,
                                       .lineCount = MessageDisplayLines::kLineCount,
                                       .reads = ReadMessageDisplay,
                                       .refresh = RefreshMessageDisplay};

}  // namespace sim
