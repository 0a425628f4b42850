#pragma once
// Counts the pixels in which two pictures differ as a person would see it, and draws where they differ.
//
// Two pixels differ when the perceived distance of their colours, measured in the YIQ colour space
// with the weights of Kotsarenko and Ramos, passes a threshold; a pixel over the threshold that sits
// on an anti-aliased edge in either picture (the edge detector of Vysniauskas: a pixel between a
// darker and a brighter neighbour, each of which belongs to a flat area in both pictures) is forgiven,
// so that a text or a slanted line drawn a shade differently does not fail a check. This is the
// design the web's screenshot comparisons use (pixelmatch), written here from its description.
//
// Pixels are 0xAARRGGBB words (QImage's ARGB32 and RGB32); the module needs no Qt.

#include <cstdint>
#include <vector>

namespace sim {

// A picture in memory: `stride` pixels from one row to the next.
struct PixelView {
    const std::uint32_t* pixels = nullptr;
    int width = 0, height = 0, stride = 0;

    std::uint32_t At(int x, int y) const { return pixels[static_cast<long>(y) * stride + x]; }
    bool Holds(int x, int y) const { return x < width && y < height; }
};

// A region left out of the comparison, in the pictures' pixels.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;

    bool Contains(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

struct PixelMatchOptions {
    // 0 to 1: the share of the largest YIQ distance (black against white) under which two colours count
    // as the same. 0.1 forgives the shading of an edge but not a colour a designer changed on purpose.
    double threshold = 0.1;
    bool forgiveAntialiasing = true;
    std::vector<PixelRect> masks;
};

// What a comparison found. The pictures may differ in size: the comparison runs over the larger width
// and the larger height, and a pixel only one picture has counts as differing.
struct PixelMatchResult {
    long long differing = 0;
    long long forgiven = 0;  // over the threshold, but on an anti-aliased edge
    int width = 0, height = 0;
};

// Compares `expected` with `actual`. With `diff` (width x height of the result, 0xAARRGGBB), draws the
// picture a person reads: `actual` faded to a light grey, differing pixels red, forgiven ones yellow,
// masked regions a faded blue.
PixelMatchResult PixelMatch(const PixelView& expected, const PixelView& actual, const PixelMatchOptions& options,
                            std::vector<std::uint32_t>* diff = nullptr);

// The YIQ distance of two colours, 0 (same) to 35215 (black against white); translucent colours are
// blended onto white first.
double ColorDistance(std::uint32_t a, std::uint32_t b);

}  // namespace sim
