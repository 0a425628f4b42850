#include "simulator/panel/screen_window.h"

#include <algorithm>
#include <map>
#include <utility>

#include "simulator/panel/panel_runtime.h"

namespace sim {

ScreenWindow::ScreenWindow(PanelRuntime& runtime, engine::View& view, int timerBase, bool popup)
    : m_runtime(runtime),
      m_view(view),
      m_timerBase(timerBase),
      m_popup(popup),
      m_lists(NewZeroedBlock<PartLists>()),
      m_blink(NewZeroedBlock<BlinkStates>()),
      m_display{runtime.Access(), runtime.Evaluation(), m_current, *m_lists, *m_blink, m_scrolls} {
    m_display.onPopup = popup;
    m_display.view = &m_view;
    m_display.windowSlots = &m_state;
    m_display.runSlots = &runtime.RunState();
    m_display.clock = [&host = runtime.GetHost()] {
        const LocalTime now = host.GetLocalTime();
        return ClockReading{now.year, now.month, now.day, now.hour, now.minute, now.second, now.dayOfWeek};
    };
}

ScreenWindow::~ScreenWindow() {
    KillTimers();
}

void ScreenWindow::ArmTimers() {
    // A scan time of 0 would make the blink timer spin; the shortest blink period is one step.
    const int blinkPeriod = std::max(1, m_runtime.Tables().settings.scanTime) * 100;
    std::map<int, int> timers{{kTimerRefresh, 500}, {kTimerBlink, blinkPeriod}};
    // Every window runs the types' passes over its own page and lists: a chart or an alarm display on a
    // popup samples and lists as it does on a screen.
    for (const PartTypeRow& row : PartTypeRows())
        for (const TimedPass& pass : row.passes) timers.try_emplace(pass.timer, pass.periodMs);
    for (auto [id, period] : timers)
        m_runtime.GetHost().SetTimer(m_timerBase + id, period, [this, id = id] { OnTimer(id); });
    m_armed = true;
    for (const PartTypeRow& row : PartTypeRows())
        if (row.screenShown) row.screenShown(m_display);
}

void ScreenWindow::KillTimers() {
    for (int id = kTimerRefresh; id <= kTimerMove; ++id) m_runtime.GetHost().KillTimer(m_timerBase + id);
    m_armed = false;
}

void ScreenWindow::OnTimer(int id) {
    // Replies of the exchange thread land before anything is drawn from memory.
    m_runtime.ApplyInbox();
    switch (id) {
        case kTimerRefresh:
            RefreshTick();
            // The popup's tick too: while a popup holds the main window's timers, the register window
            // still follows the values.
            m_runtime.TellActivity([](PanelActivity& a) { a.Refreshed(); });
            break;
        case kTimerBlink:
            BlinkPass(m_display);
            break;
        default:
            // The types' passes on this timer, in type code order.
            for (const PartTypeRow& row : PartTypeRows())
                for (const TimedPass& pass : row.passes)
                    if (pass.timer == id) pass.run(m_display);
            break;
    }
    ClearSelection();
}

void ScreenWindow::RefreshTick() {
    m_lists->BeginTick();
    if (engine::Page* page = m_view.CurrentPage()) {
        for (int i = 0; i < page->ObjectCount(); ++i) {
            engine::DrawObject& part = *page->ObjectAt(i);
            // Shown before its handler runs, so that a part which hides itself by its condition (the meter,
            // the dynamic shapes) stays hidden.
            part.SetVisible(true);
            const RefreshHandler handler =
                m_popup ? PopupRefreshHandlerFor(part.TypeCode()) : RefreshHandlerFor(part.TypeCode());
            if (!handler) continue;
            handler(m_display, part);
            m_runtime.TellActivity([&](PanelActivity& a) { a.PartRefreshed(m_view.CurrentPageIndex(), i); });
        }
    }
    m_lists->TakeSnapshot();
    for (const PartTypeRow& row : PartTypeRows())
        if (row.afterRefresh) row.afterRefresh(m_display);
}

int ScreenWindow::HitTest(int x, int y, int width, int height) const {
    if (x < 0 || y < 0 || x > width || y > height) return -1;
    const engine::Page* page = m_view.CurrentPage();
    if (!page) return -1;
    for (int i = 0; i < page->ObjectCount(); ++i) {
        const engine::DrawObject& part = *page->ObjectAt(i);
        const PartTypeRow* row = FindPartType(part.TypeCode());
        if (!row || !row->touch) continue;
        auto left = static_cast<int>(part.Left()), top = static_cast<int>(part.Top());
        auto w = static_cast<int>(part.Width()), h = static_cast<int>(part.Height());
        if (x >= left && x <= left + w && y >= top && y <= top + h) return i;
    }
    return -1;
}

void ScreenWindow::ClearSelection() {
    if (engine::Page* page = m_view.CurrentPage()) page->GetSelection().Clear();
}

}  // namespace sim
