#include "simulator/keyboards/keyboard_drawing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace sim {
namespace {

std::string Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    return path;
}

std::string FirstName(engine::Drawing& drawing) {
    const engine::DrawObject* object = drawing.PageAt(0)->ObjectAt(0);
    return object ? object->Name() : "";
}

// The keyboard drawing is indexed once and each keyboard reads copies; a drawing written since (an
// installation updated while the simulator runs) is read anew, and one that is gone says so.
TEST(KeyboardDrawing, EachOpenGetsItsOwnCopyAndAWrittenFileIsReadAnew) {
    const std::string path = (std::filesystem::temp_directory_path() / "keyboard_drawing_test.pnl").string();
    Write(path, R"({"pages": [{"objects": [{"name": "text3"}]}]})");
    std::string error;
    auto first = OpenKeyboardDrawing(path, error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(FirstName(*first), "text3");
    first->PageAt(0)->ObjectAt(0)->SetName("typed");
    auto second = OpenKeyboardDrawing(path, error);
    ASSERT_TRUE(second) << error;
    EXPECT_EQ(FirstName(*second), "text3");

    Write(path, R"({"pages": [{"objects": [{"name": "key1"}, {"name": "text3"}]}]})");
    auto rewritten = OpenKeyboardDrawing(path, error);
    ASSERT_TRUE(rewritten) << error;
    EXPECT_EQ(FirstName(*rewritten), "key1");

    std::filesystem::remove(path);
    EXPECT_EQ(OpenKeyboardDrawing(path, error), nullptr);
    EXPECT_EQ(error, path + ": cannot open the file");
}

}  // namespace
}  // namespace sim
