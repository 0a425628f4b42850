// hmisim online, headless, against slaves as a plant has them (plant_slave on a socat pair): two
// stations with their own memory, a 1200-baud line whose replies come byte by byte and are split by a
// 15 ms gap (inside the byte time-out), a write the slave refuses followed by one it takes, and the pair
// removed and made again at the same path while hmisim runs, with a write after that delivered; a station
// without FC22, one with 8 coils, a station-0 part, a long data transfer to its own station, the recipe read
// from the PLC; and a port that is not there.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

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
using Clock = std::chrono::steady_clock;

// Displays of holding registers 10 and 12 of station 1 and 11 of station 2, lamps on coil 3 of station
// 1 and coil 37 of station 2 (blocks of their own), and set-on switches of station 1's coils 20, 22, 23
// and 24 that read nothing back.
std::string PlantProject(const fs::path& folder) {
    DrawingBuilder drawing;
    PlcPort plc = ModbusRtuPort("plant");
    plc.baudIndex = 0;  // 1200 baud
    plc.replyTimeout = 10;
    plc.retryCount = 1;
    drawing.Page(0).SetExtraText(ProjectSettingsBuilder().StartScreen(0).Plc(1, plc).Text());
    drawing.Page(0).SetSize(640, 480);
    const int holding[][2] = {{10, 1}, {11, 2}, {12, 1}};
    for (int k = 0; k < 3; ++k) {
        NumericDisplayOptions display;
        display.frame.name = "Holding" + std::to_string(holding[k][0]);
        display.frame.rect = {10.0 + 110 * k, 10, 100, 40};
        display.address = Address{1, holding[k][1], "4x", std::to_string(holding[k][0])};
        drawing.Add(0, NumericDisplay(display));
    }
    const int lamps[][2] = {{3, 1}, {37, 2}};
    for (int k = 0; k < 2; ++k) {
        BitLampOptions lamp;
        lamp.frame.name = "Lamp" + std::to_string(lamps[k][0]);
        lamp.frame.rect = {10.0 + 110 * k, 200, 100, 40};
        lamp.address = Address{1, lamps[k][1], "0x", std::to_string(lamps[k][0])};
        drawing.Add(0, BitLamp(lamp));
    }
    const int coils[] = {20, 22, 23, 24};
    for (int k = 0; k < 4; ++k) {
        BitSwitchOptions button;
        button.frame.name = "Coil" + std::to_string(coils[k]);
        button.frame.rect = {10.0 + 110 * k, 100, 100, 50};
        button.function = BitSwitchOptions::kSetOn;
        button.write = Address{1, 1, "0x", std::to_string(coils[k])};
        button.monitor = BitSwitchOptions::kNoMonitor;
        drawing.Add(0, BitSwitch(button));
    }
    std::string path = (folder / "plant.pnl").string(), error;
    EXPECT_TRUE(drawing.Write(path, error)) << error;
    return path;
}

std::unique_ptr<Child> Socat(const fs::path& panelSide, const fs::path& plcSide) {
    auto socat = std::make_unique<Child>(std::vector<std::string>{
        "socat", "pty,raw,echo=0,link=" + panelSide.string(), "pty,raw,echo=0,link=" + plcSide.string()});
    EXPECT_TRUE(WaitFor([&] { return fs::exists(panelSide) && fs::exists(plcSide); }, 20s)) << "no pty pair";
    return socat;
}

std::unique_ptr<Child> Slave(const fs::path& plcSide, const fs::path& log, std::vector<std::string> options) {
    std::vector<std::string> argv = {HMI_BINARY_DIR "/tests/simulator/online/plant_slave", plcSide.string(),
                                     log.string()};
    argv.insert(argv.end(), options.begin(), options.end());
    return std::make_unique<Child>(argv);
}

