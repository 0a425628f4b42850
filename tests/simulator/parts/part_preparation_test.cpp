/*
 * Checks the pass that prepares a loaded view for simulation: every object is locked and shown,
 * chart pages are listed by chart type, the last bit lamp sets the reference, timer children are
 * hidden, and alarm displays on base screens get text cells added to their page. Each test builds
 * pages with the fixture's DrawingBuilder, then Prepare shows them in the view, loads the screen
 * table and runs PrepareParts. The pass leaves its results in two state slot sets, one for the run
 * and one for the main window, and the helpers read them back by part type.
 */
#include "simulator/parts/common/part_preparation.h"

#include <gtest/gtest.h>

#include "engine/model/variant.h"
#include "simulator/parts/alarm_display/alarm_cells.h"
#include "simulator/parts/bit_lamp/bit_lamp_state.h"
#include "simulator/parts/bit_lamp/lines.h"
#include "simulator/parts/charts/chart_state.h"
#include "simulator/parts/common/state_slots.h"
#include "simulator/project/part_config.h"
#include "simulator/project/screen_table.h"
#include "tests/simulator/project/project_fixture.h"

namespace sim {
namespace {

class PartPreparationTest : public ::testing::Test {
  protected:
    // LoadScreenTable reads the view, so ShowIn must run first; PrepareParts then needs both the
    // view and the table, and fills the run and window slots.
    void Prepare() {
        builder.ShowIn(view);
        LoadScreenTable(view, screens);
        PrepareParts(view, screens, run, window);
    }
    // What the pass left in the slots of the run and of the main window.
    const ChartPageList& Pages(PartType chart) { return run.Find<ChartKind>(chart)->pages; }
    AlarmCellPages& AlarmCells() { return window.Find<AlarmDisplayWindow>(PartType::AlarmDisplay)->cells; }

