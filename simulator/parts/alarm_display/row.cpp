// The rows of the alarm display (type 32) and the dynamic alarm bar (type 33): both read the alarm
// tables and share the run's alarm records, which the display's row keeps; the display's page gets
// its text cells when the main window reads it and when a popup window opens on it.

#include "simulator/parts/alarm_display/alarm_cells.h"
#include "simulator/parts/alarm_display/alarm_state.h"
#include "simulator/parts/alarm_display/handlers.h"
#include "simulator/parts/alarm_display/lines.h"
#include "simulator/parts/common/part_row.h"

namespace sim {

namespace {

constexpr TimedPass kPasses[] = {{kTimerAlarm, 1000, AlarmPass}};

}  // namespace

const PartTypeRow rows::AlarmDisplay{.type = PartType::AlarmDisplay,
                                     .lineCount = AlarmDisplayLines::kLineCount,
                                     .reads = ReadAlarmTables,
                                     .refresh = RefreshAlarmDisplay,
                                     .prepare = ShowAlarmDisplayPage,
                                     .pageRead = PrepareAlarmDisplay,
                                     .popup = PopupRule::OwnPasses,
                                     .popupPrepare = PreparePopupAlarmDisplay,
                                     .passes = kPasses,
                                     .afterRefresh = HideRowsOfHiddenDisplays,
                                     .windowState = NewState<AlarmDisplayWindow>,
                                     .runState = NewState<AlarmState>};

const PartTypeRow rows::AlarmBar{.type = PartType::AlarmBar,
                                 .lineCount = AlarmBarLines::kLineCount,
                                 .reads = ReadAlarmTables,
                                 .refresh = RefreshAlarmBar};

}  // namespace sim
