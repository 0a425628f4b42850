#pragma once
// The read requests of one exchange pass. Poll entries of one station and one block-read area of the
// family (FamilyRules::blockReads) whose addresses lie close together are read with one request, up
// to the most one request carries; a gap of unused addresses between two of them is read along when
// that costs less line time than a second request. Every other entry is a request of its own, as the
// driver builds it. An entry is never split between two requests, so a 32-bit value or a text comes
// from one reply.
//
// A block's reply is stored only where its entries would have stored their own replies (`runs`): a
// bridged gap is read, never written into the panel. Pure functions: the exchange calls them on its
// own thread, the tests with tables.

#include <compare>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "simulator/memory/reply_inbox.h"
#include "simulator/project/plc_family.h"
#include "simulator/project/poll_list.h"

namespace sim {

// `count` addresses of an area from `first` on.
struct AddressRun {
    std::int32_t first = 0;
    std::int32_t count = 0;
    bool operator==(const AddressRun&) const = default;
};

struct ReadBlock {
    std::string area;
    std::int32_t station = 0;
    std::int32_t address = 0;  // the request's start
    std::int32_t count = 1;    // and its count, as ReadPLC takes them
    // The entries it reads, in list order. One entry: the request is the entry's own, and its reply is
    // stored whole as the driver returns it.
    std::vector<PollEntry> entries;
    // Several: what the entries cover, merged and sorted; the reply is stored there only.
    std::vector<AddressRun> runs;

    bool Single() const { return entries.size() == 1; }
};

// What `entry` covers when read alone: its addresses rounded as `row` says (a block of 16 bits, the
// whole registers that hold its bits).
AddressRun Coverage(const PollEntry& entry, const BlockReadArea& row);

// What the exchange has learned of the stations, for planning (StationAdaptation). Each may be empty.
struct PlanLimits {
    // Entries that must not share a request.
    std::function<bool(const PollEntry&)> readAlone;
    // The most addresses one request of `area` to `station` may cover (0: as the family reads).
    std::function<int(const std::string& area, int station)> perRequest;
    // True when a request of `area` to `station` must not reach from address `end` (the end of what
    // it covers so far) to `next` (the start of the next entry): a hole lies between.
    std::function<bool(const std::string& area, int station, std::int32_t end, std::int32_t next)> broken;
};

// The requests for `entries` in list order (a block where its first entry stands). `readAlone` names
// entries that must not share a request; internal areas and station 0 stay entries of their own, for
// the exchange to skip as it does.
std::vector<ReadBlock> PlanReads(std::span<const PollEntry> entries, const FamilyRules& rules,
                                 const std::function<bool(const PollEntry&)>& readAlone);
std::vector<ReadBlock> PlanReads(std::span<const PollEntry> entries, const FamilyRules& rules,
                                 const PlanLimits& limits);

// The request that reads `entries` (of one station and one block-read area) together; one entry's own
// request when there is one.
ReadBlock BlockOf(std::vector<PollEntry> entries, const FamilyRules& rules);

// A block split in two for a station that refused it: its entries in address order, the first half
// (the larger when odd) and the rest.
std::pair<ReadBlock, ReadBlock> HalveBlock(const ReadBlock& block, const FamilyRules& rules);

// The parts of `whole` (a block's reply, in the panel image's layout) that lie in `runs`.
std::vector<ReplyStore> SliceStore(const ReplyStore& whole, const std::vector<AddressRun>& runs);

// The PLC link an entry's values belong to: its PLC number, 1 or 2 (anything else is PLC 1's).
std::int32_t LinkOf(std::int32_t plcNumber);
// A block's reply for each link its entries name: the parts of `whole` that link's entries cover,
// each carrying the link, so PLC 2's cells of a register PLC 1 also names take their values too.
std::vector<ReplyStore> SliceStoreByLink(const ReplyStore& whole, const ReadBlock& block,
                                         const FamilyRules& rules);

}  // namespace sim
