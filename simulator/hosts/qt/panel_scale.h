#pragma once
// How the main window shows the panel at another size than its own: the skin and the drawing scaled
// alike, the aspect kept, the panel centred in the window; and the way back from a window point to the
// panel's own pixels, where touches are hit-tested.

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

namespace sim {

constexpr int kMinZoomPercent = 50, kMaxZoomPercent = 200;

struct PanelScale {
    double scale = 1.0;
    QPoint origin;  // the panel's top-left inside the window

    // A rectangle of the panel's own pixels, in window pixels.
    QRect ToWindow(const QRect& panelRect) const;
    // A window point, in the panel's own pixels.
    QPoint ToPanel(QPointF windowPoint) const;
};

// The largest scale at which a panel of `panel` pixels fits into `window`, centred there.
PanelScale FitPanel(QSize panel, QSize window);

// The largest zoom at which the panel and the window frame (`frame` pixels around it) fit into
// `available`, from the smallest to the largest zoom: no zoom makes the window larger than the screen.
int LargestZoom(QSize panel, QSize frame, const QRect& available);

// The zoom a window starts at when none is asked for: 100 %, or less when the panel and the window
// frame do not fit into `available`; never below the smallest zoom.
int StartingZoom(QSize panel, QSize frame, const QRect& available);

}  // namespace sim
