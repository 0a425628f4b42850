#include "simulator/hosts/qt/panel_picture.h"

#include <QPainter>

#include "engine/qt/renderer.h"
#include "simulator/panel/panel_runtime.h"

namespace sim {

QImage RenderPanel(PanelRuntime& runtime) {
    engine::Page* page = runtime.View().CurrentPage();
    QImage skin;
    if (runtime.PanelSkin()) skin.load(QString::fromStdString(runtime.PanelSkin()->bitmap));
    if (skin.isNull()) {
        if (!page) return QImage(1, 1, QImage::Format_RGB32);
        return engine::Renderer(runtime.View().GetDrawing().Folder()).RenderPage(*page);
    }
    QImage picture = skin.convertToFormat(QImage::Format_RGB32);
    if (page) {
        QPainter painter(&picture);
        painter.translate(runtime.OffsetX(), runtime.OffsetY());
        painter.setClipRect(0, 0, runtime.AreaWidth(), runtime.AreaHeight());
        engine::Renderer(runtime.View().GetDrawing().Folder()).DrawPage(painter, *page);
    }
    return picture;
}

}  // namespace sim
