#pragma once
// What a window's picture pass keeps from tick to tick: the picture display's window state slot.

#include <array>
#include <cstdint>

#include "simulator/parts/common/state_slots.h"

namespace sim {

struct PictureState : StateBase {
    static constexpr int kScreens = 200, kEntries = 100;
    // 1: the picture display listed as entry i on screen s steps through its pictures by itself.
    // Set by refreshes, never cleared while the window lives.
    std::array<std::array<std::uint8_t, kEntries>, kScreens> automatic{};
    int clock = 100;  // advanced by 100 per picture tick, back to 100 above 50000
};

}  // namespace sim
