/*
 * Checks how the hand-off file is read and how a model picks its panel skin. ParseModelAndMode
 * splits the file's second line into a model number and an online flag. ReadHandOff reads the file
 * from a folder and consumes it once it names a project, but leaves it in place when the project
 * line is empty. SkinFor maps a model and an orientation to a bitmap and to the screen's place
 * inside that bitmap.
 */
#include "simulator/app/hand_off.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "simulator/panel/skin.h"
#include "tests/support/scratch_folder.h"

namespace sim {
namespace {

// The last digit sets the mode (2 is online, 1 is not) and the digits before it set the model:
// "122" gives model 12 online, "2" alone gives model 0 online, and an empty line leaves model 0
// offline.
TEST(HandOff, ModelAndModeFromTheSecondLine) {
    struct Case {
        const char* line;
        int model;
        bool online;
    } cases[] = {{"61", 6, false}, {"122", 12, true}, {"2", 0, true}, {"11", 1, false}, {"", 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        HandOff handOff;
        ParseModelAndMode(c.line, handOff);
        EXPECT_EQ(handOff.model, c.model);
        EXPECT_EQ(handOff.Online(), c.online);
    }
}

// Each test gets its own scratch folder, and Write replaces any earlier hand-off file there.
class HandOffFile : public ::testing::Test {
  protected:
    void SetUp() override { folder = sim::test::ScratchFolder(); }
    void Write(const std::string& text) { std::ofstream(folder / kHandOffFile) << text; }

    std::filesystem::path folder;
};

// The CRLF line ends do not reach projectPath, and reading consumes the file, so the second read
// reports Missing.
TEST_F(HandOffFile, ReadThenDeletedSoASecondStartFindsNone) {
    Write("/projects/line.pnl\r\n122\r\n");
    HandOff handOff;
    EXPECT_EQ(ReadHandOff(folder, handOff), HandOffResult::Ready);
    EXPECT_EQ(handOff.projectPath, "/projects/line.pnl");
    EXPECT_EQ(handOff.model, 12);
    EXPECT_TRUE(handOff.Online());
    EXPECT_EQ(ReadHandOff(folder, handOff), HandOffResult::Missing);
}

// A file without a project is refused as EmptyProject and stays in place.
TEST_F(HandOffFile, AnEmptyProjectLineLeavesTheFile) {
    Write("\n61\n");
    HandOff handOff;
    EXPECT_EQ(ReadHandOff(folder, handOff), HandOffResult::EmptyProject);
    EXPECT_TRUE(std::filesystem::exists(folder / kHandOffFile));
}

// x and y place the screen inside the bitmap; model 6 in orientation 1 and model 12 in orientation
// 0 share the 3.5 bitmap and its place.
TEST(Skins, EachModelHasItsBitmapAndScreenPlace) {
    struct Case {
        int model, orientation;
        const char* bitmap;
        int x, y, width, height;
    } cases[] = {
        {0, 0, "bitmap/10.4A.bmp", 135, 139, 800, 600}, {2, 1, "bitmap/10.4.bmp", 110, 112, 640, 480},
        {15, 0, "bitmap/7.bmp", 139, 111, 800, 480},    {5, 0, "bitmap/5.7.bmp", 109, 108, 640, 480},
        {6, 1, "bitmap/3.5.bmp", 55, 53, 320, 240},     {13, 0, "bitmap/4.3.bmp", 81, 62, 480, 272},
        {16, 1, "bitmap/4.3p.bmp", 57, 81, 272, 480},   {12, 0, "bitmap/3.5.bmp", 55, 53, 320, 240},
        {17, 1, "bitmap/3.5p.bmp", 52, 55, 240, 320},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        auto skin = SkinFor(c.model, c.orientation);
        ASSERT_TRUE(skin);
        EXPECT_EQ(skin->bitmap, c.bitmap);
        EXPECT_EQ(skin->x, c.x);
        EXPECT_EQ(skin->y, c.y);
        EXPECT_EQ(skin->width, c.width);
        EXPECT_EQ(skin->height, c.height);
    }
    // Both an unknown model and an unknown orientation give no skin.
    EXPECT_FALSE(SkinFor(18, 0));
    EXPECT_FALSE(SkinFor(7, 2));
}

}  // namespace
}  // namespace sim
