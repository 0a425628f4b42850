/*
 * Finds a type's refresh handlers in its row, and the size of the area a display context draws on.
 */
#include "simulator/parts/common/display_context.h"

namespace sim {

RefreshHandler RefreshHandlerFor(int type) {
    const PartTypeRow* row = FindPartType(type);
    return row ? row->refresh : nullptr;
}

RefreshHandler PopupRefreshHandlerFor(int type) {
    const PartTypeRow* row = FindPartType(type);
    if (!row) return nullptr;
    // A popup falls back to the main window's refresh when the row names no popup variant.
    return row->popupRefresh ? row->popupRefresh : row->refresh;
}

PanelArea PanelAreaOf(const DisplayContext& context) {
    if (!context.view) return {};
    const engine::ViewArea& area = context.view->Area();
    // A view area with a side of zero or below is passed over for the current page's size. With
    // neither, the area is empty.
    if (area.width > 0 && area.height > 0) return {area.width, area.height};
    if (const engine::Page* page = context.view->CurrentPage()) return {page->Width(), page->Height()};
    return {};
}

}  // namespace sim
