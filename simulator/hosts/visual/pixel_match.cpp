#include "simulator/hosts/visual/pixel_match.h"

#include <algorithm>

namespace sim {
namespace {

// The largest YIQ distance, black against white: the threshold is a share of it.
constexpr double kLargestDistance = 35215;
// How far the unchanged pixels of the diff picture are faded towards white.
constexpr double kFade = 0.1;
constexpr std::uint32_t kRed = 0xFFFF0000, kYellow = 0xFFFFFF00;

struct Rgb {
    double r, g, b;
};

// The colour blended onto white by its alpha, as a browser or an image viewer shows it.
Rgb OnWhite(std::uint32_t pixel) {
    const double a = (pixel >> 24) / 255.0;
    auto channel = [a](std::uint32_t value) { return 255 + (static_cast<double>(value & 0xFF) - 255) * a; };
    return {channel(pixel >> 16), channel(pixel >> 8), channel(pixel)};
}

double Y(const Rgb& c) { return c.r * 0.29889531 + c.g * 0.58662247 + c.b * 0.11448223; }
double I(const Rgb& c) { return c.r * 0.59597799 - c.g * 0.27417610 - c.b * 0.32180189; }
double Q(const Rgb& c) { return c.r * 0.21147017 - c.g * 0.52261711 + c.b * 0.31114694; }

// The brightness of `a` less that of `b`.
double BrightnessStep(std::uint32_t a, std::uint32_t b) {
    return a == b ? 0 : Y(OnWhite(a)) - Y(OnWhite(b));
}

// The 3 x 3 block around (x, y), cut at the picture's edges.
struct Block {
    int x0, y0, x1, y1;
    bool onEdge;
};

Block Around(const PixelView& picture, int x, int y) {
    const Block block{std::max(x - 1, 0), std::max(y - 1, 0), std::min(x + 1, picture.width - 1),
                      std::min(y + 1, picture.height - 1), false};
    return {block.x0, block.y0, block.x1, block.y1,
            x == block.x0 || x == block.x1 || y == block.y0 || y == block.y1};
}

// Whether the pixel belongs to a flat area: at least three of its neighbours (the picture's edge
// counting as one) have its very colour.
bool HasManySiblings(const PixelView& picture, int x, int y) {
    if (!picture.Holds(x, y)) return false;
    const Block block = Around(picture, x, y);
    const std::uint32_t centre = picture.At(x, y);
    int same = block.onEdge ? 1 : 0;
    for (int ny = block.y0; ny <= block.y1; ++ny)
        for (int nx = block.x0; nx <= block.x1; ++nx) {
            if ((nx == x && ny == y) || picture.At(nx, ny) != centre) continue;
            if (++same > 2) return true;
        }
    return false;
}

// Whether the pixel of `picture` lies on an anti-aliased edge: no more than two neighbours share its
// brightness, it has both a darker and a brighter neighbour, and the darkest or the brightest of them
// belongs to a flat area in both pictures (the two sides of the edge).
bool Antialiased(const PixelView& picture, const PixelView& other, int x, int y) {
    const Block block = Around(picture, x, y);
    const std::uint32_t centre = picture.At(x, y);
    int same = block.onEdge ? 1 : 0;
    double darkest = 0, brightest = 0;
    int darkX = 0, darkY = 0, brightX = 0, brightY = 0;
    for (int ny = block.y0; ny <= block.y1; ++ny)
        for (int nx = block.x0; nx <= block.x1; ++nx) {
            if (nx == x && ny == y) continue;
            const double step = BrightnessStep(centre, picture.At(nx, ny));
            if (step == 0) {
                if (++same > 2) return false;
            } else if (step < darkest) {
                darkest = step, darkX = nx, darkY = ny;
            } else if (step > brightest) {
                brightest = step, brightX = nx, brightY = ny;
            }
        }
    if (darkest == 0 || brightest == 0) return false;
    return (HasManySiblings(picture, darkX, darkY) && HasManySiblings(other, darkX, darkY)) ||
           (HasManySiblings(picture, brightX, brightY) && HasManySiblings(other, brightX, brightY));
}

// `pixel` as a light grey of its brightness, tinted blue inside a mask.
std::uint32_t Faded(std::uint32_t pixel, bool masked) {
    const auto grey = static_cast<std::uint32_t>(std::clamp(255 + (Y(OnWhite(pixel)) - 255) * kFade, 0.0, 255.0));
    if (!masked) return 0xFF000000 | grey << 16 | grey << 8 | grey;
    const std::uint32_t tint = grey * 4 / 5;
    return 0xFF000000 | tint << 16 | tint << 8 | 0xFF;
}

}  // namespace

double ColorDistance(std::uint32_t a, std::uint32_t b) {
    if (a == b) return 0;
    const Rgb ca = OnWhite(a), cb = OnWhite(b);
    const double y = Y(ca) - Y(cb), i = I(ca) - I(cb), q = Q(ca) - Q(cb);
    return 0.5053 * y * y + 0.299 * i * i + 0.1957 * q * q;
}

namespace {

// The faded copy of a picture: UIs repeat a colour over long runs, so the last pixel's fade is kept.
class Fader {
  public:
    std::uint32_t operator()(std::uint32_t pixel) {
        if (pixel != m_pixel || !m_valid) m_pixel = pixel, m_faded = Faded(pixel, false), m_valid = true;
        return m_faded;
    }

