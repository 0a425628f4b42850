#pragma once
// The needles the meters of a window drew: the meter's window state slot.

#include <map>

#include "simulator/parts/common/state_slots.h"

namespace engine {
class DrawObject;
}  // namespace engine

namespace sim {

// The needle object a meter drew last, the serial it carries as its style "meterNeedle" (the object is
// only ever compared, never read, until the page is found to still hold it with that serial) and the
// index it was drawn at on its page.
struct MeterNeedle {
    const engine::DrawObject* object = nullptr;
    int serial = 0;
    int index = 0;
};

struct MeterState : StateBase {
    // Each meter's needle on the window's pages, by meter.
    std::map<const engine::DrawObject*, MeterNeedle> needles;
    int serial = 0;  // the serial the last needle drawn got
};

}  // namespace sim
