// The exchange on a line that lies, against the fake slave on a pseudo-terminal: a dead station on a
// multi-drop line is down alone while the others are read and written; noise on the line (spoiled,
// lost and "busy" replies) teaches the exchange nothing about the slave; and a write given up after
// its retries is taken back and shown like one dropped unsent.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "simulator/online/exchange.h"
#include "tests/simulator/online/exchange_environment.h"
#include "tests/simulator/online/fake_slave.h"
#include "tests/simulator/online/pty_pair.h"

namespace sim {
namespace {

using namespace test;
using namespace std::chrono_literals;
using Fate = FakeSlave::Fate;

// One exchange against one fake slave serving station 1.
struct Line {
    // Builds the line in the order the exchange needs: the pseudo-terminal must be open before
    // COM1 is pointed at its slave side, so that the exchange's COM1 reaches the fake slave. The
    // slave answers as station 1 on the master side. Link options are filled in before Start
    // copies them, and a retryCount of 0 means each request is tried once.
    explicit Line(int retryCount = 0) {
        EXPECT_TRUE(pty.Ok());
        setenv("COM1", pty.SlaveName().c_str(), 1);
        slave = std::make_unique<FakeSlave>(pty.Master(), 1);
        queue.SetOnline(true);
        environment.NoteWritesOf(queue);
        options.link.retryCount = retryCount;
        options.link.replyTimeout = 1;  // 100 ms
    }
    // Stops the exchange thread before the fake slave is destroyed, so no request is still in
    // flight to a slave that is gone. The remaining members then go in reverse declaration order.
    ~Line() {
        exchange.Stop();
        slave.reset();
    }
    // Entries are added in the order given, which is the order the pass visits them. The list is
    // installed before Start, so the very first pass already polls them.
    void Start(const std::vector<PollEntry>& entries) {
        PollList list;
        for (const PollEntry& e : entries) AddPollEntry(list, e);
        exchange.InstallPollList(list);
        exchange.Start(options);
    }
    // Takes `.value` without checking the read, so a cell that cannot be read shows whatever value
    // the failed read carries.
    std::uint16_t Word(int index) { return environment.memory.ReadWord(Area::D, index).value; }
    // Requests the slave received for `station` from the `from`th request on.
    long RequestsTo(int station, std::size_t from = 0) {
        // Copies the list of stations the slave has seen, one element per request in arrival
        // order.
        const std::vector<int> stations = slave->Stations();
        // min clamps `from` to the list's size, so a start past the end counts nothing. For
        // example, with stations {1, 2, 1, 1} and from 1, station 1 counts 2.
        return std::count(stations.begin() + static_cast<long>(std::min(from, stations.size())), stations.end(),
                          station);
    }

