// hmisim online, headless, against a test slave of two stations with their own memories (plant_slave
// on a socat pair): numeric displays of holding register 10 of station 1 and of station 2 show each its
// own station's value, and a press on the add-one switch beside each writes its own station, both on
// one screen and on two.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/simulator/online/run_support.h"
#include "tests/support/scratch_folder.h"
#include "tools/projectbuilder/display_parts.h"
#include "tools/projectbuilder/drawing_builder.h"
#include "tools/projectbuilder/parts.h"
#include "tools/projectbuilder/project_texts.h"

namespace sim {
namespace {

namespace fs = std::filesystem;
using namespace projectbuilder;
using namespace test;
using namespace std::chrono_literals;

// Per station: a display of 4x 10 and a switch that adds 1 to it, on screen 0, or station 2's on
// screen 1; with two screens a switch on each goes to the other.
std::string TwoDrivesProject(const fs::path& folder, bool twoScreens) {
    DrawingBuilder drawing;
    drawing.Page(0).SetExtraText(
        ProjectSettingsBuilder().StartScreen(0).Plc(1, ModbusRtuPort("drives")).Text());
    for (int page = 0; page < 2; ++page) {
        drawing.Page(page).SetConfigText(ScreenRecordBuilder().ScreenNumber(page).Text());
        drawing.Page(page).SetSize(640, 480);
    }
    for (int station = 1; station <= 2; ++station) {
        const int page = twoScreens ? station - 1 : 0;
        const double x = twoScreens ? 10 : 10 + 200 * (station - 1);
        NumericDisplayOptions display;
        display.frame = {.name = "Speed" + std::to_string(station), .rect = {x, 10, 100, 40}};
        display.address = Address{1, station, "4x", "10"};
        drawing.Add(page, NumericDisplay(display));
        WordSwitchOptions add;
        add.frame = {.name = "Faster" + std::to_string(station), .rect = {x, 100, 100, 50}};
        add.function = WordSwitchOptions::kAdd;
        add.constant = "1";
        add.write = Address{1, station, "4x", "10"};
        drawing.Add(page, WordSwitch(add));
    }
    if (twoScreens)
        for (int page = 0; page < 2; ++page) {
            ScreenSwitchOptions go;
            go.frame = {.name = "Go", .rect = {300, 300, 100, 50}};
            go.target = 1 - page;
            drawing.Add(page, ScreenSwitch(go));
        }
    std::string path = (folder / (twoScreens ? "drives_two_screens.pnl" : "drives.pnl")).string(), error;
    EXPECT_TRUE(drawing.Write(path, error)) << error;
    return path;
}

// Whether the slave's log has a write of `value` to register 10 of `station` (by FC06 or FC16).
bool Wrote(const std::string& log, int station, int value) {
    const std::string at = "station=" + std::to_string(station) + " fc=";
    const std::string what = " addr=10 value=" + std::to_string(value) + "\n";
    for (const char* fc : {"06", "10"})
        if (log.find(at + fc + what) != std::string::npos) return true;
    return false;
}

TEST(StationsRun, EachStationsDisplayShowsAndWritesItsOwnRegister) {
    if (!OnPath("socat")) GTEST_SKIP() << "socat comes with scripts/setup.sh";
    for (bool twoScreens : {false, true}) {
        SCOPED_TRACE(twoScreens ? "two screens" : "one screen");
        const fs::path folder = sim::test::ScratchFolder() / (twoScreens ? "two" : "one");
        fs::create_directories(folder);
        const fs::path panelSide = folder / "hmi", plcSide = folder / "plc", log = folder / "slave.log";
        Child socat({"socat", "pty,raw,echo=0,link=" + panelSide.string(),
                     "pty,raw,echo=0,link=" + plcSide.string()});
        ASSERT_TRUE(WaitFor([&] { return fs::exists(panelSide) && fs::exists(plcSide); }, 20s))
            << "no pty pair";
        Child slave({HMI_BINARY_DIR "/tests/simulator/online/plant_slave", plcSide.string(), log.string(),
                     "--station", "1", "--station", "2", "--holding", "1:10:1234", "--holding", "2:10:5678"});
        const std::string project = TwoDrivesProject(folder, twoScreens);
        // Station 2's display and switch are at x 210 on one screen, on screen 1 at x 10 on two.
        const std::string second = twoScreens ? "click 350 325\nwait 600\n" : "";
        const std::string x2 = twoScreens ? "60" : "260";
        std::ofstream(folder / "script.txt") << "wait-until D 10@1 1234 0 10000\n"
                                                "wait 600\nexpect-prop 0 SHAPE0.txt1.text 1234\n"
                                                "click 60 125\n"
                                                "wait-until D 10@1 1235 0 10000\n" +
                                                    second +
                                                    "wait-until D 10@2 5678 0 10000\n"
                                                    "wait 600\nexpect-prop " +
                                                    (twoScreens ? "0" : "2") +
                                                    " SHAPE0.txt1.text 5678\n"
                                                    "click " +
                                                    x2 +
                                                    " 125\n"
                                                    "wait-until D 10@2 5679 0 10000\n"
                                                    "sleep 300\n"
                                                    "expect D 10@1 1235\n"
                                                    "expect-queue 0\n";
        const std::string command =
            "cd " + folder.string() + " && COM1=" + panelSide.string() + " exec " + HMI_RUN_DIR +
            "/hmisim --headless --project " + project + " --model 1 --mode 2 --converters " + HMI_RUN_DIR +
            " --script " + (folder / "script.txt").string() + " 2>" + (folder / "stderr.txt").string();
        Child hmisim({"sh", "-c", command});
        EXPECT_EQ(hmisim.Wait(), 0) << ReadFile(folder / "stderr.txt");
        const std::string asked = ReadFile(log);
        EXPECT_TRUE(Wrote(asked, 1, 1235)) << asked;
        EXPECT_TRUE(Wrote(asked, 2, 5679)) << asked;
        EXPECT_FALSE(Wrote(asked, 2, 1235)) << "station 1's value went to station 2: " << asked;
        slave.Stop();
        socat.Stop();
    }
}

// While a script sleeps the panel runs as in a window: after the sleep the displays show the values the
// exchange brought in meanwhile, without a `wait` to draw them.
TEST(StationsRun, AfterASleepTheDisplaysShowBothStationsValues) {
    if (!OnPath("socat")) GTEST_SKIP() << "socat comes with scripts/setup.sh";
    const fs::path folder = sim::test::ScratchFolder() / "sleep";
    fs::create_directories(folder);
    const fs::path panelSide = folder / "hmi", plcSide = folder / "plc";
    Child socat(
        {"socat", "pty,raw,echo=0,link=" + panelSide.string(), "pty,raw,echo=0,link=" + plcSide.string()});
    ASSERT_TRUE(WaitFor([&] { return fs::exists(panelSide) && fs::exists(plcSide); }, 20s)) << "no pty pair";
    Child slave({HMI_BINARY_DIR "/tests/simulator/online/plant_slave", plcSide.string(), (folder / "slave.log").string(),
                 "--station", "1", "--station", "2", "--holding", "1:10:1234", "--holding", "2:10:5678"});
    const std::string project = TwoDrivesProject(folder, false);
    // Station 1's display is object 0, station 2's object 2.
    std::ofstream(folder / "script.txt") << "sleep 2500\n"
                                            "expect-prop 0 SHAPE0.txt1.text 1234\n"
                                            "expect-prop 2 SHAPE0.txt1.text 5678\n";
    const std::string command = "cd " + folder.string() + " && COM1=" + panelSide.string() + " exec " +
                                HMI_RUN_DIR + "/hmisim --headless --project " + project +
                                " --model 1 --mode 2 --converters " + HMI_RUN_DIR + " --script " +
                                (folder / "script.txt").string() + " 2>" + (folder / "stderr.txt").string();
    Child hmisim({"sh", "-c", command});
    EXPECT_EQ(hmisim.Wait(), 0) << ReadFile(folder / "stderr.txt");
    slave.Stop();
    socat.Stop();
}

}  // namespace
}  // namespace sim
