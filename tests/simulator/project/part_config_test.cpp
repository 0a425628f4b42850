#include "simulator/project/part_config.h"

#include <gtest/gtest.h>

#include "engine/model/draw_object.h"
#include "project_fixture.h"

namespace sim {
namespace {

TEST(PartConfig, SplitsOnlyAtCrLfAndKeepsALastLineWithoutOne) {
    PartConfig config;
    config.Load("a\nb\r\n\r\n  7 x\r\nLW 100\r\nlast", 6);
    EXPECT_EQ(config.Line(0), "a\nb");  // a lone LF is part of the line
    EXPECT_EQ(config.Line(1), "");
    EXPECT_EQ(config.Number(2), 7);
    EXPECT_EQ(config.Text(2), "");  // starts with a space
    EXPECT_EQ(config.Text(3), "LW");
    EXPECT_EQ(config.Line(4), "last");
    EXPECT_EQ(config.Line(5), "");
}

TEST(PartConfig, TextPastTheLastLineAndIndicesOutsideAreIgnored) {
    PartConfig config;
    config.Load(test::ConfigLines({"1", "2", "3", "4"}), 2);
    EXPECT_EQ(config.Line(1), "2");  // not "2\r\n3..."
    for (int index : {-1, 2, 3, PartConfig::kCapacity, 100000}) EXPECT_EQ(config.Line(index), "") << index;

    config.Load("x", 100000);
    EXPECT_EQ(config.LineCount(), PartConfig::kCapacity);
}

// A part's lines are parsed once and shared by every later load, until its text or type changes.
TEST(PartConfig, APartsLinesAreParsedOnceAndFollowItsText) {
    engine::DrawObject part("group");
    part.SetConfigText(test::ConfigLines({"0", "12", "LW"}));
    const PartConfig first = PartConfig::Of(part, 80);
    const engine::Attachment* kept = part.GetAttachment();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(first.Number(1), 12);
    EXPECT_EQ(first.Text(2), "LW");
    EXPECT_EQ(first.LineCount(), 80);
    EXPECT_EQ(PartConfig::Of(part, 80).Number(1), 12);
    EXPECT_EQ(part.GetAttachment(), kept);  // not parsed again

    // Another line count (the type changed its mind) parses again; so does a new text, while a copy
    // taken before keeps the lines it had.
    EXPECT_EQ(PartConfig::Of(part, 2).Line(2), "");
    part.SetConfigText(test::ConfigLines({"0", "34"}));
    EXPECT_EQ(PartConfig::Of(part, 80).Number(1), 34);
    EXPECT_EQ(first.Number(1), 12);
}

}  // namespace
}  // namespace sim
