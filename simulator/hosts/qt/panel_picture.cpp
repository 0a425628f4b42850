/*
 * Builds the panel as a QImage in layers. RenderPanel loads the skin bitmap and draws the current
 * page into its cut-out at the skin offset, or renders the bare page when no skin bitmap loads.
 * RenderShownPanel takes that picture and paints the open popup window (frame, optional caption,
 * page) and then each open keyboard over it. Every layer makes its own engine::Renderer from its
 * view's drawing folder. Each translate and clip is wrapped in save and restore, so the next layer
 * starts from an untranslated, unclipped painter.
 */
#include "simulator/hosts/qt/panel_picture.h"

#include <QPainter>
#include <memory>

#include "engine/model/page.h"
#include "engine/model/view.h"
#include "engine/qt/renderer.h"
#include "simulator/panel/panel.h"
#include "simulator/panel/popup_window.h"

namespace sim {
namespace {

// The popup window's frame as ShowWindow draws it: its face and outline, the caption's colours (engine
// colours are 0xBBGGRR), the borders left and top and the caption text's indent and size.
const QColor kFrameFace(212, 208, 200), kFrameLine(64, 64, 64);
// Packed as 0xBBGGRR, so the caption is blue 106, green 36, red 10.
constexpr int kCaptionColour = 106 << 16 | 36 << 8 | 10, kCaptionTextColour = 0xffffff;
constexpr int kLeftBorder = 2, kTopBorder = 2, kBottomBorder = 3, kCaptionIndent = 3, kCaptionFontPixels = 12;

// The caption bar, drawn through the engine's renderer so that its text has the panel's font.
void DrawCaption(QPainter& painter, engine::Renderer& renderer, const std::string& title, QRect bar) {
    // The caption is a throwaway page holding one text object, so the renderer draws it like any
    // panel page.
    engine::Page caption;
    caption.SetSize(bar.width(), bar.height());
    caption.SetBackColor(kCaptionColour);
    auto text = std::make_unique<engine::DrawObject>("text");
    text->SetLeft(kCaptionIndent);
    text->SetWidth(bar.width() - kCaptionIndent);
    text->SetHeight(bar.height());
    text->SetProperty("text", title);
    text->SetProperty("fontcolor", kCaptionTextColour);
    text->SetProperty("fontsize", kCaptionFontPixels);
    text->SetProperty("textalign", 4);  // left, middle
    caption.AddObject(std::move(text));
    painter.save();
    painter.translate(bar.topLeft());
    // Keeps a title longer than the bar from spilling onto the popup's page.
    painter.setClipRect(0, 0, bar.width(), bar.height());
    renderer.DrawPage(painter, caption);
    painter.restore();
}

void DrawPopup(QPainter& painter, const QSize& picture, PopupWindow& popup) {
    PopupPlacement place = popup.Placement();
    // A position mode that leaves the window where the desktop puts it: centred on the picture.
    if (!place.moved) place.x = (picture.width() - place.width) / 2, place.y = (picture.height() - place.height) / 2;
    const QRect frame(place.x, place.y, place.width, place.height);
    painter.fillRect(frame, kFrameFace);
    painter.setPen(kFrameLine);
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    const int extra = popup.HasTitle() ? kPopupCaptionHeight : kPopupBareHeight;
    // The page sits kLeftBorder in from the frame's left and extra minus kBottomBorder down from
    // its top, so the caption bar below is extra minus 5 pixels high.
    const QPoint page = frame.topLeft() + QPoint(kLeftBorder, extra - kBottomBorder);
    engine::Renderer renderer(popup.View().GetDrawing().Folder());
    if (popup.HasTitle())
        DrawCaption(painter, renderer, popup.Title(),
                    QRect(frame.left() + kLeftBorder, frame.top() + kTopBorder, popup.Width() + 1,
                          page.y() - frame.top() - kTopBorder));
    if (const engine::Page* shown = popup.View().CurrentPage()) {
        painter.save();
        painter.translate(page);
        painter.setClipRect(0, 0, popup.Width(), popup.Height());
        renderer.DrawPage(painter, *shown);
        painter.restore();
    }
}

void DrawKeyboard(QPainter& painter, const QSize& picture, ModalWindow& keyboard) {
    const engine::Page* page = keyboard.View().CurrentPage();
    // A keyboard with no page or one already closed leaves the picture untouched.
    if (!page || keyboard.Closed()) return;
    painter.save();
    // Example: picture 800 x 480, keyboard 400 x 240 gives an offset of 200, 120.
    painter.translate((picture.width() - keyboard.Width()) / 2, (picture.height() - keyboard.Height()) / 2);
    painter.setClipRect(0, 0, keyboard.Width(), keyboard.Height());
    engine::Renderer(keyboard.View().GetDrawing().Folder()).DrawPage(painter, *page);
    painter.restore();
}

}  // namespace

QImage RenderPanel(const PanelLook& look) {
    engine::Page* page = look.view.CurrentPage();
    QImage skin;
    if (look.skin) skin.load(QString::fromStdString(look.skin->bitmap));
    if (skin.isNull()) {
        // Without a skin or a page the result is a 1 x 1 image rather than a null one.
        if (!page) return QImage(1, 1, QImage::Format_RGB32);
        return engine::Renderer(look.view.GetDrawing().Folder()).RenderPage(*page);
    }
    // Converted so that QPainter can draw into it whatever format the bitmap loaded in, such as an
    // indexed one.
    QImage picture = skin.convertToFormat(QImage::Format_RGB32);
    if (page) {
        QPainter painter(&picture);
        painter.translate(look.skin->x, look.skin->y);
        painter.setClipRect(0, 0, look.skin->width, look.skin->height);
        engine::Renderer(look.view.GetDrawing().Folder()).DrawPage(painter, *page);
    }
    return picture;
}

QImage RenderShownPanel(Panel& panel) {
    // Converted again because the bare-page path returns the renderer's own format.
    QImage picture = RenderPanel({panel.View(), panel.PanelSkin()}).convertToFormat(QImage::Format_RGB32);
    QPainter painter(&picture);
    if (PopupWindow* popup = panel.OpenPopup()) DrawPopup(painter, picture.size(), *popup);
    for (ModalWindow* keyboard : panel.Runtime().OpenKeyboards()) DrawKeyboard(painter, picture.size(), *keyboard);
    return picture;
}

}  // namespace sim
