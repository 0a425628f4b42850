// Type 81: a part whose child "Timer" is hidden at start-up; its refresh only drops its selection.

#include "simulator/parts/common/handler_steps.h"
#include "simulator/parts/common/part_preparation.h"
#include "simulator/parts/timer_part/handlers.h"

namespace sim {

void RefreshTimerPart(DisplayContext&, engine::DrawObject& part) {
    part.SetSelected(false);
}

void PrepareTimerPart(Preparation&, engine::DrawObject& part) {
    part.SetProperty("Timer.visible", false);
}

}  // namespace sim
