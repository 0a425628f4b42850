/*
 * Paints pages with QPainter. RenderPage makes an image of the page's size and hands it to
 * DrawPage, which fills the background, draws the objects in list order and then the overlay plots
 * on top. DrawObject sets pen and brush from the object's styles, draws the shape for its kind,
 * then its text, then its children, so later objects cover earlier ones. Pictures are cached per
 * renderer under "file#frame" until the folder changes, while failures are reported once per
 * process through a shared set.
 */
#include "engine/qt/renderer.h"

#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>

#include "engine/pnl/codepage.h"
#include "engine/qt/panel_font.h"

namespace engine {
namespace {

Qt::PenStyle PenStyleOf(int lineStyle) {
    static const Qt::PenStyle styles[] = {Qt::SolidLine,   Qt::DashLine,       Qt::DotLine,
                                          Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen};
    // Codes 0 to 5 index the table, so 5 draws no outline; any other code falls back to a solid
    // line.
    return lineStyle >= 0 && lineStyle < 6 ? styles[lineStyle] : Qt::SolidLine;
}

// Text alignment codes follow the numeric keypad: 7 8 9 top, 4 5 6 middle, 1 2 3 bottom.
Qt::Alignment AlignmentOf(int code) {
    // Example: code 9 gives 9 % 3 == 0, so right, and 9 >= 7, so top; code 4 gives left and
    // middle; 0 becomes 5 and centres both ways.
    if (code < 1 || code > 9) code = 5;
    Qt::Alignment horizontal = (code % 3 == 1)   ? Qt::AlignLeft
                               : (code % 3 == 2) ? Qt::AlignHCenter
                                                 : Qt::AlignRight;
    Qt::Alignment vertical = code >= 7 ? Qt::AlignTop : code >= 4 ? Qt::AlignVCenter : Qt::AlignBottom;
    return horizontal | vertical;
}

QPen OutlineOf(const engine::DrawObject& object) {
    const Variant* width = object.Style("lineWidth");
    // A missing or non-numeric width counts as 1; zero or less leaves the shape with its fill
    // only.
    double lineWidth = width ? VariantNumber(*width).value_or(1) : 1;
    if (lineWidth <= 0) return Qt::NoPen;
    QPen pen(ColorFromBgr(object.StyleInt("lineColor")), lineWidth);
    pen.setStyle(PenStyleOf(object.StyleInt("lineStyle")));
    return pen;
}

QBrush FillOf(const engine::DrawObject& object) {
    // Any non-zero fill style fills with backColor.
    if (object.StyleInt("fillStyle") == 0) return Qt::NoBrush;
    return QBrush(ColorFromBgr(object.StyleInt("backColor")));
}

QRectF BoundsOf(const engine::DrawObject& object) {
    // Normalising keeps a negative size drawable: left 100 with width -20 spans 80 to 100.
    return QRectF(object.Left(), object.Top(), object.Width(), object.Height()).normalized();
}

}  // namespace

QColor ColorFromBgr(int bgr) {
    // The low byte is red, the next green, the third blue, and the top byte is ignored: 0x0000FF
    // gives (255, 0, 0).
    auto value = static_cast<uint32_t>(bgr);
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

Renderer::Renderer(std::string folder) : m_folder(std::move(folder)) {}

void Renderer::SetFolder(const std::string& folder) {
    // Relative picture files resolve against the folder, so a different folder must drop the
    // cached pictures.
    if (folder == m_folder) return;
    m_folder = folder;
    m_pictures.clear();
}

void Renderer::DrawPage(QPainter& painter, const Page& page) {
    painter.fillRect(QRectF(0, 0, page.Width(), page.Height()), ColorFromBgr(page.BackColor()));
    for (int i = 0; i < page.ObjectCount(); ++i) DrawObject(painter, *page.ObjectAt(i));
    for (const auto& [key, plot] : page.Overlays()) DrawOverlay(painter, plot);
}

void Renderer::DrawOverlay(QPainter& painter, const OverlayPlot& plot) {
    // A plot never paints outside its own rectangle.
    painter.save();
    // The extra pixel keeps the right and bottom edge of the 1-pixel border, which falls one pixel
    // past width and height.
    painter.setClipRect(QRectF(plot.left, plot.top, plot.width + 1, plot.height + 1));
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(ColorFromBgr(plot.backColor));
    painter.drawRect(QRectF(plot.left, plot.top, plot.width, plot.height));
    painter.setBrush(Qt::NoBrush);
    for (const OverlayLine& line : plot.lines) {
        painter.setPen(QPen(ColorFromBgr(line.color), 1, line.dotted ? Qt::DotLine : Qt::SolidLine));
        QPolygonF points;
        for (const OverlayPoint& p : line.points) points << QPointF(p.x, p.y);
        painter.drawPolyline(points);
    }
    painter.restore();
}

QImage Renderer::RenderPage(const Page& page) {
    // A page size of zero or less still gives a 1×1 image, so the painter always has pixels to
    // paint on.
    QImage image(std::max(1, static_cast<int>(page.Width())), std::max(1, static_cast<int>(page.Height())),
                 QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    DrawPage(painter, page);
    return image;
}

void Renderer::DrawObject(QPainter& painter, const engine::DrawObject& object) {
    // Returning here also skips every child of an invisible object.
    if (!object.Visible()) return;
    const std::string& kind = object.Kind();
    painter.setPen(OutlineOf(object));
    painter.setBrush(FillOf(object));
    if (kind == "rect") {
        painter.drawRect(BoundsOf(object));
    } else if (kind == "ellipse") {
        painter.drawEllipse(BoundsOf(object));
    } else if (kind == "line") {
        QPolygonF polygon;
        for (const auto& p : object.Points()) polygon << QPointF(p.x, p.y);
        // A line with no points runs from its top-left corner to its bottom-right corner.
        if (polygon.isEmpty())
            polygon << QPointF(object.Left(), object.Top()) << QPointF(object.Right(), object.Bottom());
        // Filling needs at least three points; two points are always drawn as a plain line.
        if (object.StyleInt("fillStyle") != 0 && polygon.size() > 2)
            painter.drawPolygon(polygon);
        else
            painter.drawPolyline(polygon);
    } else if (kind == "image") {
        DrawImage(painter, object);
    }
    // Text is drawn after the shape so it sits on top, for text objects and for any non-group
    // object carrying text.
    if (kind == "text" || (kind != "group" && !object.StyleText("text").empty())) DrawText(painter, object);
    for (size_t i = 0; i < object.ChildCount(); ++i) DrawObject(painter, *object.ChildAt(i));
}

void Renderer::DrawText(QPainter& painter, const engine::DrawObject& object) {
    QRectF bounds = BoundsOf(object);
    if (object.Kind() == "text") {
        if (object.StyleInt("fillStyle") != 0) painter.fillRect(bounds, FillOf(object));
        // The shape branches have no "text" case, so a text object's fill and border are drawn
        // here; the border is always 1 pixel wide, whatever lineWidth says.
        if (object.StyleInt("borderStyle") != 0) {
            painter.setPen(QPen(ColorFromBgr(object.StyleInt("lineColor")), 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(bounds);
        }
    }
    // The font size defaults to 12 and is clamped to the range 1 to 1000.
    painter.setFont(PanelFont(std::clamp(object.StyleInt("fontsize", 12), 1, 1000)));
    painter.setPen(ColorFromBgr(object.StyleInt("fontcolor")));
    int flags = static_cast<int>(AlignmentOf(object.StyleInt("textalign", 5)));
    if (object.StyleInt("multiline") != 0) flags |= Qt::TextWordWrap;
    // Texts are stored in the code page, and QString::fromStdString reads UTF-8, so the text is
    // converted first.
    painter.drawText(bounds, flags, QString::fromStdString(CodePageToUtf8(object.StyleText("text"))));
}

void Renderer::DrawImage(QPainter& painter, const engine::DrawObject& object) {
    // An image object may name one frame of an animated GIF ("frame", counted from 0).
    const QImage& picture =
        Picture(CodePageToUtf8(object.StyleText("file")), std::max(0, object.StyleInt("frame")));
    // A missing picture (or frame) shows nothing; it was reported when it was first looked for.
    if (!picture.isNull()) painter.drawImage(BoundsOf(object), picture);
}

const QImage& Renderer::Picture(const std::string& file, int frame) {
    // The key uses the file as named, so "a.gif" frame 2 is cached as "a.gif#2".
    const QString key = QString::fromStdString(file) + '#' + QString::number(frame);
    auto it = m_pictures.find(key);
    if (it != m_pictures.end()) return *it;
    std::filesystem::path path(file);
    if (path.is_relative() && !m_folder.empty()) path = std::filesystem::path(m_folder) / path;
    QImage picture;
    if (!file.empty()) {
        QImageReader reader(QString::fromStdString(path.string()));
        // GIF frames are read in order: the reader cannot jump to a frame.
        for (int at = 0; at <= frame; ++at) {
            picture = reader.read();
            if (picture.isNull()) break;
        }
        if (picture.isNull()) ReportMissing(path.string() + (frame ? " frame " + std::to_string(frame) : ""));
    }
    // Failures are cached as null images too, so later paints neither retry nor report them again;
    // a later insert may rehash the QHash, so the returned reference is only good until the next
    // Picture call.
    return *m_pictures.insert(key, picture);
}

void Renderer::ReportMissing(const std::string& path) {
    static std::mutex lock;
    // Static, so the set is shared by every Renderer in the process and guarded by the mutex.
    static std::set<std::string> reported;
    {
        std::lock_guard<std::mutex> hold(lock);
        // A path that is already in the set has been reported before.
        if (!reported.insert(path).second) return;
    }
    const std::string text = "picture not found: " + path;
    // The callback runs after the lock is released.
    if (onMissingPicture)
        onMissingPicture(text);
    else
        std::fprintf(stderr, "%s\n", text.c_str());
}

}  // namespace engine
