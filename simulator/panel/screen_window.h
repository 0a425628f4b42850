#pragma once
// One shown screen: its engine view and page, the part being handled, the per-type part lists, blink
// and scroll states, the types' window state slots (made from the rows), and its timers 1 to 7. The
// main window owns one; each popup window owns another. All of them share the one PanelRuntime.

#include <memory>
#include <vector>

#include "engine/model/view.h"
#include "simulator/panel/host.h"
#include "simulator/parts/common/display_context.h"
#include "simulator/project/zeroed_block.h"

namespace sim {

class PanelRuntime;

class ScreenWindow {
  public:
    // `view` shows the window's screen; `timerBase` is added to the window's timer ids (0 for the main
    // window), so that every window's timers are distinct at the host. A popup window runs the same
    // timers and passes as the main window, with its types' popup variants of the refresh.
    ScreenWindow(PanelRuntime& runtime, engine::View& view, int timerBase = 0, bool popup = false);
    ~ScreenWindow();
    ScreenWindow(const ScreenWindow&) = delete;
    ScreenWindow& operator=(const ScreenWindow&) = delete;

    engine::View& View() { return m_view; }
    const engine::View& View() const { return m_view; }
    DisplayContext& Display() { return m_display; }
    PartRecord& Current() { return m_current; }
    // The types' state slots of this window.
    StateSlots& State() { return m_state; }
    // Whether the window is a popup window; the popup variants of the display types ask.
    bool IsPopup() const { return m_popup; }
    bool TimersArmed() const { return m_armed; }
    // What the window's timer ids are offset by at the host.
    int TimerBase() const { return m_timerBase; }

    // Arms timers 1 to 7 again with their periods (at start and after every screen change); kills them.
    void ArmTimers();
    void KillTimers();
    // One tick of the window's timer `id` (1..7).
    void OnTimer(int id);
    // The refresh tick: every part of the shown page redrawn by its type's handler, in page order.
    void RefreshTick();

    // The index of the first touchable part of the shown page whose rectangle holds the drawing point
    // (x, y) inside an area of `width` x `height`; -1 when none.
    int HitTest(int x, int y, int width, int height) const;
    // Drops the selection of the shown page, as every pass and touch ends.
    void ClearSelection();

  private:
    PanelRuntime& m_runtime;
    engine::View& m_view;
    const int m_timerBase;
    const bool m_popup;
    bool m_armed = false;
    PartRecord m_current;
    // About 200 kB and 160 kB, made for every screen window (each start, each popup): taken as zeroed
    // blocks, which a popup opened after another reuses.
    ZeroedBlock<PartLists> m_lists;
    ZeroedBlock<BlinkStates> m_blink;
    ScrollStates m_scrolls;
    StateSlots m_state{StateScope::Window};
    DisplayContext m_display;
};

}  // namespace sim
