#pragma once
// What the combination keys share for the run: the combination key's run state slot.

#include <array>

#include "simulator/parts/combination_key/lines.h"
#include "simulator/parts/common/state_slots.h"

namespace sim {

struct CombinationKeyState : StateBase {
    // The invert states shared by all combination keys, one per action index.
    std::array<int, CombinationKeyLines::kMaxActions> invert{};
};

}  // namespace sim
