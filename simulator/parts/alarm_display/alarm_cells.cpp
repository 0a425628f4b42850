/*
 * Makes and tracks the text cells each alarm display writes its rows into, one AlarmTextCells per
 * display object in a map. Create makes cells only the first time a display is asked for, For
 * looks them up with an empty fallback, and ShowWithDisplays hides the cells of displays that are
 * not visible.
 */
#include "simulator/parts/alarm_display/alarm_cells.h"

#include "engine/model/draw_object.h"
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
        // A failed creation ends the loop, so count can be below kCapacity; Show and the row
        // writers use only the first count cells.
        if (!cell) break;
        cell->SetSelected(false);
        cell->SetProperty("BackStyle", 0);
        cell->SetProperty("BorderStyle", 0);
        cell->SetLockMask(kLockMask);
        cell->SetVisible(true);
        cells[static_cast<std::size_t>(count++)] = cell;
    }
}

void AlarmTextCells::Show(bool show) {
    for (int c = 0; c < count; ++c)
        if (engine::DrawObject* cell = cells[static_cast<std::size_t>(c)]) cell->SetVisible(show);
}

AlarmTextCells& AlarmCellPages::Create(engine::Page& page, int pageIndex, const engine::DrawObject& display) {
    const auto [cells, made] = m_displays.try_emplace(&display);
    // Only a new map entry gets cells, so preparing one display twice keeps its first cells.
    if (made) cells->second.Create(page, pageIndex);
    return cells->second;
}

void AlarmCellPages::ShowWithDisplays() {
    for (auto& [display, cells] : m_displays)
        if (!display->Visible()) cells.Show(false);
}

AlarmTextCells& AlarmCellPages::For(const engine::DrawObject& display) {
    const auto cells = m_displays.find(&display);
    if (cells != m_displays.end()) return cells->second;
    // The fallback is cleared on each miss; its count of 0 makes writers skip every cell.
    m_none = AlarmTextCells{};
    return m_none;
}

}  // namespace sim
