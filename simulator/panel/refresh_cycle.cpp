// The runtime's timer: timer 8 keeps the system registers, follows the PLC's screen requests and runs
// the clock transfer. Timers 1 to 7 are each window's own (screen_window.cpp).

#include "simulator/panel/panel.h"
#include "simulator/parts/common/evaluate_part.h"

namespace sim {

void Panel::OnTimer(int id) {
    if (!m_started) return;
    if (id == kTimerSystem) {
        m_runtime.ApplyInbox();
        SystemTick();
        m_main->ClearSelection();
        return;
    }
    m_main->OnTimer(id);
}

void Panel::SystemTick() {
    if (m_runtime.Online()) ReportPanelState();
    FollowScreenRequest();
    for (int& counter : m_clockCounters) counter = (counter + 1) % 256;
    ClockTransfer();
    WriteSystemWords();
    if (m_systemTickObserver) m_systemTickObserver();
}

// Entry 0 of the first register table tells the PLC the shown screen.
void Panel::ReportPanelState() {
    const RegisterEntry& entry = m_runtime.Tables().settings.registerTable1[0];
    if (entry.numbers[0] == 0) return;
    int link = entry.numbers[1];
    RegisterAddress address =
        m_runtime.Access().Resolve({link, entry.numbers[2], entry.registerName, entry.addressText});
    PlcTarget target{entry.registerName, address.index, address.station, link};
    m_runtime.Access().WriteValue(address, m_currentScreen, CodeOf(DataFormat::Unsigned16), &target);
}

// The PLC asks for a screen through entry 0 of the second register table.
void Panel::FollowScreenRequest() {
    ReadCommandWords(m_runtime.Access(), m_runtime.Tables().settings);
    if (m_runtime.Tables().settings.registerTable2[0].numbers[0] == 0) return;
    int requested =
        static_cast<int>(m_runtime.Memory().ScratchValue(kScratchSecondTable, CodeOf(DataFormat::Unsigned16)));
    if (requested == m_lastScreenRequest) return;
    m_lastScreenRequest = requested;
    if (requested < m_runtime.View().PageCount() && requested != m_currentScreen) ShowScreen(requested);
}

}  // namespace sim
