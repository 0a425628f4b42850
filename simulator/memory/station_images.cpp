#include "simulator/memory/station_images.h"

#include <algorithm>

#include "simulator/memory/panel_memory.h"

namespace sim {

void StationImages::Reset() {
    m_cells.clear();
    m_registers.clear();
    m_sharedCells = 0;
}

void StationImages::Use(StationKey key, Area area, std::int32_t first, std::int32_t units) {
    const AreaInfo& info = Info(area);
    if (info.panelOwn || info.kind == AreaKind::Bytes || units <= 0) return;
    // Cells outside the area are the memory's to refuse; they take no users.
    const std::int32_t begin = std::max(first, 0);
    const std::int32_t end =
        static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{first} + units, info.units));
    if (begin >= end) return;
    std::int32_t& covered = m_registers[{area, first, key}];
    covered = std::max(covered, end - first);
    for (std::int32_t index = begin; index < end; ++index) {
        Cell& cell = m_cells[{area, index}];
        if (std::any_of(cell.users.begin(), cell.users.end(), [&](const Value& v) { return v.key == key; }))
            continue;
        cell.users.push_back({key, 0});
        if (cell.users.size() == 2) ++m_sharedCells;
    }
}

const StationImages::Cell* StationImages::Find(Area area, std::int32_t index) const {
    const auto it = m_cells.find({area, index});
    return it == m_cells.end() ? nullptr : &it->second;
}

std::vector<StationKey> StationImages::Users(Area area, std::int32_t index) const {
    std::vector<StationKey> users;
    if (const Cell* cell = Find(area, index))
        for (const Value& user : cell->users) users.push_back(user.key);
    return users;
}

bool StationImages::Shared(Area area, std::int32_t index) const {
    const Cell* cell = Find(area, index);
    return cell && cell->Shared();
}

std::optional<std::int32_t> StationImages::SelectedStation(Area area, std::int32_t index) const {
    const Cell* cell = Find(area, index);
    if (!cell || !cell->Shared()) return std::nullopt;
    return cell->users[cell->selected].key.station;
}

std::optional<StationKey> StationImages::UserOn(Area area, std::int32_t index, std::int32_t station) const {
    const Cell* cell = Find(area, index);
    if (!cell) return std::nullopt;
    std::optional<StationKey> found;
    for (const Value& user : cell->users)
        if (user.key.station == station && (!found || user.key < *found)) found = user.key;
    return found;
}

std::uint16_t StationImages::Read(const PanelMemory& memory, Area area, std::int32_t index) {
    if (Info(area).kind == AreaKind::Bit) return memory.ReadBit(area, index).value;
    return memory.ReadWord(area, index).value;
}

void StationImages::Write(PanelMemory& memory, Area area, std::int32_t index, std::uint16_t value) {
    if (Info(area).kind == AreaKind::Bit)
        memory.WriteBit(area, index, value != 0);
    else
        memory.WriteWord(area, index, value);
}

void StationImages::Select(PanelMemory& memory, StationKey key, Area area, std::int32_t first,
                           std::int32_t count) {
    if (m_sharedCells == 0) return;
    for (std::int32_t index = first; index < first + count; ++index) {
        const auto it = m_cells.find({area, index});
        if (it == m_cells.end() || !it->second.Shared()) continue;
        Cell& cell = it->second;
        if (cell.users[cell.selected].key == key) continue;
        const auto wanted =
            std::find_if(cell.users.begin(), cell.users.end(), [&](const Value& v) { return v.key == key; });
        if (wanted == cell.users.end()) continue;  // not this user's cell: whoever holds it keeps it
        cell.users[cell.selected].value = Read(memory, area, index);
        Write(memory, area, index, wanted->value);
        cell.selected = static_cast<std::size_t>(wanted - cell.users.begin());
    }
}

void StationImages::SelectRegister(PanelMemory& memory, StationKey key, Area area, std::int32_t first) {
    if (m_sharedCells == 0) return;
    const auto it = m_registers.find({area, first, key});
    Select(memory, key, area, first, it == m_registers.end() ? 1 : it->second);
}

bool StationImages::Store(PanelMemory& memory, StationKey key, Area area, std::int32_t first,
                          std::span<const std::uint8_t> bytes) {
    const bool bits = Info(area).kind == AreaKind::Bit;
    const std::size_t cellBytes = bits ? 1 : 2;
    if (m_cells.empty()) return memory.CopyIn(area, static_cast<std::int64_t>(cellBytes) * first, bytes);
    const auto count = static_cast<std::int32_t>(bytes.size() / cellBytes);
    // Whole or not at all, as a plain store: a run that leaves its area is refused before any cell.
    if (first < 0 || std::int64_t{first} + count > Info(area).units) return false;
    for (std::int32_t k = 0; k < count; ++k) {
        const std::size_t at = static_cast<std::size_t>(k) * cellBytes;
        const auto value = static_cast<std::uint16_t>(bits ? bytes[at] : bytes[at] | bytes[at + 1] << 8);
        const std::int32_t index = first + k;
        const auto it = m_cells.find({area, index});
        if (it == m_cells.end()) {
            Write(memory, area, index, value);  // a cell no part names
            continue;
        }
        Cell& cell = it->second;
        const auto user =
            std::find_if(cell.users.begin(), cell.users.end(), [&](const Value& v) { return v.key == key; });
        // Another station's cell is never written with this station's value. A shared cell is skipped
        // whatever its area; a plain bit of another station's too: a bit block covers neighbours its
        // station's parts do not name (16 coils read for coil 3), and must not overwrite the coil 5 that
        // only station 2's lamp shows. A word reply covers only what its entries name, and a plain
        // word takes it as always, as do values that come from no station (0).
        if (user == cell.users.end()) {
            if (!cell.Shared() && (!bits || key.station == 0)) Write(memory, area, index, value);
            continue;
        }
        if (!cell.Shared() || static_cast<std::size_t>(user - cell.users.begin()) == cell.selected)
            Write(memory, area, index, value);
        else
            user->value = value;
    }
    return true;
}

void StationImages::ClearValues() {
    for (auto& [key, cell] : m_cells)
        for (Value& user : cell.users) user.value = 0;
}

}  // namespace sim
