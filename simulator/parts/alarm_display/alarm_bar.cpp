// Dynamic alarm bar (type 33): one line holding the messages of every active alarm, scrolling sideways.
// Its refresh evaluates the alarms too, also while the bar is hidden.

#include "simulator/parts/alarm_display/alarm_state.h"
#include "simulator/parts/alarm_display/handlers.h"
#include "simulator/parts/alarm_display/lines.h"
#include "simulator/parts/common/handler_steps.h"
#include "simulator/parts/common/message_scroll.h"

namespace sim {

namespace {

using Lines = AlarmBarLines;
constexpr int kAlarmBar = CodeOf(PartType::AlarmBar);
constexpr char kCell[] = "SHAPE0.txt1";
constexpr char kSeparator[] = "  ";

// The active messages: discrete alarms in table order, then every active level of the analog alarms,
// each followed by two spaces.
std::string ActiveMessages(const AlarmState& alarms, const EvaluationTables& tables) {
    std::string text;
    for (int k = 0; k < tables.discreteAlarms->count; ++k)
        if (const std::string& message = alarms.Discrete(k).message; !message.empty())
            text += message + kSeparator;
    for (int j = 0; j < tables.analogAlarms->count; ++j)
        for (const std::string& message : alarms.Analog(j).messages)
            if (!message.empty()) text += message + kSeparator;
    return text;
}

}  // namespace

void RefreshAlarmBar(DisplayContext& context, engine::DrawObject& part) {
    LoadPart(context, part);
    context.lists.RegisterPart(kAlarmBar, &part);
    const PartConfig& config = context.current.config;
    const double step = config.Number(Lines::kStep);
    const int direction = config.Number(Lines::kDirection);
    const bool shown = IsShown(context);
    EvaluatePart(kAlarmBar, config, context.access, context.tables);
    EvaluateAlarmRecords(context);
    if (!shown) {
        ShowPicture(part, 0, false);
        ShowPicture(part, 1, false);
        return;
    }
    ShowPicture(part, 0, true);
    ShowPicture(part, 1, false);
    const AlarmState* alarms = AlarmsOf(context);
    if (!alarms || !context.tables.discreteAlarms || !context.tables.analogAlarms) return;

    const std::string text = ActiveMessages(*alarms, context.tables);
    part.SetProperty("SHAPE0.txt1.Visible", true);
    part.SetProperty("SHAPE0.txt1.Multiline", false);
    part.SetProperty("SHAPE0.txt1.Text", text);
    const CellSpan bounds{part.Left(), part.Right()};
    CellSpan cell = CellEdges(part, kCell, bounds);
    if (direction == Lines::kToTheLeft)
        ScrollCellLeft(context.scrolls, part, kCell, text, step, cell, bounds);
    else if (direction == Lines::kToTheRight)
        ScrollCellRight(context.scrolls, part, kCell, text, step, cell, bounds);
    PlaceCell(part, kCell, cell);
}

}  // namespace sim
