#include "simulator/panel/screen_window.h"

#include <algorithm>
#include <utility>

#include "simulator/panel/panel.h"
#include "simulator/parts/part_handlers.h"

namespace sim {

ScreenWindow::ScreenWindow(Panel& runtime, engine::View& view, int timerBase, bool popup)
    : m_runtime(runtime),
      m_view(view),
      m_timerBase(timerBase),
      m_popup(popup),
      m_lists(std::make_unique<PartLists>()),
      m_blink(std::make_unique<BlinkStates>()),
      m_animation(std::make_unique<AnimationState>()),
      m_display{runtime.Access(), runtime.Evaluation(), m_current, *m_lists,
                *m_blink,         runtime.Prepared(),   m_scrolls} {
    m_display.onPopup = popup;
    m_display.view = &m_view;
    m_display.animation = m_animation.get();
    m_display.alarms = &runtime.Alarms();
    m_display.charts = &runtime.Charts();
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
    const std::pair<int, int> timers[] = {
        {kTimerRefresh, 500}, {kTimerBlink, blinkPeriod}, {kTimerPicture, 200}, {kTimerGif, 300},
        {kTimerTrend, 1000},  {kTimerAlarm, 1000},        {kTimerMove, 100}};
    // A popup window serves its refresh and blink timers only.
    const int last = m_popup ? kTimerBlink : kTimerMove;
    for (auto [id, period] : timers)
        if (id <= last)
            m_runtime.GetHost().SetTimer(m_timerBase + id, period, [this, id = id] { OnTimer(id); });
    m_armed = true;
    if (const engine::Page* page = m_view.CurrentPage()) TakeHomePositions(*m_animation, *page);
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
            if (!m_popup) m_runtime.MainRefreshed();
            break;
        case kTimerBlink:
            BlinkPass(m_display);
            break;
        case kTimerTrend:
            TrendPass(m_display);
            break;
        case kTimerAlarm:
            AlarmDisplayPass(m_display, m_alarmClock, m_textCells);
            break;
        case kTimerPicture:
            PicturePass(m_display);
            break;
        case kTimerGif:
            GifPass(m_display);
            break;
        case kTimerMove:
            MovePass(m_display);
            break;
        default:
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
    FlowPass(m_display);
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