  private:
    std::uint32_t m_pixel = 0, m_faded = 0;
    bool m_valid = false;
};

bool MaskHolds(const std::vector<PixelRect>& masks, int x, int y) {
    return std::any_of(masks.begin(), masks.end(), [x, y](const PixelRect& mask) { return mask.Contains(x, y); });
}

bool MaskCrossesRow(const std::vector<PixelRect>& masks, int y) {
    return std::any_of(masks.begin(), masks.end(),
                       [y](const PixelRect& mask) { return y >= mask.y && y < mask.y + mask.height; });
}

}  // namespace

PixelMatchResult PixelMatch(const PixelView& expected, const PixelView& actual, const PixelMatchOptions& options,
                            std::vector<std::uint32_t>* diff) {
    PixelMatchResult result;
    result.width = std::max(expected.width, actual.width);
    result.height = std::max(expected.height, actual.height);
    const double largest = kLargestDistance * options.threshold * options.threshold;
    if (diff) diff->assign(static_cast<size_t>(result.width) * result.height, kRed);
    const int common = std::min(expected.width, actual.width);
    Fader fade;
    for (int y = 0; y < result.height; ++y) {
        std::uint32_t* row = diff ? diff->data() + static_cast<size_t>(y) * result.width : nullptr;
        const bool masks = MaskCrossesRow(options.masks, y);
        const bool both = y < expected.height && y < actual.height;
        const std::uint32_t* a = both ? expected.pixels + static_cast<long>(y) * expected.stride : nullptr;
        const std::uint32_t* b = both ? actual.pixels + static_cast<long>(y) * actual.stride : nullptr;
        for (int x = 0; x < result.width; ++x) {
            if (masks && MaskHolds(options.masks, x, y)) {
                if (row) row[x] = Faded(actual.Holds(x, y) ? actual.At(x, y) : expected.At(x, y), true);
                continue;
            }
            if (!both || x >= common) {
                ++result.differing;  // the diff is red there already
                continue;
            }
            if (a[x] == b[x] || ColorDistance(a[x], b[x]) <= largest) {
                if (row) row[x] = fade(b[x]);
            } else if (options.forgiveAntialiasing &&
                       (Antialiased(expected, actual, x, y) || Antialiased(actual, expected, x, y))) {
                ++result.forgiven;
                if (row) row[x] = kYellow;
            } else {
                ++result.differing;
            }
        }
    }
    return result;
}

}  // namespace sim
