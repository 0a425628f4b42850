#include "simulator/parts/common/part_preparation.h"

#include "engine/model/drawing.h"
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

// The start-up work of every part of a page not read yet, on stand-ins made from the page's outline:
// the type code and, for a type that has start-up work, the configuration text.
void PrepareOutline(Preparation& preparation) {
    const engine::Page& page = *preparation.view.PageAt(preparation.page);
    for (int i = 0; i < page.OutlineCount(); ++i) {
        const PartTypeRow* row = FindPartType(page.OutlineTypeCode(i));
        if (!row || !row->prepare) continue;
        engine::DrawObject standIn("group");
        standIn.SetTypeCode(page.OutlineTypeCode(i));
        standIn.SetConfigText(page.OutlineConfigText(i));
        row->prepare(preparation, standIn);
    }
}

}  // namespace

void PrepareParts(engine::View& view, const ScreenTable& screens, StateSlots& run, StateSlots& window) {
    Preparation preparation{view, screens, run, window};
    for (int p = 0; p < view.PageCount(); ++p) {
        preparation.page = p;
        if (view.PageAt(p)->ObjectsRead()) {
            PreparePage(preparation, &PartTypeRow::prepare);
            PreparePage(preparation, &PartTypeRow::pageRead);
        } else {
            PrepareOutline(preparation);
        }
    }
    // The pages read from now on are prepared as they are read.
    if (engine::PagedFile* file = view.GetDrawing().File())
        file->onPageRead = [&view, &screens, &run, &window](int index, engine::Page&) {
            Preparation reading{view, screens, run, window, index};
            PreparePage(reading, &PartTypeRow::pageRead);
        };
}

void PreparePopupPage(engine::View& view, const ScreenTable& screens, int page, StateSlots& run,
                      StateSlots& window) {
    Preparation preparation{view, screens, run, window, page};
    PreparePage(preparation, &PartTypeRow::popupPrepare);
}

}  // namespace sim
