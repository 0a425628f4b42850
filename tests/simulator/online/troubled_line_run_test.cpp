// hmisim online, headless, against the test slave (plant_slave on a socat pair) on a line that lies: a
// multi-drop line whose station 2 is switched off, where the presses to station 1 must still arrive;
// and a line with noise (spoiled, lost and "busy" replies) for a few seconds, after which the exchange
// must read with the same kinds of request as on a line that was never noisy.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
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

// Displays of 4x 10, 11, 12, 14 and 15 of each station, and a switch that adds 1 to 4x 10 of station 1.
std::string LineProject(const fs::path& folder, const std::vector<int>& stations) {
    DrawingBuilder drawing;
    PlcPort plc = ModbusRtuPort("line");
    plc.baudIndex = 7;  // 115200
    plc.replyTimeout = 2;
    plc.retryCount = 1;
    drawing.Page(0).SetExtraText(ProjectSettingsBuilder().StartScreen(0).Plc(1, plc).Text());
    drawing.Page(0).SetConfigText(ScreenRecordBuilder().ScreenNumber(0).Text());
    drawing.Page(0).SetSize(640, 480);
    for (int station : stations)
        for (int r : {10, 11, 12, 14, 15}) {
            NumericDisplayOptions display;
            display.frame = {.name = "R" + std::to_string(station) + "_" + std::to_string(r),
                             .rect = {10.0 + 60 * (r - 10), 10.0 + 50 * (station - 1), 50, 40}};
            display.address = Address{1, station, "4x", std::to_string(r)};
            drawing.Add(0, NumericDisplay(display));
        }
    WordSwitchOptions add;
    add.frame = {.name = "Faster", .rect = {10, 300, 100, 50}};
    add.function = WordSwitchOptions::kAdd;
    add.constant = "1";
    add.write = Address{1, 1, "4x", "10"};
    drawing.Add(0, WordSwitch(add));
    std::string path = (folder / "line.pnl").string(), error;
    EXPECT_TRUE(drawing.Write(path, error)) << error;
    return path;
}

struct LineRun {
    int status = -1;
    std::string slaveLog, commLog, stderrText;
};

// Runs hmisim with `script` against plant_slave serving stations 1 and 2 with `trouble`.
LineRun RunOnLine(const fs::path& folder, const std::vector<int>& projectStations, const std::string& script,
              std::vector<std::string> trouble) {
    fs::create_directories(folder);
    const fs::path panelSide = folder / "hmi", plcSide = folder / "plc", log = folder / "slave.log";
    Child socat({"socat", "pty,raw,echo=0,link=" + panelSide.string(), "pty,raw,echo=0,link=" + plcSide.string()});
    EXPECT_TRUE(WaitFor([&] { return fs::exists(panelSide) && fs::exists(plcSide); }, 20s)) << "no pty pair";
    std::vector<std::string> argv = {HMI_BINARY_DIR "/tests/simulator/online/plant_slave",
                                     plcSide.string(),
                                     log.string(),
                                     "--station",
                                     "1",
                                     "--station",
                                     "2",
                                     "--holding",
                                     "1:10:1234"};
    argv.insert(argv.end(), trouble.begin(), trouble.end());
    Child slave(argv);
    const std::string project = LineProject(folder, projectStations);
    std::ofstream(folder / "script.txt") << script;
    Child hmisim({"sh", "-c",
                  "cd " + folder.string() + " && COM1=" + panelSide.string() + " exec " + HMI_RUN_DIR +
                      "/hmisim --headless --project " + project + " --model 1 --mode 2 --converters " +
                      HMI_RUN_DIR + " --comm-log " + (folder / "comm.log").string() + " --script " +
                      (folder / "script.txt").string() + " 2>" + (folder / "stderr.txt").string()});
    LineRun run;
    run.status = hmisim.Wait();
    slave.Stop();
    socat.Stop();
    run.slaveLog = ReadFile(log);
    run.commLog = ReadFile(folder / "comm.log");
    run.stderrText = ReadFile(folder / "stderr.txt");
    return run;
}

TEST(TroubledLineRun, PressesToALiveStationArriveWhileAnotherIsSwitchedOff) {
    if (!OnPath("socat")) GTEST_SKIP() << "socat comes with scripts/setup.sh";
    const fs::path folder = ScratchFolder() / "dead";
    const LineRun run = RunOnLine(folder, {1, 2},
                              "wait-until D 10@1 1234 0 10000\n"
                              // Station 2's block, its halves and its register alone go
                              // unanswered meanwhile (two time-outs of 200 ms each).
                              "sleep 3500\n"
                              "expect-status shown\n"
                              "click 60 325\n"
                              "wait-until D 10@1 1235 0 5000\n"
                              "click 60 325\n"
                              "wait-until D 10@1 1236 0 5000\n"
                              "sleep 500\n"
                              "expect-queue 0\n"
                              "expect D 10@1 1236\n",
                              {"--dead", "2"});
    EXPECT_EQ(run.status, 0) << run.stderrText;
    for (const char* write : {"station=1 fc=06 addr=10 value=1235\n", "station=1 fc=06 addr=10 value=1236\n"})
        EXPECT_NE(run.slaveLog.find(write), std::string::npos) << write << run.slaveLog;
    EXPECT_NE(run.commLog.find("station 2 does not answer"), std::string::npos) << run.commLog;
    EXPECT_EQ(run.commLog.find("at station 1 dropped"), std::string::npos) << run.commLog;
}

// The kinds of request (station, function, address, quantity) among the last `lines` reads of the slave's
// log, 3 times or more: a block read in parts once, for a reply lost to a loaded machine, is not one.
std::set<std::string> KindsAtTheEnd(const std::string& log, std::size_t lines) {
    std::vector<std::string> all;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.find(" fc=03 ") != std::string::npos) all.push_back(line.substr(0, line.find(" refused")));
    std::map<std::string, int> seen;
    std::set<std::string> kinds;
    for (std::size_t k = all.size() > lines ? all.size() - lines : 0; k < all.size(); ++k)
        if (++seen[all[k]] >= 3) kinds.insert(all[k]);
    return kinds;
}

TEST(TroubledLineRun, AfterTheNoiseTheLineIsReadAsALineThatWasNeverNoisy) {
    if (!OnPath("socat")) GTEST_SKIP() << "socat comes with scripts/setup.sh";
    const std::string script =
        "wait-until D 10@1 1234 0 10000\n"
        "click 60 325\n"
        "wait-until D 10@1 1235 0 5000\n"
        "sleep 2000\n";
    // Noise for 1.5 s: 5 % of the replies spoiled, 2 % lost, 5 % answered busy.
    const LineRun noisy = RunOnLine(ScratchFolder() / "noisy", {1}, script, {"--noise", "38:5:2:5:1500"});
    ASSERT_EQ(noisy.status, 0) << noisy.stderrText;
    const LineRun clean = RunOnLine(ScratchFolder() / "clean", {1}, script, {});
    ASSERT_EQ(clean.status, 0) << clean.stderrText;
    EXPECT_EQ(KindsAtTheEnd(noisy.slaveLog, 40), KindsAtTheEnd(clean.slaveLog, 40));
    EXPECT_NE(noisy.slaveLog.find("refused"), std::string::npos) << "the noise answered busy";
    EXPECT_EQ(noisy.commLog.find("as one request"), std::string::npos) << noisy.commLog;
}

}  // namespace
}  // namespace sim
