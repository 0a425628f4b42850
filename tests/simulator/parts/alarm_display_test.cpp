// The alarm display's rows in the window's text cells and the dynamic alarm bar's text, over the
// alarm registers in panel memory.

#include <gtest/gtest.h>

#include "engine/model/page.h"
#include "engine/model/variant.h"
#include "simulator/parts/alarm_display/alarm_cells.h"
#include "simulator/parts/alarm_display/alarm_state.h"
#include "simulator/parts/alarm_display/handlers.h"
#include "simulator/parts/alarm_display/lines.h"
#include "tests/simulator/parts/display_fixture.h"

namespace sim {
namespace {

using namespace test;

class AlarmDisplayTest : public DisplayTest {
  protected:
    AlarmDisplayTest() {
        context.runSlots = &run;
        context.clock = [] { return ClockReading{2024, 5, 7, 7, 4, 9, 2}; };
        context.tables = {&discrete, &analog, nullptr};
        // Discrete alarm k watches LB(100 + k - 1).
        discrete.head.registerName = "LB";
        discrete.head.addressText = "100";
        discrete.head.scanTime = 1;  // second
        analog.head.registerName = "LW";
        analog.head.addressText = "200";
    }

    void Discrete(int count, std::initializer_list<const char*> messages) {
        discrete.count = count;
        int k = 0;
        for (const char* message : messages) {
            discrete.inUse[static_cast<std::size_t>(k)] = 1;
            discrete.messages[static_cast<std::size_t>(k++)] = message;
        }
    }

    // An alarm display whose table area is `height` high at top 40, with `rows` rows, both columns.
    std::unique_ptr<engine::DrawObject> Display(int rows, double height) {
        using L = AlarmDisplayLines;
        auto part = MakePart(32,
                             {{L::kDateColumn, "1"},
                              {L::kTimeColumn, "1"},
                              {L::kTextColour, "255"},
                              {L::kRowCount, std::to_string(rows)}},
                             0);
        for (const char* name : {"rect2", "LL1", "LL4"}) {
            auto child = std::make_unique<engine::DrawObject>("rect");
            child->SetName(name);
            part->AddChild(std::move(child));
        }
        part->SetProperty("rect2.Top", 40.0);
        part->SetProperty("rect2.Left", 10.0);
        part->SetProperty("rect2.Height", height);
        part->SetProperty("LL1.Left", 100.0);
        part->SetProperty("LL4.Left", 200.0);
        return part;
    }

    void Scan(engine::DrawObject& part) {
        Tick({&part});
        ScanAlarmDisplay(context, part, cells);
    }

    static std::string Text(const engine::DrawObject* cell) {
        return engine::VariantText(*cell->GetProperty("Text"));
    }
    static double Number(const engine::DrawObject* cell, const char* property) {
        return *engine::VariantNumber(*cell->GetProperty(property));
    }

    // The run's slots, as the panel makes them: the alarm records are the alarm display's.
    StateSlots run{StateScope::Run};
    AlarmState& alarms = *run.Find<AlarmState>(PartType::AlarmDisplay);
    DiscreteAlarmTable discrete;
    AnalogAlarmTable analog;
    engine::Page page;
    AlarmTextCells cells;
};

TEST_F(AlarmDisplayTest, ActiveAlarmsFillRowsFromTheTableTop) {
    cells.Create(page, 0);
    Discrete(3, {"Pump stopped", "Door open", "Low oil"});
    memory.WriteBit(Area::LB, 100, true);
    memory.WriteBit(Area::LB, 102, true);
    auto part = Display(10, 200);
    Scan(*part);

    // Row height 200 / 10; a row's cells sit a tenth of a row below its top.
    const struct {
        int cell;
        std::string text;
        double left, top;
    } expected[] = {
        {0, "2024/05/07", 11, 42}, {1, "07:04:09", 101, 42}, {2, "Pump stopped", 201, 42},
        {3, "", 11, 62},           {5, "", 201, 62},  // the inactive alarm keeps its cells, empty
        {6, "2024/05/07", 11, 62}, {8, "Low oil", 201, 62},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE("cell " + std::to_string(e.cell));
        const engine::DrawObject* cell = cells.cells[static_cast<std::size_t>(e.cell)];
        EXPECT_EQ(Text(cell), e.text);
        EXPECT_EQ(Number(cell, "Left"), e.left);
        EXPECT_EQ(Number(cell, "Top"), e.top);
        EXPECT_EQ(Number(cell, "TextColor"), 255);
    }
}

TEST_F(AlarmDisplayTest, ATableThatNeedsMoreCellsShowsWhatFits) {
    cells.Create(page, 0);
    discrete.count = DiscreteAlarmTable::kCapacity;
    for (int k = 0; k < DiscreteAlarmTable::kCapacity; ++k) {
        discrete.inUse[static_cast<std::size_t>(k)] = 1;
        discrete.messages[static_cast<std::size_t>(k)] = "A" + std::to_string(k + 1);
        memory.WriteBit(Area::LB, 100 + k, true);
    }
    auto part = Display(10, 200);
    Scan(*part);  // 512 alarms of three cells each: only the first 610 cells exist
    EXPECT_EQ(page.ObjectCount(), AlarmTextCells::kCapacity);
    // 610 = 3 x 203 + 1: the last cell holds alarm 204's date, its time and message have no cell.
    EXPECT_EQ(Text(cells.cells[AlarmTextCells::kCapacity - 2]), "A203");
    EXPECT_EQ(Text(cells.cells[AlarmTextCells::kCapacity - 1]), "2024/05/07");
}

TEST_F(AlarmDisplayTest, TheBarJoinsTheActiveMessagesAndScrollsThem) {
    Discrete(3, {"A", "X", "B"});
    memory.WriteBit(Area::LB, 100, true);
    memory.WriteBit(Area::LB, 102, true);
    using L = AlarmBarLines;
    auto bar = MakePart(33, {{L::kStep, "5"}, {L::kDirection, std::to_string(L::kToTheLeft)}});
    bar->SetLeft(0);
    bar->SetWidth(300);
    bar->SetProperty("SHAPE0.txt1.left", 200.0);
    bar->SetProperty("SHAPE0.txt1.right", 300.0);
    Tick({bar.get()});
    EXPECT_EQ(CellText(*bar), "A  B  ");
    // Moving left by 5 from 200; the text is 8 x 6 + 4 = 52 pixels wide.
    EXPECT_EQ(CellEdge(*bar, "left"), 195);
    EXPECT_EQ(CellEdge(*bar, "right"), 247);
    EXPECT_TRUE(alarms.Discrete(0).active);

    // The bar evaluates the alarms even while it is hidden.
    memory.WriteBit(Area::LB, 100, false);
    Lines hidden{{ConditionLines::kByLevel, "1"}, {ConditionLines::kLevel, "9"}};
    auto hiddenBar = MakePart(33, hidden);
    Tick({hiddenBar.get()});
    EXPECT_FALSE(alarms.Discrete(0).active);
    EXPECT_EQ(VisiblePictures(*hiddenBar, 2), std::vector<int>{});
}

}  // namespace
}  // namespace sim
