// A project opened page by page: start-up reads page 0 and the start screen and still knows every part
// of the project (the lamp reference, the chart pages); a page is read, locked and prepared when first
// shown; a malformed page read late is said with its file, place and reason, and the panel goes on.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "engine/model/drawing.h"
#include "engine/pnl/pnl_reader.h"
#include "engine/pnl/pnl_writer.h"
#include "simulator/hosts/headless/headless_host.h"
#include "simulator/panel/panel.h"
#include "simulator/parts/alarm_display/alarm_cells.h"
#include "simulator/parts/bit_lamp/bit_lamp_state.h"
#include "simulator/parts/bit_lamp/lines.h"
#include "simulator/parts/charts/chart_state.h"
#include "simulator/session/project_check.h"
#include "tests/support/scratch_folder.h"
#include "tools/projectbuilder/drawing_builder.h"
#include "tools/projectbuilder/project_texts.h"
#include "tools/projectbuilder/scale_project.h"
#include "tools/projectbuilder/texts.h"

namespace sim {
namespace {

using namespace projectbuilder;

// Page 0 the start screen; page 1 a lamp with reference 7 and a trend chart; page 2 a timer part with its
// child and an alarm display; page 3 a part whose name is not a text.
std::string WriteProject() {
    DrawingBuilder drawing;
    drawing.Page(0).SetExtraText(ProjectSettingsBuilder().StartScreen(0).Text());
    for (int page = 0; page < 4; ++page)
        drawing.Page(page).SetConfigText(ScreenRecordBuilder().ScreenNumber(page).Text());
    drawing.Object(0, "Start", 0);
    drawing.Object(1, "Lamp", CodeOf(PartType::BitLamp),
                   ConfigLines().Set(BitLampLines::kReference, 7).Text());
    drawing.Object(1, "Trend", CodeOf(PartType::TrendChart));
    engine::DrawObject& timer = drawing.Object(2, "Clock", CodeOf(PartType::TimerPart));
    auto child = std::make_unique<engine::DrawObject>("rect");
    child->SetName("Timer");
    timer.AddChild(std::move(child));
    drawing.Object(2, "Alarms", CodeOf(PartType::AlarmDisplay));
    drawing.Object(3, "Broken", 0);
    std::string text = engine::WriteDrawingText(drawing.Drawing());
    const std::string name = "\"name\": \"Broken\"";
    text.replace(text.find(name), name.size(), "\"name\": 5");
    const auto path = (sim::test::ScratchFolder() / "page_reading_test.pnl").string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

class PageReading : public ::testing::Test {
  protected:
    void SetUp() override {
        host.SetEcho(false);
        ASSERT_TRUE(panel.Start({project, 0, false, HMI_RUN_DIR}));
    }
    const engine::Page& Page(int index) { return *panel.View().PageAt(index); }

    const std::string project = WriteProject();
    HeadlessHost host;
    Panel panel{host};
};

TEST_F(PageReading, StartReadsOnlyTheStartScreenButKnowsEveryPart) {
    EXPECT_TRUE(Page(0).ObjectsRead());
    for (int page = 1; page < 4; ++page) EXPECT_FALSE(Page(page).ObjectsRead()) << page;
    EXPECT_EQ(panel.Tables().screens.count, 4);
    EXPECT_EQ(panel.Runtime().RunState().Find<BitLampState>(PartType::BitLamp)->reference, 7);
    const ChartPageList& charts = panel.Runtime().RunState().Find<ChartKind>(PartType::TrendChart)->pages;
    ASSERT_EQ(charts.count, 1);
    EXPECT_EQ(charts.pages[0], 1);
}

TEST_F(PageReading, APageIsReadLockedAndPreparedWhenFirstShown) {
    panel.ShowScreen(2);
    panel.OnTimer(kTimerRefresh);
    ASSERT_TRUE(Page(2).ObjectsRead());
    const engine::DrawObject& timer = *Page(2).FindObject("Clock");
    EXPECT_EQ(timer.LockMask(), 1023);
    EXPECT_FALSE(timer.FindChild("Timer")->Visible());
    // The alarm display's page got its text cells.
    auto* alarms = panel.MainWindow().State().Find<AlarmDisplayWindow>(PartType::AlarmDisplay);
    EXPECT_EQ(alarms->cells.For(*Page(2).FindObject("Alarms")).count, AlarmTextCells::kCapacity);
    EXPECT_EQ(Page(2).ObjectCount(), 2 + AlarmTextCells::kCapacity);
    EXPECT_FALSE(Page(1).ObjectsRead());
}

TEST_F(PageReading, AMalformedPageReadLateIsSaidAndLeftEmpty) {
    panel.ShowScreen(3);
    panel.OnTimer(kTimerRefresh);
    EXPECT_EQ(panel.CurrentScreen(), 3);
    EXPECT_EQ(Page(3).ObjectCount(), 0);
    EXPECT_EQ(Page(3).ReadError(), project + ": /pages/3/objects/0/name: expected a string");
    panel.ShowScreen(0);
    panel.OnTimer(kTimerRefresh);
    EXPECT_EQ(panel.CurrentScreen(), 0);
}

// A program that starts one project many times (the fuzz harness of operator actions) indexes the file
// once: each start reads its own copy of the pages through that index, and what one run changed on a page
// is not on the next run's.
TEST(ProjectIndex, EachStartReadsItsOwnPagesThroughOneIndex) {
    const std::string project = WriteProject();
    std::string error;
    const std::unique_ptr<engine::Drawing> index = engine::OpenDrawingFile(project, error);
    ASSERT_TRUE(index && index->File()) << error;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        HeadlessHost host;
        host.SetEcho(false);
        Panel panel{host};
        PanelOptions options{project, 0, false, HMI_RUN_DIR};
        options.projectIndex = index->File();
        ASSERT_TRUE(panel.Start(options, &error)) << error;
        const engine::Page& page = *panel.View().PageAt(2);
        EXPECT_FALSE(page.ObjectsRead());
        EXPECT_EQ(panel.Runtime().RunState().Find<BitLampState>(PartType::BitLamp)->reference, 7);
        panel.ShowScreen(2);
        panel.OnTimer(kTimerRefresh);
        EXPECT_EQ(page.ObjectCount(), 2 + AlarmTextCells::kCapacity) << "the text cells made once a run";
    }
    EXPECT_FALSE(index->PageAt(2)->ObjectsRead()) << "the index's own drawing reads nothing";
}

// The benchmark's large projects: every part type of the builder's cycle on each screen, every part with
// registers of its own, nothing the project check objects to; checked page by page, the pages are not
// kept.
TEST(ScaleProject, TheCheckFindsNothingAndKeepsNoPage) {
    const auto path = (sim::test::ScratchFolder() / "scale_project_test.pnl").string();
    std::string error;
    ASSERT_TRUE(WriteScaleProject(3, 2 * kScalePartTypes, path, error)) << error;
    HeadlessHost host;
    host.SetEcho(false);
    Panel panel(host);
    ASSERT_TRUE(panel.Start({path, 0, false, HMI_RUN_DIR}, &error)) << error;
    EXPECT_EQ(CheckProject(panel.Runtime()), std::vector<std::string>{});
    const engine::View& view = panel.View();
    ASSERT_EQ(view.PageCount(), 3);
    EXPECT_FALSE(view.PageAt(2)->ObjectsRead());
    std::set<int> types;
    for (int i = 0; i < view.PageAt(0)->ObjectCount(); ++i)
        types.insert(view.PageAt(0)->ObjectAt(i)->TypeCode());
    EXPECT_EQ(types.size(), static_cast<size_t>(kScalePartTypes));
    EXPECT_THROW(WriteScaleProject(201, 1, path, error), std::invalid_argument);
}

}  // namespace
}  // namespace sim
