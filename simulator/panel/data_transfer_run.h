#pragma once
// Data transfers: once a second (timer 8) each active record copies a run of bits, words or double
// words from its source to its destination in the panel's image, every n seconds or while its trigger
// bit is on; online, a destination also gets write requests for the PLC. Window thread.

#include "simulator/memory/value_access.h"
#include "simulator/project/data_transfer.h"

namespace sim {

// TransferTick: 1, 2, ..., 25, 0, 1, ... (26 values), advanced once per second before the transfers.
class TransferTicker {
  public:
    static constexpr int kWrap = 25;
    int Advance() {
        m_tick = m_tick >= kWrap ? 0 : m_tick + 1;
        return m_tick;
    }
    int Tick() const { return m_tick; }

  private:
    int m_tick = 0;
};

// Bits are queued one request per bit, only while fewer than this many requests are pending.
inline constexpr int kTransferBitPendingLimit = 11;
// Words are read through ValueScratch from this offset on.
inline constexpr int kTransferScratchOffset = 1000;

// Runs every active record of `table` for `tick`.
void RunDataTransfers(const DataTransferTable& table, int tick, ValueAccess& access);

// One transfer, whatever its mode.
void PerformTransfer(const DataTransfer& record, ValueAccess& access);

}  // namespace sim
