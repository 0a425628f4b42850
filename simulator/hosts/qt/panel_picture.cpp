#include "simulator/hosts/qt/panel_picture.h"

#include <QPainter>

#include "engine/qt/renderer.h"
#include "simulator/panel/panel.h"

namespace sim {

QImage RenderPanel(Panel& panel) {
    engine::Page* page = panel.Runtime().View().CurrentPage();
    QImage skin;
    if (panel.Runtime().PanelSkin()) skin.load(QString::fromStdString(panel.Runtime().PanelSkin()->bitmap));
    if (skin.isNull()) {
        if (!page) return QImage(1, 1, QImage::Format_RGB32);
        return engine::Renderer(panel.Runtime().View().GetDrawing().Folder()).RenderPage(*page);
    }
    QImage picture = skin.convertToFormat(QImage::Format_RGB32);
    if (page) {
        QPainter painter(&picture);
        painter.translate(panel.Runtime().OffsetX(), panel.Runtime().OffsetY());
        painter.setClipRect(0, 0, panel.Runtime().AreaWidth(), panel.Runtime().AreaHeight());
        engine::Renderer(panel.Runtime().View().GetDrawing().Folder()).DrawPage(painter, *page);
    }
    return picture;
}

}  // namespace sim
