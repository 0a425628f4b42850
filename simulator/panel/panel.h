#pragma once
// The running panel: the runtime every window shares (memory, value access, write queue, project
// tables, converters, entry and switch state, user level, recipe group, the reply inbox of the exchange
// thread) and the main window's ScreenWindow. Window-free: the Qt window and the headless runner both
// drive it through the host interface: start-up, timer ticks, touches and releases.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/model/view.h"
#include "simulator/memory/converter_binding.h"
#include "simulator/memory/panel_memory.h"
#include "simulator/memory/register_address.h"
#include "simulator/memory/reply_inbox.h"
#include "simulator/memory/value_access.h"
#include "simulator/memory/write_queue.h"
#include "simulator/panel/host.h"
#include "simulator/panel/panel_activity.h"
#include "simulator/panel/popup_window.h"
#include "simulator/panel/screen_window.h"
#include "simulator/panel/skin.h"
#include "simulator/parts/alarm_display/alarm_state.h"  // for Alarms(): the alarm log and the script checks
#include "simulator/parts/common/entry_state.h"
#include "simulator/parts/common/state_slots.h"
#include "simulator/project/project_tables.h"

namespace sim {

// A register the register window shows, and the data format it reads it in.
struct WatchedRegister {
    RegisterAddress address;
    int format = 0;
};

struct PanelOptions {
    std::string projectPath;
    int model = 0;
    bool online = false;
    std::string converterFolder = ".";  // where Areamap.dll, Addrmap.dll and Regpeek.dll are
    std::string programFolder = ".";    // where the keyboard drawing "keypads.pnl" is
    std::string skinFolder{};           // where the skins' bitmap/ folder is; empty: the working folder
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

    // A touch at the cursor position the host reports (client coordinates of the main window).
    void Touch();
    // Left button released: every part type's release handler ends what its press left pending.
    void Release();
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
    // Where the main window's client area starts on the screen, for placing popups (the Qt host tells).
    void SetMainWindowOrigin(int left, int top) { m_mainLeft = left, m_mainTop = top; }
    PopupPlacement PopupPlace(const PopupWindow& popup) const;

    // Beep on touch on or off, unless the project turned the beep off.
    void ToggleTouchSound();

    // One tick of timer `id` of the main window (1..7) or of the runtime (8).
    void OnTimer(int id);

    // Writes what the exchange thread posted into memory; the window thread calls it at the start of
    // every tick (the headless runner before each command).
    void ApplyInbox() { m_inbox.ApplyTo(m_memory); }
    ReplyInbox& Inbox() { return m_inbox; }

    // Shows a message box from any thread: on the window thread at once; from another thread through
    // Host::Post, returning once the window thread has run the box (answered, or found the same message
    // already on screen).
    void ShowMessage(const std::string& text);

    Host& GetHost() { return m_host; }
    ScreenWindow& MainWindow() { return *m_main; }
    engine::View& View() { return m_view; }
    PanelMemory& Memory() { return m_memory; }
    ValueAccess& Access() { return *m_access; }
    WriteQueue& Queue() { return m_queue; }
    ProjectTables& Tables() { return *m_tables; }
    EntryState& Entry() { return m_entry; }
    // The types' run state slots, made from the rows when the panel is made.
    StateSlots& RunState() { return m_runState; }
    // The run's alarm records and their history (the alarm display's run state).
    AlarmState& Alarms() { return *m_runState.Find<AlarmState>(PartType::AlarmDisplay); }
    // The project tables EvaluatePart reads for the alarm and system part types.
    EvaluationTables Evaluation() const;
    // The folder of the simulator program, where the keyboard drawing "keypads.pnl" is.
    const std::string& ProgramFolder() const { return m_programFolder; }
    // The project drawing's path, as the panel was started with it.
    const std::string& ProjectPath() const { return m_projectPath; }

    bool Online() const { return m_online; }
    // Start succeeded and the exit command has not come yet.
    bool Started() const { return m_started; }
    int Model() const { return m_model; }
    int CurrentScreen() const { return m_currentScreen; }
    bool BeepOnTouch() const { return m_beepOnTouch; }
    // The skin of the model, when the table has one; without it the drawing area is 0 x 0.
    const std::optional<Skin>& PanelSkin() const { return m_skin; }
    int OffsetX() const { return m_skin ? m_skin->x : 0; }
    int OffsetY() const { return m_skin ? m_skin->y : 0; }
    int AreaWidth() const { return m_skin ? m_skin->width : 0; }
    int AreaHeight() const { return m_skin ? m_skin->height : 0; }
    engine::DrawObject* TouchedPart() const { return m_touched; }
    // Times the touch dispatcher ran a part's handler (the window test checks a touch arrived).
    int HandledTouches() const { return m_handledTouches; }
    // Called with each part a touch operates, before its press handler runs.
    void SetTouchObserver(std::function<void(const engine::DrawObject&)> observer) {
        m_touchObserver = std::move(observer);
    }