std::unique_ptr<Child> SlowSlave(const fs::path& plcSide, const fs::path& log, int marker) {
    return Slave(
        plcSide, log,
        {"--station", "1",        "--station", "2",        "--holding",      "1:10:111",
         "--holding", "1:11:999", "--holding", "2:11:222", "--holding",      "1:12:" + std::to_string(marker),
         "--coil",    "1:3",      "--coil",    "2:37",     "--refuse-write", "20:4",
         "--baud",    "1200",     "--gap",     "3:15"});
}

// hmisim headless online with the script of `folder`, its comm log and stderr there; COM1 is `panelSide`.
std::string HmisimCommand(const fs::path& folder, const fs::path& panelSide, const std::string& project) {
    return "cd " + folder.string() + " && COM1=" + panelSide.string() + " exec " + HMI_RUN_DIR +
           "/hmisim --headless --project " + project + " --model 1 --mode 2 --converters " + HMI_RUN_DIR +
           " --comm-log " + (folder / "comm.log").string() + " --script " + (folder / "script.txt").string() +
           " 2>" + (folder / "stderr.txt").string();
}

int Occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(PlantRun, StationsSlowLinesRefusalsAndAPortThatComesBack) {
    if (!OnPath("socat")) GTEST_SKIP() << "socat comes with scripts/setup.sh";
    fs::path folder = sim::test::ScratchFolder();
    fs::path panelSide = folder / "hmi", plcSide = folder / "plc";
    fs::path firstLog = folder / "slave1.log", secondLog = folder / "slave2.log";
    auto socat = Socat(panelSide, plcSide);
    auto slave = SlowSlave(plcSide, firstLog, 1);

    std::string project = PlantProject(folder);
    std::ofstream(folder / "script.txt") <<
        // Each station's registers and coils, over 1200 baud with every reply split by 15 ms.
        "wait-until D 10 111 0 20000\n"
        "wait-until D 11 222 0 20000\n"
        "wait-until M 3 1 0 20000\n"
        "wait-until M 37 1 0 20000\n"
        "expect-status hidden\n"
        // Coil 20 is refused by the slave; coil 22, queued behind it, still goes out.
        "click 60 125\n"
        "click 170 125\n"
        "sleep 1500\n"
        "expect-queue 0\n"
        "expect-status hidden\n"
        // Coil 24 tells the test that the checks above are done.
        "click 390 125\n"
        // The test removes the pty pair and makes it again with a slave whose register 12 holds 2.
        "wait-until D 12 2 0 30000\n"
        "expect-status hidden\n"
        "click 280 125\n"
        "sleep 1500\n"
        "expect-queue 0\n";
    fs::path commLog = folder / "comm.log", stderrFile = folder / "stderr.txt";
    Child hmisim({"sh", "-c", HmisimCommand(folder, panelSide, project)});

    ASSERT_TRUE(
        WaitFor([&] { return ReadFile(firstLog).find("addr=24 value=65280") != std::string::npos; }, 60s))
        << ReadFile(firstLog) << ReadFile(stderrFile);
    slave->Stop();
    socat->Stop();
    fs::remove(panelSide);
    fs::remove(plcSide);
    std::this_thread::sleep_for(300ms);
    socat = Socat(panelSide, plcSide);
    auto recreated = Clock::now();
    slave = SlowSlave(plcSide, secondLog, 2);
    bool recovered = WaitFor([&] { return !ReadFile(secondLog).empty(); }, 30s);
    auto recovery = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - recreated);
    // Measured, not asserted: the exchange tries the device once a second.
    std::cout << "first request on the re-created pair after " << recovery.count() << " ms\n";
    RecordProperty("recovery_ms", static_cast<int>(recovery.count()));
    EXPECT_TRUE(recovered);

    EXPECT_EQ(hmisim.Wait(), 0) << ReadFile(stderrFile);
    std::string first = ReadFile(firstLog), second = ReadFile(secondLog), frames = ReadFile(commLog);
    EXPECT_NE(first.find("station=1 fc=05 addr=20 value=65280 refused"), std::string::npos) << first;
    EXPECT_NE(first.find("station=1 fc=05 addr=22 value=65280\n"), std::string::npos)
        << "the write behind it";
    EXPECT_NE(first.find("station=2 fc=03 addr=11"), std::string::npos) << "station 2 asked for its own";
    EXPECT_NE(first.find("station=2 fc=01 addr=32"), std::string::npos) << first;
    EXPECT_NE(second.find("station=1 fc=05 addr=23 value=65280"), std::string::npos) << second;
    EXPECT_NE(frames.find("write 0x 20 at station 1 refused by the PLC: exception 4"), std::string::npos)
        << frames;
    EXPECT_NE(frames.find("lost; trying again every second"), std::string::npos) << frames;
    EXPECT_EQ(frames.find("late"), std::string::npos) << "no reply was decoded after its time-out";
    std::string err = ReadFile(stderrFile);
    EXPECT_LE(Occurrences(err, "Failed with the following error"), 2)
        << "a recurring port error is shown once: " << err;
}

