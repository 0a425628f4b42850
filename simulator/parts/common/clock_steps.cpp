/*
 * Reads the panel clock, or ClockReading's defaults without one, and shows a text in picture 0
 * with picture 1 hidden.
 */
#include "simulator/parts/common/clock_steps.h"

#include "simulator/parts/common/handler_steps.h"

namespace sim {

ClockReading ReadClock(const DisplayContext& context) {
    return context.clock ? context.clock() : ClockReading{};
}

void ShowClockText(engine::DrawObject& part, const std::string& text) {
    part.SetProperty("SHAPE0.txt1.text", text);
    ShowPicture(part, 1, false);
    ShowPicture(part, 0, true);
}

}  // namespace sim
