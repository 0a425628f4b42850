// The character display's row.

#include "simulator/parts/ascii_display/handlers.h"
#include "simulator/parts/ascii_display/lines.h"
#include "simulator/parts/common/part_row.h"

namespace sim {

// Only the type, line count, reads and refresh are set: reads copies kLength bytes of the value
// group into the text scratch, and refresh shows them as text.
const PartTypeRow rows::AsciiDisplay{.type = PartType::AsciiDisplay,
                                     .lineCount = AsciiDisplayLines::kLineCount,
                                     .reads = ReadAsciiDisplay,
                                     .refresh = RefreshAsciiDisplay};

}  // namespace sim