    // Observers told of every screen shown, touch, key, part refreshed or touched and register read or
    // written from now on (the coverage report, the session recorder), until they are removed. The
    // register observer is optional. Attach to a started panel.
    void AddActivity(PanelActivity& panel, RegisterActivity* registers = nullptr);
    void RemoveActivity(PanelActivity& panel, RegisterActivity* registers = nullptr);
    // Tells every observer: `tell` is called with each.
    template <typename Tell>
    void TellActivity(Tell&& tell) {
        for (PanelActivity* activity : m_activities) tell(*activity);
    }
    // The host's modal runner as the keyboards see it: the keys clicked are told to the observers.
    ModalRunner& Modal() { return m_modal; }

    // Called on the window thread after every change of what is shown (a screen switch, a combination
    // key's jump, a popup opening or closing, the PLC's request, the register window's rows) with the
    // main window's page; online, the exchange rebuilds its poll list there.
    void SetScreenObserver(std::function<void(int page)> observer) { m_screenObserver = std::move(observer); }
    // The registers the register window watches, with their data formats; online its PLC registers are
    // polled with the shown pages'. Setting them tells the screen observer.
    void SetWatchedRegisters(std::vector<WatchedRegister> registers);
    const std::vector<WatchedRegister>& WatchedRegisters() const { return m_watched; }
    // Called on the window thread at the end of every tick of timer 8 (the data transfers run there).
    void SetSystemTickObserver(std::function<void()> observer) { m_systemTickObserver = std::move(observer); }
    // Called on the window thread after every refresh tick of the main window (the register window reads
    // its values there).
    void SetRefreshObserver(std::function<void()> observer) { m_refreshObserver = std::move(observer); }
    void MainRefreshed() {
        if (m_refreshObserver) m_refreshObserver();
    }

    // The touch steps, public for the tests: the touchable part under the drawing point, and whether
    // the loaded part `lines` of type `type` may be operated now.
    int HitTest(int x, int y) const;
    bool CheckTouchAllowed(int type, const PartConfig& lines);

  private:
    void SystemTick();
    void ClockTransfer();
    void WriteSystemWords();
    void ReportPanelState();
    void FollowScreenRequest();
    void Dispatch(ScreenWindow& window, engine::DrawObject& part);
    void NoteTouched(ScreenWindow& window, const engine::DrawObject& part);
    // Opens screen `target` for a screen switch or a jump: a popup screen in the popup window (closing
    // an open one first), a base screen in the main window, then tells the screen observer. True when
    // a popup window opened.
    bool OpenScreen(int target);
    void ShowBaseScreen(int page);
    bool OpenPopupWindow(int screen);
    // Closes the open popup; `replaced` when another popup opens in its place at once.
    void ClosePopup(bool replaced);
    void ScreensChanged();
    // Frees the popup window closed by an earlier touch.
    void ForgetClosedPopup();

    Host& m_host;
    std::thread::id m_windowThread;
    engine::View m_view;
    PanelMemory m_memory;
    ExchangeLock m_exchangeLock;
    WriteQueue m_queue{m_exchangeLock};
    ReplyInbox m_inbox;
    std::unique_ptr<ConverterBinding> m_converters;
    std::unique_ptr<ValueAccess> m_access;
    std::unique_ptr<ProjectTables> m_tables;  // about 1 MB
    EntryState m_entry;
    StateSlots m_runState{StateScope::Run};  // the charts' points take about 4 MB
    std::unique_ptr<ScreenWindow> m_main;
    std::string m_programFolder;

    bool m_started = false;
    bool m_online = false;
    int m_model = 0;
    std::optional<Skin> m_skin;
    int m_currentScreen = 0;
    bool m_beepOnTouch = true;
    engine::DrawObject* m_touched = nullptr;
    int m_handledTouches = 0;
    std::function<void(const engine::DrawObject&)> m_touchObserver;
    std::vector<PanelActivity*> m_activities;
    // Hands the keyboards to the host, telling the observers each key clicked on the way.
    class ActivityModal : public ModalRunner {
      public:
        explicit ActivityModal(Panel& panel) : m_panel(panel) {}
        void RunModal(ModalWindow& window) override;

      private:
        Panel& m_panel;
    };
    ActivityModal m_modal{*this};
    std::string m_projectPath;

    // Screens and the popup window.
    int m_previousScreen = 0;
    // The screen the switch that opened the open popup sets as PreviousScreen when it closes.
    std::optional<int> m_previousWhenClosed;
    std::unique_ptr<PopupWindow> m_popup;
    std::unique_ptr<PopupWindow> m_closedPopup;  // kept until the touch that closed it has returned
    bool m_mainHeld = false;                     // the main window's timers wait for the popup to close
    std::vector<std::function<void()>> m_afterPopup;
    int m_mainLeft = 0, m_mainTop = 0;
    std::function<void(int page)> m_screenObserver;
    std::vector<WatchedRegister> m_watched;
    std::function<void()> m_systemTickObserver;
    std::function<void()> m_refreshObserver;

    // System tick state.
    std::array<int, 2> m_clockCounters{};     // 0..255, upload and download
    std::array<int, 2> m_lastClockTrigger{};  // trigger words at the last tick, upload and download
    int m_lastScreenRequest = 0;              // the screen-switch word at the last tick
};

}  // namespace sim
