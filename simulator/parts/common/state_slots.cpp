/*
 * Fills a set of slots from every row's factory for one scope, replaces a slot's state, and passes
 * the stop command to every held state.
 */
#include "simulator/parts/common/state_slots.h"

#include "simulator/parts/common/part_row.h"

namespace sim {

StateSlots::StateSlots(StateScope scope) {
    for (const PartTypeRow& row : PartTypeRows()) {
        const StateFactory make = scope == StateScope::Window ? row.windowState : row.runState;
        if (make) Put(row.type, make());
    }
}

void StateSlots::Put(PartType owner, std::unique_ptr<StateBase> state) {
    const int code = CodeOf(owner);
    // A code outside 0..99 is dropped, and the passed state is destroyed with its parameter.
    if (code >= 0 && code < kPartTypeCodes) m_slots[static_cast<std::size_t>(code)] = std::move(state);
}

void StateSlots::Stop() {
    for (const std::unique_ptr<StateBase>& state : m_slots)
        if (state) state->Stop();
}

}  // namespace sim
