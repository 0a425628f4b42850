// hmisim --plant as a user runs it headless: the plant moves a register on the virtual clock while a
// switch is on, and a script waits for a value it makes; a broken file, a runtime error and a bad call end the run with exit 2 and the script's
// file and line; online and --check refuse it; a session recorded with a plant names it in its head and
// replays only with one.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/hmisim_run.h"
#include "tools/projectbuilder/drawing_builder.h"
#include "tools/projectbuilder/parts.h"
#include "tools/projectbuilder/project_texts.h"

namespace sim {
namespace {

namespace fs = std::filesystem;
using namespace projectbuilder;

// A pump switch toggling LB20 at (10, 10).
std::string PumpProject() {
    DrawingBuilder drawing;
    drawing.Page(0).SetExtraText(ProjectSettingsBuilder().StartScreen(0).Text());
    drawing.Page(0).SetSize(640, 480);
    BitSwitchOptions pump;
    pump.frame = {.name = "Pump", .rect = {10, 10, 100, 50}};
    pump.function = BitSwitchOptions::kInvert;
    pump.write = PanelAddress("LB", 20);
    drawing.Add(0, BitSwitch(pump));
    const std::string path = (sim::test::ScratchFolder() / "pump.pnl").string();
    std::string error;
    EXPECT_TRUE(drawing.Write(path, error)) << error;
    return path;
}

std::string WritePlant(const std::string& source) {
    const fs::path path = sim::test::ScratchFolder() / "plant.lua";
    std::ofstream(path) << source;
    return path.string();
}

constexpr const char* kPumpPlant =
    "every(100, function()\n"
    "  if get('LB 20') == 1 then set('LW 600', get('LW 600') + 1) end\n"
    "end)\n";

TEST(HmisimPlant, RunsBesideTheScriptAndEndsBadRunsWithFileAndLine) {
    const std::string project = PumpProject();
    const std::string pumpScript = "click 60 35\nwait 1000\nexpect LW 600 10\nwait 1000\nexpect LW 600 20\n";
    struct Case {
        std::string plant;  // the file's text; empty: no file at all
        std::string script;
        int status;
        std::string says;  // on stderr, PLANT standing for the plant file's path
        int mode = 1;
    } cases[] = {
        {kPumpPlant, pumpScript, 0, ""},
        {kPumpPlant, "click 60 35\nwait 1000\nexpect LW 600 11\n", 1, "expectation failed"},
        // Offline, wait-until moves the panel's clock: the plant fills LW 600 while it waits, and the wait
        // ends the moment the value holds.
        {kPumpPlant, "click 60 35\nwait-until LW 600 10 0 1500\nexpect LW 600 10\n", 0, ""},
        {kPumpPlant, "click 60 35\nwait-until LW 600 100 0 500\n", 1,
         "LW 600 is 5 after 500 ms of panel time, expected 100"},
        {"every(100, function()\n  set('LW 1' 1)\nend)\n", "wait 100\n", 2,
         "hmisim: PLANT:2: ')' expected near '1'"},
        {"\nget('XX 1')\n", "wait 100\n", 2, "hmisim: PLANT:2: get: \"XX 1\" on link 0 names no register"},
        {"every(100, function()\n  local t = nil\n  t.x = 1\nend)\n", "wait 50\nwait 100\n", 2,
         "script.txt:2: the plant stopped: PLANT:3: attempt to index a nil value (local 't')"},
        {"", "wait 100\n", 2, "hmisim: cannot read the plant PLANT"},
        {kPumpPlant, "wait 100\n", 2,
         "hmisim: --plant runs a plant model offline; online the real PLC is the plant", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plant + " / " + c.says);
        std::string plant = WritePlant(c.plant);
        if (c.plant.empty()) fs::remove(plant);
        const auto run = sim::test::RunHmisim(project, c.script, c.mode, 1, "", "--plant " + plant);
        EXPECT_EQ(run.status, c.status) << run.err;
        std::string says = c.says;
        if (auto at = says.find("PLANT"); at != std::string::npos) says.replace(at, 5, plant);
        EXPECT_NE(run.err.find(says), std::string::npos) << run.err;
    }
    const auto check = sim::test::RunHmisim(project, "", 1, 1, "", "--plant x.lua --check");
    EXPECT_EQ(check.status, 2);
    EXPECT_NE(check.err.find("--plant runs beside the panel and needs a window or --headless run"),
              std::string::npos)
        << check.err;
}

// The recording names the plant and leaves the plant's registers out of its final values (they move
// on their own clock); the switch the session pressed stays in.
TEST(HmisimPlant, ARecordingMadeWithAPlantNamesItAndReplaysOnlyWithIt) {
    const std::string project = PumpProject(), plant = WritePlant(kPumpPlant);
    const fs::path recording = sim::test::ScratchFolder() / "session.script";
    auto made = sim::test::RunHmisim(project, "click 60 35\nwait 500\n", 1, 1, "",
                                        "--plant " + plant + " --record " + recording.string());
    ASSERT_EQ(made.status, 0) << made.err;
    std::ifstream in(recording);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("\n# plant: plant.lua\n"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("expect LB 20 1"), std::string::npos) << text.str();
    EXPECT_EQ(text.str().find("LW 600"), std::string::npos) << text.str();

    std::ifstream again(recording);
    std::stringstream replay;
    replay << again.rdbuf();
    const auto without = sim::test::RunHmisim(project, replay.str());
    EXPECT_EQ(without.status, 2);
    EXPECT_NE(without.err.find("was recorded with the plant plant.lua; replay it with --plant plant.lua"),
              std::string::npos)
        << without.err;
    const auto with = sim::test::RunHmisim(project, replay.str(), 1, 1, "", "--plant " + plant);
    EXPECT_EQ(with.status, 0) << with.err;
}

}  // namespace
}  // namespace sim
