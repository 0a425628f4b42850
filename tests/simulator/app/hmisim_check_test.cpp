// hmisim --check on a small broken project that makes each mistake once, and on the demo.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/hmisim_run.h"
#include "tests/support/scratch_folder.h"
#include "tools/projectbuilder/alarm_parts.h"
#include "tools/projectbuilder/animated_parts.h"
#include "tools/projectbuilder/display_parts.h"
#include "tools/projectbuilder/drawing_builder.h"
#include "tools/projectbuilder/parts.h"
#include "tools/projectbuilder/project_texts.h"

namespace sim {
namespace {

namespace pb = projectbuilder;

struct CheckRun {
    int status = -1;
    std::string out;
};

CheckRun Check(const std::string& project, int model) {
    std::string command = "cd " + sim::test::ScratchFolder().string() + " && " + HMI_RUN_DIR +
                          "/hmisim --check --project " + project + " --model " + std::to_string(model) +
                          " --converters " + HMI_RUN_DIR + " 2>/dev/null";
    const sim::test::HmisimRun run = sim::test::RunCommand(command);
    return {run.status, run.out};
}

pb::BitLampOptions Lamp(const char* name, pb::Address address) {
    pb::BitLampOptions lamp;
    lamp.frame.name = name;
    lamp.frame.rect = {10, 10, 40, 40};
    lamp.address = std::move(address);
    return lamp;
}

// Screen 0 holds one good lamp and one of each mistake (a lamp shown by a word is one); screen 1 is a
// popup and screen 2 a base screen, each too large for a 640 x 480 panel. The recipe table writes to a
// register without an area, the discrete alarms run past the end of LB and the analog alarms watch a register
// without an area.
std::string BrokenProject() {
    pb::DrawingBuilder d;
    d.Page(0).SetExtraText(pb::ProjectSettingsBuilder().StartScreen(0).RecipeFlag(true).Text());
    d.Page(0).SetConfigText(pb::ScreenRecordBuilder().ScreenNumber(0).Text());
    d.Page(0).SetSize(640, 480);
    d.Add(0, pb::BitLamp(Lamp("Good", pb::PanelAddress("LB", 1))));
    d.Add(0, pb::BitLamp(Lamp("NoArea", pb::PanelAddress("QQ", 1))));
    d.Add(0, pb::BitLamp(Lamp("TooFar", pb::PanelAddress("LW", 204800))));
    pb::BitLampOptions hidden = Lamp("Hidden", pb::PanelAddress("LB", 2));
    hidden.frame.show = {.byBit = true, .bit = pb::PanelAddress("LW", 5)};  // a word, where a bit belongs
    d.Add(0, pb::BitLamp(hidden));
    pb::ScreenSwitchOptions jump;
    jump.frame.name = "Jump";
    jump.frame.rect = {100, 100, 60, 30};
    jump.target = 7;
    d.Add(0, pb::ScreenSwitch(jump));
    pb::NumericInputOptions entry;
    entry.frame.name = "Entry";
    entry.frame.rect = {200, 10, 80, 30};
    entry.write = pb::PanelAddress("LW", 50);  // 16-bit unsigned
    d.Add(0, pb::NumericInput(entry));
    pb::CombinationKeyOptions combo;
    combo.frame.name = "Combo";
    combo.frame.rect = {200, 100, 80, 30};
    combo.actions = {{.type = pb::CombinationAction::kScreenJump, .value = "9", .mode = "2"},
                     {.type = pb::CombinationAction::kSetData,
                      .value = "7",
                      .mode = "1",  // 32-bit, where Entry writes 16 bits
                      .address = pb::PanelAddress("LW", 50)}};
    d.Add(0, pb::CombinationKey(combo));
    pb::PictureDisplayOptions photo;
    photo.frame.name = "Photo";
    photo.frame.rect = {300, 10, 60, 60};
    photo.address = pb::PanelAddress("LW", 60);
    photo.frames = {{.file = "gone.bmp"}, {.file = "gone.bmp"}};
    d.Add(0, pb::PictureDisplay(photo));
    d.Object(0, "Lock2", 0,
             pb::RecipeTableBuilder().Items(1).Group("Only", {1}).WriteTo(0, 0, "QQ", "5").Text());
    pb::AlarmTablesOptions alarms;
    alarms.discreteFirst = pb::PanelAddress("LB", 409599);
    alarms.discrete = {{.message = "first"}, {.message = "second"}};
    alarms.analogFirst = pb::PanelAddress("ZZ", 3);
    alarms.analog = {{}};
    d.Add(0, pb::AlarmTables(alarms));
    d.Page(1).SetConfigText(pb::ScreenRecordBuilder().ScreenNumber(1).Popup(800, 200).Text());
    d.Page(1).SetSize(800, 200);
    // A switch that monitors the register it writes names it twice; its mistake is one line.
    pb::BitSwitchOptions toggle;
    toggle.frame.name = "Toggle";
    toggle.frame.rect = {300, 100, 60, 30};
    toggle.write = pb::PanelAddress("QQ", 2);
    d.Add(0, pb::BitSwitch(toggle));
    // A base screen the 640 x 480 panel cuts off.
    d.Page(2).SetConfigText(pb::ScreenRecordBuilder().ScreenNumber(2).Text());
    d.Page(2).SetSize(800, 600);
    std::string path = (sim::test::ScratchFolder() / "broken.pnl").string(), error;
    EXPECT_TRUE(d.Write(path, error)) << error;
    return path;
}

TEST(HmisimCheck, TheBrokenProjectShowsEachMistakeOnce) {
    CheckRun run = Check(BrokenProject(), 1);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "screen 0, NoArea, line 20: register QQ 1 resolves to no area\n"
              "screen 0, TooFar, line 20: register LW 204800 lies outside area LW (0 to 204799)\n"
              "screen 0, Hidden, line 5: display condition register LW 5 is no bit, so the part never shows\n"
              "screen 0, Jump, line 46: goes to screen 7, which the drawing does not hold\n"
              "screen 0, Combo, line 49: action 1 jumps to screen 9, which the drawing does not hold\n"
              "screen 0, Combo, line 99: writes LW 50 as 32-bit, which screen 0, Entry, line 19 writes as "
              "16-bit unsigned\n"
              "screen 0, Photo: picture gone.bmp is missing\n"
              "screen 0, Toggle, line 68: register QQ 2 resolves to no area\n"
              "screen 1: popup window 800 x 200 is larger than the drawing area 640 x 480\n"
              "screen 2: the screen is 800 x 600, larger than the drawing area 640 x 480: the panel cuts it "
              "off\n"
              "screen 0, Lock2: recipe register QQ 5 resolves to no area\n"
              "screen 0, Lock1: discrete alarms: the last alarm watches LB 409600, outside area LB\n"
              "screen 0, Lock1: analog alarms: register ZZ 3 resolves to no area\n");
}

TEST(HmisimCheck, TheDemoIsClean) {
    CheckRun run = Check(std::string(HMI_SOURCE_DIR) + "/demo/demo.pnl", 0);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "no findings\n");
}

// The check looks for the converter libraries too: without them it is a bad run, whatever the project.
TEST(HmisimCheck, MissingConverterLibrariesAreABadRun) {
    const std::filesystem::path empty = sim::test::ScratchFolder() / "empty";
    std::filesystem::create_directories(empty);
    const sim::test::HmisimRun run = sim::test::RunCommand(
        "cd " + sim::test::ScratchFolder().string() + " && " + HMI_RUN_DIR + "/hmisim --check --project " +
        HMI_SOURCE_DIR + "/demo/demo.pnl --model 0 --converters " + empty.string() + " 2>/dev/null");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out.find("no findings"), std::string::npos) << run.out;
}

TEST(HmisimCheck, AnUnreadableProjectIsABadRun) {
    EXPECT_EQ(Check((sim::test::ScratchFolder() / "missing.pnl").string(), 1).status, 2);
}

}  // namespace
}  // namespace sim