    test::DrawingBuilder builder;
    engine::View view;
    ScreenTable screens;
    StateSlots run{StateScope::Run};
    StateSlots window{StateScope::Window};
};

// Both objects start hidden, one with no type code and one with code 99, and both come out
// visible, so the pass ignores type and earlier visibility here.
TEST_F(PartPreparationTest, EveryObjectIsLockedAndShown) {
    engine::DrawObject& hidden = builder.Object(0, "a");
    hidden.SetVisible(false);
    engine::DrawObject& other = builder.Object(2, "b", 99);
    other.SetVisible(false);
    Prepare();

    for (int p : {0, 2}) {
        const engine::DrawObject& object = *view.PageAt(p)->ObjectAt(0);
        EXPECT_EQ(object.LockMask(), 1023) << p;
        EXPECT_EQ(object.LockLevel(), 1) << p;
        EXPECT_TRUE(object.Visible()) << p;
    }
}

// Sixteen trend charts (type 31), one per page, and two XY charts (type 30) on page 3, which go to
// their own list.
TEST_F(PartPreparationTest, SixteenTrendChartsKeepTheFirstFourteenPagesAndTheLast) {
    for (int page = 0; page < 16; ++page) builder.Object(page, "chart", 31);
    builder.Object(3, "xy", 30);
    builder.Object(3, "xy", 30);
    Prepare();

    const ChartPageList& trend = Pages(PartType::TrendChart);
    // The list holds at most 15 entries: pages 0 to 13 fill the first fourteen, and entry 14 ends
    // holding page 15, so page 14 is not kept.
    ASSERT_EQ(trend.count, 15);
    for (int k = 0; k < 14; ++k) EXPECT_EQ(trend.pages[static_cast<std::size_t>(k)], k);
    EXPECT_EQ(trend.pages[14], 15);
    const ChartPageList& xy = Pages(PartType::XyChart);
    ASSERT_EQ(xy.count, 2);  // one entry per chart, even on the same page
    EXPECT_EQ(xy.pages[1], 3);
}

TEST_F(PartPreparationTest, LastBitLampGivesTheReferenceAndTimerPartsHideTheirTimer) {
    std::string lines;  // the lines before the reference line empty
    // Empty lines before the reference line put the number at line index kReference.
    for (int i = 0; i < BitLampLines::kReference; ++i) lines += "\r\n";
    builder.Object(1, "lamp", 14, lines + "5\r\n");
    builder.Object(4, "lamp", 14, lines + "7\r\n");
    engine::DrawObject& timerPart = builder.Object(2, "t", 81);
    auto timer = std::make_unique<engine::DrawObject>("rect");
    timer->SetName("Timer");
    timerPart.AddChild(std::move(timer));
    Prepare();

    // Lamps on pages 1 and 4 give 5 and 7; the reference ends as 7, from the later lamp.
    EXPECT_EQ(run.Find<BitLampState>(PartType::BitLamp)->reference, 7);
    // The type 81 part's child named "Timer" is the one hidden.
    EXPECT_FALSE(view.PageAt(2)->ObjectAt(0)->FindChild("Timer")->Visible());
}

TEST_F(PartPreparationTest, AlarmDisplayOnABaseScreenGetsTextCells) {
    builder.Object(2, "before");
    builder.Object(2, "alarms", 32);
    builder.Object(2, "after");
    Prepare();

    EXPECT_EQ(view.CurrentPageIndex(), 2);
    const engine::Page& page = *view.PageAt(2);
    // The display is object 1 of 3, and its 610 cells are appended after all three objects, at
    // indices 3 to 612.
    ASSERT_EQ(page.ObjectCount(), 3 + 610);
    const AlarmTextCells& cells = AlarmCells().For(*page.ObjectAt(1));
    ASSERT_EQ(cells.count, 610);
    EXPECT_EQ(cells.page, 2);
    for (int c = 0; c < 610; ++c) {
        const engine::DrawObject* cell = cells.cells[static_cast<std::size_t>(c)];
        ASSERT_EQ(cell, page.ObjectAt(3 + c)) << c;
        EXPECT_EQ(cell->Kind(), "text");
        EXPECT_EQ(cell->Left(), 50);
        EXPECT_EQ(cell->Top(), 50);
        EXPECT_EQ(cell->Width(), 320);
        EXPECT_EQ(cell->Height(), 20);
        EXPECT_FALSE(cell->Selected());
        EXPECT_EQ(engine::VariantInt(*cell->GetProperty("BackStyle")), 0);
        EXPECT_EQ(engine::VariantInt(*cell->GetProperty("BorderStyle")), 0);
        EXPECT_EQ(cell->LockMask(), 1023);
        EXPECT_EQ(cell->LockLevel(), 0);  // cells get no lock level
        EXPECT_TRUE(cell->Visible());
    }
}

// Column 106 set to "       1" in a page's config text marks pages 1 and 6 as popups; displays 3
// and 5 sit on base screens.
TEST_F(PartPreparationTest, AlarmDisplayOnAPopupShowsItsPageWithoutCellsAndEachBaseScreenHasItsOwn) {
    builder.Page(1).SetConfigText(test::FixedColumns().Put(106, "       1").Text());
    builder.Object(1, "popup alarms", 32);
    builder.Object(3, "alarms", 32);
    builder.Object(5, "alarms again", 32);
    builder.Object(5, "a second display on the page", 32);
    builder.Object(6, "popup alarms", 32);
    builder.Page(6).SetConfigText(test::FixedColumns().Put(106, "       1").Text());
    Prepare();

    EXPECT_EQ(view.CurrentPageIndex(), 6);
    EXPECT_EQ(view.PageAt(1)->ObjectCount(), 1);
    EXPECT_EQ(view.PageAt(6)->ObjectCount(), 1);
    // Three displays get cells: the one on page 3 and the two on page 5; the popup displays do
    // not.
    EXPECT_EQ(AlarmCells().DisplayCount(), 3);
    EXPECT_EQ(view.PageAt(3)->ObjectCount(), 611);
    EXPECT_EQ(view.PageAt(5)->ObjectCount(), 2 + 2 * 610) << "two displays on a page have cells each";
    EXPECT_EQ(AlarmCells().For(*view.PageAt(3)->ObjectAt(0)).cells[0], view.PageAt(3)->ObjectAt(1));
    EXPECT_EQ(AlarmCells().For(*view.PageAt(5)->ObjectAt(0)).cells[0], view.PageAt(5)->ObjectAt(2));
    // The second display on page 5 gets its own 610 cells, placed after the first display's, from
    // index 2 + 610.
    EXPECT_EQ(AlarmCells().For(*view.PageAt(5)->ObjectAt(1)).cells[0], view.PageAt(5)->ObjectAt(2 + 610));
    // A popup display still has an entry, with a count of 0.
    EXPECT_EQ(AlarmCells().For(*view.PageAt(1)->ObjectAt(0)).count, 0);
}

}  // namespace
}  // namespace sim
