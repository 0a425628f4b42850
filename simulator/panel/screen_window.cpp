#include "simulator/panel/screen_window.h"

#include <algorithm>
#include <utility>

#include "simulator/panel/panel.h"

namespace sim {

ScreenWindow::ScreenWindow(Panel& runtime, engine::View& view, int timerBase, bool popup)
    : m_runtime(runtime),
      m_view(view),
      m_timerBase(timerBase),
      m_popup(popup),
      m_lists(std::make_unique<PartLists>()),
      m_blink(std::make_unique<BlinkStates>()),
      m_display{runtime.Access(), runtime.Evaluation(), m_current, *m_lists,
                *m_blink,         runtime.Prepared(),   m_scrolls, popup} {}

ScreenWindow::~ScreenWindow() {
    KillTimers();
}

void ScreenWindow::ArmTimers() {
    // A scan time of 0 would make the blink timer spin; the shortest blink period is one step.
    const int blinkPeriod = std::max(1, m_runtime.Tables().settings.scanTime) * 100;
    const std::pair<int, int> timers[] = {
        {kTimerRefresh, 500}, {kTimerBlink, blinkPeriod}, {kTimerPicture, 200}, {kTimerGif, 300},
        {kTimerTrend, 1000},  {kTimerAlarm, 1000},        {kTimerMove, 100}};
    // A popup window serves its refresh and blink timers only.
    const int last = m_popup ? kTimerBlink : kTimerMove;
    for (auto [id, period] : timers)
        if (id <= last)
            m_runtime.GetHost().SetTimer(m_timerBase + id, period, [this, id = id] { OnTimer(id); });
    m_armed = true;
}

void ScreenWindow::KillTimers() {
    for (int id = kTimerRefresh; id <= kTimerMove; ++id) m_runtime.GetHost().KillTimer(m_timerBase + id);
    m_armed = false;
}

void ScreenWindow::RememberHomePositions() {
    m_homes.clear();
    if (engine::Page* page = m_view.CurrentPage())
        for (int i = 0; i < page->ObjectCount(); ++i) {
            engine::DrawObject& part = *page->ObjectAt(i);
            if (part.TypeCode() == CodeOf(PartType::GraphicsMove))
                m_homes.push_back({&part, part.Left(), part.Top()});
        }
}

void ScreenWindow::OnTimer(int id) {
    // Replies of the exchange thread land before anything is drawn from memory.
    m_runtime.ApplyInbox();
    switch (id) {
        case kTimerRefresh:
            RefreshTick();
            break;
        case kTimerBlink:
            BlinkPass(m_display);
            break;
        default:
            break;  // picture, GIF, trend, alarm and motion passes come with their part types
    }
    ClearSelection();
}

void ScreenWindow::RefreshTick() {
    m_lists->BeginTick();
    if (engine::Page* page = m_view.CurrentPage()) {
        for (int i = 0; i < page->ObjectCount(); ++i) {
            engine::DrawObject& part = *page->ObjectAt(i);
            if (RefreshHandler handler = RefreshHandlerFor(part.TypeCode())) handler(m_display, part);
            part.SetVisible(true);
        }
    }
    m_lists->TakeSnapshot();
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
