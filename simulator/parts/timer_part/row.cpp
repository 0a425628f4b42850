// The timer part's row: its child is hidden when its page is read, and on a popup window's own copy.

#include "simulator/parts/common/part_row.h"
#include "simulator/parts/timer_part/handlers.h"
#include "simulator/parts/timer_part/lines.h"

namespace sim {

const PartTypeRow rows::TimerPart{.type = PartType::TimerPart,
                                  .lineCount = TimerPartLines::kLineCount,
                                  .refresh = RefreshTimerPart,
                                  .pageRead = PrepareTimerPart,
                                  .popupPrepare = PrepareTimerPart};

}  // namespace sim
