// hmisim online, headless, against slaves as a plant has them (plant_slave on a socat pair): two
// stations with their own memory, a 1200-baud line whose replies come byte by byte and are cut by a
// 70 ms gap, a write the slave refuses followed by one it takes, and the pair removed and made again at
// the same path while hmisim runs, with a write after that delivered.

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
// 1 and coil 37 of station 2 (blocks of their own), and three set-on switches of station 1's coils 20,
// 22 and 23 that read nothing back.
std::string PlantProject(const fs::path& folder) {
    DrawingBuilder drawing;
    PlcPort plc;
    plc.portText = "C1";
    plc.plcName = "plant";
    plc.protocol = 19;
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
    const int coils[] = {20, 22, 23};
    for (int k = 0; k < 3; ++k) {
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

bool WaitFor(const std::function<bool()>& done, std::chrono::seconds deadline) {
    auto end = Clock::now() + deadline;
    while (Clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(20ms);
    }
    return done();
}

std::unique_ptr<Child> Socat(const fs::path& panelSide, const fs::path& plcSide) {
    auto socat = std::make_unique<Child>(std::vector<std::string>{
        "socat", "pty,raw,echo=0,link=" + panelSide.string(), "pty,raw,echo=0,link=" + plcSide.string()});
    EXPECT_TRUE(WaitFor([&] { return fs::exists(panelSide) && fs::exists(plcSide); }, 20s)) << "no pty pair";
    return socat;
}

std::unique_ptr<Child> Slave(const fs::path& plcSide, const fs::path& log, int marker) {
    return std::make_unique<Child>(std::vector<std::string>{HMI_BINARY_DIR
                                                            "/tests/simulator/online/plant_slave",
                                                            plcSide.string(),
                                                            log.string(),
                                                            "--station",
                                                            "1",
                                                            "--station",
                                                            "2",
                                                            "--holding",
                                                            "1:10:111",
                                                            "--holding",
                                                            "1:11:999",
                                                            "--holding",
                                                            "2:11:222",
                                                            "--holding",
                                                            "1:12:" + std::to_string(marker),
                                                            "--coil",
                                                            "1:3",
                                                            "--coil",
                                                            "2:37",
                                                            "--refuse-write",
                                                            "20:4",
                                                            "--baud",
                                                            "1200",
                                                            "--gap",
                                                            "3:70"});
}

TEST(PlantRun, StationsSlowLinesRefusalsAndAPortThatComesBack) {
    if (!OnPath("socat")) GTEST_SKIP() << "socat comes with scripts/setup.sh";
    fs::path folder = test_support::ScratchFolder();
    fs::path panelSide = folder / "hmi", plcSide = folder / "plc";
    fs::path firstLog = folder / "slave1.log", secondLog = folder / "slave2.log";
    auto socat = Socat(panelSide, plcSide);
    auto slave = Slave(plcSide, firstLog, 1);

    std::string project = PlantProject(folder);
    std::ofstream(folder / "script.txt") <<
        // Each station's registers and coils, over 1200 baud with every reply cut by 70 ms.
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
        // The test removes the pty pair and makes it again with a slave whose register 12 holds 2.
        "wait-until D 12 2 0 30000\n"
        "expect-status hidden\n"
        "click 280 125\n"
        "sleep 1500\n"
        "expect-queue 0\n";
    fs::path commLog = folder / "comm.log", stderrFile = folder / "stderr.txt";
    Child hmisim({"sh", "-c",
                  "cd " + folder.string() + " && COM1=" + panelSide.string() + " exec " + HMI_RUN_DIR +
                      "/hmisim --headless --project " + project + " --model 1 --mode 2 --converters " +
                      HMI_RUN_DIR + " --comm-log " + commLog.string() + " --script " +
                      (folder / "script.txt").string() + " 2>" + stderrFile.string()});

    ASSERT_TRUE(
        WaitFor([&] { return ReadFile(firstLog).find("addr=22 value=65280") != std::string::npos; }, 60s))
        << ReadFile(firstLog) << ReadFile(stderrFile);
    slave->Stop();
    socat->Stop();
    fs::remove(panelSide);
    fs::remove(plcSide);
    std::this_thread::sleep_for(300ms);
    socat = Socat(panelSide, plcSide);
    auto recreated = Clock::now();
    slave = Slave(plcSide, secondLog, 2);
    bool recovered = WaitFor([&] { return !ReadFile(secondLog).empty(); }, 30s);
    auto recovery = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - recreated);
    // Measured, not asserted: the exchange tries the device once a second.
    std::cout << "first request on the re-created pair after " << recovery.count() << " ms\n";
    RecordProperty("recovery_ms", static_cast<int>(recovery.count()));
    EXPECT_TRUE(recovered);

    EXPECT_EQ(hmisim.Wait(), 0) << ReadFile(stderrFile);
    std::string first = ReadFile(firstLog), second = ReadFile(secondLog), frames = ReadFile(commLog);
    EXPECT_NE(first.find("station=1 fc=05 addr=20 value=65280 refused"), std::string::npos) << first;
    EXPECT_NE(first.find("station=2 fc=03 addr=11"), std::string::npos) << "station 2 asked for its own";
    EXPECT_NE(first.find("station=2 fc=01 addr=32"), std::string::npos) << first;
    EXPECT_NE(second.find("station=1 fc=05 addr=23 value=65280"), std::string::npos) << second;
    EXPECT_NE(frames.find("write 0x 20 at station 1 refused by the PLC: exception 4"), std::string::npos)
        << frames;
    EXPECT_NE(frames.find("lost; trying again every second"), std::string::npos) << frames;
    EXPECT_EQ(frames.find("late"), std::string::npos) << "no reply was decoded after its time-out";
    std::string err = ReadFile(stderrFile);
    std::size_t boxes = 0;
    for (auto at = err.find("Failed with the following error"); at != std::string::npos;
         at = err.find("Failed with the following error", at + 1))
        ++boxes;
    EXPECT_LE(boxes, 2u) << "a recurring port error is shown once: " << err;
}

}  // namespace
}  // namespace sim
