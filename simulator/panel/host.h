#pragma once
// The host interface: everything the simulator's logic needs from the platform.
// The Qt host drives the real program; the headless host (virtual clock) drives tests and scripted runs.
// The simulator core talks only to this interface and never includes a window-system header.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "simulator/keyboards/modal_window.h"

namespace sim {

class PopupWindow;

// A local date and time as the panel sees it.
struct LocalTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    int dayOfWeek = 6;  // 0 = Sunday
};

class Host : public ModalRunner {
  public:
    virtual ~Host() = default;

    // Arms (or re-arms) timer `id` to call `onTick` every `periodMs` milliseconds on the window thread.
    virtual void SetTimer(int id, int periodMs, std::function<void()> onTick) = 0;
    virtual void KillTimer(int id) = 0;

    // Shows a modal message box with a fixed text (bytes in the project's code page) and waits for OK.
    virtual void MessageBox(const std::string& text) = 0;

    // Sounds the touch beep; a host without sound gives a visible or logged cue instead.
    virtual void Beep(int frequencyHz, int durationMs) = 0;

    // RunModal (from ModalRunner) shows the popup keyboards modally; timers keep running meanwhile.

    // The panel's local clock. Setting it moves only the panel's clock (an offset kept by the host),
    // never the workstation's.
    virtual LocalTime GetLocalTime() = 0;
    virtual void SetLocalTime(const LocalTime& time) = 0;
    // Milliseconds on a clock that only moves forward: real time, or the headless host's virtual time.
    virtual std::int64_t ElapsedMs() {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }

    // Runs `work` on the window thread, soon, in the order posted. Callable from any thread; the
    // exchange thread hands the window thread what it must show this way.
    virtual void Post(std::function<void()> work) = 0;

    // A popup window opened: the host shows it (on top of the main window, which takes no touches
    // while it is open) and forwards its touches, releases and Escape to it. Before it closes, the host
    // hides it and lets go of it. A host without windows needs neither.
    virtual void ShowPopup(PopupWindow& popup) { (void)popup; }
    virtual void HidePopup(PopupWindow& popup) { (void)popup; }
};

}  // namespace sim