// A register reference of a data transfer record: PLC number, link, station, area, address.
std::string TransferReference(int plc, int station, const char* area, const char* address) {
    char text[32];
    std::snprintf(text, sizeof text, "%1d%3d%3d%-13s%-8s", plc, plc, station, area, address);
    return text;
}

// At 115200 baud: a 4x_Bit switch of station 1, which has no FC22; a lamp on coil 5 of station 3,
// which has 8 coils; a display of station 0; a display of station 1; "Read recipe from PLC" of a recipe
// at station 2's 4x 40; and a data transfer of 200 words from LW 0 to station 2's 4x 100 every second.
std::string RefusalsProject(const fs::path& folder) {
    DrawingBuilder drawing;
    PlcPort plc = ModbusRtuPort("plant");
    plc.baudIndex = 7;
    plc.replyTimeout = 10;
    plc.retryCount = 2;
    drawing.Page(0).SetExtraText(ProjectSettingsBuilder().StartScreen(0).RecipeFlag(true).Plc(1, plc).Text());
    drawing.Page(0).SetSize(640, 480);
    const int holding[][2] = {{0, 0}, {10, 1}};
    for (int k = 0; k < 2; ++k) {
        NumericDisplayOptions display;
        display.frame.name = "Holding" + std::to_string(k);
        display.frame.rect = {10.0 + 110 * k, 10, 100, 40};
        display.address = Address{1, holding[k][1], "4x", std::to_string(holding[k][0])};
        drawing.Add(0, NumericDisplay(display));
    }
    BitLampOptions lamp;
    lamp.frame.name = "Lamp5";
    lamp.frame.rect = {10, 200, 100, 40};
    lamp.address = Address{1, 3, "0x", "5"};
    drawing.Add(0, BitLamp(lamp));
    BitSwitchOptions button;
    button.frame.name = "Bit73";
    button.frame.rect = {10, 100, 100, 50};
    button.function = BitSwitchOptions::kSetOn;
    button.write = Address{1, 1, "4x_Bit", "7.3"};
    button.monitor = BitSwitchOptions::kNoMonitor;
    drawing.Add(0, BitSwitch(button));
    FunctionKeyOptions read;
    read.frame.name = "ReadRecipe";
    read.frame.rect = {120, 100, 100, 50};
    read.function = 5;
    drawing.Add(0, FunctionKey(read));
    drawing.Object(0, "Lock2", 0,
                   RecipeTableBuilder().Items(2).Group("A", {1, 2}).ReadFrom(1, 2, "4x", "40").Text());
    drawing.Object(0, "Lock4", 0,
                   std::string("1       11     200") + TransferReference(0, 0, "LB", "0") +
                       TransferReference(0, 0, "LW", "0") + TransferReference(1, 2, "4x", "100"));
    std::string path = (folder / "refusals.pnl").string(), error;
    EXPECT_TRUE(drawing.Write(path, error)) << error;
    return path;
}

