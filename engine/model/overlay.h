#pragma once
// What the program paints over a page without making drawing objects of it: plots that are redrawn
// from their data on each sample (the trend charts). The renderer draws a page's overlays after its
// objects, so a plot survives every repaint and shows in screenshots.

#include <string>
#include <vector>

namespace engine {

struct OverlayPoint {
    double x = 0, y = 0;
};

struct OverlayLine {
    std::vector<OverlayPoint> points;  // a polyline: each point joined to the next
    int color = 0;                     // 0x00BBGGRR
    bool dotted = false;
};

// One plot: a filled, outlined rectangle and the lines drawn over it, in page coordinates.
struct OverlayPlot {
    double left = 0, top = 0, width = 0, height = 0;
    int backColor = 16777215;
    std::vector<OverlayLine> lines;
};

}  // namespace engine
