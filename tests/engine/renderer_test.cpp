/*
 * Renders small drawings through Renderer::RenderPage into a QImage and checks sampled pixels. The
 * tests cover BGR colour order, children painted over their parent, hidden groups skipped, text
 * placed by keypad alignment, lines, absent pictures left blank, GIF frames chosen by index, and
 * an absent picture reported only once. Render wraps the given objects in a single 100 by 80 page
 * read from text.
 */
#include "engine/qt/renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/pnl/pnl_reader.h"

namespace engine {
namespace {

// Uses EXPECT rather than ASSERT because the helper returns a value. On a parse failure it returns
// a null QImage, so the caller's checks fail instead of dereferencing an empty drawing.
QImage Render(const std::string& objects) {
    std::string error;
    auto drawing = ReadDrawingText(
        R"({"pages": [{"width": 100, "height": 80, "objects": [)" + objects + "]}]}", "r.pnl", error);
    EXPECT_TRUE(drawing) << error;
    if (!drawing) return {};
    return Renderer().RenderPage(*drawing->PageAt(0));
}

// Masks off the alpha byte so pixels compare as 0xRRGGBB.
QRgb At(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFF;
}

// A colour value keeps red in its low byte: 255 renders as 0xFF0000 and 16711680 (0xFF0000) as
// 0x0000FF.
TEST(Renderer, ColoursAreBgrValues) {
    QImage image = Render(R"({"kind": "rect", "left": 10, "top": 10, "width": 20, "height": 20,
        "backColor": 255, "lineWidth": 0},
        {"kind": "ellipse", "left": 50, "top": 10, "width": 30, "height": 30, "backColor": 16711680,
        "lineWidth": 0})");
    ASSERT_EQ(image.size(), QSize(100, 80));
    EXPECT_EQ(At(image, 20, 20), 0xFF0000u);  // 255 is red
    EXPECT_EQ(At(image, 65, 25), 0x0000FFu);  // 0xFF0000 is blue
    EXPECT_EQ(At(image, 51, 11), 0xFFFFFFu);  // the ellipse's corner stays page white
    EXPECT_EQ(At(image, 5, 5), 0xFFFFFFu);
}

TEST(Renderer, ChildrenAreDrawnOverTheirParentAndHiddenObjectsNotAtAll) {
    // The inner red rect at 10,10 lies inside its green parent at 0,0.
    QImage image = Render(R"({"kind": "group", "left": 0, "top": 0, "width": 100, "height": 80, "children": [
        {"kind": "rect", "left": 0, "top": 0, "width": 60, "height": 60, "backColor": 65280, "lineWidth": 0,
         "children": [{"kind": "rect", "left": 10, "top": 10, "width": 10, "height": 10, "backColor": 255,
                       "lineWidth": 0}]},
        {"kind": "group", "visible": false, "left": 0, "top": 0, "width": 100, "height": 80, "children": [
         {"kind": "rect", "left": 30, "top": 30, "width": 40, "height": 40, "backColor": 0}]}]})");
    EXPECT_EQ(At(image, 15, 15), 0xFF0000u);  // red child over its green parent
    EXPECT_EQ(At(image, 40, 40), 0x00FF00u);  // the hidden group's black rect is not drawn
    EXPECT_EQ(At(image, 80, 70), 0xFFFFFFu);
}

TEST(Renderer, TextIsPlacedByItsKeypadAlignment) {
    // A large black block glyph string in a 100 x 80 box: left-top (7) vs right-bottom (3).
    auto inkIn = [](const QImage& image, QRect area) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (At(image, x, y) != 0xFFFFFFu) return true;
        return false;
    };
    // The %d takes the textalign value; 7 should place the text top-left and 3 bottom-right.
    const char* text = R"({"kind": "text", "left": 0, "top": 0, "width": 100, "height": 80, "text": "MM",
        "fontsize": 20, "textalign": %d})";
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, text, 7);
    QImage topLeft = Render(buffer);
    std::snprintf(buffer, sizeof buffer, text, 3);
    QImage bottomRight = Render(buffer);
    // The two corner areas are checked against each other: ink in the expected corner and none in
    // the opposite one.
    EXPECT_TRUE(inkIn(topLeft, QRect(0, 0, 40, 25)));
    EXPECT_FALSE(inkIn(topLeft, QRect(60, 55, 40, 25)));
    EXPECT_TRUE(inkIn(bottomRight, QRect(60, 55, 40, 25)));
    EXPECT_FALSE(inkIn(bottomRight, QRect(0, 0, 40, 25)));
}

