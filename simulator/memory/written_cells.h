#pragma once
// The PLC cells the panel has written and the PLC may not have yet, each with the write sequence number
// of its latest write (write_queue.h) and the value the PLC last gave it. The reply inbox consults it as
// it applies replies: a cell written after its reply's read went out keeps the panel's value, so a
// reply never undoes a write; and a write the exchange could not send takes the PLC's value back.
// Window thread only, like the memory.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <tuple>
#include <vector>

#include "converters/include/panel_areas.h"

namespace sim {

class WrittenCells {
  public:
    // The station a plain cell's write stands for: every station's reply lands in a plain cell.
    static constexpr std::int32_t kEveryStation = -1;

    // The panel wrote `before.size()` cells of `area` from `first` on at write sequence `sequence`;
    // `before` holds their values before the write (a word, or a bit in the low bit). A cell written
    // again keeps the PLC value it had: the earlier write is not on the PLC either. `station` is
    // kEveryStation for plain cells, else the station whose value of shared cells was written.
    void Note(Area area, std::int32_t first, std::span<const std::uint16_t> before, std::int32_t station,
              std::uint64_t sequence);

    // Whether `station`'s value of the cell was written after a read that went out at `readAt`.
    bool WrittenAfter(Area area, std::int32_t index, std::int32_t station, std::uint64_t readAt) const;
    // The PLC gave the cell `value` (in a reply, taken or not): the value a write not sent goes back to.
    void Read(Area area, std::int32_t index, std::int32_t station, std::uint16_t value);

    // The write numbered `sequence` to `count` cells from `first` was not sent: the cells it was the
    // latest write of, with the PLC's values to put back. They are forgotten.
    struct Cell {
        std::int32_t index = 0;
        std::uint16_t value = 0;
    };
    std::vector<Cell> TakeBack(Area area, std::int32_t first, std::int32_t count, std::int32_t station,
                               std::uint64_t sequence);

    // Every read from now on goes out at `readAt` or later: the writes up to it are on the PLC (or were
    // taken back) and are forgotten.
    void Settled(std::uint64_t readAt);

    // The highest sequence noted: a reply read at or after it finds no cell written since.
    std::uint64_t Newest() const { return m_newest; }
    std::size_t Size() const { return m_cells.size(); }

  private:
    struct Written {
        std::uint64_t sequence = 0;
        std::uint16_t plcValue = 0;
    };
    using Key = std::tuple<Area, std::int32_t, std::int32_t>;  // area, index, station

    Written* Find(Area area, std::int32_t index, std::int32_t station);

    std::map<Key, Written> m_cells;
    std::uint64_t m_newest = 0;
};

}  // namespace sim
