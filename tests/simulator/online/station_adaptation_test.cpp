// What the exchange learns of a station when it refuses a shortcut, as a table of what happened and
// what follows: the largest block, the holes a block must not reach across, bits read one at a time,
// bit writes by register; the lines said of each, and the requests planned from it. Noise teaches
// nothing, and what was learned is asked again, in virtual time.

#include "simulator/online/station_adaptation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "tests/simulator/online/exchange_environment.h"

namespace sim {
namespace {

using namespace test;

// Tests StationAdaptation by feeding it block reads that were read whole, refused or failed, then
// checking the limits it hands to PlanReads, the lines it reports through Learned, and when it
// asks a learned block again. Each case builds a fresh adaptation, replays a sequence of
// BlockRefused, HalvesRead and BlockRead calls, and compares the PlanLimits queries and the
// requests planned for 4x 10, 11, 12, 14, 15 of station 1. Times are ExchangeTime values passed in
// directly, so the reprobe test runs in virtual time without waiting. The last tests cover bit
// reads and writes per station and how a refused block is halved.
const FamilyRules& kModbus = RulesFor(19);

// Builds one read block of single 4x registers for one station, merged by the family rules; 10,
// 11, 12, 14, 15 become one block that reads across the gap at 13, as the expected request {4x, 1,
// 10, 6} shows.
ReadBlock Block(std::vector<int> addresses, int station = 1) {
    std::vector<PollEntry> entries;
    for (int address : addresses) entries.push_back(Entry("4x", address, 1, station));
    return BlockOf(entries, kModbus);
}

BlockFailure Refused(int code) {
    return {Outcome::Exception, code};
}
// The failures that are not refusals: no reply, a reply that did not parse, and busy with its
// exception 6; only the silent one is expected to split a block.
const BlockFailure kSilent{Outcome::Timeout, 0}, kSpoiled{Outcome::Garbage, 0}, kBusy{Outcome::Busy, 6};

// area, station, address, count of each request planned for 4x 10, 11, 12, 14, 15 of station 1.
using Request = std::tuple<std::string, int, int, int>;
// Plans the five fixed entries under the adaptation's current limits, so each case's expectation
// is the list of requests a poll would send; with no limits the gap at 13 is read across, giving
// one request of 6.
std::vector<Request> Planned(const StationAdaptation& adaptation) {
    const std::vector<PollEntry> entries = {Entry("4x", 10), Entry("4x", 11), Entry("4x", 12),
                                            Entry("4x", 14), Entry("4x", 15)};
    std::vector<Request> requests;
    for (const ReadBlock& block : PlanReads(entries, kModbus, adaptation.Limits()))
        requests.emplace_back(block.area, block.station, block.address, block.count);
    return requests;
}

TEST(StationAdaptation, WhatARefusalTeachesAndWhatIsPlannedFromIt) {
    struct Case {
        const char* name;
        std::function<void(StationAdaptation&)> happened;
        int perRequest;  // of 4x at station 1 (0: as the family reads)
        bool holeAt13;   // a block of station 1 must not reach from 13 to 14
        std::vector<Request> planned;
        std::vector<std::string> learned;
    };
    // The block of 10..15 fails `passes` times in a row, and its halves read each time.
    auto hole = [](BlockFailure failure, int passes = 1) {
        // Each pass reports the whole block refused, and only if BlockRefused answers true (split
        // it) reports the two halves read with the same failure, which is how a hole gets
        // confirmed.
        return [failure, passes](StationAdaptation& a) {
            for (int pass = 0; pass < passes; ++pass)
                if (a.BlockRefused(Block({10, 11, 12, 14, 15}), failure))
                    a.HalvesRead(Block({10, 11, 12}), Block({14, 15}), failure);
        };
    };
    // The plan when nothing was learned, and the plan once 13 is a hole: 10..12 (count 3) and
    // 14..15 (count 2).
    const std::vector<Request> whole = {{"4x", 1, 10, 6}};
    const std::vector<Request> split = {{"4x", 1, 10, 3}, {"4x", 1, 14, 2}};
    const Case cases[] = {
        {"nothing refused", [](StationAdaptation&) {}, 0, false, {{"4x", 1, 10, 6}}, {}},
        {"a quantity refused (exception 3): one less than the smallest refused is the largest block",
         [](StationAdaptation& a) {
             // Refusing 6 registers with exception 3 sets the largest block to 5, so the plan
             // becomes 10..14 (count 5) then 15 alone; the refusal of 10..20 (count 11) is larger
             // and changes nothing.
             a.BlockRefused(Block({10, 11, 12, 14, 15}), Refused(3));
             a.BlockRefused(Block({10, 11, 12, 14, 15, 20}), Refused(3));  // larger: teaches nothing more
             a.HalvesRead(Block({10, 11, 12}), Block({14, 15}), Refused(3));
             a.BlockRead(Block({10, 11, 12}));
         },
         5,
         false,
         {{"4x", 1, 10, 5}, {"4x", 1, 15, 1}},
         {"station 1 reads at most 5 of 4x a request (it refused 6 with exception 3)"}},
        {"a smaller quantity refused later replaces the line",
         [](StationAdaptation& a) {
             a.BlockRefused(Block({10, 11, 12, 14, 15}), Refused(3));
             // Refusing 10..12 (count 3) lowers the limit to 2, and the plan becomes 10..11, 12
             // alone, and 14..15.
             a.BlockRefused(Block({10, 11, 12}), Refused(3));
         },
         2,
         false,
         {{"4x", 1, 10, 2}, {"4x", 1, 12, 1}, {"4x", 1, 14, 2}},
         {"station 1 reads at most 2 of 4x a request (it refused 3 with exception 3)"}},
        {"a hole refused with exception 2, at once",
         hole(Refused(2)),
         0,
         true,
         split,
         {"station 1 refused 4x 10..15 as one request (exception 2); read as 10..12 and 14..15 from now on"}},
        {"exception 4 once is not a hole", hole(Refused(4)), 0, false, whole, {}},
        {"exception 4 on three passes in a row is",
         hole(Refused(4), 3),
         0,
         true,
         split,
         {"station 1 refused 4x 10..15 as one request (exception 4) on 3 passes; read as 10..12 and 14..15 from "
          "now on"}},
        {"a lone time-out is a lost reply, not a hole", hole(kSilent, 2), 0, false, whole, {}},
        {"silence on three passes in a row is a hole",
         hole(kSilent, 3),
         0,
         true,
         split,
         {"station 1 did not answer 4x 10..15 as one request on 3 passes; read as 10..12 and 14..15 from now "
          "on"}},
        {"a whole read between two silences starts the count again",
         [&](StationAdaptation& a) {
             // Two silent passes, a whole read, two more: the whole read resets the count, so
             // three in a row is never reached.
             hole(kSilent, 2)(a);
             a.BlockRead(Block({10, 11, 12, 14, 15}));
             hole(kSilent, 2)(a);
         },
         0,
         false,
         whole,
         {}},
        {"failures of different ways are not one refusal",
         [&](StationAdaptation& a) {
             // Silence, exception 4, silence: each pass fails a different way, so no run of three
             // of one kind forms.
             hole(kSilent)(a);
             hole(Refused(4))(a);
             hole(kSilent)(a);
         },
         0,
         false,
         whole,
         {}},
        {"spoiled replies teach nothing and split nothing", hole(kSpoiled, 5), 0, false, whole, {}},
        {"busy teaches nothing and splits nothing", hole(kBusy, 5), 0, false, whole, {}},
        {"exception 1 once is not a hole", hole(Refused(1)), 0, false, whole, {}},
        {"a half that failed leaves no hole: its entry is to blame",
         [](StationAdaptation& a) {
             // Only the whole block is refused, with no HalvesRead after it; the case expects no
             // hole and the whole plan.
             a.BlockRefused(Block({10, 11, 12, 14, 15}), Refused(2));
         },
         0,
         false,
         {{"4x", 1, 10, 6}},
         {}},
        {"another station's hole is not this one's",
         [](StationAdaptation& a) {
             // Halves of station 2 teach station 2's hole, which Learned reports, while station
             // 1's plan stays whole.
             a.HalvesRead(Block({10, 11, 12}, 2), Block({14, 15}, 2), Refused(2));
         },
         0,
         false,
         {{"4x", 1, 10, 6}},
         {"station 2 refused 4x 10..15 as one request (exception 2); read as 10..12 and 14..15 from now on"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh adaptation per case, so nothing learned carries over between cases.
        StationAdaptation adaptation(&kModbus);
        c.happened(adaptation);
        const PlanLimits limits = adaptation.Limits();
        EXPECT_EQ(limits.perRequest("4x", 1), c.perRequest);
        EXPECT_EQ(limits.perRequest("0x", 1), 0);
        // broken asks whether a block of that area and station may reach from the first address to
        // the second; a hole at 13 must also forbid reaching from 11 to 20, while 15..16 and area
        // 3x stay allowed.
        EXPECT_EQ(limits.broken("4x", 1, 13, 14), c.holeAt13);
        EXPECT_EQ(limits.broken("4x", 1, 11, 20), c.holeAt13) << "a block reaching across from further";
        EXPECT_FALSE(limits.broken("4x", 1, 15, 16));
        EXPECT_FALSE(limits.broken("3x", 1, 13, 14));
        EXPECT_EQ(Planned(adaptation), c.planned);
        EXPECT_EQ(adaptation.Learned(), c.learned);
    }
}

TEST(StationAdaptation, NoiseIsNotSplitAndEveryOtherFailureIs) {
    struct Case {
        BlockFailure failure;
        bool split;
    } cases[] = {{Refused(2), true}, {Refused(3), true}, {Refused(4), true}, {Refused(1), true},
                 {kSilent, true},    {kSpoiled, false}, {kBusy, false},     {{Outcome::Busy, 5}, false}};
    for (const Case& c : cases) {
        // Outcome times ten plus exception code labels each case in the failure trace.
        SCOPED_TRACE(static_cast<int>(c.failure.outcome) * 10 + c.failure.exception);
        StationAdaptation adaptation(&kModbus);
        // BlockRefused answers whether the block should be split into halves: every refusal code
        // and silence must say yes, and spoiled or busy replies (busy with any code) no.
        EXPECT_EQ(adaptation.BlockRefused(Block({10, 11, 12, 14, 15}), c.failure), c.split);
    }
}

TEST(StationAdaptation, WhatWasLearnedIsAskedAgainAboutOnceAMinuteAndForgottenWhenAnswered) {
    using namespace std::chrono_literals;
    // Learning happens at t0; every check below is an offset from it.
    const ExchangeTime t0 = ExchangeTime{} + 1h;
    struct Case {
        const char* name;
        std::function<void(StationAdaptation&)> learn;  // at t0
        Request probe;                                  // the one request asked again
    } cases[] = {
        {"a hole",
         [t0](StationAdaptation& a) {
             a.BlockRefused(Block({10, 11, 12, 14, 15}), Refused(2), t0);
             a.HalvesRead(Block({10, 11, 12}), Block({14, 15}), Refused(2), t0);
         },
         {"4x", 1, 10, 6}},
        {"a limit",
         [t0](StationAdaptation& a) { a.BlockRefused(Block({10, 11, 12, 14, 15}), Refused(3), t0); },
         {"4x", 1, 10, 6}},
    };
    auto asRequest = [](const ReadBlock& b) { return Request{b.area, b.station, b.address, b.count}; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StationAdaptation adaptation(&kModbus);
        c.learn(adaptation);
        ASSERT_EQ(adaptation.Learned().size(), 1u);
        EXPECT_FALSE(adaptation.ReprobeDue(t0 + 59s)) << "not before a minute";
        // Not due at 59 s, due at 60 s, and the block asked again is the whole one (10, count 6).
        std::optional<ReadBlock> due = adaptation.ReprobeDue(t0 + 60s);
        ASSERT_TRUE(due);
        EXPECT_EQ(asRequest(*due), c.probe);
        // Refused again (the slave is still as it was): kept, and asked again a minute later.
        EXPECT_EQ(adaptation.Reprobed(*due, false, t0 + 60s), "");
        EXPECT_EQ(adaptation.Learned().size(), 1u);
        EXPECT_NE(Planned(adaptation), std::vector<Request>{c.probe});
        EXPECT_FALSE(adaptation.ReprobeDue(t0 + 119s));
        due = adaptation.ReprobeDue(t0 + 120s);
        ASSERT_TRUE(due);
        // Answered (the slave was busy, or restarted): read in blocks again, its line gone.
        EXPECT_EQ(adaptation.Reprobed(*due, true, t0 + 120s), "station 1 reads 4x 10..15 as one request again");
        EXPECT_TRUE(adaptation.Learned().empty());
        EXPECT_EQ(Planned(adaptation), std::vector<Request>{c.probe});
        EXPECT_FALSE(adaptation.ReprobeDue(t0 + 1h)) << "nothing left to ask again";
    }
}

TEST(StationAdaptation, BitsOneAtATimeAndBitWritesByRegisterArePerStationAndSaidOnce) {
    StationAdaptation adaptation(&kModbus);
    adaptation.BitBlockRefused(1, "0x");
    // The same refusal twice for station 1 is said once: Learned holds a single line for it.
    adaptation.BitBlockRefused(1, "0x");
    adaptation.BitWriteRefused(2);
    EXPECT_TRUE(adaptation.BitsOneByOne(1, "0x"));
    EXPECT_FALSE(adaptation.BitsOneByOne(2, "0x"));
    EXPECT_FALSE(adaptation.BitsOneByOne(1, "1x"));
    // readAlone follows the rule per station: station 1's 0x entries are read alone, station 2's
    // are not.
    EXPECT_TRUE(adaptation.Limits().readAlone(Entry("0x", 3, 1, 1)));
    EXPECT_FALSE(adaptation.Limits().readAlone(Entry("0x", 3, 1, 2)));
    EXPECT_TRUE(adaptation.BitWritesByRegister(2));
    EXPECT_FALSE(adaptation.BitWritesByRegister(1));
    EXPECT_EQ(adaptation.Learned(),
              (std::vector<std::string>{"station 1 has fewer 0x bits than a block of 16: read one at a time",
                                        "station 2 writes no single bit of a register: bits of 4x written by "
                                        "reading and writing the register"}));
}

TEST(StationAdaptation, ARefusedBlockIsHalvedByItsEntriesInAddressOrder) {
    const ReadBlock block =
        BlockOf({Entry("4x", 14), Entry("4x", 10), Entry("4x", 12, 2), Entry("4x", 20)}, kModbus);
    // The split goes by entries in address order, not by register count: entries 10, 12 (count 2),
    // 14, 20 give a first half 10..13 (count 4, two entries) and a second 14..20 (count 7).
    const auto [first, second] = HalveBlock(block, kModbus);
    EXPECT_EQ(first.address, 10);
    EXPECT_EQ(first.count, 4);
    EXPECT_EQ(first.entries.size(), 2u);
    EXPECT_EQ(second.address, 14);
    EXPECT_EQ(second.count, 7);
    // With three entries the first half takes two, leaving 5 as a single.
    const auto [single, last] =
        HalveBlock(BlockOf({Entry("4x", 1), Entry("4x", 3), Entry("4x", 5)}, kModbus), kModbus);
    EXPECT_EQ(single.entries.size(), 2u) << "the first half is the larger";
    EXPECT_TRUE(last.Single());
    EXPECT_EQ(last.address, 5);
}

}  // namespace
}  // namespace sim
