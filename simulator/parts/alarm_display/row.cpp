// The rows of the alarm display (type 32) and the dynamic alarm bar (type 33): both read the alarm
// tables; the display's page gets its text cells at start-up.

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
                                     .prepare = PrepareAlarmDisplay,
                                     .popup = PopupRule::OwnPasses,
                                     .passes = kPasses};

const PartTypeRow rows::AlarmBar{.type = PartType::AlarmBar,
                                 .lineCount = AlarmBarLines::kLineCount,
                                 .reads = ReadAlarmTables,
                                 .refresh = RefreshAlarmBar};

}  // namespace sim
