#pragma once
// The handlers of each part type, as the registry lists them. Each block is one type's home folder.

namespace engine {
class DrawObject;
}

namespace sim {

class Operator;
class PartConfig;
class RegisterReads;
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

// meter/, dynamic_shape/, picture_display/, graphics_move/, bar_graph/: reads only so far
void ReadMeter(RegisterReads& reads);
void ReadDynamicShape(RegisterReads& reads);
void ReadDynamicShapeSized(RegisterReads& reads);
void ReadPictureDisplay(RegisterReads& reads);
void ReadGraphicsMove(RegisterReads& reads);
void ReadBarGraph(RegisterReads& reads);

// charts/
void ReadXyChart(RegisterReads& reads);
void ReadTrendChart(RegisterReads& reads);
void PrepareXyChart(Preparation& preparation, engine::DrawObject& part);
void PrepareTrendChart(Preparation& preparation, engine::DrawObject& part);

// alarm_display/
void PrepareAlarmDisplay(Preparation& preparation, engine::DrawObject& part);

// combination_key/
void ReadCombinationKey(RegisterReads& reads);
void PressCombinationKey(Operator& panel, engine::DrawObject& part, const PartConfig& lines);

// timer_part/
void RefreshTimerPart(DisplayContext& context, engine::DrawObject& part);
void PrepareTimerPart(Preparation& preparation, engine::DrawObject& part);

}  // namespace sim
