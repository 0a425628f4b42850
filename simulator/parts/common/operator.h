#pragma once
// What a press handler may use of the running panel: the value access, the shared entry state, the
// run's state slots, the window the touched part is on, and the popup keyboards. The panel implements
// it for each touch, so the part types stand below the panel and the keyboards.

#include <functional>

#include "simulator/memory/value_access.h"

namespace sim {

class PartConfig;
class RecipeTable;
class StateSlots;
struct DisplayContext;
struct EntryState;

class Operator {
  public:
    virtual ~Operator() = default;

    virtual ValueAccess& Access() = 0;
    virtual EntryState& Entry() = 0;
    // The run's state slots: a type keeps there what its presses share (the bit switches' state, the
    // combination keys' invert states).
    virtual StateSlots& RunState() = 0;
    virtual bool Online() const = 0;
    // The display context of the window the touched part is on: a press redraws its part through the
    // type's own refresh handler.
    virtual DisplayContext& Display() = 0;

    // Runs the numeric keyboard over Entry().numeric; true when a value was accepted.
    virtual bool EnterNumber() = 0;
    // Runs the ASCII keyboard (its letter page, then the symbol page when the letter page did not end
    // with OK); true when a text was accepted.
    virtual bool EnterText() = 0;
    // Runs the password keyboard with no login requirement; true when a password matched (its level
    // is then in Entry().MatchedLevel).
    virtual bool EnterPassword() = 0;

    // The screen switch on the window the touched part is on: its function, user level and
    // notification queueing (the panel owns the screens, the popup and the timers).
    virtual void SwitchScreen(const PartConfig& lines) = 0;
    // The combination key's screen jump: mode 0 screen 0, 1 the previous screen, 2 screen `target`
    // (a popup screen opens in a popup window). True when a popup window opened.
    virtual bool JumpToScreen(int mode, int target) = 0;
    // Runs `work` once the popup window that is open now has closed, with an operator of the main
    // window (this one is gone by then).
    virtual void AfterPopupCloses(std::function<void(Operator&)> work) = 0;

    // The panel functions of the function switch.
    virtual RecipeTable* Recipes() = 0;  // nullptr when the project has no recipes
    virtual int InitialUserLevel() const = 0;
    virtual void ToggleTouchSound() = 0;
    // Drops the selection of the touched window's page.
    virtual void ClearSelection() = 0;
};

}  // namespace sim
