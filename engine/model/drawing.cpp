/*
 * Owns a drawing's pages and paged file, and visits a page without keeping objects read only for
 * the visit.
 */
#include "engine/model/drawing.h"

namespace engine {

Drawing::Drawing() = default;
Drawing::~Drawing() {
    m_pages.clear();  // before the file they read from
}

bool VisitPage(const Drawing& drawing, int index, const std::function<void(const Page&)>& visit,
               std::string* error) {
    const Page* page = drawing.PageAt(index);
    if (!page) {
        if (error) *error = "no page " + std::to_string(index);
        return false;
    }
    // An already read page, or any page of a drawing without a paged file, is visited itself; a
    // page whose read failed reports its stored error instead.
    if (page->ObjectsRead() || !drawing.File()) {
        if (!page->ReadError().empty()) {
            if (error) *error = page->ReadError();
            return false;
        }
        visit(*page);
        return true;
    }
    std::string reason;
    std::unique_ptr<Page> copy = drawing.File()->ReadCopy(index, reason);
    if (!copy) {
        if (error) *error = reason;
        return false;
    }
    visit(*copy);
    return true;
}

}  // namespace engine
