// One exchange pass over a screen of 50 holding registers in 3 runs of consecutive addresses and 20
// coils, side by side with mbpoll reading the same registers with the fewest requests (4), against the
// same slave: on one pty pair at 9600 and at 115200 baud, and on one TCP port (Modbus TCP).
//
// The slave answers each request when a line of that speed would have carried the request, the 3.5
// characters of silence that end it, and the reply; over TCP at once. Counters of each run:
//   pass_ms      one pass of the exchange (the mean of several)
//   line_ms      the physical line time of the pass's requests: bytes x 10 / baud + 3.5 characters a frame
//   mbpoll_ms    mbpoll's time for its 4 requests: it polls each range with -l 10; the gap between two of
//                its requests at the slave, less its 10 ms pause, is one request's time
//   vs_line      pass_ms / line_ms (goal <= 1.3)
//   vs_mbpoll    pass_ms / mbpoll_ms (goal <= 1.2)
//   requests     requests per pass
// BM_LimitedSlavePass: 22 consecutive holding registers against a slave that serves at most 4 a request
// (exception 3 beyond): once learned, a pass of 6 requests; line_ms is the line time of those 6.
// BM_DeadStationRefresh: how often station 1's registers are read, alone on the line and with a station
// 2 that never answers beside it (the same registers): refresh_ms (the mean time between two reads of
// its first block, over 25 s once station 2 is down), worst_ms (the longest), vs_alone (goal <= 1.5).
// Run by hand (mbpoll from scripts/setup.sh): build/default/bench/simulator/bench_online_speed

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "simulator/online/exchange.h"
#include "bench/simulator/exchange_start.h"
#include "tests/simulator/online/fake_slave.h"
#include "tests/simulator/online/pty_pair.h"
#include "tests/simulator/online/tcp_listener.h"
#include "tests/support/process.h"

namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// The screen: three runs of holding registers and a run of coils.
struct Run {
    const char* area;
    int first, count;
};
constexpr Run kRuns[] = {{"4x", 0, 20}, {"4x", 100, 20}, {"4x", 200, 10}, {"0x", 0, 20}};
constexpr int kMbpollPause = 10;  // ms, mbpoll's shortest poll rate

// The poll list the panel builds for the screen: one entry per part, bits grouped into blocks of 16.
sim::PollList ScreenList() {
    sim::PollList list;
    for (const Run& run : kRuns)
        for (int a = run.first; a < run.first + run.count; ++a) {
            sim::PollEntry entry;
            entry.area = run.area;
            entry.address = a;
            entry.station = 1;
            entry.plcNumber = 1;
            entry.kind = std::string(run.area) == "0x" ? 7 : 0;
            sim::AddPollEntry(list, entry);
        }
    sim::GroupPollList(list, 19, 0);
    return list;
}

// Line time in characters of a read of `count` units: request 8, reply 5 + data, 3.5 after each.
double ReadCharacters(const Run& run, int count) {
    const int data = std::string(run.area) == "0x" ? (count + 7) / 8 : 2 * count;
    return 8 + 3.5 + 5 + data + 3.5;
}

// The pass time of the exchange against the slave, reached through `com1`.
struct PassResult {
    double passMs = 0, requests = 0;
    bool ok = false;
};

