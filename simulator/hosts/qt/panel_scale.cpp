/*
 * Converts between the panel's own pixels and window pixels for a panel shown at another size, and
 * chooses zoom percents. FitPanel sets the scale and centring origin that ToWindow and ToPanel
 * then use in both directions. LargestZoom and StartingZoom bound the zoom by the screen room left
 * once the window frame is subtracted.
 */
#include "simulator/hosts/qt/panel_scale.h"

#include <algorithm>
#include <cmath>

namespace sim {

QRect PanelScale::ToWindow(const QRect& panelRect) const {
    // Edges are rounded, not the width, so neighbouring rectangles meet without gaps; at scale 1.5
    // a rectangle from 3, 3 wide, runs from 5 to 9, width 4.
    const int left = origin.x() + static_cast<int>(std::lround(panelRect.left() * scale));
    const int top = origin.y() + static_cast<int>(std::lround(panelRect.top() * scale));
    const int right =
        origin.x() + static_cast<int>(std::lround((panelRect.left() + panelRect.width()) * scale));
    const int bottom =
        origin.y() + static_cast<int>(std::lround((panelRect.top() + panelRect.height()) * scale));
    return QRect(left, top, right - left, bottom - top);
}

QPoint PanelScale::ToPanel(QPointF windowPoint) const {
    // Floor, not round: a point in the last window pixel of a panel pixel belongs to that panel pixel.
    return QPoint(static_cast<int>(std::floor((windowPoint.x() - origin.x()) / scale)),
                  static_cast<int>(std::floor((windowPoint.y() - origin.y()) / scale)));
}

PanelScale FitPanel(QSize panel, QSize window) {
    PanelScale fit;
    // An empty panel or window keeps scale 1 and origin 0, 0.
    if (panel.isEmpty() || window.isEmpty()) return fit;
    // Example: panel 800 x 480 in window 1000 x 900 gives min(1.25, 1.875) = 1.25, a 1000 x 600
    // panel at origin 0, 150.
    fit.scale = std::min(static_cast<double>(window.width()) / panel.width(),
                         static_cast<double>(window.height()) / panel.height());
    const int width = static_cast<int>(std::lround(panel.width() * fit.scale));
    const int height = static_cast<int>(std::lround(panel.height() * fit.scale));
    fit.origin = QPoint((window.width() - width) / 2, (window.height() - height) / 2);
    return fit;
}

int LargestZoom(QSize panel, QSize frame, const QRect& available) {
    if (panel.isEmpty() || available.isEmpty()) return kMaxZoomPercent;
    // Example: available 1920 x 1080, frame 20 x 60, panel 800 x 480 gives min(2.375, 2.125), so
    // 212 %, clamped to 200.
    const double room = std::min(static_cast<double>(available.width() - frame.width()) / panel.width(),
                                 static_cast<double>(available.height() - frame.height()) / panel.height());
    return std::clamp(static_cast<int>(std::floor(room * 100)), kMinZoomPercent, kMaxZoomPercent);
}

int StartingZoom(QSize panel, QSize frame, const QRect& available) {
    // With nothing to measure, 100 % is kept.
    if (panel.isEmpty() || available.isEmpty()) return 100;
    return std::min(100, LargestZoom(panel, frame, available));
}

}  // namespace sim
