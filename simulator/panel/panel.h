#pragma once
// The running panel: the runtime every window shares (PanelRuntime) and what is shown and touched on
// it: the main window's ScreenWindow and the popup window, screen switching, the touch dispatcher and
// the runtime's own timer 8. Window-free: the Qt window and the headless runner both drive it through
// the host interface: start-up, timer ticks, touches and releases.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "simulator/memory/register_address.h"
#include "simulator/panel/panel_runtime.h"
#include "simulator/panel/popup_window.h"
#include "simulator/panel/screen_window.h"
#include "simulator/panel/system_tick.h"

namespace sim {

// A register the register window shows, and the data format it reads it in.
struct WatchedRegister {
    RegisterAddress address;
    int format = 0;
};

class Panel {
  public:
    explicit Panel(Host& host);
    ~Panel();
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;

    // The start-up sequence after the hand-off file: open the drawing, load the tables, prepare the
    // parts, show the start screen, clear the memory, arm the timers, pick the skin. False (with the
    // reason in `error`) when the drawing cannot be opened; the panel then stays empty. The calling
    // thread becomes the window thread.
    bool Start(const PanelOptions& options, std::string* error = nullptr);
    // The exit command: timers stop, the touched and current parts are forgotten.
    void Stop();

    // A touch at drawing point (x, y) of the main window (the host takes off where the drawing sits in
    // the skin).
    void Touch(int x, int y);
    // Left button released: every part type's release handler ends what its press left pending.
    void Release();
    // `window`'s page is going away (its popup closes, or another screen is shown in it): a part held
    // on it is released first, with its own release behaviour, while its page is still there.
    void ReleaseHeldOn(ScreenWindow& window);
    // Shows page `page` (its screen attribute; the display timers restart).
    void ShowScreen(int page);

    // The screen switch (type 3) with the lines `lines`: function, user level, notification queueing,
    // timers stopped and restarted, home positions, selection cleared.
    void SwitchScreen(const PartConfig& lines);
    // The combination key's screen jump: mode 0 screen 0, 1 the previous screen, 2 screen `target`.
    // True when a popup window opened.
    bool JumpToScreen(int mode, int target);
    int PreviousScreen() const { return m_previousScreen; }

    // The open popup window, or nullptr. At most one is open.
    PopupWindow* OpenPopup() { return m_popup.get(); }
    // Closes the open popup window (nothing when none is open); the main window's timers run again.
    void ClosePopup();
    // A touch at drawing point (x, y) of the open popup window.
    void TouchPopup(int x, int y);
    // Runs `work` once the open popup window has closed (at once when none is open).
    void AfterPopupCloses(std::function<void()> work);
    // Where the open popup goes over the panel (see PlacePopup).
    PopupPlacement PopupPlace(const PopupWindow& popup) const;

    // Beep on touch on or off, unless the project turned the beep off.
    void ToggleTouchSound();

    // One tick of timer `id` of the main window (1..7) or of the runtime (8).
    void OnTimer(int id);

    ScreenWindow& MainWindow() { return *m_main; }
    // The runtime every window shares: memory, value access, tables, the drawing, the observers.
    PanelRuntime& Runtime() { return m_runtime; }
    // The pieces of it most users want, each the same object for the panel's life (through every start).
    engine::View& View() { return m_runtime.View(); }
    PanelMemory& Memory() { return m_runtime.Memory(); }
    ValueAccess& Access() { return m_runtime.Access(); }
    ProjectTables& Tables() { return m_runtime.Tables(); }
    ProjectRegisters Registers() { return m_runtime.Registers(); }
    Host& GetHost() { return m_runtime.GetHost(); }
    const PanelOptions& Options() const { return m_runtime.Options(); }
    const std::optional<Skin>& PanelSkin() const { return m_runtime.PanelSkin(); }
    // Start succeeded and the exit command has not come yet.
    bool Started() const { return m_started; }
    int CurrentScreen() const { return m_currentScreen; }
    bool BeepOnTouch() const { return m_beepOnTouch; }
    engine::DrawObject* TouchedPart() const { return m_touched; }
    // Times the touch dispatcher ran a part's handler (the window test checks a touch arrived).
    int HandledTouches() const { return m_handledTouches; }

    // The observers of what the panel does (see PanelActivity), told on the window thread until they
    // are removed; `registers`, when given, hears every register read or written (a started panel).
    void AddActivity(PanelActivity& activity, RegisterActivity* registers = nullptr) {
        m_runtime.AddActivity(activity, registers);
    }
    void RemoveActivity(PanelActivity& activity, RegisterActivity* registers = nullptr) {
        m_runtime.RemoveActivity(activity, registers);
    }

    // The registers the register window watches, with their data formats; online its PLC registers are
    // polled with the shown pages'. Setting them tells the observers that what is shown changed.
    void SetWatchedRegisters(std::vector<WatchedRegister> registers);
    const std::vector<WatchedRegister>& WatchedRegisters() const { return m_watched; }
    // The touch steps, public for the tests: the touchable part under the drawing point, and whether
    // the loaded part `lines` of type `type` may be operated now.
    int HitTest(int x, int y) const;
    bool CheckTouchAllowed(int type, const PartConfig& lines);

  private:
    // Start's steps: the drawing opened (from the options' index when they carry one), and, once the
    // start screen is read, the memory set up and the timers armed.
    bool OpenProject(const PanelOptions& options, std::string* error);
    void StartRunning(const ProjectSettings& settings);
    void Dispatch(ScreenWindow& window, engine::DrawObject& part);
    void NoteTouched(ScreenWindow& window, const engine::DrawObject& part);
    // Runs every type's release handler on the window of the held press.
    void EndHold();
    // Opens screen `target` for a screen switch or a jump: a popup screen in the popup window (closing
    // an open one first), a base screen in the main window, then tells the observers that what is
    // shown changed. True when a popup window opened.
    bool OpenScreen(int target);
    void ShowBaseScreen(int page);
    bool OpenPopupWindow(int screen);
    // Closes the open popup; `replaced` when another popup opens in its place at once.
    void ClosePopup(bool replaced);
    void ScreensChanged();
    // Frees the popup window closed by an earlier touch.
    void ForgetClosedPopup();

    PanelRuntime m_runtime;
    std::unique_ptr<ScreenWindow> m_main;

    bool m_started = false;
    int m_currentScreen = 0;
    bool m_beepOnTouch = true;
    engine::DrawObject* m_touched = nullptr;
    // The window of the last press of a type with a release handler: what that press left pending is
    // on its page, so the release redraws it there and its page may not go away before the release.
    ScreenWindow* m_holdWindow = nullptr;
    int m_handledTouches = 0;
    // Screens and the popup window.
    int m_previousScreen = 0;
    // The screen the switch that opened the open popup sets as PreviousScreen when it closes.
    std::optional<int> m_previousWhenClosed;
    std::unique_ptr<PopupWindow> m_popup;
    std::unique_ptr<PopupWindow> m_closedPopup;  // kept until the touch that closed it has returned
    int m_popupTimerBase = 0;                    // the last popup's timer base
    bool m_mainHeld = false;                     // the main window's timers wait for the popup to close
    std::vector<std::function<void()>> m_afterPopup;
    std::vector<WatchedRegister> m_watched;
    SystemTick m_systemTick{m_runtime};
};

}  // namespace sim
