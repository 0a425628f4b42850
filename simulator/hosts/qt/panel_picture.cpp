#include "simulator/hosts/qt/panel_picture.h"

#include <QPainter>

#include "engine/qt/renderer.h"
#include "engine/model/view.h"

namespace sim {

QImage RenderPanel(const PanelLook& look) {
    engine::Page* page = look.view.CurrentPage();
    QImage skin;
    if (look.skin) skin.load(QString::fromStdString(look.skin->bitmap));
    if (skin.isNull()) {
        if (!page) return QImage(1, 1, QImage::Format_RGB32);
        return engine::Renderer(look.view.GetDrawing().Folder()).RenderPage(*page);
    }
    QImage picture = skin.convertToFormat(QImage::Format_RGB32);
    if (page) {
        QPainter painter(&picture);
        painter.translate(look.skin->x, look.skin->y);
        painter.setClipRect(0, 0, look.skin->width, look.skin->height);
        engine::Renderer(look.view.GetDrawing().Folder()).DrawPage(painter, *page);
    }
    return picture;
}

}  // namespace sim
