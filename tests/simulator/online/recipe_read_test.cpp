// "Read recipe from PLC" online: the recipe's registers are read from the PLC through the exchange's
// one-off read before they are copied, and nothing is copied when the read fails.

#include <gtest/gtest.h>

#include <string>

#include "simulator/parts/function_switch/recipe_operations.h"
#include "tests/support/value_access_stack.h"
#include "tools/projectbuilder/project_texts.h"

namespace sim {
namespace {

// Answers every read with `words` (or fails), as the running exchange would, and notes what it was
// asked.
class FakeReader : public PlcReader {
  public:
    bool ReadNow(const std::string& area, std::int32_t address, std::int32_t station, std::int32_t count,
                 std::chrono::milliseconds, ReplyStore& out) override {
        asked = area + " " + std::to_string(address) + " at " + std::to_string(station) + " x" +
                std::to_string(count);
        if (!answer) return false;
        out.area = Area::D;
        out.first = address;
        for (std::uint16_t word : words) {
            out.bytes.push_back(static_cast<std::uint8_t>(word & 0xFF));
            out.bytes.push_back(static_cast<std::uint8_t>(word >> 8));
        }
        return true;
    }
    bool answer = true;
    std::vector<std::uint16_t> words;
    std::string asked;
};

TEST(RecipeReadFromPlc, ReadsThePlcFirstAndCopiesNothingWhenItCannot) {
    test::ValueAccessStack stack;
    stack.access.SetPlcType(1, 19, 0);
    RecipeTable recipes;
    recipes.Read(
        projectbuilder::RecipeTableBuilder().Items(2).Group("A", {1, 2}).ReadFrom(1, 3, "4x", "40").Text());
    stack.memory.WriteBit(Area::LB, 4011, true);

    FakeReader reader;
    reader.words = {321, 654};
    stack.queue.SetOnline(true);
    stack.queue.SetReader(&reader);
    ReadRecipeFromPlc(stack.access, recipes);
    EXPECT_EQ(reader.asked, "4x 40 at 3 x2");
    EXPECT_EQ(stack.memory.ReadWord(Area::RWI, 1).value, 321);
    EXPECT_EQ(stack.memory.ReadWord(Area::RWI, 2).value, 654);

    reader.answer = false;
    stack.memory.WriteWord(Area::D, 40, 9);
    ReadRecipeFromPlc(stack.access, recipes);
    EXPECT_EQ(stack.memory.ReadWord(Area::RWI, 1).value, 321) << "a failed read copies nothing";
    EXPECT_EQ(stack.memory.ReadBit(Area::LB, 4014).value, 0);

    // Offline the image is copied as it is.
    stack.queue.SetOnline(false);
    ReadRecipeFromPlc(stack.access, recipes);
    EXPECT_EQ(stack.memory.ReadWord(Area::RWI, 1).value, 9);
}

}  // namespace
}  // namespace sim
