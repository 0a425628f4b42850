// The week display's row: it blinks on the weekdays whose flag is 1, in that weekday's colour; its
// refresh keeps the weekday in the entry's lamp state, so only the row of that day runs.

#include "simulator/parts/common/part_row.h"
#include "simulator/parts/week_display/handlers.h"
#include "simulator/parts/week_display/lines.h"

namespace sim {

namespace {

constexpr BlinkRow WeekBlink(int day) {
    return {WeekDisplayLines::kBlink + WeekDisplayLines::kDayStep * day,
            BlinkFlag::A,
            0,
            day,
            WeekDisplayLines::kColour + WeekDisplayLines::kDayStep * day,
            WeekDisplayLines::kSecondColour};
}
constexpr BlinkRow kBlink[] = {WeekBlink(0), WeekBlink(1), WeekBlink(2), WeekBlink(3),
                               WeekBlink(4), WeekBlink(5), WeekBlink(6)};

}  // namespace

const PartTypeRow rows::WeekDisplay{.type = PartType::WeekDisplay,
                                    .lineCount = WeekDisplayLines::kLineCount,
                                    .refresh = RefreshWeekDisplay,
                                    .blink = kBlink};

}  // namespace sim
