// plant_slave: the FakeSlave of the exchange tests as a program, for hmisim runs on a socat pair. It
// serves the stations named, opens its device again when the pair is made anew (same path), and logs
// every request it answers, one line each, to the log file:
//   "station=2 fc=06 addr=20 value=5"   (value: the register or coil written, or the quantity read)
//   "... refused"                       (answered with an exception)
// Usage: plant_slave DEVICE LOG [--station N]... [--coils STATION:COUNT] [--holding STATION:INDEX:VALUE]
//        [--coil STATION:INDEX] [--refuse-fc FC] [--refuse-write ADDRESS:CODE] [--baud B] [--gap BYTES:MS]
//        [--delay MS] [--register-limit N] [--hole ADDRESS:CODE] (CODE 0: no answer)
//        [--noise SEED:CORRUPT:DROP:BUSY:MS] [--away STATION:AFTER_MS:FOR_MS] [--dead STATION]
// A troubled line (slave_noise.h): --noise spoils one byte of a reply, loses it, or answers "busy"
// (exception 6), each by a percentage, for MS milliseconds from the first request; --away takes a
// station off the line for a while (switched off and on again); --dead keeps a served station silent
// for the whole run. At its end it writes "requests=N spoiled=M" to stderr.
//        [--request-line-time BAUD]

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/simulator/online/fake_slave.h"
#include "tests/simulator/online/slave_noise.h"

namespace {

volatile sig_atomic_t g_stop = 0;

int OpenDevice(const char* path) {
    int fd = open(path, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    termios raw{};
    if (tcgetattr(fd, &raw) == 0) {
        cfmakeraw(&raw);
        tcsetattr(fd, TCSANOW, &raw);
    }
    return fd;
}

std::vector<int> Numbers(const char* text) {
    std::vector<int> out;
    for (const char* p = text; *p;) {
        char* end = nullptr;
        out.push_back(static_cast<int>(std::strtol(p, &end, 0)));
        p = *end == ':' ? end + 1 : end;
        if (end == p && *p) break;
    }
    return out;
}

// The troubled line's options; the noise, when any, is made here and kept for the run.
std::unique_ptr<sim::test::SlaveNoise> Trouble(int argc, char** argv) {
    std::unique_ptr<sim::test::SlaveNoise> noise;
    for (int i = 3; i + 1 < argc; i += 2)
        if (std::string(argv[i]) == "--noise")
            if (const std::vector<int> n = Numbers(argv[i + 1]); n.size() == 5)
                noise = std::make_unique<sim::test::SlaveNoise>(
                    static_cast<unsigned>(n[0]), sim::test::SlaveNoise::Percentages{n[1], n[2], n[3]},
                    std::chrono::milliseconds(n[4]));
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const std::vector<int> n = Numbers(argv[i + 1]);
        if (option != "--away" && option != "--dead") continue;
        if (!noise) noise = std::make_unique<sim::test::SlaveNoise>(0, sim::test::SlaveNoise::Percentages{},
                                                                    std::chrono::milliseconds(0));
        if (option == "--away" && n.size() == 3)
            noise->Away(n[0], std::chrono::milliseconds(n[1]), std::chrono::milliseconds(n[2]));
        if (option == "--dead" && n.size() == 1)
            noise->Away(n[0], std::chrono::milliseconds(0), std::chrono::hours(24 * 365));
    }
    return noise;
}

// The line's own time options: "--request-line-time BAUD" makes each request take its line time at
// BAUD to come in, as a real wire would bring it.
void ApplyLineTimeOptions(sim::test::FakeSlave& slave, int argc, char** argv) {
    for (int i = 3; i + 1 < argc; i += 2)
        if (std::strcmp(argv[i], "--request-line-time") == 0) slave.SetRequestLineTime(std::atoi(argv[i + 1]));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: plant_slave DEVICE LOG [options]\n");
        return 2;
    }
    const char* device = argv[1];
    std::FILE* log = std::fopen(argv[2], "a");
    if (!log) return 2;
    std::vector<int> stations;
    for (int i = 3; i + 1 < argc; i += 2)
        if (std::strcmp(argv[i], "--station") == 0) stations.push_back(std::atoi(argv[i + 1]));
    if (stations.empty()) stations.push_back(1);

    int fd = -1;
    for (int tries = 0; fd < 0 && tries < 200; ++tries) {
        fd = OpenDevice(device);
        if (fd < 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (fd < 0) {
        std::fprintf(stderr, "plant_slave: cannot open %s\n", device);
        return 1;
    }
    sim::test::FakeSlave slave(fd, stations[0], [device] { return OpenDevice(device); });
    for (std::size_t k = 1; k < stations.size(); ++k) slave.AddStation(stations[k]);
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const std::vector<int> n = Numbers(argv[i + 1]);
        if (option == "--coils" && n.size() == 2) slave.SetCoilCount(n[1], n[0]);
        if (option == "--holding" && n.size() == 3)
            slave.SetHolding(n[1], static_cast<std::uint16_t>(n[2]), n[0]);
        if (option == "--coil" && n.size() == 2) slave.SetCoil(n[1], true, n[0]);
        if (option == "--refuse-fc" && n.size() == 1) slave.RefuseFunction(n[0]);
        if (option == "--refuse-write" && n.size() == 2) slave.RefuseWriteAt(n[0], n[1]);
        if (option == "--baud" && n.size() == 1) slave.SetBaud(n[0]);
        if (option == "--gap" && n.size() == 2) slave.SetGap(n[0], std::chrono::milliseconds(n[1]));
        if (option == "--delay" && n.size() == 1) slave.SetReplyDelay(std::chrono::milliseconds(n[0]));
        if (option == "--register-limit" && n.size() == 1) slave.SetRegisterLimit(n[0]);
        if (option == "--hole" && n.size() == 2) slave.RemoveHolding(n[0], n[1]);
    }
    std::unique_ptr<sim::test::SlaveNoise> noise = Trouble(argc, argv);
    if (noise) slave.SetFate(noise->Fn());
    ApplyLineTimeOptions(slave, argc, argv);
    slave.SetObserver([log](const std::vector<std::uint8_t>& q, bool refused) {
        std::fprintf(log, "station=%d fc=%02X addr=%d value=%d%s\n", q[0], q[1], q[2] << 8 | q[3],
                     q[1] == 0x10 ? q[7] << 8 | q[8] : q[4] << 8 | q[5], refused ? " refused" : "");
        std::fflush(log);
    });
    signal(SIGTERM, [](int) { g_stop = 1; });
    signal(SIGINT, [](int) { g_stop = 1; });
    while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::fprintf(stderr, "requests=%d spoiled=%ld\n", slave.Requests(), noise ? noise->Spoiled() : 0L);
    slave.SetFate(nullptr);  // the noise goes before the slave
    return 0;
}
