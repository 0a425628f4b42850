/*
 * Builds the window icon by painting one set of vector shapes into square pixmaps of several sizes
 * and collecting them in a single QIcon, so Qt can choose the nearest size for each place the icon
 * appears.
 */
#include "simulator/hosts/qt/app_icon.h"

#include <QPainter>
#include <QPixmap>

namespace sim {
namespace {

// The shapes of packaging/hmisim.svg on its 64 x 64 grid, painted at `size` pixels.
QPixmap Painted(int size) {
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawing coordinates stay on the 64-unit grid. At size 16 the factor is 0.25, so the 56-wide
    // body comes out 14 pixels wide.
    painter.scale(size / 64.0, size / 64.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x3c, 0x46, 0x50));
    painter.drawRoundedRect(QRectF(4, 8, 56, 44), 5, 5);
    struct Block {
        QRectF rect;
        QRgb colour;
    };
    const Block blocks[] = {
        {{10, 13, 44, 30}, 0x1d6fa5}, {{14, 18, 14, 9}, 0x7fd46b}, {{32, 18, 18, 4}, 0xe8eef2},
        {{32, 25, 12, 4}, 0xe8eef2},  {{14, 31, 36, 7}, 0xf2b33d}, {{22, 52, 20, 5}, 0x2a3138},
    };
    for (const Block& block : blocks) painter.fillRect(block.rect, QColor(block.colour));
    painter.setBrush(QColor(0x7f, 0xd4, 0x6b));
    painter.drawEllipse(QPointF(52, 47.5), 2, 2);
    return picture;
}

}  // namespace

QIcon AppIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128}) icon.addPixmap(Painted(size));
    return icon;
}

}  // namespace sim
