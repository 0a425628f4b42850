// Week display (type 22): the text of today's weekday, blinking on the weekdays that ask for it. Its
// list entry's blink marks keep today's blink flag and the weekday it was taken on, so the blink pass
// runs only the blink row of that weekday.

#include "simulator/parts/common/clock_steps.h"
#include "simulator/parts/common/handler_steps.h"
#include "simulator/parts/week_display/handlers.h"
#include "simulator/parts/week_display/lines.h"

namespace sim {

void RefreshWeekDisplay(DisplayContext& context, engine::DrawObject& part) {
    using Lines = WeekDisplayLines;
    constexpr int kWeekDisplay = CodeOf(PartType::WeekDisplay);
    LoadPart(context, part);
    const PartConfig& config = context.current.config;
    const ClockReading now = ReadClock(context);
    // A clock never gives another weekday; the guard keeps the line numbers inside the part's lines.
    const int day = now.dayOfWeek >= 0 && now.dayOfWeek < Lines::kDays ? now.dayOfWeek : 0;

    if (const int entry = context.lists.RegisterPart(kWeekDisplay, &part)) {
        BlinkMarks& marks = context.lists.List(kWeekDisplay).blink[static_cast<std::size_t>(entry)];
        marks.flagA = config.Number(Lines::kBlink + Lines::kDayStep * day);
        marks.state = day;
    }
    // The text as written: a trimmed text would stop at its first space.
    ShowClockText(part, std::string(config.Line(Lines::kText + day)));
}

}  // namespace sim
