#pragma once
// What a window's GIF pass keeps from tick to tick: the GIF display's window state slot.

#include <cstdint>

#include "simulator/parts/common/part_list.h"
#include "simulator/parts/common/state_slots.h"

namespace sim {

struct GifState : StateBase {
    struct Entry {
        std::int32_t shown = 0;  // the frame shown, 1..count
        std::int32_t count = 0;  // the number of frames
    };
    EntryRecords<Entry> entries;
};

}  // namespace sim
