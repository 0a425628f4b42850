// The pixel comparison: what counts as a difference a person sees, what is forgiven as anti-aliasing,
// what a mask leaves out, and the diff picture that shows where.
#include "simulator/hosts/visual/pixel_match.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace sim {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFF, kBlack = 0xFF000000, kGrey = 0xFF808080;

// A small picture, white unless painted.
struct Picture {
    int width, height;
    std::vector<std::uint32_t> pixels;

    Picture(int w, int h, std::uint32_t fill = kWhite) : width(w), height(h), pixels(static_cast<size_t>(w * h), fill) {}
    Picture& Set(int x, int y, std::uint32_t colour) {
        pixels[static_cast<size_t>(y * width + x)] = colour;
        return *this;
    }
    // Columns x0 .. x1 (inclusive) in `colour`.
    Picture& Columns(int x0, int x1, std::uint32_t colour) {
        for (int y = 0; y < height; ++y)
            for (int x = x0; x <= x1; ++x) Set(x, y, colour);
        return *this;
    }
    PixelView View() const { return {pixels.data(), width, height, width}; }
};

// A black-and-white vertical edge at x = 5 whose boundary column has the shade `shade`, as a text or
// a slanted line is drawn a shade differently by another rasteriser.
Picture Edge(std::uint32_t shade) {
    return Picture(10, 8).Columns(0, 4, kBlack).Columns(5, 5, shade);
}

TEST(PixelMatch, CountsWhatAPersonSeesAndForgivesAntialiasing) {
    struct Case {
        std::string name;
        Picture expected, actual;
        PixelMatchOptions options;
        long long differing;
    };
    const PixelMatchOptions plain;
    PixelMatchOptions strict;
    strict.forgiveAntialiasing = false;
    PixelMatchOptions masked;
    masked.masks = {{2, 2, 3, 3}};
    PixelMatchOptions loose;
    loose.threshold = 0.5;
    const Case cases[] = {
        {"the same picture", Picture(6, 6), Picture(6, 6), plain, 0},
        {"one black pixel on white", Picture(6, 6), Picture(6, 6).Set(3, 3, kBlack), plain, 1},
        {"a shade a person cannot tell", Picture(6, 6), Picture(6, 6).Set(3, 3, 0xFFFAFAFA), plain, 0},
        {"a changed colour on a flat area", Picture(6, 6), Picture(6, 6).Columns(1, 2, 0xFFFF0000), plain, 12},
        {"red against green", Picture(4, 4, 0xFFFF0000), Picture(4, 4, 0xFF00A000), plain, 16},
        {"an edge shaded differently", Edge(kGrey), Edge(0xFFC8C8C8), plain, 0},
        {"the same edge, anti-aliasing not forgiven", Edge(kGrey), Edge(0xFFC8C8C8), strict, 8},
        {"a change inside a mask", Picture(6, 6), Picture(6, 6).Set(3, 3, kBlack).Set(4, 4, kBlack), masked, 0},
        {"a change beside a mask", Picture(6, 6), Picture(6, 6).Set(3, 3, kBlack).Set(5, 5, kBlack), masked, 1},
        {"a grey under a loose threshold", Picture(6, 6), Picture(6, 6).Set(3, 3, 0xFFC0C0C0), loose, 0},
        {"a taller picture", Picture(4, 4), Picture(4, 5), plain, 4},
        {"translucent black is a shade of grey", Picture(4, 4), Picture(4, 4, 0x02000000), plain, 0},
    };
    for (const Case& c : cases) {
        const PixelMatchResult result = PixelMatch(c.expected.View(), c.actual.View(), c.options);
        EXPECT_EQ(result.differing, c.differing) << c.name;
    }
}

TEST(PixelMatch, AForgivenEdgeIsCountedApart) {
    const PixelMatchResult result = PixelMatch(Edge(kGrey).View(), Edge(0xFFC8C8C8).View(), {});
    EXPECT_EQ(result.differing, 0);
    EXPECT_EQ(result.forgiven, 8);
}

// The diff: red where the pictures differ, yellow where anti-aliasing was forgiven, the rest a light
// fade of the actual picture, masks tinted blue; pixels only one picture has are red.
TEST(PixelMatch, TheDiffShowsWhereThePicturesDiffer) {
    const Picture expected = Picture(10, 8).Columns(0, 4, kBlack).Columns(5, 5, kGrey);
    Picture actual = Picture(10, 9).Columns(0, 4, kBlack).Columns(5, 5, 0xFFC8C8C8);
    actual.Set(8, 2, 0xFF0000FF);
    PixelMatchOptions options;
    options.masks = {{8, 6, 2, 2}};
    actual.Set(9, 7, kBlack);
    std::vector<std::uint32_t> diff;
    const PixelMatchResult result = PixelMatch(expected.View(), actual.View(), options, &diff);
    ASSERT_EQ(diff.size(), 90u);
    auto at = [&](int x, int y) { return diff[static_cast<size_t>(y * 10 + x)]; };
    EXPECT_EQ(result.differing, 1 + 10);  // the blue pixel and the row only the actual picture has
    EXPECT_EQ(at(8, 2), 0xFFFF0000u);
    EXPECT_EQ(at(3, 8), 0xFFFF0000u) << "a pixel the baseline lacks";
    EXPECT_EQ(at(5, 3), 0xFFFFFF00u) << "a forgiven edge pixel";
    const std::uint32_t white = at(7, 3), black = at(2, 3), mask = at(9, 7);
    EXPECT_EQ(white, 0xFFFFFFFFu);
    EXPECT_TRUE((black & 0xFF) > 200 && (black & 0xFF) < 255) << std::hex << black << ": faded black";
    EXPECT_EQ(mask & 0xFF, 0xFFu) << std::hex << mask;
    EXPECT_LT((mask >> 16) & 0xFF, 0xFFu) << std::hex << mask << ": tinted blue";
}

TEST(PixelMatch, ColourDistanceSpansBlackToWhite) {
    EXPECT_EQ(ColorDistance(kWhite, kWhite), 0);
    EXPECT_NEAR(ColorDistance(kBlack, kWhite), 32857, 10);
    EXPECT_LE(ColorDistance(kBlack, kWhite), 35215);
    EXPECT_GT(ColorDistance(0xFFFF0000, 0xFF00FFFF), 0.1 * 0.1 * 35215);
}

}  // namespace
}  // namespace sim
