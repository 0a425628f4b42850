#pragma once
// What the start-up pass keeps of the bit lamps: the bit lamp's run state slot.

#include <cstdint>

#include "simulator/parts/common/state_slots.h"

namespace sim {

struct BitLampState : StateBase {
    std::int32_t reference = 0;  // the reference line of the last bit lamp met
};

}  // namespace sim
