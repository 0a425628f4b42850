#pragma once
// The text cells the alarm display writes its rows into, by page, and the clock of its scanning pass:
// the alarm display's state slot in each window. The main window's cells are made at start-up on every
// base screen that holds an alarm display when the page is read, a popup window's on its own copy of
// its page.

#include <array>
#include <cstdint>
#include <map>

#include "simulator/parts/common/part_list.h"
#include "simulator/parts/common/state_slots.h"

namespace engine {
class DrawObject;
class Page;
}  // namespace engine

namespace sim {

// The text cells of one alarm display, on its page.
struct AlarmTextCells {
    static constexpr int kCapacity = 610;

    std::array<engine::DrawObject*, kCapacity> cells{};
    int count = 0;
    int page = -1;

    // Creates the cells on `page` (number `pageIndex`), replacing the list.
    void Create(engine::Page& page, int pageIndex);
    // Shows or hides every cell.
    void Show(bool show);
};

// The text cells of every alarm display, by display: each display writes into cells of its own, so two
// screens with an alarm display, and two displays on one screen, each show their rows. The cells live
// on the display's page, as long as the window state that holds them.
class AlarmCellPages {
  public:
    // The cells of the alarm display `display`, created on `page` (number `pageIndex`) when it has none
    // yet.
    AlarmTextCells& Create(engine::Page& page, int pageIndex, const engine::DrawObject& display);
    // The cells of `display`; a display without cells gives an empty list, which nothing is written into.
    AlarmTextCells& For(const engine::DrawObject& display);
    // The number of displays that have cells.
    int DisplayCount() const { return static_cast<int>(m_displays.size()); }
    // Hides the cells of every hidden display.
    void ShowWithDisplays();

  private:
    std::map<const engine::DrawObject*, AlarmTextCells> m_displays;
    AlarmTextCells m_none;
};

struct AlarmDisplayWindow : StateBase {
    AlarmCellPages cells;
    // The clock of the window's alarm display pass: milliseconds from 1000, for the scanning times.
    std::int64_t clock = 1000;
    // Each listed display's scanning times in milliseconds (0: that table is not scanned), set by its
    // last shown refresh.
    struct Entry {
        std::int32_t discretePeriod = 0;
        std::int32_t analogPeriod = 0;
    };
    EntryRecords<Entry> entries;
};

}  // namespace sim
