// hmisim --check on a small broken project that makes each mistake once, and on the demo.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/scratch_folder.h"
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
    std::string command = "cd " + test_support::ScratchFolder().string() + " && " + HMI_RUN_DIR +
                          "/hmisim --check --project " + project + " --model " + std::to_string(model) +
                          " --converters " + HMI_RUN_DIR + " 2>/dev/null";
    CheckRun run;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 256> buffer;
    while (pipe && fgets(buffer.data(), buffer.size(), pipe)) run.out += buffer.data();
    int raw = pipe ? pclose(pipe) : -1;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

pb::BitLampOptions Lamp(const char* name, pb::Address address) {
    pb::BitLampOptions lamp;
    lamp.frame.name = name;
    lamp.frame.rect = {10, 10, 40, 40};
    lamp.address = std::move(address);
    return lamp;
}

// Screen 0 holds one good lamp and one of each mistake; screen 1 is a popup too large for a
// 640 x 480 panel.
std::string BrokenProject() {
    pb::DrawingBuilder d;
    d.Page(0).SetExtraText(pb::ProjectSettingsBuilder().StartScreen(0).Text());
    d.Page(0).SetConfigText(pb::ScreenRecordBuilder().ScreenNumber(0).Text());
    d.Page(0).SetSize(640, 480);
    d.Add(0, pb::BitLamp(Lamp("Good", pb::PanelAddress("LB", 1))));
    d.Add(0, pb::BitLamp(Lamp("NoArea", pb::PanelAddress("QQ", 1))));
    d.Add(0, pb::BitLamp(Lamp("TooFar", pb::PanelAddress("LW", 204800))));
    pb::ScreenSwitchOptions jump;
    jump.frame.name = "Jump";
    jump.frame.rect = {100, 100, 60, 30};
    jump.target = 7;
    d.Add(0, pb::ScreenSwitch(jump));
    d.Page(1).SetConfigText(pb::ScreenRecordBuilder().ScreenNumber(1).Popup(800, 200).Text());
    d.Page(1).SetSize(800, 200);
    std::string path = (test_support::ScratchFolder() / "broken.pnl").string(), error;
    EXPECT_TRUE(d.Write(path, error)) << error;
    return path;
}

TEST(HmisimCheck, TheBrokenProjectShowsEachMistakeOnce) {
    CheckRun run = Check(BrokenProject(), 1);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "screen 0, NoArea: register QQ 1 resolves to no area\n"
              "screen 0, TooFar: register LW 204800 lies outside area LW (0 to 204799)\n"
              "screen 0, Jump, line 46: goes to screen 7, which the drawing does not hold\n"
              "screen 1: popup window 800 x 200 is larger than the drawing area 640 x 480\n");
}

TEST(HmisimCheck, TheDemoIsClean) {
    CheckRun run = Check(std::string(HMI_SOURCE_DIR) + "/demo/demo.pnl", 0);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
}

TEST(HmisimCheck, AnUnreadableProjectIsABadRun) {
    EXPECT_EQ(Check((test_support::ScratchFolder() / "missing.pnl").string(), 1).status, 2);
}

}  // namespace
}  // namespace sim