PassResult MeasurePasses(const std::string& com1, int baudIndex, int passes,
                         const sim::PollList& list = ScreenList()) {
    setenv("COM1", com1.c_str(), 1);
    sim::test::FakeEnvironment environment;
    sim::ExchangeLock lock;
    sim::WriteQueue queue(lock);
    queue.SetOnline(true);
    sim::ExchangeThread exchange(environment, queue);
    exchange.InstallPollList(list);
    sim::StartExchange(exchange, environment, baudIndex);
    PassResult result;
    if (!exchange.Exchanging()) return result;
    auto waitPasses = [&](long target) {
        while (exchange.GetCounters().passes < target) std::this_thread::sleep_for(50us);
    };
    waitPasses(exchange.GetCounters().passes + 3);  // the plan is made (and learned), passes are done
    const auto first = exchange.GetCounters();
    const auto start = steady_clock::now();
    waitPasses(first.passes + passes);
    const auto elapsed = steady_clock::now() - start;
    const auto last = exchange.GetCounters();
    exchange.Stop();
    result.passMs =
        duration<double, std::milli>(elapsed).count() / static_cast<double>(last.passes - first.passes);
    result.requests =
        static_cast<double>(last.requests - first.requests) / static_cast<double>(last.passes - first.passes);
    result.ok = last.timeouts == first.timeouts && last.badReplies == first.badReplies;
    return result;
}

// How long a pause of `ms` really takes here (mbpoll's pause oversleeps by as much).
double PauseMs(int ms) {
    std::vector<double> takes;
    for (int i = 0; i < 20; ++i) {
        auto start = steady_clock::now();
        std::this_thread::sleep_for(milliseconds(ms));
        takes.push_back(duration<double, std::milli>(steady_clock::now() - start).count());
    }
    std::sort(takes.begin(), takes.end());
    return takes[takes.size() / 2];
}

// Throws away the answer to a request whose master has gone (the exchange stopped, an mbpoll ended):
// the next master on the line would take it for its own and stay one reply behind.
void ClearLine(const std::string& device) {
    std::this_thread::sleep_for(200ms);
    if (device.empty()) return;
    if (int fd = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK); fd >= 0) {
        tcflush(fd, TCIOFLUSH);
        close(fd);
    }
}

// mbpoll's time for one request of `run`, from the gaps between its requests at the slave.
double MbpollRequestMs(sim::test::FakeSlave& slave, std::vector<std::string> arguments, int polls,
                       double pause, const std::string& device) {
    ClearLine(device);
    const std::size_t before = slave.Arrivals().size();
    sim::test::Child::Start start;
    start.arguments = std::move(arguments);
    sim::test::Child mbpoll(start);
    const auto end = steady_clock::now() + 60s;
    while (slave.Arrivals().size() < before + static_cast<std::size_t>(polls) + 1 &&
           steady_clock::now() < end)
        std::this_thread::sleep_for(1ms);
    mbpoll.Stop();
    const auto arrivals = slave.Arrivals();
    std::vector<double> gaps;
    for (std::size_t i = before + 1; i < arrivals.size(); ++i)
        gaps.push_back(duration<double, std::milli>(arrivals[i] - arrivals[i - 1]).count());
    if (gaps.empty()) return 0;
    std::sort(gaps.begin(), gaps.end());
    return gaps[gaps.size() / 2] - pause;
}

std::vector<std::string> MbpollRange(const Run& run, const std::vector<std::string>& link) {
    std::vector<std::string> arguments = {"mbpoll"};
    arguments.insert(arguments.end(), link.begin(), link.end() - 1);
    for (std::string option :
         {std::string("-a"), std::string("1"), std::string("-0"), std::string("-t"),
          std::string(std::string(run.area) == "0x" ? "0" : "4"), std::string("-r"),
          std::to_string(run.first), std::string("-c"), std::to_string(run.count), std::string("-l"),
          std::to_string(kMbpollPause), std::string("-o"), std::string("1")})
        arguments.push_back(option);
    arguments.push_back(link.back());
    return arguments;
}

void Fill(sim::test::FakeSlave& slave) {
    for (int r = 0; r < 300; ++r) slave.SetHolding(r, static_cast<std::uint16_t>(r * 7));
    for (int c = 0; c < 20; c += 3) slave.SetCoil(c, true);
}

