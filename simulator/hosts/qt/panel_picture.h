#pragma once
// The panel as a picture: the skin bitmap with the shown page drawn into its screen cut-out, and the
// panel as the user sees it, with the open popup window and the open keyboards over it.

#include <QImage>
#include <optional>

#include "simulator/panel/skin.h"

namespace engine {
class View;
}

namespace sim {

class Panel;

// What the panel looks like: the main window's drawing and the model's skin (none for a model without
// one: its drawing area is 0 x 0). Both are the runtime's for its life; the skin is set by each start.
struct PanelLook {
    engine::View& view;
    const std::optional<Skin>& skin;

    int OffsetX() const { return skin ? skin->x : 0; }
    int OffsetY() const { return skin ? skin->y : 0; }
};

// The skin (when the model has one and its bitmap loads) with the current page at the drawing offset;
// without a skin just the page.
QImage RenderPanel(const PanelLook& look);

// The panel as its window shows it at its own size: RenderPanel, then the open popup window (frame,
// caption and page) where its placement puts it, then each open keyboard, the innermost last, centred
// over the panel as its window centres them.
QImage RenderShownPanel(Panel& panel);

}  // namespace sim
