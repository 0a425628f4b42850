#pragma once
// The step counters of a window's flow pass: the flow pipe's window state slot.

#include "simulator/parts/common/state_slots.h"

namespace sim {

struct FlowState : StateBase {
    int threeStep = 0;  // 0..2 and 0..3, advanced at every refresh tick (flow speeds 1 and 2)
    int fourStep = 0;
};

}  // namespace sim
