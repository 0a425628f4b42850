#pragma once
// Where each graphics move part of a window starts from: the graphics move's window state slot.

#include <map>

#include "engine/model/draw_object.h"
#include "simulator/parts/common/part_list.h"
#include "simulator/parts/common/state_slots.h"

namespace sim {

struct MoveState : StateBase {
    // Each part is moved from its own home: where it stood when the window first showed its screen.
    std::map<const engine::DrawObject*, engine::PointD> homes;
    // The move mode each listed part's last shown refresh read, for the move pass.
    struct Entry {
        std::int32_t mode = 0;
    };
    EntryRecords<Entry> entries;
};

}  // namespace sim
