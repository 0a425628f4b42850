// Alarms in a scripted headless run: an alarm display on the shown screen evaluates them on its scans,
// expect-alarm checks them, and --alarm-log keeps every start and end in a CSV file.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "engine/model/page.h"
#include "engine/model/variant.h"
#include "simulator/hosts/headless/headless_host.h"
#include "simulator/panel/panel.h"
#include "tests/simulator/parts/operate_fixture.h"
#include "tests/support/hmisim_run.h"
#include "tools/projectbuilder/alarm_parts.h"

namespace sim {
namespace {

using test::OperateProject;

// Two discrete alarms on LB100 and LB101 (the second not in use) and one analog alarm on LW200 with
// limits 10, 20, 80, 90.
pb::AlarmTablesOptions Tables() {
    pb::AlarmTablesOptions tables;
    tables.discreteFirst = pb::PanelAddress("LB", 100);
    // The first message holds a comma, so the log has to quote it, as the expected lines below
    // show.
    tables.discrete = {{"Pump, stopped"}, {"Unused", false}};
    tables.analogFirst = pb::PanelAddress("LW", 200);
    pb::AnalogAlarm level;
    const char* messages[] = {"Very low", "Low", "High", "Very high"};
    const char* limits[] = {"10", "20", "80", "90"};
    // Entry n of the arrays becomes level n + 1 with its message and limit. That is why the script
    // reads level 4 ("Very high") for 95, which is above 90, and level 2 ("Low") for 15, which
    // lies between 10 and 20.
    for (std::size_t n = 0; n < 4; ++n) level.levels[n] = {true, messages[n], limits[n]};
    tables.analog = {level};
    return tables;
}

// The display added here must lie on the screen the run shows: the next test, with the same tables
// but no alarm part, sees no alarm become active.
TEST(AlarmScript, AnAlarmDisplayOnTheScreenEvaluatesAlarmsAndTheLogKeepsTheirEvents) {
    OperateProject project;
    project.Add(pb::AlarmTables(Tables()));
    project.Add(pb::AlarmDisplay({.frame = project.Next("Alarms")}));
    // The log file lives in the scratch folder. The second run below appends to the same file, so
    // the path must stay the same for both runs.
    const std::string log = (sim::test::ScratchFolder() / "alarms.csv").string();
    // Traced step by step: 50 lies between the low limit 20 and the high limit 80, so the analog
    // alarm stays inactive. Alarm 2's bit is set, but the alarm is not in use, so it never starts.
    // 95 starts level 4. 15 ends level 4 and starts level 2. Clearing LB100 and going back to 50
    // ends both alarms. Each wait gives the display time to scan.
    std::string script =
        "set LW 200 50\nset LB 100 1\nset LB 101 1\nwait 1000\n"
        "expect-alarm discrete 1 active\nexpect-alarm discrete 2 inactive\nexpect-alarm analog 1 inactive\n"
        "set LW 200 95\nwait 1000\nexpect-alarm analog 1 4\n"
        "set LW 200 15\nwait 1000\nexpect-alarm analog 1 2\n"
        "set LB 100 0\nset LW 200 50\nwait 1000\nexpect-alarm discrete 1 inactive\nexpect-alarm analog 1 "
        "inactive\n";
    // The last argument passes --alarm-log, which makes the run write every alarm start and end to
    // the CSV file.
    auto run = sim::test::RunHmisim(project.Write(), script, 1, 1, "", "--alarm-log " + log);
    // A nonzero status means the run failed, for example because an expect-alarm line did not
    // hold. The run's error text is printed with the failure.
    ASSERT_EQ(run.status, 0) << run.err;

    std::ifstream csv(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(csv, line);) lines.push_back(line);
    // Each row begins with a stamp of 19 characters and a comma, 20 characters in all, so
    // substr(20) below leaves kind, number, level, event and message.
    const std::regex time(R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2},)");
    // Leaving level 4 for level 2 logs the end of 4 before the start of 2. In the last scan, where
    // both alarms end, the discrete end comes before the analog end.
    const std::vector<std::string> expected = {"discrete,1,0,start,\"Pump, stopped\"",
                                               "analog,1,4,start,Very high",
                                               "analog,1,4,end,Very high",
                                               "analog,1,2,start,Low",
                                               "discrete,1,0,end,\"Pump, stopped\"",
                                               "analog,1,2,end,Low"};
    // The extra line is the header row.
    ASSERT_EQ(lines.size(), expected.size() + 1) << run.err;
    EXPECT_EQ(lines[0], "time,kind,number,level,event,message");
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 2));
        EXPECT_TRUE(std::regex_search(lines[i + 1], time)) << lines[i + 1];
        // The fixed stamp width of 20 characters keeps the comparison independent of the wall
        // clock.
        EXPECT_EQ(lines[i + 1].substr(20), expected[i]);
    }

    // A second run continues the same log.
    run = sim::test::RunHmisim(project.Write(), "set LW 200 50\nset LB 100 1\nwait 1000\n", 1, 1, "",
                                  "--alarm-log " + log);
    // The second run sets LB100 again, which adds one start line. The file gets no second header.
    ASSERT_EQ(run.status, 0) << run.err;
    std::ifstream again(log);
    int count = 0;
    for (std::string line; std::getline(again, line);) ++count;
    // Six events plus the header, plus the one new start, make eight lines.
    EXPECT_EQ(count, static_cast<int>(expected.size()) + 2);
}

