/*
 * Runs once over every object of every page, locking and showing each. By type code, it collects
 * the lamp reference, the pages of trend and XY charts, and the alarm display's text cells into a
 * freshly reset PreparedParts.
 */
#include "simulator/project/part_preparation.h"

#include "engine/model/view.h"
#include "simulator/project/part_config.h"
#include "simulator/project/screen_table.h"

namespace sim {

namespace {

// Lock settings that keep the run-time view from moving or editing an object.
constexpr int kLockMask = 1023;
constexpr int kLockLevel = 1;

constexpr int kLampReferenceLine = 25;

enum PartType : int {
    kBitLamp = 14,
    kXyChart = 30,
    kTrendChart = 31,
    kAlarmDisplay = 32,
    kTimerPart = 81,
};

// Where the cells are made; the alarm scan moves each one to its row.
constexpr double kCellLeft = 50, kCellTop = 50, kCellWidth = 320, kCellHeight = 20;

// Resets the list, then makes up to 610 cells at one fixed rectangle; if the page fails to create
// one, the list keeps only the cells made so far.
void CreateAlarmCells(engine::Page& page, int pageIndex, AlarmTextCells& list) {
    list = AlarmTextCells{};
    list.page = pageIndex;
    for (int c = 0; c < AlarmTextCells::kCapacity; ++c) {
        engine::DrawObject* cell = page.CreateObject("text", kCellLeft, kCellTop, kCellWidth, kCellHeight);
        if (!cell) break;
        cell->SetSelected(false);
        cell->SetProperty("BackStyle", 0);
        cell->SetProperty("BorderStyle", 0);
        cell->SetLockMask(kLockMask);
        cell->SetVisible(true);
        list.cells[static_cast<std::size_t>(list.count++)] = cell;
    }
}

}  // namespace

void ChartPageList::Add(int page) {
    if (count < kCapacity)
        pages[static_cast<std::size_t>(count++)] = page;
    else
        pages[kCapacity - 1] = page;
}

void PrepareParts(engine::View& view, const ScreenTable& screens, PartRecord& current,
                  PreparedParts& prepared) {
    prepared = PreparedParts{};
    for (int p = 0; p < view.PageCount(); ++p) {
        engine::Page& page = *view.PageAt(p);
        // Read before the walk, so the cells that CreateAlarmCells adds to this page are not
        // visited.
        const int objectCount = page.ObjectCount();  // the cells made below are not parts
        for (int i = 0; i < objectCount; ++i) {
            engine::DrawObject* object = page.ObjectAt(i);
            object->SetLockMask(kLockMask);
            object->SetLockLevel(kLockLevel);
            object->SetVisible(true);
            switch (object->TypeCode()) {
                case kBitLamp:
                    LoadPartConfig(current, object);
                    // Overwritten by each bit lamp, so the last lamp met wins.
                    prepared.lampReference = current.config.Number(kLampReferenceLine);
                    break;
                case kTrendChart:
                    // A page with two trend charts is added twice; entries are not deduplicated.
                    prepared.trendPages.Add(p);
                    break;
                case kXyChart:
                    prepared.xyPages.Add(p);
                    break;
                case kTimerPart:
                    object->SetProperty("Timer.visible", false);
                    break;
                case kAlarmDisplay:
                    // Every alarm display makes its page current, whether or not it is a base
                    // screen, so the last one met leaves its page current.
                    view.SetCurrentPageIndex(p);
                    if (screens.IsBaseScreen(p)) CreateAlarmCells(page, p, prepared.alarmCells);
                    break;
                default:
                    break;
            }
        }
    }
}

}  // namespace sim
