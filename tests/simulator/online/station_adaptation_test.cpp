// What the exchange learns of a station when it refuses a shortcut, as a table of what happened and
// what follows: the largest block, the holes a block must not reach across, bits read one at a time,
// bit writes by register; the lines said of each, and the requests planned from it.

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

const FamilyRules& kModbus = RulesFor(19);

ReadBlock Block(std::vector<int> addresses, int station = 1) {
    std::vector<PollEntry> entries;
    for (int address : addresses) entries.push_back(Entry("4x", address, 1, station));
    return BlockOf(entries, kModbus);
}

// area, station, address, count of each request planned for 4x 10, 11, 12, 14, 15 of station 1.
using Request = std::tuple<std::string, int, int, int>;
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
    auto hole = [](int exception) {
        return [exception](StationAdaptation& a) {
            a.BlockRefused(Block({10, 11, 12, 14, 15}), exception);
            a.HalvesRead(Block({10, 11, 12}), Block({14, 15}), exception);
        };
    };
    const Case cases[] = {
        {"nothing refused", [](StationAdaptation&) {}, 0, false, {{"4x", 1, 10, 6}}, {}},
        {"a quantity refused (exception 3): one less than the smallest refused is the largest block",
         [](StationAdaptation& a) {
             a.BlockRefused(Block({10, 11, 12, 14, 15}), 3);
             a.BlockRefused(Block({10, 11, 12, 14, 15, 20}), 3);  // larger: teaches nothing more
             a.HalvesRead(Block({10, 11, 12}), Block({14, 15}), 3);
             a.BlockRead(Block({10, 11, 12}));
         },
         5,
         false,
         {{"4x", 1, 10, 5}, {"4x", 1, 15, 1}},
         {"station 1 reads at most 5 of 4x a request (it refused 6 with exception 3)"}},
        {"a smaller quantity refused later replaces the line",
         [](StationAdaptation& a) {
             a.BlockRefused(Block({10, 11, 12, 14, 15}), 3);
             a.BlockRefused(Block({10, 11, 12}), 3);
         },
         2,
         false,
         {{"4x", 1, 10, 2}, {"4x", 1, 12, 1}, {"4x", 1, 14, 2}},
         {"station 1 reads at most 2 of 4x a request (it refused 3 with exception 3)"}},
        {"a hole refused with exception 2",
         hole(2),
         0,
         true,
         {{"4x", 1, 10, 3}, {"4x", 1, 14, 2}},
         {"station 1 refused 4x 10..15 as one request (exception 2); read as 10..12 and 14..15 from now on"}},
        {"a hole refused with exception 4",
         hole(4),
         0,
         true,
         {{"4x", 1, 10, 3}, {"4x", 1, 14, 2}},
         {"station 1 refused 4x 10..15 as one request (exception 4); read as 10..12 and 14..15 from now on"}},
        {"a hole not answered",
         hole(0),
         0,
         true,
         {{"4x", 1, 10, 3}, {"4x", 1, 14, 2}},
         {"station 1 refused 4x 10..15 as one request; read as 10..12 and 14..15 from now on"}},
        {"a half that failed leaves no hole: its entry is to blame",
         [](StationAdaptation& a) {
             a.BlockRefused(Block({10, 11, 12, 14, 15}), 2);
         },
         0,
         false,
         {{"4x", 1, 10, 6}},
         {}},
        {"another station's hole is not this one's",
         [](StationAdaptation& a) {
             a.HalvesRead(Block({10, 11, 12}, 2), Block({14, 15}, 2), 2);
         },
         0,
         false,
         {{"4x", 1, 10, 6}},
         {"station 2 refused 4x 10..15 as one request (exception 2); read as 10..12 and 14..15 from now on"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StationAdaptation adaptation(&kModbus);
        c.happened(adaptation);
        const PlanLimits limits = adaptation.Limits();
        EXPECT_EQ(limits.perRequest("4x", 1), c.perRequest);
        EXPECT_EQ(limits.perRequest("0x", 1), 0);
        EXPECT_EQ(limits.broken("4x", 1, 13, 14), c.holeAt13);
        EXPECT_EQ(limits.broken("4x", 1, 11, 20), c.holeAt13) << "a block reaching across from further";
        EXPECT_FALSE(limits.broken("4x", 1, 15, 16));
        EXPECT_FALSE(limits.broken("3x", 1, 13, 14));
        EXPECT_EQ(Planned(adaptation), c.planned);
        EXPECT_EQ(adaptation.Learned(), c.learned);
    }
}

TEST(StationAdaptation, BitsOneAtATimeAndBitWritesByRegisterArePerStationAndSaidOnce) {
    StationAdaptation adaptation(&kModbus);
    adaptation.BitBlockRefused(1, "0x");
    adaptation.BitBlockRefused(1, "0x");
    adaptation.BitWriteRefused(2);
    EXPECT_TRUE(adaptation.BitsOneByOne(1, "0x"));
    EXPECT_FALSE(adaptation.BitsOneByOne(2, "0x"));
    EXPECT_FALSE(adaptation.BitsOneByOne(1, "1x"));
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
    const auto [first, second] = HalveBlock(block, kModbus);
    EXPECT_EQ(first.address, 10);
    EXPECT_EQ(first.count, 4);
    EXPECT_EQ(first.entries.size(), 2u);
    EXPECT_EQ(second.address, 14);
    EXPECT_EQ(second.count, 7);
    const auto [single, last] =
        HalveBlock(BlockOf({Entry("4x", 1), Entry("4x", 3), Entry("4x", 5)}, kModbus), kModbus);
    EXPECT_EQ(single.entries.size(), 2u) << "the first half is the larger";
    EXPECT_TRUE(last.Single());
    EXPECT_EQ(last.address, 5);
}

}  // namespace
}  // namespace sim
