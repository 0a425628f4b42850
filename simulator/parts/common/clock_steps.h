#pragma once
// What the time, date and week displays share: the panel clock and the one text cell they show.

#include <string>

#include "simulator/parts/common/display_context.h"

namespace sim {

// The panel clock; a context without one reads 1 January 2000, 00:00:00 (a Saturday).
ClockReading ReadClock(const DisplayContext& context);

// "SHAPE0.txt1.text" = `text`, "SHAPE1" hidden and "SHAPE0" shown.
void ShowClockText(engine::DrawObject& part, const std::string& text);

}  // namespace sim
