// Time display (type 20): the panel clock as "hh:mm" or "hh:mm:ss". No register, no condition.

#include <cstdio>

#include "simulator/parts/common/clock_steps.h"
#include "simulator/parts/common/handler_steps.h"
#include "simulator/parts/time_display/handlers.h"
#include "simulator/parts/time_display/lines.h"

namespace sim {

namespace {

std::string TimeText(const ClockReading& now, int format) {
    char text[32];
    if (format == TimeDisplayLines::kWithSeconds)
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", now.hour, now.minute, now.second);
    else
        std::snprintf(text, sizeof text, "%02d:%02d", now.hour, now.minute);
    return text;
}

}  // namespace

void RefreshTimeDisplay(DisplayContext& context, engine::DrawObject& part) {
    LoadPart(context, part);
    const ClockReading now = ReadClock(context);
    ShowClockText(part, TimeText(now, context.current.config.Number(TimeDisplayLines::kFormat)));
}

}  // namespace sim
