#pragma once
// What every display handler works with: the value access and project tables of the panel, and the
// window's own current part record, per-type part lists, blink and scroll states. Each screen window
// has one, over the runtime all windows share.

#include <array>
#include <cstdint>
#include <functional>
#include <map>

#include "engine/model/draw_object.h"
#include "engine/model/view.h"
#include "simulator/parts/common/evaluate_part.h"
#include "simulator/parts/common/part_list.h"
#include "simulator/parts/common/part_preparation.h"
#include "simulator/parts/common/message_scroll.h"
#include "simulator/parts/common/part_row.h"
#include "simulator/project/part_config.h"

namespace sim {

class AlarmState;
struct ChartState;

// The panel's clock as the clock parts show it.
struct ClockReading {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    int dayOfWeek = 6;  // 0 = Sunday
};

// The needle object a meter drew last, and the serial it carries as its style "meterNeedle" (the object
// is only ever compared, never read, until the page is found to still hold it with that serial).
struct MeterNeedle {
    const engine::DrawObject* object = nullptr;
    int serial = 0;
};

// The state of a window's picture, GIF, flow and motion passes, kept from tick to tick.
struct AnimationState {
    static constexpr int kScreens = 200;
    // 1: the picture display listed as entry i on screen s steps through its pictures by itself.
    // Set by refreshes, never cleared while the window lives.
    std::array<std::array<std::uint8_t, 100>, kScreens> automatic{};
    int pictureClock = 100;  // advanced by 100 per picture tick, back to 100 above 50000
    int threeStep = 0;       // 0..2 and 0..3, advanced at every refresh tick (flow speeds 1 and 2)
    int fourStep = 0;
    // Each graphics move part is moved from its own home: where it stood when the window first showed
    // its screen.
    std::map<const engine::DrawObject*, engine::PointD> homes;
    // Each meter's needle on the window's pages, by meter.
    std::map<const engine::DrawObject*, MeterNeedle> needles;
    int needleSerial = 0;
};

struct DisplayContext {
    ValueAccess& access;
    EvaluationTables tables;
    PartRecord& current;  // the part whose lines are loaded
    PartLists& lists;
    BlinkStates& blink;
    const PreparedParts& prepared;  // the bit-lamp reference number and the start-up lists
    ScrollStates& scrolls;          // the texts being scrolled out of view, one per part
    // The window's view (its shown page holds the meters' needles), pass state and the panel clock.
    // A context without them (the handler tests of other types) leaves those parts as they are.
    engine::View* view = nullptr;
    AnimationState* animation = nullptr;
    std::function<ClockReading()> clock{};
    AlarmState* alarms = nullptr;  // the run's alarm records; without them alarms are not evaluated
    ChartState* charts = nullptr;  // the run's chart curves; without them charts are not sampled
    bool onPopup = false;           // the window is a popup: the types of PopupRuleOf draw their variant
    // The window's alarm text cells by page and the clock of its alarm display pass (milliseconds from
    // 1000, for the scanning times); without cells the pass writes no row.
    AlarmCellPages* alarmCells = nullptr;
    std::int64_t alarmClock = 1000;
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