void Report(benchmark::State& state, const PassResult& pass, double lineMs, double mbpollMs) {
    state.counters["pass_ms"] = pass.passMs;
    state.counters["requests"] = pass.requests;
    state.counters["mbpoll_ms"] = mbpollMs;
    if (lineMs > 0) {
        state.counters["line_ms"] = lineMs;
        state.counters["vs_line"] = pass.passMs / lineMs;
    }
    if (mbpollMs > 0) state.counters["vs_mbpoll"] = pass.passMs / mbpollMs;
    if (!pass.ok) state.SkipWithError("time-outs or bad replies during the passes");
}

void BM_SerialPass(benchmark::State& state) {
    const int baudIndex = static_cast<int>(state.range(0)), baud = static_cast<int>(state.range(1));
    if (!sim::test::OnPath("mbpoll")) {
        state.SkipWithError("mbpoll comes with scripts/setup.sh");
        return;
    }
    sim::test::PtyPair pty;
    sim::test::FakeSlave slave(pty.Master(), 1);
    slave.SetLineTime(baud);
    Fill(slave);
    double characters = 0;
    // The exchange's requests: the three runs of registers, the coils as two blocks of 16 in one.
    for (const Run& run : kRuns)
        characters += ReadCharacters(run, std::string(run.area) == "0x" ? 32 : run.count);
    const double lineMs = characters * 10'000.0 / baud;
    PassResult pass;
    for (auto _ : state) {
        pass = MeasurePasses(pty.SlaveName(), baudIndex, baud < 19200 ? 5 : 30);
        state.SetIterationTime(pass.passMs / 1000);
    }
    const double pause = PauseMs(kMbpollPause);
    double mbpollMs = 0;
    for (const Run& run : kRuns)
        mbpollMs += MbpollRequestMs(
            slave, MbpollRange(run, {"-m", "rtu", "-b", std::to_string(baud), "-P", "none", pty.SlaveName()}),
            baud < 19200 ? 6 : 15, pause, pty.SlaveName());
    Report(state, pass, lineMs, mbpollMs);
}
BENCHMARK(BM_SerialPass)
    ->Args({3, 9600})
    ->Args({7, 115200})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_ModbusTcpPass(benchmark::State& state) {
    if (!sim::test::OnPath("mbpoll")) {
        state.SkipWithError("mbpoll comes with scripts/setup.sh");
        return;
    }
    sim::test::TcpListener listener;
    sim::test::FakeSlave slave(
        -1, 1, [&listener] { return listener.Accept(); }, sim::test::FakeSlave::Framing::ModbusTcp);
    Fill(slave);
    PassResult pass;
    for (auto _ : state) {
        pass = MeasurePasses("modbus-tcp:127.0.0.1:" + std::to_string(listener.Port()), 7, 300);
        state.SetIterationTime(pass.passMs / 1000);
    }
    const double pause = PauseMs(kMbpollPause);
    double mbpollMs = 0;
    for (const Run& run : kRuns)
        mbpollMs += MbpollRequestMs(
            slave, MbpollRange(run, {"-m", "tcp", "-p", std::to_string(listener.Port()), "127.0.0.1"}), 30,
            pause, "");
    Report(state, pass, 0, mbpollMs);
}
void BM_LimitedSlavePass(benchmark::State& state) {
    const int baudIndex = static_cast<int>(state.range(0)), baud = static_cast<int>(state.range(1));
    sim::test::PtyPair pty;
    sim::test::FakeSlave slave(pty.Master(), 1);
    slave.SetLineTime(baud);
    slave.SetRegisterLimit(4);
    Fill(slave);
    sim::PollList list;
    for (int a = 0; a < 22; ++a) {
        sim::PollEntry entry;
        entry.area = "4x";
        entry.address = a;
        entry.station = 1;
        entry.plcNumber = 1;
        sim::AddPollEntry(list, entry);
    }
    double characters = 0;
    for (int count : {4, 4, 4, 4, 4, 2}) characters += ReadCharacters({"4x", 0, count}, count);
    const double lineMs = characters * 10'000.0 / baud;
    PassResult pass;
    for (auto _ : state) {
        pass = MeasurePasses(pty.SlaveName(), baudIndex, baud < 19200 ? 5 : 30, list);
        state.SetIterationTime(pass.passMs / 1000);
    }
    Report(state, pass, lineMs, 0);
}
BENCHMARK(BM_LimitedSlavePass)
    ->Args({3, 9600})
    ->Args({7, 115200})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Station 1's reads of its first block (4x 0), as the slave saw them: the mean and the longest time