TEST(PlantRun, RefusedFunctionsFewCoilsStationZeroTransfersAndTheRecipeRead) {
    if (!OnPath("socat")) GTEST_SKIP() << "socat comes with scripts/setup.sh";
    fs::path folder = sim::test::ScratchFolder();
    fs::path panelSide = folder / "hmi", plcSide = folder / "plc", slaveLog = folder / "slave.log";
    auto socat = Socat(panelSide, plcSide);
    auto slave = Slave(plcSide, slaveLog, {"--station", "1",         "--station", "2",           "--station",
                                           "3",         "--holding", "1:10:111",  "--holding",   "1:7:256",
                                           "--holding", "2:40:321",  "--holding", "2:41:654",    "--coils",
                                           "3:8",       "--coil",    "3:5",       "--refuse-fc", "22"});
    std::string project = RefusalsProject(folder);
    std::ofstream(folder / "script.txt") <<
        // Station 3 refuses the block of 16 coils: its coils are read one by one, the link stays up.
        "wait-until D 10 111 0 20000\n"
        "wait-until M 5 1 0 20000\n"
        "expect-status hidden\n"
        // Station 1 has no FC22: the bit goes by reading and writing register 7 (256 -> 264).
        "click 60 125\n"
        "sleep 1000\n"
        // The recipe comes from the PLC, though no part polls 4x 40.
        "set LB 4011 1\n"
        "click 170 125\n"
        "expect RWI 1 321\n"
        "expect RWI 2 654\n"
        // 200 words to station 2 in two requests of 123 and 77 registers.
        "set LW 123 77\n"
        "set LW 199 4242\n"
        "wait 1000\n"
        "sleep 1500\n"
        "expect-status hidden\n";
    Child hmisim({"sh", "-c", HmisimCommand(folder, panelSide, project)});
    EXPECT_EQ(hmisim.Wait(), 0) << ReadFile(folder / "stderr.txt");
    std::string log = ReadFile(slaveLog), frames = ReadFile(folder / "comm.log");
    EXPECT_NE(log.find("station=3 fc=01 addr=0 value=16 refused"), std::string::npos) << log;
    EXPECT_NE(log.find("station=3 fc=01 addr=5 value=1\n"), std::string::npos) << log;
    EXPECT_NE(log.find("station=1 fc=16 addr=7"), std::string::npos) << log;
    EXPECT_NE(log.find("station=1 fc=06 addr=7 value=264"), std::string::npos) << log;
    EXPECT_NE(log.find("station=2 fc=03 addr=40 value=2"), std::string::npos) << "the recipe's one-off read";
    EXPECT_NE(log.find("station=2 fc=10 addr=100"), std::string::npos) << log;
    EXPECT_NE(log.find("station=2 fc=10 addr=223 value=77"), std::string::npos) << log;
    EXPECT_EQ(log.find("station=0"), std::string::npos);
    EXPECT_EQ(Occurrences(frames, "read 4x 0 at station 0 skipped: station 0 is broadcast"), 1) << frames;
}

TEST(PlantRun, AMissingPortIsNamedAndTheStatusWindowShows) {
    fs::path folder = sim::test::ScratchFolder();
    std::string project = RefusalsProject(folder);
    // The box's first line is the fixed text; the device follows on a line of its own.
    std::ofstream(folder / "script.txt")
        << "sleep 1500\nexpect-status shown\nexpect-message Did not find the serial port or the serial port is "
           "occupied!\n";
    Child hmisim({"sh", "-c", HmisimCommand(folder, folder / "no-such-device", project)});
    EXPECT_EQ(hmisim.Wait(), 0) << ReadFile(folder / "stderr.txt");
    std::string err = ReadFile(folder / "stderr.txt");
    EXPECT_NE(err.find("hmisim: Did not find the serial port or the serial port is occupied!"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find((folder / "no-such-device").string() + " (from COM1)"), std::string::npos) << err;
    EXPECT_NE(ReadFile(folder / "comm.log").find("cannot be opened; trying again every second"),
              std::string::npos);
}

}  // namespace
}  // namespace sim
