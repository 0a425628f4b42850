/*
 * Records panel writes to PLC cells in a map keyed by area, index and station. Note adds or
 * refreshes entries. WrittenAfter and Read consult both the given station's entry and the
 * kEveryStation entry of a cell. TakeBack removes the entries of one unsent write, and Settled
 * removes every entry at or below a read's number.
 */
#include "simulator/memory/written_cells.h"

#include <algorithm>

namespace sim {

void WrittenCells::Note(Area area, std::int32_t first, std::span<const std::uint16_t> before,
                        std::int32_t station, std::uint64_t sequence) {
    for (std::size_t k = 0; k < before.size(); ++k) {
        const auto [cell, added] =
            m_cells.try_emplace({area, first + static_cast<std::int32_t>(k), station}, Written{});
        // Only a newly added entry takes the value from before this write; an existing one keeps
        // the PLC value noted earlier.
        if (added) cell->second.plcValue = before[k];
        // The max keeps the latest number even if an older write is noted after a newer one.
        cell->second.sequence = std::max(cell->second.sequence, sequence);
    }
    m_newest = std::max(m_newest, sequence);
}

WrittenCells::Written* WrittenCells::Find(Area area, std::int32_t index, std::int32_t station) {
    const auto it = m_cells.find({area, index, station});
    return it == m_cells.end() ? nullptr : &it->second;
}

bool WrittenCells::WrittenAfter(Area area, std::int32_t index, std::int32_t station,
                                std::uint64_t readAt) const {
    // A reply for station 3 checks both (area, index, 3) and (area, index, -1), since a plain
    // cell's write stands for every station.
    for (std::int32_t key : {station, kEveryStation}) {
        const auto it = m_cells.find({area, index, key});
        if (it != m_cells.end() && it->second.sequence > readAt) return true;
    }
    return false;
}

void WrittenCells::Read(Area area, std::int32_t index, std::int32_t station, std::uint16_t value) {
    for (std::int32_t key : {station, kEveryStation})
        if (Written* cell = Find(area, index, key)) cell->plcValue = value;
}

std::vector<WrittenCells::Cell> WrittenCells::TakeBack(Area area, std::int32_t first, std::int32_t count,
                                                       std::int32_t station, std::uint64_t sequence) {
    std::vector<Cell> back;
    for (std::int32_t index = first; index < first + count; ++index)
        for (std::int32_t key : {station, kEveryStation}) {
            const auto it = m_cells.find({area, index, key});
            // A later write of the cell is its own: it is sent, or taken back, by itself.
            if (it == m_cells.end() || it->second.sequence != sequence) continue;
            back.push_back({index, it->second.plcValue});
            m_cells.erase(it);
        }
    return back;
}

void WrittenCells::Settled(std::uint64_t readAt) {
    // m_newest is not lowered here, so Newest can exceed every remaining entry.
    std::erase_if(m_cells, [readAt](const auto& cell) { return cell.second.sequence <= readAt; });
}

}  // namespace sim
