// Planning of the read requests: which poll entries share a request, where a block starts and ends,
// and where its reply is stored.

#include "simulator/online/read_plan.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

#include "tests/simulator/online/exchange_environment.h"

namespace sim {
namespace {

using namespace test;

// area, station, address, count of each request.
using Request = std::tuple<std::string, int, int, int>;

// Flattens a plan into area, station, address and count tuples in plan order, so the cases compare
// requests and leave out the runs each block keeps.
std::vector<Request> Requests(const std::vector<ReadBlock>& plan) {
    std::vector<Request> requests;
    for (const ReadBlock& block : plan)
        requests.emplace_back(block.area, block.station, block.address, block.count);
    return requests;
}

// Each case runs PlanReads with the rules of family 19 and no refused entries. Worked numbers:
// registers 0 and 10 become one request of 11, but 0 and 11 become two. Coils 0 and 160 become one
// request of 176 bits, 0 through 175, but 0 and 176 stay apart. Entries crossing 125 registers or
// 2000 bits start a new request. Blocks are listed in the order their first entries appear.
TEST(ReadPlan, ModbusEntriesShareARequestWhereThatCostsLessLineTime) {
    const FamilyRules& modbus = RulesFor(19);
    struct Case {
        const char* name;
        std::vector<PollEntry> entries;
        std::vector<Request> requests;
    } cases[] = {
        {"a run of registers", {Entry("4x", 3), Entry("4x", 4), Entry("4x", 5)}, {{"4x", 1, 3, 3}}},
        {"list order does not matter", {Entry("4x", 5), Entry("4x", 3), Entry("4x", 4)}, {{"4x", 1, 3, 3}}},
        {"a gap of 9 registers is read along", {Entry("4x", 0), Entry("4x", 10)}, {{"4x", 1, 0, 11}}},
        {"a gap of 10 registers costs more than a request",
         {Entry("4x", 0), Entry("4x", 11)},
         {{"4x", 1, 0, 1}, {"4x", 1, 11, 1}}},
        {"overlapping entries", {Entry("4x", 7, 2), Entry("4x", 8), Entry("4x", 9, 4)}, {{"4x", 1, 7, 6}}},
        {"125 registers in one request", {Entry("4x", 0, 100), Entry("4x", 100, 25)}, {{"4x", 1, 0, 125}}},
        {"a 32-bit value that would pass 125 goes whole into the next",
         {Entry("4x", 0, 124), Entry("4x", 124, 2)},
         {{"4x", 1, 0, 124}, {"4x", 1, 124, 2}}},
        {"stations apart",
         {Entry("4x", 0, 1, 1), Entry("4x", 1, 1, 2), Entry("4x", 2, 1, 1)},
         {{"4x", 1, 0, 3}, {"4x", 2, 1, 1}}},
        {"areas apart", {Entry("4x", 0), Entry("3x", 1), Entry("4x", 1)}, {{"4x", 1, 0, 2}, {"3x", 1, 1, 1}}},
        {"coil blocks of 16 with a gap of 144 bits", {Entry("0x", 0), Entry("0x", 160)}, {{"0x", 1, 0, 176}}},
        {"coil blocks with a gap of 160 bits",
         {Entry("0x", 0), Entry("0x", 176)},
         {{"0x", 1, 0, 1}, {"0x", 1, 176, 1}}},
        {"2000 bits in one request",
         {Entry("1x", 0, 992), Entry("1x", 992, 1008), Entry("1x", 2000)},
         {{"1x", 1, 0, 2000}, {"1x", 1, 2000, 1}}},
        {"bits of registers as whole registers",
         {Entry("4x_Bit", 16 * 3 + 5), Entry("4x_Bit", 16 * 4 + 15)},
         {{"4x_Bit", 1, 48, 32}}},
        {"internal areas and station 0 stay entries of their own",
         {Entry("LW", 0), Entry("LW", 1), Entry("4x", 0, 1, 0), Entry("4x", 1, 1, 0)},
         {{"LW", 1, 0, 1}, {"LW", 1, 1, 1}, {"4x", 0, 0, 1}, {"4x", 0, 1, 1}}},
        {"a text longer than one request",
         {Entry("4x", 0, 200), Entry("4x", 200)},
         {{"4x", 1, 0, 200}, {"4x", 1, 200, 1}}},
        {"a block where its first entry stands",
         {Entry("4x", 50), Entry("0x", 0), Entry("4x", 40), Entry("0x", 16)},
         {{"4x", 1, 40, 11}, {"0x", 1, 0, 32}}},
    };
    // SCOPED_TRACE puts the case's name on any failure, since one loop runs all the cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Requests(PlanReads(c.entries, modbus, nullptr)), c.requests);
    }
}

// Addresses 1 and 2 are refused by the predicate. The expectation shows 0 and 3 still merged into
// one request covering 0 to 3, followed by a request of their own for 1 and 2.
TEST(ReadPlan, EntriesReadAloneAndOtherFamiliesKeepARequestEach) {
    const std::vector<PollEntry> entries = {Entry("4x", 0), Entry("4x", 1), Entry("4x", 2), Entry("4x", 3)};
    const auto alone = [](const PollEntry& e) { return e.address == 1 || e.address == 2; };
    EXPECT_EQ(Requests(PlanReads(entries, RulesFor(19), alone)),
              (std::vector<Request>{{"4x", 1, 0, 4}, {"4x", 1, 1, 1}, {"4x", 1, 2, 1}}))
        << "0 and 3 still share one; a refused entry is never merged again";
    // Under family 0's rules, neighbouring D entries are not merged: each gets its own
    // one-register request.
    const std::vector<PollEntry> plc = {Entry("D", 0), Entry("D", 1)};
    EXPECT_EQ(Requests(PlanReads(plc, RulesFor(0), nullptr)),
              (std::vector<Request>{{"D", 1, 0, 1}, {"D", 1, 1, 1}}));
}

// The entries cover 10, 11 to 12, and 16, so the one block spans 10 to 16 but keeps only runs
// {10,3} and {16,1}.
TEST(ReadPlan, ABlockIsStoredOnlyWhereItsEntriesAsk) {
    const std::vector<PollEntry> entries = {Entry("4x", 10), Entry("4x", 11, 2), Entry("4x", 16)};
    const std::vector<ReadBlock> plan = PlanReads(entries, RulesFor(19), nullptr);
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_EQ(plan[0].runs, (std::vector<AddressRun>{{10, 3}, {16, 1}}));

    // A reply for registers 10 to 16, two bytes each with register r stored as {r, 0}: 14 bytes in
    // all.
    ReplyStore whole;
    whole.area = Area::D;
    whole.first = 10;
    whole.station = 1;
    for (int r = 10; r <= 16; ++r) whole.bytes.insert(whole.bytes.end(), {static_cast<std::uint8_t>(r), 0});
    // Run {16,1} starts 6 registers into the reply, so its slice is bytes 12 and 13. The station
    // is carried over into each part.
    const std::vector<ReplyStore> parts = SliceStore(whole, plan[0].runs);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].first, 10);
    EXPECT_EQ(parts[0].bytes, (std::vector<std::uint8_t>{10, 0, 11, 0, 12, 0}));
    EXPECT_EQ(parts[1].first, 16);
    EXPECT_EQ(parts[1].bytes, (std::vector<std::uint8_t>{16, 0}));
    EXPECT_EQ(parts[1].station, 1);

    // Bits: one byte a bit; a run past the reply is cut to it.
    ReplyStore bits;
    bits.area = Area::M;
    bits.first = 0;
    bits.bytes.assign(32, 1);
    // Bits take one byte each: run {24,16} would end at 40, but the reply holds only 32, so its
    // slice is cut to 8 bytes.
    const std::vector<ReplyStore> bitParts = SliceStore(bits, {{0, 16}, {24, 16}});
    ASSERT_EQ(bitParts.size(), 2u);
    EXPECT_EQ(bitParts[1].first, 24);
    EXPECT_EQ(bitParts[1].bytes.size(), 8u);
}

}  // namespace
}  // namespace sim
