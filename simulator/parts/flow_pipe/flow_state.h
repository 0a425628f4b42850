#pragma once
// The step counters of a window's flow pass: the flow pipe's window state slot.

#include <cstdint>

#include "simulator/parts/common/part_list.h"
#include "simulator/parts/common/state_slots.h"

namespace sim {

struct FlowState : StateBase {
    int threeStep = 0;  // 0..2 and 0..3, advanced at every refresh tick (flow speeds 1 and 2)
    int fourStep = 0;
    struct Entry {
        std::int32_t speed = 0;  // 0, 1 or 2: a step on every flow tick, every third, every fourth
        std::int32_t phase = 0;  // where the highlight runs
    };
    EntryRecords<Entry> entries;
};

}  // namespace sim
