#pragma once
// What a part type keeps longer than a refresh tick lives in slots its row declares: a slot per window
// (`windowState`: the picture flags, the meter needles, the alarm text cells ...) and a slot for the run
// (`runState`: the alarm records, the chart curves, the bit switches' shared state ...). Each window
// makes its slots from the rows when it is made, the panel makes the run's once; a type's handlers find
// their own slot by their type. Nothing outside the type's folder knows what a slot holds.

#include <array>
#include <memory>

#include "simulator/parts/common/part_type.h"

namespace sim {

// What every slot holds: a type's state, owned by the slot.
class StateBase {
  public:
    virtual ~StateBase() = default;
    // The exit command: a state that points into the drawing lets go of it.
    virtual void Stop() {}
};

// Makes a fresh state of a type; a row names one for each scope it keeps state in.
using StateFactory = std::unique_ptr<StateBase> (*)();

template <typename State>
std::unique_ptr<StateBase> NewState() {
    return std::make_unique<State>();
}

// Which of the row's factories a set of slots is made from.
enum class StateScope { Window, Run };

class StateSlots {
  public:
    // No slot at all (handler tests that bring their own).
    StateSlots() = default;
    // A slot for every row that names a factory for `scope`.
    explicit StateSlots(StateScope scope);

    // The state of type `owner`, or nullptr when the type has no slot here or it holds another kind of
    // state.
    template <typename State>
    State* Find(PartType owner) const {
        const int code = CodeOf(owner);
        if (code < 0 || code >= kPartTypeCodes) return nullptr;
        return dynamic_cast<State*>(m_slots[static_cast<std::size_t>(code)].get());
    }

    // Puts `state` into the slot of `owner`, replacing what it held (the tests set their own).
    void Put(PartType owner, std::unique_ptr<StateBase> state);
    // Tells every state the run stops.
    void Stop();

  private:
    std::array<std::unique_ptr<StateBase>, kPartTypeCodes> m_slots{};
};

}  // namespace sim
