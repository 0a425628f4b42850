#pragma once
// What a window's picture pass keeps from tick to tick: the picture display's window state slot.

#include <array>
#include <cstdint>

#include "simulator/parts/common/part_list.h"
#include "simulator/parts/common/state_slots.h"

namespace sim {

struct PictureState : StateBase {
    static constexpr int kScreens = 200, kEntries = 100;
    // 1: the picture display listed as entry i on screen s steps through its pictures by itself.
    // Set by refreshes, never cleared while the window lives.
    std::array<std::array<std::uint8_t, kEntries>, kScreens> automatic{};
    int clock = 100;  // advanced by 100 per picture tick, back to 100 above 50000
    struct Entry {
        std::int32_t period = 0;  // the step period, 0 unless the display is shown and automatic
        std::int32_t shown = 0;   // the picture shown, 1..count
        std::int32_t count = 0;   // the number of pictures
    };
    EntryRecords<Entry> entries;
};

}  // namespace sim
