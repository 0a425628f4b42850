#include "simulator/parts/alarm_display/alarm_cells.h"

#include "engine/model/page.h"
#include "simulator/parts/common/part_preparation.h"

namespace sim {

namespace {

// Where the cells are made; the alarm scan moves each one to its row.
constexpr double kCellLeft = 50, kCellTop = 50, kCellWidth = 320, kCellHeight = 20;

}  // namespace

void AlarmTextCells::Create(engine::Page& on, int pageIndex) {
    *this = AlarmTextCells{};
    page = pageIndex;
    for (int c = 0; c < kCapacity; ++c) {
        engine::DrawObject* cell = on.CreateObject("text", kCellLeft, kCellTop, kCellWidth, kCellHeight);
        if (!cell) break;
        cell->SetSelected(false);
        cell->SetProperty("BackStyle", 0);
        cell->SetProperty("BorderStyle", 0);
        cell->SetLockMask(kLockMask);
        cell->SetVisible(true);
        cells[static_cast<std::size_t>(count++)] = cell;
    }
}

AlarmTextCells& AlarmCellPages::Create(engine::Page& page, int pageIndex) {
    const auto [cells, made] = m_pages.try_emplace(pageIndex);
    if (made) cells->second.Create(page, pageIndex);
    return cells->second;
}

AlarmTextCells& AlarmCellPages::For(int pageIndex) {
    const auto cells = m_pages.find(pageIndex);
    if (cells != m_pages.end()) return cells->second;
    m_none = AlarmTextCells{};
    return m_none;
}

}  // namespace sim
