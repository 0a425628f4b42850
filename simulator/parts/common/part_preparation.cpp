#include "simulator/parts/common/part_preparation.h"

#include "engine/model/view.h"
#include "simulator/parts/common/part_row.h"

namespace sim {

namespace {

// Locks and shows every object of the page `preparation` names, then runs the column `prepare` of its
// type's row. The objects a preparation creates are not walked.
void PreparePage(Preparation& preparation, PrepareHandler PartTypeRow::*prepare) {
    engine::Page* page = preparation.view.PageAt(preparation.page);
    if (!page) return;
    const int objectCount = page->ObjectCount();
    for (int i = 0; i < objectCount; ++i) {
        engine::DrawObject* object = page->ObjectAt(i);
        object->SetLockMask(kLockMask);
        object->SetLockLevel(kLockLevel);
        object->SetVisible(true);
        const PartTypeRow* row = FindPartType(object->TypeCode());
        if (row && row->*prepare) (row->*prepare)(preparation, *object);
    }
}

}  // namespace

void PrepareParts(engine::View& view, const ScreenTable& screens, StateSlots& run, StateSlots& window) {
    Preparation preparation{view, screens, run, window};
    for (int p = 0; p < view.PageCount(); ++p) {
        preparation.page = p;
        PreparePage(preparation, &PartTypeRow::prepare);
    }
}

void PreparePopupPage(engine::View& view, const ScreenTable& screens, int page, StateSlots& run,
                      StateSlots& window) {
    Preparation preparation{view, screens, run, window, page};
    PreparePage(preparation, &PartTypeRow::popupPrepare);
}

}  // namespace sim
