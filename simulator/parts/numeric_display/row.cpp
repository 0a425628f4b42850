// The numeric display's row.

#include "simulator/parts/common/part_row.h"
#include "simulator/parts/numeric_display/handlers.h"
#include "simulator/parts/numeric_display/lines.h"

namespace sim {

// Registers the numeric display with its line count, the read of its value register and
// RefreshNumericDisplay. It sets no touch, press or writes handler.
const PartTypeRow rows::NumericDisplay{.type = PartType::NumericDisplay,
                                       .lineCount = NumericDisplayLines::kLineCount,
                                       .reads = ReadNumericDisplay,
                                       .refresh = RefreshNumericDisplay};

}  // namespace sim