// LB100 stays set for two seconds of run time, yet the alarm reads inactive. Without an alarm part
// on the screen, no scan evaluates the tables.
TEST(AlarmScript, WithoutAnAlarmPartOnTheScreenNothingIsEvaluated) {
    OperateProject project;
    project.Add(pb::AlarmTables(Tables()));
    auto run = sim::test::RunHmisim(project.Write(),
                                       "set LB 100 1\nwait 2000\nexpect-alarm discrete 1 inactive\n");
    EXPECT_EQ(run.status, 0) << run.err;
}

// The texts of the text objects on a page.
std::vector<std::string> Texts(const engine::Page& page) {
    std::vector<std::string> texts;
    // Only objects of kind "text" that carry a Text property count. The cells the displays make
    // are of that kind.
    for (int i = 0; i < page.ObjectCount(); ++i)
        if (const auto text = page.ObjectAt(i)->GetProperty("Text"); text && page.ObjectAt(i)->Kind() == "text")
            texts.push_back(engine::VariantText(*text));
    return texts;
}

// Two screens, each with an alarm display: whichever is shown lists the active alarm in its own cells,
// also after the other screen was shown.
TEST(AlarmScript, EachScreenWithAnAlarmDisplayShowsTheAlarmsInItsOwnCells) {
    // Both pages get an alarm display with the same name and frame, so each screen must keep its
    // cells apart by page and not by name.
    pb::DrawingBuilder drawing;
    // The project settings ride on page 0's extra text and make screen 0 the start screen.
    drawing.Page(0).SetExtraText(pb::ProjectSettingsBuilder().StartScreen(0).Text());
    for (int page : {0, 1}) {
        drawing.Page(page).SetSize(640, 480);
        drawing.Add(page, pb::AlarmDisplay({.frame = {.name = "Alarms", .rect = {0, 0, 400, 200}}}));
    }
    // The tables go onto page 0 only, yet the loop below expects screen 1 to list the alarm as
    // well.
    drawing.Add(0, pb::AlarmTables(Tables()));
    const std::string path = (sim::test::ScratchFolder() / "two_alarm_displays.pnl").string();
    std::string error;
    ASSERT_TRUE(drawing.Write(path, error)) << error;

    HeadlessHost host;
    host.SetEcho(false);
    Panel panel{host};
    ASSERT_TRUE(panel.Start({path, 1, false, HMI_RUN_DIR}, &error)) << error;
    // The memory is written before the loop shows any screen. Each screen's display must therefore
    // evaluate the alarm when it is shown.
    panel.Memory().WriteBit(Area::LB, 100, true);
    panel.Memory().WriteWord(Area::LW, 200, 50);
    // Going back to screen 0 after screen 1 checks that screen 0's cells fill again after the
    // other display has used its own.
    for (int page : {0, 1, 0}) {
        SCOPED_TRACE("screen " + std::to_string(page));
        panel.ShowScreen(page);
        host.Advance(2000);
        // The check looks only at the page of the screen just shown, so a message sitting in the
        // other screen's cells would not count.
        const auto texts = Texts(*panel.View().PageAt(page));
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Pump, stopped"), texts.end());
    }
}

// Two alarm displays on one screen each list the alarms in cells of their own; a display hidden by its
// condition hides its rows with it.
TEST(AlarmScript, TwoDisplaysOnAScreenHaveTheirOwnRowsAndAHiddenOneHidesThem) {
    pb::DrawingBuilder drawing;
    drawing.Page(0).SetExtraText(pb::ProjectSettingsBuilder().StartScreen(0).Text());
    drawing.Page(0).SetSize(640, 480);
    drawing.Add(0, pb::AlarmDisplay({.frame = {.name = "First", .rect = {0, 0, 400, 200}}}));
    pb::AlarmDisplayOptions second{.frame = {.name = "Second", .rect = {0, 240, 400, 200}}};
    // The second display shows only while LB7 is set.
    second.frame.show.byBit = true;
    second.frame.show.bit = pb::PanelAddress("LB", 7);
    drawing.Add(0, pb::AlarmDisplay(second));
    drawing.Add(0, pb::AlarmTables(Tables()));
    const std::string path = (sim::test::ScratchFolder() / "two_displays_on_a_page.pnl").string();
    std::string error;
    ASSERT_TRUE(drawing.Write(path, error)) << error;

    HeadlessHost host;
    host.SetEcho(false);
    Panel panel{host};
    ASSERT_TRUE(panel.Start({path, 1, false, HMI_RUN_DIR}, &error)) << error;
    PanelMemory& memory = panel.Memory();
    memory.WriteBit(Area::LB, 100, true);
    memory.WriteWord(Area::LW, 200, 50);
    // The lambda counts the visible text objects on the current page that hold the alarm's
    // message, one for each display listing it.
    auto shownRows = [&] {
        const engine::Page& page = *panel.View().CurrentPage();
        int rows = 0;
        for (int i = 0; i < page.ObjectCount(); ++i) {
            const engine::DrawObject& object = *page.ObjectAt(i);
            const auto text = object.GetProperty("Text");
            // The bool adds 1 or 0 to the count.
            rows += object.Kind() == "text" && object.Visible() && text &&
                    engine::VariantText(*text) == "Pump, stopped";
        }
        return rows;
    };
    // With LB7 set, both displays show, and each lists the active alarm in a row of its own.
    memory.WriteBit(Area::LB, 7, true);
    host.Advance(2000);
    EXPECT_EQ(shownRows(), 2);
    // Clearing LB7 hides the second display. Its row must then vanish with it, leaving only the
    // first display's row.
    memory.WriteBit(Area::LB, 7, false);
    host.Advance(1000);
    EXPECT_EQ(shownRows(), 1);
}

}  // namespace
}  // namespace sim
