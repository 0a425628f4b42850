#pragma once
// The handlers of each part type, as the registry lists them. Each block is one type's home folder.

#include <cstdint>

namespace engine {
class DrawObject;
class Page;
}  // namespace engine

namespace sim {

struct AlarmTextCells;
class Operator;
class PartConfig;
class RegisterReads;
struct AnimationState;
struct DisplayContext;
struct Preparation;

// Steps several button-like types share (common/).
void ReadButtonControls(RegisterReads& reads);                              // types 3, 4
void RefreshButton(DisplayContext& context, engine::DrawObject& part);      // types 2, 3, 4, 78
void RefreshMultistate(DisplayContext& context, engine::DrawObject& part);  // types 6, 15
void ReadAlarmTables(RegisterReads& reads);                                 // types 32, 33
// `count` consecutive values of width 2 (width line 0) or 4 (width line 1)      // types 23, 24, 27
void ReadShapeValues(RegisterReads& reads, int group, int widthLine, int count);

// bit_switch/
void ReadBitSwitch(RegisterReads& reads);
void RefreshBitSwitch(DisplayContext& context, engine::DrawObject& part);
void PressBitSwitch(Operator& panel, engine::DrawObject& part, const PartConfig& lines);
void ReleaseBitSwitch(Operator& panel);

// word_switch/
void ReadWordSwitch(RegisterReads& reads);
void PressWordSwitch(Operator& panel, engine::DrawObject& part, const PartConfig& lines);

// screen_switch/ (the switch itself is the panel's: Operator::SwitchScreen)
void PressScreenSwitch(Operator& panel, engine::DrawObject& part, const PartConfig& lines);

// function_switch/ (recipe operations: function_switch/recipe_operations.h)
void PressFunctionSwitch(Operator& panel, engine::DrawObject& part, const PartConfig& lines);

// multistate_switch/, multistate_lamp/
void ReadMultistateSwitch(RegisterReads& reads);
void PressMultistateSwitch(Operator& panel, engine::DrawObject& part, const PartConfig& lines);
void ReadMultistateLamp(RegisterReads& reads);

// message_display/
void ReadMessageDisplay(RegisterReads& reads);
void RefreshMessageDisplay(DisplayContext& context, engine::DrawObject& part);

// numeric_input/ (its display side lives with the numeric display)
void ReadNumericInput(RegisterReads& reads);
void RefreshNumericInput(DisplayContext& context, engine::DrawObject& part);
void PressNumericInput(Operator& panel, engine::DrawObject& part, const PartConfig& lines);

// ascii_input/ (its display side lives with the character display)
void ReadAsciiInput(RegisterReads& reads);
void PressAsciiInput(Operator& panel, engine::DrawObject& part, const PartConfig& lines);

// bit_lamp/
void ReadBitLamp(RegisterReads& reads);
void RefreshBitLamp(DisplayContext& context, engine::DrawObject& part);
void PrepareBitLamp(Preparation& preparation, engine::DrawObject& part);

// numeric_display/
void ReadNumericDisplay(RegisterReads& reads);
void RefreshNumericDisplay(DisplayContext& context, engine::DrawObject& part);

// ascii_display/
void ReadAsciiDisplay(RegisterReads& reads);
void RefreshAsciiDisplay(DisplayContext& context, engine::DrawObject& part);  // types 17, 13

// meter/ (a popup window's meter draws the thin line needle)
void ReadMeter(RegisterReads& reads);
void RefreshMeter(DisplayContext& context, engine::DrawObject& part);
void RefreshMeterPopup(DisplayContext& context, engine::DrawObject& part);

// time_display/, date_display/, week_display/
void RefreshTimeDisplay(DisplayContext& context, engine::DrawObject& part);
void RefreshDateDisplay(DisplayContext& context, engine::DrawObject& part);
void RefreshWeekDisplay(DisplayContext& context, engine::DrawObject& part);

// dynamic_shape/
void ReadDynamicShape(RegisterReads& reads);
void ReadDynamicShapeSized(RegisterReads& reads);
void RefreshDynamicCircle(DisplayContext& context, engine::DrawObject& part);     // type 23
void RefreshDynamicRectangle(DisplayContext& context, engine::DrawObject& part);  // type 24

// gif_display/ (GifPass: each GIF tick)
void RefreshGifDisplay(DisplayContext& context, engine::DrawObject& part);
void GifPass(DisplayContext& context);

// picture_display/ (PicturePass: each picture tick; a popup window shows picture v for v in 1..N)
void ReadPictureDisplay(RegisterReads& reads);
void RefreshPictureDisplay(DisplayContext& context, engine::DrawObject& part);
void RefreshPictureDisplayPopup(DisplayContext& context, engine::DrawObject& part);
void PicturePass(DisplayContext& context);

// graphics_move/ (MovePass: each motion tick; TakeHomePositions when a screen is shown)
void ReadGraphicsMove(RegisterReads& reads);
void RefreshGraphicsMove(DisplayContext& context, engine::DrawObject& part);
void TakeHomePositions(AnimationState& state, const engine::Page& page);
void MovePass(DisplayContext& context);

// bar_graph/
void ReadBarGraph(RegisterReads& reads);
void RefreshBarGraph(DisplayContext& context, engine::DrawObject& part);

// charts/
void ReadXyChart(RegisterReads& reads);
void ReadTrendChart(RegisterReads& reads);
void PrepareXyChart(Preparation& preparation, engine::DrawObject& part);
void RefreshXyChart(DisplayContext& context, engine::DrawObject& part);
void RefreshTrendChart(DisplayContext& context, engine::DrawObject& part);
// The sampling pass of a 1000 ms tick: trend charts, then XY charts, each on its period.
void TrendPass(DisplayContext& context);
void PrepareTrendChart(Preparation& preparation, engine::DrawObject& part);

// alarm_display/ (the alarm display and the dynamic alarm bar)
void RefreshAlarmDisplay(DisplayContext& context, engine::DrawObject& part);
void RefreshAlarmBar(DisplayContext& context, engine::DrawObject& part);
void PrepareAlarmDisplay(Preparation& preparation, engine::DrawObject& part);
// Updates the alarm records from the alarm registers the last reads of type 32 or 33 left.
void EvaluateAlarmRecords(DisplayContext& context);
// One scan of the alarm display `part`, entry `entry` of its list: evaluate, then lay the active alarms
// out in `cells`.
void ScanAlarmDisplay(DisplayContext& context, engine::DrawObject& part, int entry, AlarmTextCells& cells);
// The alarm display pass of a 1000 ms tick; `clock` counts milliseconds from 1000.
void AlarmDisplayPass(DisplayContext& context, std::int64_t& clock, AlarmTextCells& cells);

// combination_key/
void ReadCombinationKey(RegisterReads& reads);
void PressCombinationKey(Operator& panel, engine::DrawObject& part, const PartConfig& lines);

// flow_pipe/ (FlowPass: at the end of each refresh tick)
void RefreshFlowPipe(DisplayContext& context, engine::DrawObject& part);
void FlowPass(DisplayContext& context);

// timer_part/
void RefreshTimerPart(DisplayContext& context, engine::DrawObject& part);
void PrepareTimerPart(Preparation& preparation, engine::DrawObject& part);

}  // namespace sim
