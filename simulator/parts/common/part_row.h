#pragma once
// The row of a part type: its configuration line count, register reads, refresh handler, touch
// condition lines, press and release handlers, blink rows, start-up preparation, popup variants, timed
// passes, state slots and the registers and screens its presses write and go to, filled with named
// fields in the type's own folder (`sim::rows::<Name>`, one per line of the type list). Every dispatch
// on a type code goes through the rows.

#include <cstdint>
#include <span>
#include <string>

#include "simulator/parts/common/condition_lines.h"
#include "simulator/parts/common/part_type.h"
#include "simulator/parts/common/state_slots.h"

namespace engine {
class DrawObject;
}

namespace sim {

class Operator;
class PartConfig;
class RegisterReads;
struct DisplayContext;
struct Preparation;

// One blinking picture of a type: the line whose 1 says it blinks, kept by the refresh in the per-entry
// list value `flag`, the picture, and the two lines holding its colours. Bit lamps blink only the
// picture their state shows.
enum class BlinkFlag { A, B };
inline constexpr std::int32_t kAnyLampState = -2;
struct BlinkRow {
    int flagLine;
    BlinkFlag flag;
    int picture;
    std::int32_t lampState;  // the lamp state in which the picture is shown, or kAnyLampState
    int firstColourLine;
    int secondColourLine;
};

// Names the registers a part reads (see RegisterReads).
using ReadsHandler = void (*)(RegisterReads& reads);
// Redraws a part: load its lines, evaluate, decide visibility, draw. Every property the handler owns is
// written on every call, changed or not.
using RefreshHandler = void (*)(DisplayContext& context, engine::DrawObject& part);
// Acts on a touch that passed the touch checks, on the handler's own copy of the part's lines.
using PressHandler = void (*)(Operator& panel, engine::DrawObject& part, const PartConfig& lines);
// Runs on every left-button release; ends what a press of the type left pending.
using ReleaseHandler = void (*)(Operator& panel);
// The type's one-time work at start-up, or on a page when it is read (see PartTypeRow).
using PrepareHandler = void (*)(Preparation& preparation, engine::DrawObject& part);

// Timer ids of a window; a window's own timers are kTimerRefresh .. kTimerMove, offset by its timer
// base. Timer 8 is the runtime's.
enum TimerId {
    kTimerRefresh = 1,
    kTimerBlink,
    kTimerPicture,
    kTimerGif,
    kTimerTrend,
    kTimerAlarm,
    kTimerMove,
    kTimerSystem
};

// A pass a type runs on a timer of each window that shows it: the window's timer `timer` (kTimerPicture
// to kTimerMove), armed every `periodMs`. A type lists its pass once even when it walks the lists of
// several types (the trend pass samples both chart types).
using PassHandler = void (*)(DisplayContext& context);
struct TimedPass {
    int timer;
    int periodMs;
    PassHandler run;
};

// Names the registers a press of a part writes, for the project check: each address group by its first
// line, with the data format written into it.
class RegisterWrites {
  public:
    virtual ~RegisterWrites() = default;
    virtual void Write(int group, int dataFormat) = 0;
};
using WritesHandler = void (*)(const PartConfig& lines, RegisterWrites& writes);

// Names the screens a press of a part goes to, for the project check: the line that holds the screen
// number, the number, and what the part does there ("goes to", "action 2 jumps to").
class ScreenJumps {
  public:
    virtual ~ScreenJumps() = default;
    virtual void Jump(int line, int screen, const std::string& what) = 0;
};
using JumpsHandler = void (*)(const PartConfig& lines, ScreenJumps& jumps);

// How a type's variant on a popup window differs from the main window's. The variants draw into the
// popup's own view with its own pass counters; the picture display on a popup shows picture v for the
// value v, clamped to 1..N (the main window shows picture v + 1); the meter on a popup always draws
// the plain line needle in the colour of line 13 and does not read line 34.
enum class PopupRule { Same, OwnPasses, ClampPicture, PlainNeedle };

struct PartTypeRow {
    PartType type;
    int lineCount;
    ReadsHandler reads = nullptr;
    RefreshHandler refresh = nullptr;
    const TouchLines* touch = nullptr;  // nullptr: the type is not touchable
    PressHandler press = nullptr;
    ReleaseHandler release = nullptr;
    std::span<const BlinkRow> blink = {};
    // The one-time start-up work on every part of the project (`prepare`), which may read only the part's
    // type code and configuration text: on a page not read yet it runs on a stand-in object that has
    // just those. The work on a part when its page is read into the main window's view (`pageRead`),
    // after the page's objects are locked and shown: what changes the page's objects.
    PrepareHandler prepare = nullptr;
    PrepareHandler pageRead = nullptr;
    // The refresh a popup window runs for the type, where it differs from the main window's, and the
    // preparation of a popup window's own copy of its page (start-up prepared only the main window's).
    RefreshHandler popupRefresh = nullptr;
    PopupRule popup = PopupRule::Same;
    PrepareHandler popupPrepare = nullptr;
    // Its passes on the window timers, the pass that ends every refresh tick, and the work each time a
    // window arms its timers on a screen (at start and after every screen change).
    std::span<const TimedPass> passes = {};
    PassHandler afterRefresh = nullptr;
    PassHandler screenShown = nullptr;
    // Its state slots: made for every window (`windowState`) and once for the run (`runState`).
    StateFactory windowState = nullptr;
    StateFactory runState = nullptr;
    // What its presses write and where they go, for the project check.
    WritesHandler writes = nullptr;
    JumpsHandler jumps = nullptr;
};

// The rows, each defined in its type's folder.
namespace rows {
#define HMI_PART_TYPE_ROW(name, code) extern const PartTypeRow name;
HMI_PART_TYPES(HMI_PART_TYPE_ROW)
#undef HMI_PART_TYPE_ROW
}  // namespace rows

// The popup rule of a type code (Same for a code without a row).
PopupRule PopupRuleOf(int code);
// The row of a type code, or nullptr for a code the simulator does not handle (registry.cpp).
const PartTypeRow* FindPartType(int code);
// Every row, in type code order (the blink pass blinks types in this order).
std::span<const PartTypeRow> PartTypeRows();
// Configuration lines a part of this type has; the codes without a row have their own counts, and every
// code in neither table has 670.
int PartLineCount(int code);

}  // namespace sim