TEST(Renderer, LinesAndMissingPicturesDrawWithoutFailing) {
    QImage image =
        Render(R"({"kind": "line", "points": [[0, 40], [99, 40]], "lineColor": 255, "lineWidth": 3},
        {"kind": "image", "file": "missing.png", "left": 10, "top": 50, "width": 20, "height": 20})");
    // The 3-pixel red line runs along y = 40.
    EXPECT_EQ(At(image, 50, 40), 0xFF0000u);
    EXPECT_EQ(At(image, 10, 50), 0xFFFFFFu);  // a missing picture shows nothing
    EXPECT_EQ(At(image, 20, 60), 0xFFFFFFu);
}

// The demo's fan: a GIF of four frames, the blades turned a little further in each.
TEST(Renderer, AnImageShowsTheGifFrameItNames) {
    // HMI_SOURCE_DIR comes from the build. Pictures are looked up in the folder given to the
    // Renderer.
    const std::string folder = std::string(HMI_SOURCE_DIR) + "/demo/pictures";
    std::string error;
    auto drawing = ReadDrawingText(R"({"pages": [{"width": 256, "height": 64, "objects": [
        {"kind": "image", "file": "fan.gif", "left": 0, "top": 0, "width": 64, "height": 64},
        {"kind": "image", "file": "fan.gif", "frame": 1, "left": 64, "top": 0, "width": 64, "height": 64},
        {"kind": "image", "file": "fan.gif", "frame": 3, "left": 128, "top": 0, "width": 64, "height": 64},
        {"kind": "image", "file": "fan.gif", "frame": 3, "left": 192, "top": 0, "width": 64, "height": 64}]}]})",
                                   "r.pnl", error);
    ASSERT_TRUE(drawing) << error;
    Renderer renderer(folder);
    std::vector<std::string> missing;
    renderer.onMissingPicture = [&](const std::string& text) { missing.push_back(text); };
    const QImage image = renderer.RenderPage(*drawing->PageAt(0));
    EXPECT_TRUE(missing.empty());
    // Cuts out the 64 by 64 cell of image object i. The last two both name frame 3 and must match,
    // while the others must differ.
    const auto frame = [&](int index) { return image.copy(64 * index, 0, 64, 64); };
    EXPECT_NE(frame(0), frame(1));
    EXPECT_NE(frame(1), frame(2));
    EXPECT_EQ(frame(2), frame(3));
}

// Three separate renderers paint two objects that name the same absent file, and one report is
// expected, so the once-only record is not kept per renderer. The file name is used by no other
// test, so an earlier test's missing picture cannot take the place of this one.
TEST(Renderer, AMissingPictureIsReportedOnce) {
    std::string error;
    auto drawing = ReadDrawingText(R"({"pages": [{"width": 50, "height": 50, "objects": [
        {"kind": "image", "file": "renderer_test_absent.png", "left": 0, "top": 0, "width": 20, "height": 20},
        {"kind": "image", "file": "renderer_test_absent.png", "left": 20, "top": 20, "width": 20, "height": 20}]}]})",
                                   "r.pnl", error);
    ASSERT_TRUE(drawing) << error;
    std::vector<std::string> reports;
    for (int paint = 0; paint < 3; ++paint) {
        Renderer renderer;  // a renderer per paint, as a window that paints through a fresh one
        renderer.onMissingPicture = [&](const std::string& text) { reports.push_back(text); };
        renderer.RenderPage(*drawing->PageAt(0));
    }
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("renderer_test_absent.png"), std::string::npos);
}

}  // namespace
}  // namespace engine
