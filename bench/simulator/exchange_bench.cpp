// The online exchange against a slave on a pseudo-terminal that delays each reply by the line time of
// the request and the reply at 1200, 9600 and 115200 baud (10 bits a character, 8N1):
//   - one pass over 50 entries, each a request of its own (11 registers apart: too far to share a
//     block), against the sum of the mandated waits (the 3.5-character silence between frames) and
//     the simulated line time; the counter `ratio` is measured / that sum (goal 1.05). A pass that
//     sent something is followed by the next at once;
//   - the time from a write being queued (a touch) to the slave seeing it (goal: within one entry's
//     read).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "simulator/online/exchange.h"
#include "bench/simulator/exchange_start.h"
#include "tests/simulator/online/fake_slave.h"
#include "tests/simulator/online/pty_pair.h"

namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

constexpr int kEntries = 50;
// Registers between two entries: a gap of 10 costs more line time than a request of its own.
constexpr int kSpacing = 11;
// A read request is 8 bytes and its reply of one register 7 (Serial Line v1.02, 2.5.1).
constexpr int kLineBytes = 8 + 7;

struct Rig {
    explicit Rig(int baudIndex, int baud) {
        setenv("COM1", pty.SlaveName().c_str(), 1);
        slave = std::make_unique<sim::test::FakeSlave>(pty.Master(), 1);
        lineTime = microseconds(1'000'000LL * kLineBytes * 10 / baud);
        // The silence between two frames: 3.5 characters.
        silence = microseconds(3'500'000LL * 10 / baud);
        slave->SetReplyDelay(lineTime);
        queue.SetOnline(true);
        sim::PollList list;
        for (int i = 0; i < kEntries; ++i) {
            sim::PollEntry entry;
            entry.area = "4x";
            entry.address = kSpacing * i;
            entry.station = 1;
            entry.plcNumber = 1;
            sim::AddPollEntry(list, entry);
        }
        exchange.InstallPollList(list);
        sim::StartExchange(exchange, environment, baudIndex);
    }
    ~Rig() { exchange.Stop(); }
    long Passes() const { return exchange.GetCounters().passes; }
    void WaitForPass(long after) {
        while (Passes() <= after) std::this_thread::sleep_for(200us);
    }

    sim::test::PtyPair pty;
    std::unique_ptr<sim::test::FakeSlave> slave;
    sim::test::FakeEnvironment environment;
    sim::ExchangeLock lock;
    sim::WriteQueue queue{lock};
    sim::ExchangeThread exchange{environment, queue};
    microseconds lineTime{};
    microseconds silence{};
};

void BM_ExchangePass(benchmark::State& state) {
    const int baudIndex = static_cast<int>(state.range(0)), baud = static_cast<int>(state.range(1));
    Rig rig(baudIndex, baud);
    if (!rig.exchange.Exchanging()) {
        state.SkipWithError("the exchange did not start");
        return;
    }
    rig.WaitForPass(rig.Passes());  // from the start of a pass
    const double mandated = duration<double>(kEntries * (rig.silence + rig.lineTime)).count();
    double total = 0;
    for (auto _ : state) {
        long before = rig.Passes();
        auto start = steady_clock::now();
        rig.WaitForPass(before);
        double seconds = duration<double>(steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    state.counters["mandated_s"] = mandated;
    state.counters["ratio"] = total / static_cast<double>(state.iterations()) / mandated;
}
BENCHMARK(BM_ExchangePass)
    ->Args({0, 1200})
    ->Args({3, 9600})
    ->Args({7, 115200})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

void BM_TouchToSlave(benchmark::State& state) {
    const int baudIndex = static_cast<int>(state.range(0)), baud = static_cast<int>(state.range(1));
    Rig rig(baudIndex, baud);
    if (!rig.exchange.Exchanging()) {
        state.SkipWithError("the exchange did not start");
        return;
    }
    sim::WriteRequest request;
    request.SetArea("4x");
    request.address = 200;
    request.station = 1;
    request.count = 1;
    request.plcNumber = 1;
    double worst = 0;
    int round = 0;
    for (auto _ : state) {
        // Somewhere inside an entry's read, not aligned with it.
        std::this_thread::sleep_for(milliseconds(17 + 13 * (round++ % 5)));
        auto queued = steady_clock::now();
        rig.queue.Append(request);
        while (rig.slave->LastWriteSeen() < queued) std::this_thread::sleep_for(100us);
        double seconds = duration<double>(rig.slave->LastWriteSeen() - queued).count();
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds);
    }
    state.counters["one_read_s"] = duration<double>(rig.silence + rig.lineTime).count();
    state.counters["worst_s"] = worst;
}
BENCHMARK(BM_TouchToSlave)
    ->Args({3, 9600})
    ->Args({7, 115200})
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace
