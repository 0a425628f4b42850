#pragma once
// What every display handler works with: the value access and project tables of the panel, the
// window's own current part record, per-type part lists, blink and scroll states, and the state slots
// of the window and of the run. Each screen window has one, over the runtime all windows share.

#include <functional>

#include "engine/model/draw_object.h"
#include "engine/model/view.h"
#include "simulator/parts/common/evaluate_part.h"
#include "simulator/parts/common/message_scroll.h"
#include "simulator/parts/common/part_list.h"
#include "simulator/parts/common/part_row.h"
#include "simulator/parts/common/state_slots.h"
#include "simulator/project/part_config.h"

namespace sim {

// The panel's clock as the clock parts show it.
struct ClockReading {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    int dayOfWeek = 6;  // 0 = Sunday
};

struct DisplayContext {
    ValueAccess& access;
    EvaluationTables tables;
    PartRecord& current;  // the part whose lines are loaded
    PartLists& lists;
    BlinkStates& blink;
    ScrollStates& scrolls;  // the texts being scrolled out of view, one per part
    // The window's view (its shown page holds the meters' needles), its state slots and the run's, and
    // the panel clock. A context without them (the handler tests of other types) leaves the parts that
    // need them as they are: a type without its slot neither keeps nor steps anything.
    engine::View* view = nullptr;
    StateSlots* windowSlots = nullptr;
    StateSlots* runSlots = nullptr;
    std::function<ClockReading()> clock{};
    bool onPopup = false;  // the window is a popup: the types of PopupRuleOf draw their variant

    // The state type `owner` keeps in the window's slots, or in the run's; nullptr without one.
    template <typename State>
    State* WindowState(PartType owner) const {
        return windowSlots ? windowSlots->Find<State>(owner) : nullptr;
    }
    template <typename State>
    State* RunState(PartType owner) const {
        return runSlots ? runSlots->Find<State>(owner) : nullptr;
    }
};

// The panel area the dynamic shapes stay inside: the view area, or the shown page when the view has
// none (a panel model without a skin).
struct PanelArea {
    double width = 0, height = 0;
};
PanelArea PanelAreaOf(const DisplayContext& context);

// The refresh handler of `type`, or nullptr for a type the refresh cycle does not redraw (yet).
RefreshHandler RefreshHandlerFor(int type);
// The handler a popup window's refresh uses: the type's popup variant where it has one.
RefreshHandler PopupRefreshHandlerFor(int type);

// Keeps the blink flags of `part`, entry `entry` of the list of `type`, for the blink pass: each of
// the type's blink rows reads its flag line from the loaded lines. Entry 0 (not listed) keeps nothing.
void ListBlinkFlags(DisplayContext& context, int type, int entry);

// One blink step of picture `picture` of `part`, which is entry `entry` of the list of `type`. The
// part's lines are loaded first (it becomes the current part); the colours are its lines
// `firstColourLine` and `secondColourLine`. A picture showing its own colours gets background = second,
// text = first; one showing swapped colours gets them back. Indices outside the blink table do nothing.
void Blink(DisplayContext& context, int type, engine::DrawObject& part, int entry, int picture,
           int firstColourLine, int secondColourLine);

// One tick of the blink timer over the lists the last refresh tick left, type by type as the registry
// lists their blink rows.
void BlinkPass(DisplayContext& context);

}  // namespace sim
