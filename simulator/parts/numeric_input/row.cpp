// The numeric entry's row.

#include "simulator/parts/common/part_row.h"
#include "simulator/parts/numeric_input/handlers.h"
#include "simulator/parts/numeric_input/lines.h"

namespace sim {

// Registers the numeric input. ReadNumericInput fills its written, monitor, limit and control
// scratch values. RefreshNumericInput shows the written or the monitor value. PressNumericInput
// and NumericInputWrites enter a number and write it in the part's data type.
const PartTypeRow rows::NumericInput{.type = PartType::NumericInput,
                                     .lineCount = NumericInputLines::kLineCount,
                                     .reads = ReadNumericInput,
                                     .refresh = RefreshNumericInput,
                                     .touch = &NumericInputLines::kTouch,
                                     .press = PressNumericInput,
                                     .writes = NumericInputWrites};

}  // namespace sim
