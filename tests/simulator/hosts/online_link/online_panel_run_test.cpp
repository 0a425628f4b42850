// hmisim online, headless, against a slave of two stations on a pseudo-terminal: each station's coils
// show their own values (a block of station 1 does not land on station 2's coil), and the registers
// of an open popup are polled.

#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "drivers/p19a/protocol.h"
#include "tests/simulator/online/pty_pair.h"
#include "tests/support/hmisim_run.h"
#include "tests/support/scratch_folder.h"
#include "tools/projectbuilder/display_parts.h"
#include "tools/projectbuilder/drawing_builder.h"
#include "tools/projectbuilder/parts.h"
#include "tools/projectbuilder/project_texts.h"

namespace sim {
namespace {

using namespace projectbuilder;

// Answers coil reads (FC01) and holding register reads (FC03) of several stations, each from memory
// of its own; a station it does not hold stays silent.
class StationsSlave {
  public:
    struct Station {
        std::set<int> coilsOn;
        std::map<int, std::uint16_t> holding;
    };

    StationsSlave(int fd, std::map<int, Station> stations) : m_fd(fd), m_stations(std::move(stations)) {
        m_thread = std::thread([this] { Run(); });
    }
    ~StationsSlave() {
        m_stop = true;
        m_thread.join();
    }
    // The stations coil reads were asked of.
    std::set<int> CoilReadsOf() const {
        std::lock_guard lock(m_mutex);
        return m_coilReads;
    }

  private:
    void Run() {
        std::vector<std::uint8_t> line;
        while (!m_stop) {
            pollfd in{m_fd, POLLIN, 0};
            if (poll(&in, 1, 20) <= 0) continue;
            std::uint8_t buffer[256];
            const ssize_t n = read(m_fd, buffer, sizeof buffer);
            if (n <= 0) continue;
            line.insert(line.end(), buffer, buffer + n);
            // Both reads are eight bytes long; anything else is skipped a byte at a time.
            while (line.size() >= 8) {
                const std::uint16_t crc = p19a_crc16(line.data(), 6);
                if (line[6] == (crc & 0xFF) && line[7] == (crc >> 8)) {
                    Answer(std::vector<std::uint8_t>(line.begin(), line.begin() + 8));
                    line.erase(line.begin(), line.begin() + 8);
                } else {
                    line.erase(line.begin());
                }
            }
        }
    }

    void Answer(const std::vector<std::uint8_t>& q) {
        const auto station = m_stations.find(q[0]);
        if (station == m_stations.end()) return;
        const int address = q[2] << 8 | q[3], quantity = q[4] << 8 | q[5];
        std::vector<std::uint8_t> reply = {q[0], q[1]};
        if (q[1] == 0x01) {
            {
                std::lock_guard lock(m_mutex);
                m_coilReads.insert(q[0]);
            }
            const int bytes = (quantity + 7) / 8;
            reply.push_back(static_cast<std::uint8_t>(bytes));
            for (int b = 0; b < bytes; ++b) {
                std::uint8_t v = 0;
                for (int j = 0; j < 8 && 8 * b + j < quantity; ++j)
                    if (station->second.coilsOn.contains(address + 8 * b + j)) v |= static_cast<std::uint8_t>(1 << j);
                reply.push_back(v);
            }
        } else if (q[1] == 0x03) {
            reply.push_back(static_cast<std::uint8_t>(2 * quantity));
            for (int r = 0; r < quantity; ++r) {
                const auto held = station->second.holding.find(address + r);
                const std::uint16_t v = held == station->second.holding.end() ? 0 : held->second;
                reply.push_back(static_cast<std::uint8_t>(v >> 8));
                reply.push_back(static_cast<std::uint8_t>(v & 0xFF));
            }
        } else {
            reply = {q[0], static_cast<std::uint8_t>(q[1] | 0x80), 0x01};
        }
        const std::uint16_t crc = p19a_crc16(reply.data(), reply.size());
        reply.push_back(static_cast<std::uint8_t>(crc & 0xFF));
        reply.push_back(static_cast<std::uint8_t>(crc >> 8));
        [[maybe_unused]] ssize_t n = write(m_fd, reply.data(), reply.size());
    }

    int m_fd;
    const std::map<int, Station> m_stations;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::set<int> m_coilReads;
    std::thread m_thread;
};

// Screen 0: a lamp on coil 5 of station 2, one on coil 6 of station 1, holding register 10 of station
// 1 and a switch that opens popup 1, which shows holding register 50 of station 1.
std::string TwoStationsProject() {
    DrawingBuilder drawing;
    PlcPort plc = ModbusRtuPort();
    plc.replyTimeout = 3;
    drawing.Page(0).SetExtraText(ProjectSettingsBuilder().StartScreen(0).Plc(1, plc).Text());
    drawing.Page(0).SetConfigText(ScreenRecordBuilder().ScreenNumber(0).Text());
    drawing.Page(1).SetConfigText(ScreenRecordBuilder().ScreenNumber(1).Popup(200, 100).Text());
    drawing.Page(0).SetSize(640, 480);
    drawing.Page(1).SetSize(200, 100);
    BitLampOptions lamp;
    lamp.frame = {.name = "Station2Coil5", .rect = {10, 10, 40, 40}};
    lamp.address = Address{1, 2, "0x", "5"};
    drawing.Add(0, BitLamp(lamp));
    lamp.frame = {.name = "Station1Coil6", .rect = {60, 10, 40, 40}};
    lamp.address = Address{1, 1, "0x", "6"};
    drawing.Add(0, BitLamp(lamp));
    NumericDisplayOptions display;
    display.frame = {.name = "Holding10", .rect = {110, 10, 100, 40}};
    display.address = Address{1, 1, "4x", "10"};
    drawing.Add(0, NumericDisplay(display));
    ScreenSwitchOptions open;
    open.frame = {.name = "Open", .rect = {10, 100, 100, 50}};
    open.target = 1;
    drawing.Add(0, ScreenSwitch(open));
    display.frame = {.name = "Holding50", .rect = {10, 10, 100, 40}};
    display.address = Address{1, 1, "4x", "50"};
    drawing.Add(1, NumericDisplay(display));
    std::string path = (sim::test::ScratchFolder() / "two_stations.pnl").string(), error;
    EXPECT_TRUE(drawing.Write(path, error)) << error;
    return path;
}

TEST(OnlinePanelRun, EachStationsCoilsAndTheOpenPopupsRegisters) {
    test::PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    // Station 1's coil 5 is off and station 2's coil 6 is off: a block of the wrong station shows 0.
    StationsSlave slave(pty.Master(), {{1, {{6}, {{10, 1234}, {50, 500}}}}, {2, {{5}, {}}}});
    setenv("COM1", pty.SlaveName().c_str(), 1);
    const sim::test::HmisimRun run = sim::test::RunHmisim(TwoStationsProject(),
                                                                "wait-until D 10 1234 0 10000\n"
                                                                "wait-until M 5 1 7 10000\n"
                                                                "wait-until M 6 1 7 10000\n"
                                                                // several passes later, still each its own
                                                                "sleep 600\n"
                                                                "expect M 5 1\n"
                                                                "expect M 6 1\n"
                                                                "click 60 125\n"
                                                                "expect-popup 1\n"
                                                                "wait-until D 50 500 0 10000\n",
                                                                2);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(slave.CoilReadsOf(), (std::set<int>{1, 2}));
}

}  // namespace
}  // namespace sim
