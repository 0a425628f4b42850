// Date display (type 21): the panel clock's date in one of nine orders and separators, each field two
// digits (the year modulo 100). No register, no condition.

#include <cstdio>

#include "simulator/parts/common/clock_steps.h"
#include "simulator/parts/common/handler_steps.h"
#include "simulator/parts/date_display/lines.h"
#include "simulator/parts/date_display/handlers.h"

namespace sim {

namespace {

std::string DateText(const ClockReading& now, int format) {
    // Formats 0..8: three orders for each of the separators '/', '.' and '-'.
    if (format < 0 || format > 8) return {};
    static constexpr char kSeparators[] = {'/', '.', '-'};
    const int year = now.year % 100;
    const int order = format % 3;
    const int first = order == 0 ? now.day : order == 1 ? now.month : year;
    const int second = order == 0 ? now.month : order == 1 ? now.day : now.month;
    const int third = order == 2 ? now.day : year;
    const char separator = kSeparators[format / 3];
    char text[32];
    std::snprintf(text, sizeof text, "%02d%c%02d%c%02d", first, separator, second, separator, third);
    return text;
}

}  // namespace

void RefreshDateDisplay(DisplayContext& context, engine::DrawObject& part) {
    LoadPart(context, part);
    const ClockReading now = ReadClock(context);
    ShowClockText(part, DateText(now, context.current.config.Number(DateDisplayLines::kFormat)));
}

}  // namespace sim
