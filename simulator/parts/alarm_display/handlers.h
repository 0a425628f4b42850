#pragma once
// The handlers of alarm_display/, as its row and its tests name them.

#include <cstdint>

namespace engine {
class DrawObject;
}  // namespace engine

namespace sim {

class AlarmState;
struct AlarmDisplayWindow;
struct AlarmTextCells;
struct DisplayContext;
struct Preparation;
class RegisterReads;

void ReadAlarmTables(RegisterReads& reads);  // types 32, 33
void RefreshAlarmDisplay(DisplayContext& context, engine::DrawObject& part);
void RefreshAlarmBar(DisplayContext& context, engine::DrawObject& part);
void ShowAlarmDisplayPage(Preparation& preparation, engine::DrawObject& part);
void PrepareAlarmDisplay(Preparation& preparation, engine::DrawObject& part);
void PreparePopupAlarmDisplay(Preparation& preparation, engine::DrawObject& part);
// The run's alarm records, the alarm display's run state; nullptr when the context has none.
AlarmState* AlarmsOf(const DisplayContext& context);
// Updates the alarm records from the alarm registers the last reads of type 32 or 33 left.
void EvaluateAlarmRecords(DisplayContext& context);
// One scan of the alarm display `part`: evaluate, then lay the active alarms out in `cells`.
void ScanAlarmDisplay(DisplayContext& context, engine::DrawObject& part, AlarmTextCells& cells);
// The alarm display pass of a 1000 ms tick on `window`'s clock (milliseconds from 1000); each display
// scans into its own cells.
void AlarmDisplayPass(DisplayContext& context, AlarmDisplayWindow& window);
// The same on the window's own clock and cells.
void AlarmPass(DisplayContext& context);
void HideRowsOfHiddenDisplays(DisplayContext& context);

}  // namespace sim
