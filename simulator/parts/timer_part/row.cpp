// The timer part's row: start-up hides its child, and so does a popup window on its own copy.

#include "simulator/parts/common/part_row.h"
#include "simulator/parts/timer_part/handlers.h"
#include "simulator/parts/timer_part/lines.h"

namespace sim {

const PartTypeRow rows::TimerPart{.type = PartType::TimerPart,
                                  .lineCount = TimerPartLines::kLineCount,
                                  .refresh = RefreshTimerPart,
                                  .prepare = PrepareTimerPart,
                                  .popupPrepare = PrepareTimerPart};

}  // namespace sim
