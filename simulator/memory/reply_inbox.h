#pragma once
// The way PLC values reach the panel memory from the exchange thread. The window thread owns the
// memory; the exchange thread only posts decoded replies here, and the window thread applies them at
// the start of every tick (the headless runner before each command). The lock is held only to append
// or to take the pending replies, never while memory is written.

#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "converters/include/panel_areas.h"

namespace sim {

class PanelMemory;

// Values for consecutive cells of one area from `first` on: one byte per bit of a bit area, two per
// word of a word area (low byte first).
struct ReplyStore {
    Area area = Area::LW;
    std::int32_t first = 0;
    std::vector<std::uint8_t> bytes;
    std::int32_t station = 0;  // the PLC station the values come from; 0 when not from a PLC
    std::int32_t link = 1;     // the PLC link they come over (the exchange serves PLC 1)

    // How many cells the bytes cover.
    std::int64_t Cells() const;
    // The part for the `count` cells from `from` on that this store holds (no bytes when none).
    ReplyStore Slice(std::int64_t from, std::int64_t count) const;
};

class ReplyInbox {
  public:
    // Any thread. A pending store for the same cells (area, first, size) of the same station is dropped:
    // the newer wins.
    void Post(ReplyStore store);
    std::size_t Pending() const;
    // Any thread. Drops what the pending stores hold for `count` cells of `area` from `first` on: the
    // panel has just written them, after the read those stores answer went out. With a station, only
    // that station's stores: the cells are kept per station and the others' values are not written.
    void Forget(Area area, std::int32_t first, std::int32_t count,
                std::optional<std::int32_t> station = std::nullopt);

    // Window thread: writes every pending store in the order posted and returns how many were taken,
    // each into its station's cells (memory.Stations()). A store that does not fit its area, or holds
    // half a word, is refused whole.
    std::size_t ApplyTo(PanelMemory& memory);

  private:
    mutable std::mutex m_mutex;
    std::vector<ReplyStore> m_pending;
    std::vector<ReplyStore> m_taking;  // the window thread's batch, reused to spare allocations
};

}  // namespace sim