// between two, over `window` from now.
struct Refresh {
    double meanMs = 0, worstMs = 0;
};
Refresh MeasureRefresh(sim::test::FakeSlave& slave, steady_clock::duration window) {
    const std::size_t from = slave.Log().size();
    std::this_thread::sleep_for(window);
    const auto log = slave.Log();
    const auto stations = slave.Stations();
    const auto arrivals = slave.Arrivals();
    std::vector<steady_clock::time_point> reads;
    for (std::size_t k = from; k < log.size() && k < stations.size() && k < arrivals.size(); ++k)
        if (stations[k] == 1 && log[k].function == 3 && log[k].address == 0) reads.push_back(arrivals[k]);
    Refresh refresh;
    if (reads.size() < 2) return refresh;
    refresh.meanMs = duration<double, std::milli>(reads.back() - reads.front()).count() /
                     static_cast<double>(reads.size() - 1);
    for (std::size_t k = 1; k < reads.size(); ++k)
        refresh.worstMs = std::max(refresh.worstMs, duration<double, std::milli>(reads[k] - reads[k - 1]).count());
    return refresh;
}

Refresh StationOneRefresh(int baudIndex, int baud, bool deadStation) {
    sim::test::PtyPair pty;
    sim::test::FakeSlave slave(pty.Master(), 1);  // serves station 1 only: station 2 is switched off
    slave.SetLineTime(baud);
    Fill(slave);
    setenv("COM1", pty.SlaveName().c_str(), 1);
    sim::PollList list;
    for (int station : deadStation ? std::vector<int>{1, 2} : std::vector<int>{1})
        for (int a = 0; a < 20; ++a) {
            sim::PollEntry entry;
            entry.area = "4x";
            entry.address = 100 * (a / 10) + a % 10;  // two blocks of 10
            entry.station = station;
            entry.plcNumber = 1;
            sim::AddPollEntry(list, entry);
        }
    sim::test::FakeEnvironment environment;
    sim::ExchangeLock lock;
    sim::WriteQueue queue(lock);
    sim::ExchangeThread exchange(environment, queue);
    exchange.InstallPollList(list);
    sim::StartExchange(exchange, environment, baudIndex);
    environment.PumpUntil([&] { return exchange.DownStations() == std::vector<int>{2} || !deadStation; }, 120s);
    environment.PumpUntil([&] { return exchange.GetCounters().passes > 3; });
    const Refresh refresh = MeasureRefresh(slave, 25s);
    exchange.Stop();
    return refresh;
}

void BM_DeadStationRefresh(benchmark::State& state) {
    const int baudIndex = static_cast<int>(state.range(0)), baud = static_cast<int>(state.range(1));
    Refresh alone, withDead;
    for (auto _ : state) {
        alone = StationOneRefresh(baudIndex, baud, false);
        withDead = StationOneRefresh(baudIndex, baud, true);
        state.SetIterationTime(withDead.meanMs / 1000);
    }
    state.counters["alone_ms"] = alone.meanMs;
    state.counters["refresh_ms"] = withDead.meanMs;
    state.counters["worst_ms"] = withDead.worstMs;
    if (alone.meanMs > 0) state.counters["vs_alone"] = withDead.meanMs / alone.meanMs;
}
BENCHMARK(BM_DeadStationRefresh)
    ->Args({3, 9600})
    ->Args({7, 115200})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ModbusTcpPass)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
