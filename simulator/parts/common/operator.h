#pragma once
// What a press handler may use of the running panel: the value access, the shared entry and switch
// state, the window the touched part is on, and the popup keyboards. The panel implements it for each
// touch, so the part types stand below the panel and the keyboards.

#include "simulator/memory/value_access.h"

namespace sim {

struct BitSwitchState;
struct DisplayContext;
struct EntryState;

class Operator {
  public:
    virtual ~Operator() = default;

    virtual ValueAccess& Access() = 0;
    virtual EntryState& Entry() = 0;
    virtual BitSwitchState& BitSwitches() = 0;
    virtual bool Online() const = 0;
    // The display context of the window the touched part is on: a press redraws its part through the
    // type's own refresh handler.
    virtual DisplayContext& Display() = 0;

    // Runs the numeric keyboard over Entry().numeric; true when a value was accepted.
    virtual bool EnterNumber() = 0;
    // Runs the ASCII keyboard (its letter page, then the symbol page when the letter page did not end
    // with OK); true when a text was accepted.
    virtual bool EnterText() = 0;
};

}  // namespace sim
