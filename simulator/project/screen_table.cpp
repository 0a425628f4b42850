/*
 * Reads one screen record per page from the page's ConfigText, using 8-character number columns
 * plus a 50-character name and a 40-character title. LoadScreenTable reads the first pages up to
 * the capacity. It resets every later slot to a default record, so a reload with fewer pages
 * leaves no stale records behind.
 */
#include "simulator/project/screen_table.h"

#include <algorithm>

#include "engine/model/view.h"
#include "simulator/project/fixed_columns.h"

namespace sim {

namespace {

// Columns of a page's ConfigText.
constexpr Column kScreenNumber{0, 8};
constexpr Column kAttribute{8, 8};
// The three numbers sit at 16, 24 and 32, so the name follows at 40.
constexpr Column kScreenNumbers{16, 8};  // three, 8 apart
constexpr Column kName{40, 50};
// The two numbers sit at 90 and 98, and kind follows at 106.
constexpr Column kNumbers90{90, 8};  // two, 8 apart
constexpr Column kKind{106, 8};
constexpr Column kPopupWidth{114, 8};
constexpr Column kPopupHeight{122, 8};
constexpr Column kPositionMode{130, 8};
constexpr Column kNumber138{138, 8};
constexpr Column kPopupY{146, 8};
constexpr Column kPopupX{154, 8};
constexpr Column kShowTitle{162, 8};
constexpr Column kNumber170{170, 8};
constexpr Column kTitle{178, 40};

}  // namespace

ScreenRecord ReadScreenRecord(std::string_view text) {
    ScreenRecord r;
    r.screenNumber = FieldNumber(text, kScreenNumber);
    r.attribute = FieldNumber(text, kAttribute);
    for (std::size_t k = 0; k < r.screenNumbers.size(); ++k)
        r.screenNumbers[k] = FieldNumber(text, Shifted(kScreenNumbers, kScreenNumbers.len * k));
    r.name = FieldText(text, kName);
    for (std::size_t k = 0; k < r.numbers90.size(); ++k)
        r.numbers90[k] = FieldNumber(text, Shifted(kNumbers90, kNumbers90.len * k));
    r.kind = FieldNumber(text, kKind);
    r.popupWidth = FieldNumber(text, kPopupWidth);
    r.popupHeight = FieldNumber(text, kPopupHeight);
    r.positionMode = FieldNumber(text, kPositionMode);
    r.number138 = FieldNumber(text, kNumber138);
    r.popupY = FieldNumber(text, kPopupY);
    r.popupX = FieldNumber(text, kPopupX);
    r.showTitle = FieldNumber(text, kShowTitle);
    r.number170 = FieldNumber(text, kNumber170);
    r.title = FieldText(text, kTitle);
    return r;
}

void LoadScreenTable(const engine::View& view, ScreenTable& table) {
    // A drawing of 250 pages gives a count of 200. Its last 50 pages have no record and count as
    // base screens in IsBaseScreen.
    table.count = std::min(view.PageCount(), ScreenTable::kCapacity);
    // The loop runs over the whole capacity, not just count, so slots past count are reset as
    // well.
    for (int page = 0; page < ScreenTable::kCapacity; ++page)
        table.records[static_cast<std::size_t>(page)] =
            page < table.count ? ReadScreenRecord(view.PageAt(page)->ConfigText()) : ScreenRecord{};
}

}  // namespace sim
