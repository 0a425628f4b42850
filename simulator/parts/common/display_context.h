#pragma once
// What every display handler works with: the value access and project tables of the panel, and the
// window's own current part record, per-type part lists, blink and scroll states. Each screen window
// has one, over the runtime all windows share.

#include "engine/model/draw_object.h"
#include "simulator/parts/common/evaluate_part.h"
#include "simulator/parts/common/part_list.h"
#include "simulator/parts/common/part_preparation.h"
#include "simulator/parts/message_display/message_scroll.h"
#include "simulator/parts/registry.h"
#include "simulator/project/part_config.h"

namespace sim {

struct DisplayContext {
    ValueAccess& access;
    EvaluationTables tables;
    PartRecord& current;  // the part whose lines are loaded
    PartLists& lists;
    BlinkStates& blink;
    const PreparedParts& prepared;  // the bit-lamp reference number and the start-up lists
    ScrollStates& scrolls;          // the texts being scrolled out of view, one per part
    bool onPopup = false;           // the window is a popup: the types of PopupRuleOf draw their variant
};

// The refresh handler of `type`, or nullptr for a type the refresh cycle does not redraw (yet).
RefreshHandler RefreshHandlerFor(int type);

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
