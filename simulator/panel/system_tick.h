#pragma once
// The runtime's timer 8: it tells the PLC the shown screen (online), follows the PLC's screen requests,
// tells its observer (the data transfers run there), then runs the clock transfer and keeps the system
// words LW4000 to LW4046.

#include <array>
#include <functional>

namespace sim {

class PanelRuntime;

class SystemTick {
  public:
    explicit SystemTick(PanelRuntime& runtime) : m_runtime(runtime) {}

    // One tick with `shown` the main window's screen; `show` switches it when the PLC asks for another.
    void Tick(int shown, const std::function<void(int page)>& show);
    // Called on the window thread in every tick, after the screen request and before the clock
    // transfer and the system words.
    void SetObserver(std::function<void()> observer) { m_observer = std::move(observer); }

  private:
    void ClockTransfer();
    void WriteSystemWords();
    void ReportPanelState(int shown);
    void FollowScreenRequest(int shown, const std::function<void(int page)>& show);

    PanelRuntime& m_runtime;
    std::function<void()> m_observer;
    std::array<int, 2> m_clockCounters{};     // 0..255, upload and download
    std::array<int, 2> m_lastClockTrigger{};  // trigger words at the last tick, upload and download
    int m_lastScreenRequest = 0;              // the screen-switch word at the last tick
};

}  // namespace sim
