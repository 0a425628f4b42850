// The registry's line counts, loading a part's lines by its type code, and the state slots the rows
// declare.

#include "simulator/parts/registry.h"

#include <gtest/gtest.h>

#include "engine/model/draw_object.h"
#include "simulator/parts/common/handler_steps.h"
#include "simulator/parts/common/state_slots.h"
#include "tests/simulator/project/project_fixture.h"

namespace sim {
namespace {

// Each case pairs a type code with its line count; codes not listed, such as 7, 0, 81 and -1, get
// the default 670.
TEST(PartRegistry, LineCountsByPartType) {
    struct Case {
        int type, lines;
    };
    const Case cases[] = {
        {1, 100},
        {30, 100},
        {31, 100},
        {77, 100},
        {2, 80},
        {12, 80},
        {14, 80},
        {22, 80},
        {3, 70},
        {4, 70},
        {13, 70},
        {16, 70},
        {6, 570},
        {15, 550},
        {27, 550},
        {17, 50},
        {32, 50},
        {34, 50},
        {19, 60},
        {79, 60},
        {20, 30},
        {21, 30},
        {33, 30},
        {56, 30},
        {58, 30},
        {23, 40},
        {24, 40},
        {5, 20},
        {25, 20},
        {50, 20},
        {53, 20},
        {55, 20},
        {57, 20},
        {59, 20},
        {60, 20},
        {61, 20},
        {26, 260},
        {28, 77},
        {78, 170},
        // every other type, the message display included
        {7, 670},
        {0, 670},
        {29, 670},
        {49, 670},
        {62, 670},
        {81, 670},
        {-1, 670},
    };
    for (const Case& c : cases) EXPECT_EQ(PartLineCount(c.type), c.lines) << "type " << c.type;
}

TEST(PartRegistry, ATypeOnePartWithTenLinesHasLinesTenToNinetyNineEmpty) {
    engine::DrawObject part("group");
    part.SetTypeCode(1);
    part.SetConfigText(test::ConfigLines({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    PartRecord record;
    LoadPartConfig(record, &part);

    EXPECT_EQ(record.object, &part);
    EXPECT_EQ(record.config.LineCount(), 100);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(record.config.Number(i), i) << "line " << i;
    for (int i = 10; i < 100; ++i) EXPECT_TRUE(record.config.Line(i).empty()) << "line " << i;
}

TEST(PartRegistry, ReloadingForgetsThePreviousPart) {
    engine::DrawObject first("group"), second("group");
    first.SetTypeCode(17);
    first.SetConfigText(test::ConfigLines({"a", "b", "c"}));
    second.SetTypeCode(17);
    second.SetConfigText(test::ConfigLines({"z"}));
    PartRecord record;
    LoadPartConfig(record, &first);
    LoadPartConfig(record, &second);
    EXPECT_EQ(record.config.Line(0), "z");
    EXPECT_EQ(record.config.Line(1), "");

    // A null object clears the record, leaving no object and zero lines.
    LoadPartConfig(record, nullptr);
    EXPECT_EQ(record.object, nullptr);
    EXPECT_EQ(record.config.LineCount(), 0);
}

// Two kinds of state, as two types would keep them.
struct Counter : StateBase {
    // Counts Stop calls, so the test can see that each StateSlots::Stop reaches the stored state.
    int stops = 0;
    void Stop() override { ++stops; }
};
struct Other : StateBase {};

// Find returns a state only when the slot holds one of the asked kind: Meter holds a Counter, so
// asking it for Other gives nullptr, and GifDisplay holds an Other, so asking it for Counter does
// too.
TEST(StateSlots, ATypeFindsOnlyTheStateItsSlotHoldsAndEveryStateHearsTheStop) {
    StateSlots slots;
    slots.Put(PartType::Meter, std::make_unique<Counter>());
    slots.Put(PartType::GifDisplay, std::make_unique<Other>());

    Counter* counter = slots.Find<Counter>(PartType::Meter);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(slots.Find<Other>(PartType::Meter), nullptr) << "another kind of state is not misread";
    EXPECT_EQ(slots.Find<Counter>(PartType::GifDisplay), nullptr);
    EXPECT_EQ(slots.Find<Counter>(PartType::BarGraph), nullptr) << "an empty slot";
    // kPartTypeCodes is one past the last slot, and Find gives nullptr for it.
    EXPECT_EQ(slots.Find<Counter>(static_cast<PartType>(kPartTypeCodes)), nullptr) << "a code past the slots";

    // Stop may be called more than once; each call reaches the Counter, so it ends with 2 stops.
    slots.Stop();
    slots.Stop();
    EXPECT_EQ(counter->stops, 2);
}

}  // namespace
}  // namespace sim
