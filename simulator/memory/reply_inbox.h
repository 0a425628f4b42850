#pragma once
// The way PLC values reach the panel memory from the exchange thread. The window thread owns the
// memory; the exchange thread only posts decoded replies here, and the window thread applies them at
// the start of every tick (the headless runner before each command). The lock is held only to append
// or to take the pending replies, never while memory is written.
//
// A reply never undoes a write, and this is where that is kept: each reply carries the write sequence
// number current when its read went out (WriteQueue::SentSequence), the panel notes each cell it writes
// with the number of that write (Written), and a reply's cell written after its read went out keeps
// the panel's value. Both are compared here only, on the window thread, as the replies are applied.

#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "converters/include/panel_areas.h"
#include "simulator/memory/written_cells.h"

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
    // The write sequence when the read went out: the panel's writes numbered above it were not on the
    // PLC when it was read, and the cells they wrote keep the panel's values.
    std::uint64_t readAt = 0;

    // How many cells the bytes cover.
    std::int64_t Cells() const;
    // The part for the `count` cells from `first` on that this store holds (no bytes when none).
    ReplyStore Slice(std::int64_t from, std::int64_t count) const;
};

// A queued write the exchange did not send (the link was down): its cells, in the image's terms, and
// its write sequence number.
struct UnsentWrite {
    Area area = Area::LW;
    std::int32_t first = 0;
    std::int32_t count = 1;
    std::int32_t station = 0;
    std::int32_t link = 1;
    std::uint64_t sequence = 0;
};

class ReplyInbox {
  public:
    // Any thread. A pending store for the same cells (area, first, size) of the same station is dropped:
    // the newer wins.
    void Post(ReplyStore store);
    // Any thread, in order with the replies: the cells of `write` take back the PLC's values, at once,
    // rather than show a state the PLC never got until the next read (which a link that is down does
    // not bring).
    void PostUnsent(UnsentWrite write);
    std::size_t Pending() const;

    // Window thread: the panel has written `before.size()` cells of `area` from `first` on (`before`
    // holds their values before the write) as write number `sequence`. With a station, only that
    // station's value of shared cells was written; without, a plain cell, whatever station replies.
    void Written(Area area, std::int32_t first, std::span<const std::uint16_t> before,
                 std::optional<std::int32_t> station, std::uint64_t sequence);

    // Window thread: writes every pending store in the order posted and returns how many were taken,
    // each into its station's cells (memory.Stations()), less the cells written after its read went
    // out. A store that does not fit its area, or holds half a word, is refused whole.
    std::size_t ApplyTo(PanelMemory& memory);

    // Window thread: the cells written and not known to be on the PLC yet (tests).
    const WrittenCells& Writes() const { return m_written; }

  private:
    using Entry = std::variant<ReplyStore, UnsentWrite>;
    void Apply(PanelMemory& memory, const ReplyStore& store);
    void TakeBack(PanelMemory& memory, const UnsentWrite& write);

    mutable std::mutex m_mutex;
    std::vector<Entry> m_pending;
    std::vector<Entry> m_taking;  // the window thread's batch, reused to spare allocations
    // Window thread only.
    WrittenCells m_written;
    std::uint64_t m_settled = 0;  // the latest readAt applied
};

}  // namespace sim
