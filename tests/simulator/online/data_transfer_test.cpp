// Data transfers on the one-second tick: when periodic and triggered records run, what reaches the
// image, and which write requests the PLC destination gets (the 11-pending rule for bits).

#include "simulator/panel/data_transfer_run.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/value_access_stack.h"

namespace sim {
namespace {

// Fills only the fields the tests vary; the trigger and every other field keep their defaults, so
// a triggered record sets its trigger after this returns.
DataTransfer Record(int mode, int period, int type, int count, TransferAddress from, TransferAddress to) {
    DataTransfer record;
    record.mode = mode;
    record.period = period;
    record.itemType = type;
    record.itemCount = count;
    record.source = std::move(from);
    record.destination = std::move(to);
    return record;
}

// A first field of 0 addresses the panel's own memory; Plc1 below gives 1, and writes to those
// addresses carry plcNumber 1 in the tests that follow.
TransferAddress Panel(const char* area, const char* address) {
    return {0, 0, 0, area, address};
}
TransferAddress Plc1(const char* area, const char* address) {
    return {1, 0, 0, area, address};
}

// The tick runs through 26 values: the first Advance returns 1, the 25th returns 25, the 26th
// wraps to 0, and the 27th starts again at 1.
TEST(TransferTick, RunsOneToTwentyFiveThenZero) {
    TransferTicker ticker;
    std::vector<int> seen;
    for (int i = 0; i < 27; ++i) seen.push_back(ticker.Advance());
    EXPECT_EQ(seen[0], 1);
    EXPECT_EQ(seen[24], 25);
    EXPECT_EQ(seen[25], 0);
    EXPECT_EQ(seen[26], 1);
}

// Period 5 runs on each multiple of 5, tick 0 included. Period 30 is larger than every nonzero
// tick, so only tick 0 (0 % 30 == 0) runs it. Period 1 divides every tick, so the count of 26 is
// checked instead of a list.
TEST(TransferTick, PeriodicRecordsRunWhenTheTickDividesByThePeriod) {
    struct Case {
        int period;
        std::vector<int> ticks;  // of one 26-tick round
    } cases[] = {{5, {5, 10, 15, 20, 25, 0}}, {30, {0}}, {1, {}}};
    for (const Case& c : cases) {
        test::ValueAccessStack stack;
        DataTransferTable table;
        table.records[0] = Record(DataTransfer::kPeriodic, c.period, DataTransfer::kWords, 1,
                                  Panel("LW", "1"), Panel("LW", "2"));
        TransferTicker ticker;
        std::vector<int> ran;
        // Each tick rewrites the source with i + 100, which is never zero, and clears the
        // destination, so a nonzero destination after the run means the record ran on that tick.
        for (int i = 0; i < 26; ++i) {
            stack.memory.WriteWord(Area::LW, 1, static_cast<std::uint16_t>(i + 100));
            stack.memory.WriteWord(Area::LW, 2, 0);
            int tick = ticker.Advance();
            RunDataTransfers(table, tick, stack.access);
            if (stack.memory.ReadWord(Area::LW, 2).value != 0) ran.push_back(tick);
        }
        if (c.period == 1)
            EXPECT_EQ(ran.size(), 26u);
        else
            EXPECT_EQ(ran, c.ticks) << "period " << c.period;
    }
}

// Record 0 waits on bit LB 7. Record 1 is the same transfer but triggered by a word and aimed at
// LW 3, so whether it ran can be seen on its own.
TEST(DataTransferRun, TriggerMustBeABitThatIsOn) {
    test::ValueAccessStack stack;
    DataTransferTable table;
    table.records[0] =
        Record(DataTransfer::kTriggered, 0, DataTransfer::kWords, 1, Panel("LW", "1"), Panel("LW", "2"));
    table.records[0].trigger = Panel("LB", "7");
    table.records[1] = table.records[0];
    table.records[1].trigger = Panel("LW", "7");  // a word area: never runs
    table.records[1].destination = Panel("LW", "3");
    stack.memory.WriteWord(Area::LW, 1, 42);
    // LW 7 holds 1, so the word-triggered record would run if a nonzero word counted as on.
    stack.memory.WriteWord(Area::LW, 7, 1);
    // At this tick LB 7 is still off, so LW 2 must stay 0.
    RunDataTransfers(table, 1, stack.access);
    EXPECT_EQ(stack.memory.ReadWord(Area::LW, 2).value, 0);
    stack.memory.WriteBit(Area::LB, 7, true);
    RunDataTransfers(table, 2, stack.access);
    EXPECT_EQ(stack.memory.ReadWord(Area::LW, 2).value, 42);
    EXPECT_EQ(stack.memory.ReadWord(Area::LW, 3).value, 0);
}

// Five requests are already pending. Each bit adds one request until 11 are pending: bits 0 to 5
// make 5 + 6 = 11, and bits 6 to 9 get no request.
TEST(DataTransferRun, BitsToThePlcStopQueueingAtElevenPending) {
    test::ValueAccessStack stack;
    stack.queue.SetOnline(true);
    WriteRequest pending;
    pending.SetArea("LW");
    for (int i = 0; i < 5; ++i) stack.queue.Append(pending);
    for (int k = 0; k < 10; ++k) stack.memory.WriteBit(Area::LB, 20 + k, k % 2 == 0);
    // Modbus coils (protocol 19) keep their image in M.
    stack.access.SetPlcType(1, 19, 0);
    PerformTransfer(
        Record(DataTransfer::kPeriodic, 1, DataTransfer::kBits, 10, Panel("LB", "20"), Plc1("0x", "30")),
        stack.access);
    EXPECT_EQ(stack.queue.Count(), 11) << "bits 0 to 5 queued";
    // The image takes all ten bits, including the four that were never queued.
    for (int k = 0; k < 10; ++k) EXPECT_EQ(stack.memory.ReadBit(Area::M, 30 + k).value, k % 2 == 0) << k;
    WriteRequest last;
    // Removing ten requests leaves the eleventh: bit 5's request, at 30 + 5 = 35.
    for (int i = 0; i < 10; ++i) stack.queue.RemoveHead();
    ASSERT_TRUE(stack.queue.CopyHead(last));
    EXPECT_EQ(last.address, 35);
    EXPECT_EQ(last.AreaName(), "0x");
}

TEST(DataTransferRun, WordsAndDoubleWords) {
    test::ValueAccessStack stack;
    stack.memory.WriteWord(Area::LW, 1, 11);
    stack.memory.WriteWord(Area::LW, 2, 22);
    stack.memory.WriteWord(Area::LW, 3, 33);
    stack.memory.WriteDWord(Area::LW, 10, 0x12345678);
    PerformTransfer(
        Record(DataTransfer::kPeriodic, 1, DataTransfer::kWords, 3, Panel("LW", "1"), Panel("LW", "100")),
        stack.access);
    EXPECT_EQ(stack.memory.ReadWord(Area::LW, 102).value, 33);
    // No queue has been set online yet, so the copy reaches only the image.
    EXPECT_EQ(stack.queue.Count(), 0) << "offline: only the image changes";

    stack.queue.SetOnline(true);
    stack.access.SetPlcType(1, 19, 0);
    PerformTransfer(Record(DataTransfer::kPeriodic, 1, DataTransfer::kDoubleWords, 1, Panel("LW", "10"),
                           Plc1("4x", "40")),
                    stack.access);
    // The double word lands in D 40 of the image, because protocol 19's 4x area is kept in D.
    EXPECT_EQ(stack.memory.ReadDWord(Area::D, 40).value, 0x12345678u);
    WriteRequest request;
    ASSERT_TRUE(stack.queue.CopyHead(request));
    // One double word goes out as two words, low byte first: 0x78 leads and 0x12 comes fourth.
    EXPECT_EQ(request.count, 2);
    EXPECT_EQ(request.data[0], 0x78);
    EXPECT_EQ(request.data[3], 0x12);
    EXPECT_EQ(request.plcNumber, 1);
}

// The asked-for count is far beyond one request, so the run is cut to the words that kDataBytes
// holds. D 749 is written and D 750 is not, which shows the image copy stops at the same place the
// request does.
TEST(DataTransferRun, ALongRunIsCutToWhatOneRequestCarries) {
    test::ValueAccessStack stack;
    stack.queue.SetOnline(true);
    stack.access.SetPlcType(1, 19, 0);
    stack.memory.WriteWord(Area::LW, 749, 7);
    stack.memory.WriteWord(Area::LW, 750, 8);
    PerformTransfer(
        Record(DataTransfer::kPeriodic, 1, DataTransfer::kWords, 99999999, Panel("LW", "0"), Plc1("4x", "0")),
        stack.access);
    WriteRequest request;
    ASSERT_TRUE(stack.queue.CopyHead(request));
    EXPECT_EQ(request.count, static_cast<int>(WriteRequest::kDataBytes / 2));
    EXPECT_EQ(stack.memory.ReadWord(Area::D, 749).value, 7);
    EXPECT_EQ(stack.memory.ReadWord(Area::D, 750).value, 0) << "not past the run";
}

TEST(DataTransferRun, RequestsGoToTheDestinationsOwnStation) {
    struct Case {
        int station, expected;  // a record without a station keeps its PLC number there
    } cases[] = {{3, 3}, {0, 1}};
    // Station 3 is used as given; station 0 falls back to the PLC number, 1.
    for (const Case& c : cases) {
        test::ValueAccessStack stack;
        stack.queue.SetOnline(true);
        stack.access.SetPlcType(1, 19, 0);
        TransferAddress to = Plc1("4x", "5");
        to.station = c.station;
        PerformTransfer(Record(DataTransfer::kPeriodic, 1, DataTransfer::kWords, 2, Panel("LW", "0"), to),
                        stack.access);
        WriteRequest request;
        ASSERT_TRUE(stack.queue.CopyHead(request));
        EXPECT_EQ(request.station, c.expected) << c.station;
        EXPECT_EQ(request.plcNumber, 1);
    }
}

// D 5 of stations 2 and 3 (4x 5 of protocol 19): a transfer to station 3's copies into station 3's
// value only, and one from station 2's reads station 2's.
TEST(DataTransferRun, EachEndUsesItsOwnStationsValueOfARegisterSeveralStationsUse) {
    test::ValueAccessStack stack;
    stack.access.SetPlcType(1, 19, 0);
    StationImages& images = stack.memory.Stations();
    // D 5 is registered for stations 2 and 3 of PLC 1, so each station keeps its own value at that
    // address.
    images.Use({1, 2}, Area::D, 5, 1);
    images.Use({1, 3}, Area::D, 5, 1);
    stack.memory.WriteWord(Area::LW, 0, 77);
    TransferAddress station3 = Plc1("4x", "5"), station2 = Plc1("4x", "5");
    station3.station = 3;
    station2.station = 2;
    PerformTransfer(Record(DataTransfer::kPeriodic, 1, DataTransfer::kWords, 1, Panel("LW", "0"), station3),
                    stack.access);
    // SelectStation decides which station's copy plain reads and writes of D 5 reach, so the 22
    // goes into station 2's value only.
    stack.access.SelectStation(1, 2, Area::D, 5, 1);
    stack.memory.WriteWord(Area::D, 5, 22);
    PerformTransfer(Record(DataTransfer::kPeriodic, 1, DataTransfer::kWords, 1, station2, Panel("LW", "1")),
                    stack.access);
    EXPECT_EQ(stack.memory.ReadWord(Area::LW, 1).value, 22);
    stack.access.SelectStation(1, 3, Area::D, 5, 1);
    // Station 3 still holds 77, and station 2 holds 22 rather than 77, so neither transfer reached
    // the other station's copy.
    EXPECT_EQ(stack.memory.ReadWord(Area::D, 5).value, 77);
    stack.access.SelectStation(1, 2, Area::D, 5, 1);
    EXPECT_EQ(stack.memory.ReadWord(Area::D, 5).value, 22);
}

}  // namespace
}  // namespace sim
