// hmisim online, headless, over network links: a Modbus TCP slave (the libmodbus test slave in its
// TCP mode) and the same slave in RTU behind `socat ... TCP-LISTEN`, as behind a serial device server.
// Each: a register reaches the panel, a block of registers the slave refuses (a hole in its map) is
// split and still read, a switch reaches the slave, and a dropped connection recovers.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/simulator/online/run_support.h"
#include "tests/simulator/online/tcp_listener.h"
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

const char* const kSlave = HMI_BINARY_DIR "/tests/simulator/online/modbus_slave";

// Numeric displays on holding registers 10, 11, 12, 14 and 15 (one block over the slave's missing 13),
// switches on coils 5 (invert) and 9 (set on, the test's cue).
std::string NetworkProject(const fs::path& folder) {
    DrawingBuilder drawing;
    PlcPort plc = ModbusRtuPort();
    plc.baudIndex = 7;
    plc.replyTimeout = 3;
    plc.retryCount = 0;
    drawing.Page(0).SetExtraText(ProjectSettingsBuilder().StartScreen(0).Plc(1, plc).Text());
    drawing.Page(0).SetSize(640, 480);
    const int registers[] = {10, 11, 12, 14, 15};
    for (int k = 0; k < 5; ++k) {
        NumericDisplayOptions display;
        display.frame.name = "Holding" + std::to_string(registers[k]);
        display.frame.rect = {10.0 + 110 * k, 10, 100, 40};
        display.address = Address{1, 1, "4x", std::to_string(registers[k])};
        drawing.Add(0, NumericDisplay(display));
    }
    const int coils[] = {5, 9};
    for (int k = 0; k < 2; ++k) {
        BitSwitchOptions button;
        button.frame.name = "Coil" + std::to_string(coils[k]);
        button.frame.rect = {10.0 + 110 * k, 100, 100, 50};
        button.function = k == 0 ? BitSwitchOptions::kInvert : BitSwitchOptions::kSetOn;
        button.write = Address{1, 1, "0x", std::to_string(coils[k])};
        drawing.Add(0, BitSwitch(button));
    }
    std::string path = (folder / "network.pnl").string(), error;
    EXPECT_TRUE(drawing.Write(path, error)) << error;
    return path;
}

bool Accepts(int port) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return ok;
}

// The peer on the far side of the link: started, ended, started again with another marker.
struct Peer {
    std::function<void(int marker)> start;
    std::function<void()> stop;
};

void RunAgainst(const std::string& link, const fs::path& folder, Peer& peer) {
    peer.start(1);
    std::ofstream(folder / "script.txt")
        << "wait-until D 10 1234 0 20000\n"
           // 10 to 15 would be one request; the slave has no register 13, refuses it, and the part's
           // registers are read in two requests, either side of it.
           "wait-until D 14 1414 0 20000\n"
           "wait-until D 15 1 0 20000\n"
           "expect-status hidden\n"
           // The switch reaches the slave, which copies coil 5 into register 11.
           "click 60 125\n"
           "wait-until D 11 1 0 20000\n"
           // Coil 9 tells the test to drop the connection and start a slave whose register 15 holds 2.
           "click 170 125\n"
           "wait-until D 15 2 0 20000\n"
           "sleep 300\n"
           "expect-status hidden\n"
           "expect D 14 1414\n";
    const fs::path commLog = folder / "comm.log", err = folder / "stderr.txt";
    Child hmisim({"sh", "-c",
                  "cd " + folder.string() + " && COM1=" + link + " exec " + HMI_RUN_DIR +
                      "/hmisim --headless --project " + NetworkProject(folder) +
                      " --model 1 --mode 2 --converters " + HMI_RUN_DIR + " --comm-log " + commLog.string() +
                      " --script " + (folder / "script.txt").string() + " 2>" + err.string()});
    ASSERT_TRUE(
        WaitFor([&] { return ReadFile(commLog).find("fc=05 addr=9 value=65280") != std::string::npos; }, 60s))
        << ReadFile(commLog) << ReadFile(err);
    peer.stop();
    ASSERT_TRUE(WaitFor(
        [&] { return ReadFile(commLog).find(" lost; trying again every second") != std::string::npos; }, 20s))
        << ReadFile(commLog);
    peer.start(2);
    EXPECT_EQ(hmisim.Wait(), 0) << ReadFile(err);
    const std::string frames = ReadFile(commLog);
    EXPECT_NE(frames.find("station 1 refused 4x 10..15 as one request (exception 2); read as"),
              std::string::npos)
        << frames;
    EXPECT_NE(frames.find("exception=2"), std::string::npos) << frames;
    EXPECT_NE(frames.find(" open again"), std::string::npos) << frames;
}

TEST(NetworkRun, HmisimAgainstAModbusTcpSlave) {
    const int port = ClosedPort();
    const fs::path folder = sim::test::ScratchFolder();
    std::unique_ptr<Child> slave;
    Peer peer{[&](int marker) {
                  slave = std::make_unique<Child>(std::vector<std::string>{
                      kSlave, "tcp:" + std::to_string(port), "1", std::to_string(marker)});
                  ASSERT_TRUE(WaitFor([&] { return Accepts(port); }, 20s)) << "the slave does not listen";
              },
              [&] { slave.reset(); }};
    RunAgainst("modbus-tcp:127.0.0.1:" + std::to_string(port), folder, peer);
    const std::string frames = ReadFile(folder / "comm.log");
    EXPECT_NE(frames.find(" TX 000100000006010100000010 tid=1 unit=1 fc=01 addr=0 count=16\n"),
              std::string::npos)
        << "the frames as they went over the wire, the MBAP header decoded: " << frames.substr(0, 2000);
    EXPECT_NE(frames.find("unit=1 fc=83 exception=2 refused"), std::string::npos);
}

TEST(NetworkRun, HmisimAgainstAnRtuSlaveBehindATcpPort) {
    if (!OnPath("socat")) GTEST_SKIP() << "socat comes with scripts/setup.sh";
    const int port = ClosedPort();
    const fs::path folder = sim::test::ScratchFolder();
    const fs::path plcSide = folder / "plc";
    std::unique_ptr<Child> socat, slave;
    Peer peer{[&](int marker) {
                  // The slave's side of a pty pair, relayed to whoever connects to the port.
                  fs::remove(plcSide);
                  socat = std::make_unique<Child>(std::vector<std::string>{
                      "socat", "pty,raw,echo=0,link=" + plcSide.string(),
                      "tcp-listen:" + std::to_string(port) + ",bind=127.0.0.1,reuseaddr"});
                  ASSERT_TRUE(WaitFor([&] { return fs::exists(plcSide); }, 20s)) << "socat made no pty";
                  slave = std::make_unique<Child>(
                      std::vector<std::string>{kSlave, plcSide.string(), "1", std::to_string(marker)});
              },
              [&] {
                  socat.reset();
                  slave.reset();
              }};
    RunAgainst("tcp:127.0.0.1:" + std::to_string(port), folder, peer);
    EXPECT_NE(ReadFile(folder / "comm.log").find("TX 0103000A0006"), std::string::npos)
        << "RTU frames, CRC and all, over the connection";
}

}  // namespace
}  // namespace sim
