// Screen switching: the screen switch part's functions, the combination key's jumps, and the popup
// window (at most one) with what its closing gives back to the main window.

#include <cstdio>

#include "simulator/panel/panel.h"
#include "simulator/parts/common/notification.h"
#include "simulator/parts/screen_switch/lines.h"

namespace sim {

using Lines = ScreenSwitchLines;

namespace {

// The popups' timer bases: 100, 110, .. 990, then 100 again. Two popups are alive at most (the open one
// and the one a touch closed), so consecutive bases never meet; all stay below the plant's timers.
constexpr int kFirstPopupTimerBase = 100, kPopupTimerStep = 10, kLastPopupTimerBase = 990;

}  // namespace

void Panel::ScreensChanged() {
    m_runtime.TellActivity([&](PanelActivity& a) { a.ShownChanged(m_currentScreen); });
}

void Panel::SetWatchedRegisters(std::vector<WatchedRegister> registers) {
    m_watched = std::move(registers);
    ScreensChanged();
}

void Panel::ShowBaseScreen(int page) {
    engine::View& view = m_runtime.View();
    if (page < 0 || page >= view.PageCount()) return;
    if (page != view.CurrentPageIndex()) ReleaseHeldOn(*m_main);
    if (!view.SetCurrentPageIndex(page)) return;
    m_currentScreen = page;
    m_runtime.TellActivity([&](PanelActivity& a) { a.ScreenShown(page, false); });
    const ScreenTable& screens = m_runtime.Tables().screens;
    view.SetScreenAttribute(page < screens.count ? screens.records[static_cast<std::size_t>(page)].attribute
                                                   : 0);
}

bool Panel::OpenScreen(int target) {
    const ScreenTable& screens = m_runtime.Tables().screens;
    // A screen the table does not have, or of no known kind, changes nothing.
    if (target < 0 || target >= screens.count || target >= m_runtime.View().PageCount()) return false;
    const int kind = screens.records[static_cast<std::size_t>(target)].kind;
    bool opened = false;
    if (kind == ScreenRecord::kPopupWindow) {
        opened = OpenPopupWindow(target);
    } else if (kind == ScreenRecord::kBaseScreen) {
        ShowBaseScreen(target);
    } else {
        return false;
    }
    ScreensChanged();
    return opened;
}

bool Panel::OpenPopupWindow(int screen) {
    const bool replacing = m_popup != nullptr;
    if (replacing) ClosePopup(true);
    m_popupTimerBase = m_popupTimerBase < kFirstPopupTimerBase || m_popupTimerBase >= kLastPopupTimerBase
                           ? kFirstPopupTimerBase
                           : m_popupTimerBase + kPopupTimerStep;
    auto popup = std::make_unique<PopupWindow>(*this, screen, m_popupTimerBase);
    std::string error;
    if (!popup->Open(m_runtime.ProjectPath(), &error)) {
        std::fprintf(stderr, "popup window %d: %s\n", screen, error.c_str());
        // The popup it was to replace is gone: what waited for that one runs now.
        if (replacing) ClosePopup(false);
        return false;
    }
    m_popup = std::move(popup);
    m_runtime.TellActivity([&](PanelActivity& a) { a.ScreenShown(screen, true); });
    m_beepOnTouch = m_runtime.Tables().settings.beepOff == 0;
    m_runtime.GetHost().ShowPopup(*m_popup);
    return true;
}

void Panel::ClosePopup() {
    if (m_popup) ClosePopup(false);
}

void Panel::ClosePopup(bool replaced) {
    if (m_popup) {
        ReleaseHeldOn(m_popup->Window());
        m_runtime.GetHost().HidePopup(*m_popup);
        m_popup->Shut();
        // The touch that closes a popup may be running on it: the window is freed only later.
        m_closedPopup = std::move(m_popup);
        m_runtime.TellActivity([](PanelActivity& a) { a.ScreenShown(-1, true); });
    }
    if (replaced) return;
    // The screen switch that opened the popup sets the screen Back returns to now.
    if (m_previousWhenClosed) {
        m_previousScreen = *m_previousWhenClosed;
        m_previousWhenClosed.reset();
    }
    ScreensChanged();
    // The screen switch that opened the popup went on here: the main window runs again.
    if (m_mainHeld) {
        m_mainHeld = false;
        m_main->ArmTimers();
        m_main->ClearSelection();
    }
    std::vector<std::function<void()>> waiting;
    waiting.swap(m_afterPopup);
    for (auto& work : waiting) work();
}

void Panel::AfterPopupCloses(std::function<void()> work) {
    if (!m_popup) {
        work();
        return;
    }
    m_afterPopup.push_back(std::move(work));
}

void Panel::SwitchScreen(const PartConfig& lines) {
    const int left = m_runtime.View().CurrentPageIndex();
    const std::optional<int> opener = m_previousWhenClosed;
    m_main->KillTimers();
    if (lines.Number(Lines::kSetsLevel) == 1) m_runtime.Memory().SetUserLevel(lines.Number(Lines::kLevel) + 1);
    bool popupOpened = false;
    switch (lines.Number(Lines::kFunction)) {
        case Lines::kGoTo:
        case Lines::kGoToClosingPopup: {
            // Another popup replaces the open one; a base screen changes the main window under the open
            // popup, unless the function closes the popup first.
            const int target = lines.Number(Lines::kTarget);
            const ScreenTable& screens = m_runtime.Tables().screens;
            const bool toPopup =
                target >= 0 && target < screens.count &&
                screens.records[static_cast<std::size_t>(target)].kind == ScreenRecord::kPopupWindow;
            if (m_popup && !toPopup && lines.Number(Lines::kFunction) == Lines::kGoToClosingPopup)
                ClosePopup(false);
            popupOpened = OpenScreen(target);
            break;
        }
        case Lines::kBack:
            ShowBaseScreen(m_previousScreen);
            ScreensChanged();
            break;
        case Lines::kClosePopup:
            ClosePopup();
            break;
        default:
            break;
    }
    QueueNotification(m_runtime.Access(), lines, kButtonTouchLines);
    // A popup opened by the switch holds the main window's timers until it closes, and the switch sets
    // the screen Back returns to only then, as if it had waited for the popup: Back pressed on the
    // popup still returns to the screen before the one the popup opened on. A popup that replaces
    // another keeps the first opener's screen, which that opener would have set last.
    if (popupOpened) {
        m_mainHeld = true;
        if (!m_previousWhenClosed) m_previousWhenClosed = left;
    } else {
        m_previousScreen = left;
        // This switch closed the popup: its opener, done waiting, sets the screen after this one.
        if (opener && !m_previousWhenClosed) m_previousScreen = *opener;
        m_main->ArmTimers();
    }
    m_main->ClearSelection();
}

bool Panel::JumpToScreen(int mode, int target) {
    // Every jump tells the observers what is shown, as a screen switch does: online, the new screen's PLC
    // registers are polled from now on.
    switch (mode) {
        case 0:
            ShowBaseScreen(0);
            ScreensChanged();
            return false;
        case 1:
            ShowBaseScreen(m_previousScreen);
            ScreensChanged();
            return false;
        case 2:
            return OpenScreen(target);
        default:
            return false;
    }
}

void Panel::ToggleTouchSound() {
    if (m_runtime.Tables().settings.beepOff == 0) m_beepOnTouch = !m_beepOnTouch;
}

PopupPlacement Panel::PopupPlace(const PopupWindow& popup) const {
    return PlacePopup(popup.Record(), m_runtime.OffsetX(), m_runtime.OffsetY(), m_runtime.AreaWidth(),
                      m_runtime.AreaHeight());
}

}  // namespace sim
