#pragma once
// The start-up pass over every part of the project: every object is locked against editing and shown,
// and the types with a preparation row do their one-time start work (lamp reference, chart page lists,
// hidden timer child, the text cells of the alarm display).

#include <array>
#include <cstdint>
#include <map>

#include "simulator/project/part_config.h"

namespace engine {
class DrawObject;
class Page;
class View;
}  // namespace engine

namespace sim {

struct ScreenTable;

// The pages holding the charts of one type, in the order the pass met them. The trend pass finds the
// chart slots of the shown screen here.
struct ChartPageList {
    static constexpr int kCapacity = 15;

    std::array<int, kCapacity> pages{};
    int count = 0;

    // Once the list is full, a further page overwrites the last entry.
    void Add(int page);
};

// The text cells the alarm display writes its rows into, created on the page that holds the display.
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

struct PreparedParts {
    std::int32_t lampReference = 0;  // the reference line of the last bit lamp met
    ChartPageList trendPages;
    ChartPageList xyPages;
    AlarmCellPages alarmCells;  // made on every base screen that holds an alarm display
};

// What a type's preparation row works with: the view, the screen table, the results, and the page of
// the part being prepared.
struct Preparation {
    engine::View& view;
    const ScreenTable& screens;
    PreparedParts& prepared;
    int page = 0;
};

// Lock settings that keep the run-time view from moving or editing an object.
inline constexpr int kLockMask = 1023;
inline constexpr int kLockLevel = 1;

// Walks every page and every object of the view in order. Every object gets LockMask 1023, LockLevel 1
// and Visible true, then its type's preparation row runs. Objects created by the pass are not walked.
// `prepared` is reset first.
void PrepareParts(engine::View& view, const ScreenTable& screens, PreparedParts& prepared);

}  // namespace sim