    // Declaration order is construction order. The pty must exist before the slave uses its master
    // side, the lock before the queue, and the environment and queue before the exchange that
    // holds them.
    PtyPair pty;
    std::unique_ptr<FakeSlave> slave;
    FakeEnvironment environment;
    ExchangeLock lock;
    WriteQueue queue{lock};
    ExchangeThread exchange{environment, queue};
    // HMI_RUN_DIR is the folder the driver library is looked up in. The link settings come from
    // Options and are changed in the constructor.
    ExchangeOptions options = Options(HMI_RUN_DIR);
};

// Entry takes area, address, count and station here. Four entries give two blocks per station, and
// both of station 2's blocks go unanswered.
TEST(ExchangeStations, ADeadStationIsDownAloneWhileTheOthersAreReadAndWritten) {
    Line line;
    line.slave->SetHolding(0, 11);
    // Station 2 is switched off: the slave serves station 1 only.
    line.Start({Entry("4x", 0, 1, 1), Entry("4x", 0, 1, 2), Entry("4x", 40, 1, 1), Entry("4x", 40, 1, 2)});
    // Waits until exactly station 2 is reported down, not the whole link.
    ASSERT_TRUE(line.environment.PumpUntil([&] { return line.environment.stationsDown == std::vector<int>{2}; }));
    // The status window still shows even though only one station of two is down.
    EXPECT_TRUE(line.environment.statusShown);
    EXPECT_EQ(line.exchange.DownStations(), std::vector<int>{2});

    // A press to station 1 arrives; one to station 2 is dropped, taken back and named.
    line.queue.Append(Write("4x", 5, {7, 0}, 1, 1));
    line.queue.Append(Write("4x", 6, {9, 0}, 1, 2));
    // The panel's own cell D 6 is set on this thread before any pump, so the later take-back can
    // be seen.
    line.environment.memory.WriteWord(Area::D, 6, 9);
    ASSERT_TRUE(line.environment.PumpUntil([&] { return line.slave->Holding(5) == 7 && !line.environment.notSent.empty(); }));
    // Station 2 never answered, so the value it is taken back to is 0.
    ASSERT_TRUE(line.environment.PumpUntil([&] { return line.Word(6) == 0; })) << "taken back";
    EXPECT_EQ(line.environment.notSent.back(), "write 4x 6 at station 2 = 9 not sent: station 2 does not answer");
    // Only the write to station 2 is dropped; the one to station 1 arrives.
    EXPECT_EQ(line.exchange.GetDroppedWrites().count, 1);

    // Station 1 is read on at full speed; station 2 is asked one request a few seconds.
    const std::size_t from = line.slave->Stations().size();
    const auto start = std::chrono::steady_clock::now();
    line.slave->SetHolding(0, 12);
    // Waits for at least 100 requests to station 1 and a fresh value from it, so the measured time
    // covers many passes.
    ASSERT_TRUE(line.environment.PumpUntil([&] { return line.Word(0) == 12 && line.RequestsTo(1, from) >= 100; }));
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Allows one request to station 2 per 3 seconds, plus one. For example, over 6.5 s the limit
    // is 1 + 2 = 3.
    EXPECT_LE(line.RequestsTo(2, from), 1 + static_cast<long>(seconds / 3.0)) << "in " << seconds << " s";

    // Switched on again: asked at its turn, it answers and is up.
    line.slave->AddStation(2);
    line.slave->SetHolding(40, 4, 2);
    // Station 2 comes back up only when its turn is asked and answered; with no station down, the
    // status window hides.
    ASSERT_TRUE(line.environment.PumpUntil([&] { return line.environment.stationsDown.empty(); }));
    EXPECT_FALSE(line.environment.statusShown);
    line.queue.Append(Write("4x", 7, {3, 0}, 1, 2));
    EXPECT_TRUE(line.environment.PumpUntil([&] { return line.slave->Holding(7, 2) == 3; }));
}

// With a single station the failure is reported for the link as a whole: the write's reason names
// the link and the station list stays empty.
TEST(ExchangeStations, OneStationAloneKeepsTheLinkFailureOfTheWholeLink) {
    Line line;
    line.slave->SetHolding(0, 5);
    line.Start({Entry("4x", 0)});
    ASSERT_TRUE(line.environment.PumpUntil([&] { return line.Word(0) == 5; }));
    line.slave->SetMode(FakeSlave::Mode::Silent);
    ASSERT_TRUE(line.environment.PumpUntil([&] { return line.environment.statusShown; }));
    line.queue.Append(Write("4x", 1, {7, 0}));
    ASSERT_TRUE(line.environment.PumpUntil([&] { return !line.environment.notSent.empty(); }));
    EXPECT_EQ(line.environment.notSent.back(), "write 4x 1 at station 1 = 7 not sent: the link is down");
    EXPECT_TRUE(line.environment.stationsDown.empty()) << "one station: the window names the link, as before";
    line.slave->SetMode(FakeSlave::Mode::Normal);
    EXPECT_TRUE(line.environment.PumpUntil([&] { return !line.environment.statusShown; }));
}

// Spoils the first `count` requests for 4x 10 (the block) with `fate`.
FakeSlave::FateFn FirstBlockReads(Fate fate, int count) {
    // The counter sits behind a shared_ptr, so each copy of the returned lambda counts the same
    // requests.
    auto seen = std::make_shared<int>(0);
    return [=](const std::vector<std::uint8_t>& q) {
        // Picks out only the block read: function 0x03 (read holding registers), with a big-endian
        // start of 10 and quantity of 6. The entries 10, 11, 12, 14 and 15, with 13 bridged, make
        // one request of 6. Every other request is answered.
        if (q[1] != 0x03 || (q[2] << 8 | q[3]) != 10 || (q[4] << 8 | q[5]) != 6) return Fate::Answer;
        // The counter moves only for matching requests. With count 2, the first two block reads
        // get `fate` and the third onward is answered.
        return ++*seen <= count ? fate : Fate::Answer;
    };
}

TEST(ExchangeNoise, ABlockSpoiledLostOrBusyIsNotLearnedAsARefusal) {
    struct Case {
        const char* name;
        Fate fate;
        int count;
    } cases[] = {
        {"two replies with a spoiled byte", Fate::Corrupt, 2},
        {"two busy answers", Fate::Busy, 2},
        {"a reply lost once", Fate::Drop, 1},
        {"a reply lost on two passes", Fate::Drop, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh line, so nothing one case's exchange learned carries into the
        // next.
        Line line;
        for (int r : {10, 11, 12, 14, 15}) line.slave->SetHolding(r, static_cast<std::uint16_t>(100 + r));
        line.slave->SetFate(FirstBlockReads(c.fate, c.count));
        std::vector<PollEntry> entries;
        for (int r : {10, 11, 12, 14, 15}) entries.push_back(Entry("4x", r));
        line.Start(entries);
        // More than 6 passes puts the reads well past the spoiled requests, so anything learned
        // from them would already show.
        ASSERT_TRUE(line.environment.PumpUntil([&] {
            return line.Word(10) == 110 && line.Word(15) == 115 && line.exchange.GetCounters().passes > 6;
        }));
        // Stopping first keeps the learned list and the slave's request log from changing while
        // they are checked.
        line.exchange.Stop();
        EXPECT_EQ(line.exchange.GetLearned(), std::vector<std::string>{});
        const auto quantities = line.slave->Quantities();
        ASSERT_GE(quantities.size(), 3u);
        // The last three requests still ask for 6 registers, so the block was never split because
        // of the noise.
        EXPECT_EQ(std::vector<int>(quantities.end() - 3, quantities.end()), (std::vector<int>{6, 6, 6}))
            << "read as one request, as on a clean line";
        EXPECT_FALSE(line.environment.statusShown);
    }
}

TEST(ExchangeWrites, AWriteGivenUpAfterItsRetriesIsTakenBackAndShown) {
    struct Case {
        const char* name;
        std::function<void(FakeSlave&)> trouble;
        WriteRequest write;
        Area area;
        int cell;
        const char* shown;
    } cases[] = {
        {"a register write never answered",
         [](FakeSlave& s) {
             // Drops every reply to function 0x06, a single register write. With retryCount 1 that
             // is two tries before the write is given up; reads are answered.
             s.SetFate([](const std::vector<std::uint8_t>& q) { return q[1] == 0x06 ? Fate::Drop : Fate::Answer; });
         },
         Write("4x", 1, {7, 0}), Area::D, 1,
         "write 4x 1 at station 1 = 7 not sent: no answer after the retries"},
        {"a coil write answered busy",
         [](FakeSlave& s) {
             // Answers busy to every function 0x05 request, a single coil write.
             s.SetFate([](const std::vector<std::uint8_t>& q) { return q[1] == 0x05 ? Fate::Busy : Fate::Answer; });
         },
         Write("0x", 9, {1}), Area::M, 9,
         "write 0x 9 at station 1 = 1 not sent: the PLC stayed busy after the retries"},
        {"a bit of a register whose register cannot be read for the read-modify-write",
         [](FakeSlave& s) {
             // With the mask write (0x16) refused, a bit write falls back to reading register 7
             // with 0x03, and that read is spoiled. The poll of register 0 is untouched.
             s.RefuseFunction(0x16);
             s.SetFate([](const std::vector<std::uint8_t>& q) {
                 return q[1] == 0x03 && (q[2] << 8 | q[3]) == 7 ? Fate::Corrupt : Fate::Answer;
             });
         },
         Write("4x_Bit", 16 * 7 + 3, {1}), Area::L, 16 * 7 + 3,
         "write 4x_Bit 115 at station 1 = 1 not sent: the register that holds the bit could not be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A retryCount of 1 gives each request one retry before it is given up.
        Line line(1);
        line.slave->SetHolding(0, 3);
        c.trouble(*line.slave);
        line.Start({Entry("4x", 0)});
        // Waits for a first good read, so the link is up and the failure seen later belongs to the
        // write alone.
        ASSERT_TRUE(line.environment.PumpUntil([&] { return line.Word(0) == 3; }));
        line.queue.Append(c.write);
        // The panel wrote its cell as the press was made, before any pump can take it back.
        if (Info(c.area).kind == AreaKind::Word)
            line.environment.memory.WriteWord(c.area, c.cell, 7);
        else
            line.environment.memory.WriteBit(c.area, c.cell, true);
        ASSERT_TRUE(line.environment.PumpUntil([&] {
            return std::find(line.environment.notSent.begin(), line.environment.notSent.end(), c.shown) !=
                   line.environment.notSent.end();
        })) << (line.environment.notSent.empty() ? "nothing shown" : line.environment.notSent.back());
        // Reads back the cell the same way it was written, as a word or a bit, so both kinds
        // compare against 0.
        const int now = Info(c.area).kind == AreaKind::Word ? line.environment.memory.ReadWord(c.area, c.cell).value
                                                            : line.environment.memory.ReadBit(c.area, c.cell).value;
        EXPECT_EQ(now, 0) << "the press shows a state the PLC never got";
        // At least one write is counted as dropped; the fate also hits any retries.
        EXPECT_GE(line.exchange.GetDroppedWrites().count, 1);
    }
}

}  // namespace
}  // namespace sim
