// The time display's row: it reads the panel clock, no register.

#include "simulator/parts/common/part_row.h"
#include "simulator/parts/time_display/handlers.h"
#include "simulator/parts/time_display/lines.h"

namespace sim {

const PartTypeRow rows::TimeDisplay{.type = PartType::TimeDisplay,
                                    .lineCount = TimeDisplayLines::kLineCount,
                                    .refresh = RefreshTimeDisplay};

}  // namespace sim
