// The timers of the main window: 1 to 7 are the window's own (screen_window.cpp), 8 the runtime's
// (system_tick.cpp).

#include "simulator/panel/panel.h"

namespace sim {

void Panel::OnTimer(int id) {
    if (!m_started) return;
    if (id == kTimerSystem) {
        m_runtime.ApplyInbox();
        m_systemTick.Tick(m_currentScreen, [this](int page) { ShowScreen(page); });
        m_main->ClearSelection();
        return;
    }
    m_main->OnTimer(id);
}

}  // namespace sim
