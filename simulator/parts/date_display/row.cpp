// The date display's row: it reads the panel clock, no register.

#include "simulator/parts/common/part_row.h"
#include "simulator/parts/date_display/handlers.h"
#include "simulator/parts/date_display/lines.h"

namespace sim {

const PartTypeRow rows::DateDisplay{.type = PartType::DateDisplay,
                                    .lineCount = DateDisplayLines::kLineCount,
                                    .refresh = RefreshDateDisplay};

}  // namespace sim
