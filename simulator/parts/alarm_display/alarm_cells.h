#pragma once
// The text cells the alarm display writes its rows into, by page, and the clock of its scanning pass:
// the alarm display's state slot in each window. The main window's cells are made at start-up on every
// base screen that holds an alarm display when the page is read, a popup window's on its own copy of
// its page.

#include <array>
#include <cstdint>
#include <map>

#include "simulator/parts/common/state_slots.h"

namespace engine {
class DrawObject;
class Page;
}  // namespace engine

namespace sim {

// The text cells of one page.
struct AlarmTextCells {
    static constexpr int kCapacity = 610;

    std::array<engine::DrawObject*, kCapacity> cells{};
    int count = 0;
    int page = -1;

    // Creates the cells on `page` (number `pageIndex`), replacing the list.
    void Create(engine::Page& page, int pageIndex);
};

// The text cells of every page that holds an alarm display, by page: each display writes into the
// cells of its own page, so two screens with an alarm display each show their rows.
class AlarmCellPages {
  public:
    // The cells of page `pageIndex`, created on `page` when it has none yet (a second alarm display on
    // the same page shares them).
    AlarmTextCells& Create(engine::Page& page, int pageIndex);
    // The cells of page `pageIndex`; a page without cells gives an empty list, which nothing is written
    // into.
    AlarmTextCells& For(int pageIndex);
    int PageCount() const { return static_cast<int>(m_pages.size()); }

  private:
    std::map<int, AlarmTextCells> m_pages;
    AlarmTextCells m_none;
};

struct AlarmDisplayWindow : StateBase {
    AlarmCellPages cells;
    // The clock of the window's alarm display pass: milliseconds from 1000, for the scanning times.
    std::int64_t clock = 1000;
};

}  // namespace sim
