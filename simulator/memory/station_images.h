#pragma once
// The PLC stations' own values of the registers several stations use. A multi-drop line has slaves
// that share a register map (drive 1 and drive 2, each with its speed in 4x 10); the panel keeps one
// value per link, station and register for them, and only for them: a register one station's parts use
// keeps its plain cell in the panel memory, and a station's image holds only the cells its parts (and
// the register window's rows, recipes and transfers) name, never a copy of a whole area.
//
// A cell several users share (a user is a link and a station) keeps the value of one of them, the
// selected one, in the panel memory, where the value reader, the parts and the writers find it; the
// others' values wait here. Selecting another user swaps the values, so whatever reads or writes the
// plain cell next works on that user's value. Value access selects a register's user each time it
// resolves an address, so a part reads and writes its own station's cell with no change of its own.
// Window thread only, like the memory.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <tuple>
#include <vector>

#include "converters/include/panel_areas.h"

namespace sim {

class PanelMemory;

// Who a PLC cell's value belongs to: the link (1 or 2) and the station on it.
struct StationKey {
    std::int32_t link = 1;
    std::int32_t station = 0;
    auto operator<=>(const StationKey&) const = default;
};

class StationImages {
  public:
    // Forgets every user and every kept value.
    void Reset();
    // `key`'s parts use `units` cells of `area` from `first` on (bits of a bit area, words of a word
    // area). A cell a second user names gets a value of its own for it, 0 to begin with. Panel areas
    // (LB, LW, RWI) are the panel's alone and take no users.
    void Use(StationKey key, Area area, std::int32_t first, std::int32_t units);

    // Whether any cell has several users: when not, every access is the plain cell's.
    bool AnyShared() const { return m_sharedCells > 0; }
    // The users of the cell, in the order they came; several when the cell is shared.
    std::vector<StationKey> Users(Area area, std::int32_t index) const;
    bool Shared(Area area, std::int32_t index) const;
    // The station whose value the shared cell holds now; nothing for a plain cell.
    std::optional<std::int32_t> SelectedStation(Area area, std::int32_t index) const;
    // The user of the shared cell on `station` (link 1 first); nothing when none is.
    std::optional<StationKey> UserOn(Area area, std::int32_t index, std::int32_t station) const;

    // Puts `key`'s values of the shared cells among `count` cells from `first` into `memory`.
    void Select(PanelMemory& memory, StationKey key, Area area, std::int32_t first, std::int32_t count);
    // The same for the register `key` names at `first`: as many cells as its widest use covers.
    void SelectRegister(PanelMemory& memory, StationKey key, Area area, std::int32_t first);

    // Stores values read from `key` (one byte per bit, two per word, as the inbox holds them): a shared
    // cell takes them into `key`'s own value, and not at all when `key` does not use it; neither does a
    // plain bit that only other users name (a bit block of one station covers the neighbours of
    // another's coil); other cells as before. False when the run leaves its area (nothing stored).
    bool Store(PanelMemory& memory, StationKey key, Area area, std::int32_t first,
               std::span<const std::uint8_t> bytes);

    // Every kept value back to 0, as the memory is cleared.
    void ClearValues();

  private:
    struct Value {
        StationKey key;
        std::uint16_t value = 0;  // a word, or a bit in its low byte; stale for the selected user
    };
    // A cell's users in the order they came; `selected` is the one whose value the memory holds.
    struct Cell {
        std::vector<Value> users;
        std::size_t selected = 0;
        bool Shared() const { return users.size() > 1; }
    };
    using CellKey = std::tuple<Area, std::int32_t>;

    const Cell* Find(Area area, std::int32_t index) const;
    static std::uint16_t Read(const PanelMemory& memory, Area area, std::int32_t index);
    static void Write(PanelMemory& memory, Area area, std::int32_t index, std::uint16_t value);

    std::map<CellKey, Cell> m_cells;
    // How many cells from a register's first one each user's uses cover, for SelectRegister.
    std::map<std::tuple<Area, std::int32_t, StationKey>, std::int32_t> m_registers;
    std::size_t m_sharedCells = 0;
};

}  // namespace sim
