// hmisim online, headless, against a real Modbus RTU slave (libmodbus) on a pseudo-terminal pair made
// by socat: a register the slave holds appears in the panel, a switch reaches the slave, a press while
// the link is down goes back to the PLC's state at once, the status window shows on a silent slave and hides
// when it answers again, and bad replies change nothing. mbpoll then reads the same register map.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// Numeric displays on holding registers 10, 11, 12 and switches on coils 5 (invert), 7 and 8 (set on).
std::string OnlineProject(const fs::path& folder) {
    DrawingBuilder drawing;
    PlcPort plc = ModbusRtuPort();
    plc.baudIndex = 7;
    plc.replyTimeout = 3;
    plc.retryCount = 0;
    drawing.Page(0).SetExtraText(ProjectSettingsBuilder().StartScreen(0).Plc(1, plc).Text());
    drawing.Page(0).SetSize(640, 480);
    for (int k = 0; k < 3; ++k) {
        NumericDisplayOptions display;
        display.frame.name = "Holding" + std::to_string(10 + k);
        display.frame.rect = {10.0 + 110 * k, 10, 100, 40};
        display.address = Address{1, 1, "4x", std::to_string(10 + k)};
        drawing.Add(0, NumericDisplay(display));
    }
    const int coils[] = {5, 7, 8};
    for (int k = 0; k < 3; ++k) {
        BitSwitchOptions button;
        button.frame.name = "Coil" + std::to_string(coils[k]);
        button.frame.rect = {10.0 + 110 * k, 100, 100, 50};
        button.function = k == 0 ? BitSwitchOptions::kInvert : BitSwitchOptions::kSetOn;
        button.write = Address{1, 1, "0x", std::to_string(coils[k])};
        button.off.text = "OFF";
        button.on.text = "ON";
        drawing.Add(0, BitSwitch(button));
    }
    std::string path = (folder / "online.pnl").string(), error;
    EXPECT_TRUE(drawing.Write(path, error)) << error;
    return path;
}

TEST(OnlineRun, HmisimAgainstAModbusSlave) {
    if (!OnPath("socat") || !OnPath("mbpoll")) GTEST_SKIP() << "socat and mbpoll come with scripts/setup.sh";
    fs::path folder = sim::test::ScratchFolder();
    fs::path panelSide = folder / "hmi", plcSide = folder / "plc";
    Child socat(
        {"socat", "pty,raw,echo=0,link=" + panelSide.string(), "pty,raw,echo=0,link=" + plcSide.string()});
    ASSERT_TRUE(WaitFor([&] { return fs::exists(panelSide) && fs::exists(plcSide); }, 20s)) << "socat made no pty pair";
    Child slave({HMI_BINARY_DIR "/tests/simulator/online/modbus_slave", plcSide.string(), "1"});

    std::string project = OnlineProject(folder);
    std::ofstream(folder / "script.txt") <<
        // The slave's register reaches the panel; a local value sits beside it.
        "set LW 50 777\n"
        "wait-until D 10 1234 0 20000\n"
        "expect-status hidden\n"
        // A switch the user presses reaches the slave, which copies coil 5 into register 11.
        "click 60 125\n"
        "expect M 5 1\n"
        "wait-until D 11 1 0 20000\n"
        // Coil 7 silences the slave for 8 s: the link fails and the status window shows (the checks
        // below leave room for a loaded machine before the slave answers again).
        "click 170 125\n"
        "sleep 2500\n"
        "expect-status shown\n"
        // Pressed while the link is down: the PLC never gets it, and the switch goes back to the PLC's
        // state (coil 5 still 1) at once, with the link still down, not when the slave answers again.
        "click 60 125\n"
        "wait-until M 5 1 7 3000\n"
        "expect-status shown\n"
        "expect-queue 0\n"
        // Cleared in the panel alone: the slave answers again, the status window hides and the PLC's
        // coil 5 comes back with the first read.
        "set M 5 0\n"
        "wait-until M 5 1 7 20000\n"
        "sleep 500\n"
        "expect-status hidden\n"
        "expect D 11 1\n"
        // Coil 8: bad CRC, wrong byte count, exception and garbage, each carrying 9999; nothing of it
        // lands, and nothing local is lost.
        "click 280 125\n"
        "wait-until D 12 1 0 30000\n"
        "expect D 10 1234\n"
        "expect LW 50 777\n"
        "wait-until D 11 1 0 20000\n";
    fs::path log = folder / "comm.log";
    std::string command = "cd " + folder.string() + " && COM1=" + panelSide.string() + " " + HMI_RUN_DIR +
                          "/hmisim --headless --project " + project + " --model 1 --mode 2 --converters " +
                          HMI_RUN_DIR + " --comm-log " + log.string() + " --script " +
                          (folder / "script.txt").string() + " 2>" + (folder / "stderr.txt").string();
    int status = -1;
    RunCommand(command, &status);
    std::string err = ReadFile(folder / "stderr.txt");
    EXPECT_EQ(status, 0) << err;
    std::string frames = ReadFile(log);
    EXPECT_NE(frames.find("TX 0103000A"), std::string::npos) << "a read of holding register 10";
    EXPECT_NE(frames.find("fc=05 addr=5 value=65280"), std::string::npos) << "coil 5 switched on";
    EXPECT_NE(frames.find("timeout"), std::string::npos);
    EXPECT_NE(frames.find("exception=4 refused"), std::string::npos);

    // The answer to the request hmisim had in flight when it ended may still wait on the line: a master
    // opening the port after it would take it for its own.
    std::this_thread::sleep_for(200ms);
    if (int fd = open(panelSide.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK); fd >= 0) {
        tcflush(fd, TCIOFLUSH);
        close(fd);
    }
    // mbpoll's references are 1-based: the panel's "4x 10" is its reference 11.
    ASSERT_TRUE(slave.Running());
    std::string out = RunCommand(
        "mbpoll -m rtu -b 115200 -P none -a 1 -t 4 -r 11 -c 1 -1 -o 2 " + panelSide.string() + " 2>&1",
        &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("[11]: \t1234"), std::string::npos) << out;
}

}  // namespace
}  // namespace sim
