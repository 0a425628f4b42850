#pragma once
// The runtime's timer 8: it tells the PLC the shown screen (online), follows the PLC's screen requests,
// runs the project's data transfers, then the clock transfer, and keeps the system words LW4000 to
// LW4046.

#include <array>
#include <functional>

#include "simulator/panel/data_transfer_run.h"

namespace sim {

class PanelRuntime;

class SystemTick {
  public:
    explicit SystemTick(PanelRuntime& runtime) : m_runtime(runtime) {}

    // One tick with `shown` the main window's screen; `show` switches it when the PLC asks for another.
    void Tick(int shown, const std::function<void(int page)>& show);

  private:
    void ClockTransfer();
    void WriteSystemWords();
    void ReportPanelState(int shown);
    void FollowScreenRequest(int shown, const std::function<void(int page)>& show);

    PanelRuntime& m_runtime;
    TransferTicker m_transfers;               // the data transfers' second count
    std::array<int, 2> m_clockCounters{};     // 0..255, upload and download
    std::array<int, 2> m_lastClockTrigger{};  // trigger words at the last tick, upload and download
    int m_lastScreenRequest = 0;              // the screen-switch word at the last tick
};

}  // namespace sim
