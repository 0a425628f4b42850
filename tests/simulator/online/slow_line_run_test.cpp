// hmisim online, headless, on a slow line where a long request takes longer on the wire than the reply
// time-out: plant_slave on a socat pair takes each request at the line time of 1200 baud, as the wire
// would bring it, and then answers. A data transfer of 20 words (a 40-character text) goes out every second as
// a 49-byte request, 408 ms on the wire against a 300 ms time-out, and is acknowledged.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/simulator/online/run_support.h"
#include "tests/support/scratch_folder.h"
#include "tools/projectbuilder/display_parts.h"
#include "tools/projectbuilder/drawing_builder.h"
#include "tools/projectbuilder/project_texts.h"

namespace sim {
namespace {

namespace fs = std::filesystem;
using namespace projectbuilder;
using namespace test;
using namespace std::chrono_literals;

// A register reference of a data transfer record: PLC number, link, station, area, address.
std::string TransferReference(int plc, int station, const char* area, const char* address) {
    char text[32];
    std::snprintf(text, sizeof text, "%1d%3d%3d%-13s%-8s", plc, plc, station, area, address);
    return text;
}

// At 1200 baud with a 300 ms time-out and one retry: a display of station 1's 4x 5, and every second
// a transfer of 20 words from LW 0 to station 1's 4x 100.
std::string SlowLineProject(const fs::path& folder) {
    DrawingBuilder drawing;
    PlcPort plc = ModbusRtuPort("slow");
    plc.baudIndex = 0;
    plc.replyTimeout = 3;
    plc.retryCount = 1;
    drawing.Page(0).SetExtraText(ProjectSettingsBuilder().StartScreen(0).Plc(1, plc).Text());
    drawing.Page(0).SetSize(640, 480);
    NumericDisplayOptions display;
    display.frame.name = "Holding5";
    display.frame.rect = {10, 10, 100, 40};
    display.address = Address{1, 1, "4x", "5"};
    drawing.Add(0, NumericDisplay(display));
    char count[16];
    std::snprintf(count, sizeof count, "%8d", 20);
    drawing.Object(0, "Lock4", 0,
                   std::string("1       11") + count + TransferReference(0, 0, "LB", "0") +
                       TransferReference(0, 0, "LW", "0") + TransferReference(1, 1, "4x", "100"));
    std::string path = (folder / "slow.pnl").string(), error;
    EXPECT_TRUE(drawing.Write(path, error)) << error;
    return path;
}

TEST(SlowLineRun, ALongWriteSlowerOnTheWireThanTheTimeOutIsAcknowledged) {
    if (!OnPath("socat")) GTEST_SKIP() << "socat comes with scripts/setup.sh";
    fs::path folder = sim::test::ScratchFolder();
    fs::path panelSide = folder / "hmi", plcSide = folder / "plc", slaveLog = folder / "slave.log";
    Child socat({"socat", "pty,raw,echo=0,link=" + panelSide.string(),
                 "pty,raw,echo=0,link=" + plcSide.string()});
    ASSERT_TRUE(WaitFor([&] { return fs::exists(panelSide) && fs::exists(plcSide); }, 20s)) << "no pty pair";
    Child slave({HMI_BINARY_DIR "/tests/simulator/online/plant_slave", plcSide.string(), slaveLog.string(),
                 "--station", "1", "--holding", "1:5:555", "--request-line-time", "1200"});

    const std::string project = SlowLineProject(folder);
    std::ofstream(folder / "script.txt") << "wait-until D 5 555 0 20000\n"
                                            "set LW 0 4242\n"
                                            "set LW 19 77\n"
                                            "wait 1000\n"
                                            "sleep 3000\n"
                                            "expect-status hidden\n";
    Child hmisim({"sh", "-c",
                  "cd " + folder.string() + " && COM1=" + panelSide.string() + " exec " + HMI_RUN_DIR +
                      "/hmisim --headless --project " + project + " --model 1 --mode 2 --converters " +
                      HMI_RUN_DIR + " --comm-log " + (folder / "comm.log").string() + " --script " +
                      (folder / "script.txt").string() + " 2>" + (folder / "stderr.txt").string()});
    EXPECT_EQ(hmisim.Wait(), 0) << ReadFile(folder / "stderr.txt");
    const std::string log = ReadFile(slaveLog), frames = ReadFile(folder / "comm.log");
    EXPECT_NE(log.find("station=1 fc=10 addr=100 value=4242\n"), std::string::npos) << log;
    EXPECT_EQ(frames.find("timeout"), std::string::npos) << frames;
    EXPECT_EQ(frames.find("dropped"), std::string::npos) << frames;
}

}  // namespace
}  // namespace sim
