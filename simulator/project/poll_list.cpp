/*
 * Builds and then regroups the poll list held in a fixed array. AddPollEntry is called once per
 * operand while the list is built. It merges repeats of the same operand and widens their unit
 * count. GroupPollList runs once afterwards and rewrites the array in place. For each area the PLC
 * family groups, it pulls that area's entries out, marks them, sorts them, and emits one entry per
 * address block. It then appends the untouched entries in their old order.
 */
#include "simulator/project/poll_list.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

#include "converters/include/panel_areas.h"
#include "simulator/project/plc_family.h"

namespace sim {

namespace {

bool SameOperand(const PollEntry& a, const PollEntry& b) {
    return a.area == b.area && a.address == b.address && a.station == b.station &&
           a.plcNumber == b.plcNumber && a.kind == b.kind;
}

// Marks an entry taken out for grouping.
constexpr std::string_view kTaken = "NULL";

}  // namespace

PollAdd AddPollEntry(PollList& list, const PollEntry& entry) {
    for (int i = 0; i < list.count; ++i) {
        PollEntry& held = list.entries[static_cast<std::size_t>(i)];
        if (!SameOperand(held, entry)) continue;
        // A repeat asking for the same or fewer units changes nothing. For example, if held.count
        // is 1 and entry.count is 2, the held entry becomes 2 and Widened is returned.
        if (entry.count <= held.count) return PollAdd::Duplicate;
        held.count = entry.count;
        return PollAdd::Widened;
    }
    // The capacity test comes after the scan, so a repeat can still widen its entry on a full
    // list.
    if (list.count >= PollList::kCapacity) return PollAdd::Full;
    list.entries[static_cast<std::size_t>(list.count++)] = entry;
    return PollAdd::Added;
}

void GroupPollList(PollList& list, int protocol, int model) {
    const PlcFamily* family = FindPlcFamily(protocol);
    const std::span<const GroupedArea> areas =
        family ? family->GroupingOf(model) : std::span<const GroupedArea>{};
    // Returning here also keeps the panel's own areas, which are only dropped when grouping runs.
    if (areas.empty()) return;
    // Keeps both loops inside the array if count was set out of range.
    list.count = std::clamp(list.count, 0, PollList::kCapacity);

    std::vector<PollEntry> grouped;
    grouped.reserve(PollList::kCapacity);
    std::vector<PollEntry> work;
    work.reserve(PollList::kCapacity);
    for (const GroupedArea& block : areas) {
        work.clear();
        for (int i = 0; i < list.count; ++i) {
            PollEntry& entry = list.entries[static_cast<std::size_t>(i)];
            if (entry.area != block.area) continue;
            work.push_back(entry);
            // The marker makes the final pass leave this entry out, since its grouped form is
            // emitted instead.
            entry.area = kTaken;
        }
        // Each link and station is read on its own: a block of station 1 says nothing about station
        // 2's bits. Within one, addresses are compared as the unsigned values the blocks are computed
        // from, so the blocks come out in ascending order even for an address with the top bit set.
        std::stable_sort(work.begin(), work.end(), [](const PollEntry& a, const PollEntry& b) {
            return std::tuple(a.plcNumber, a.station, static_cast<std::uint32_t>(a.address)) <
                   std::tuple(b.plcNumber, b.station, static_cast<std::uint32_t>(b.address));
        });
        // Entries are ascending within one link and station, so a block number not above the last
        // one is the same block. For example, with blockSize 16, addresses 3, 10 and 17 give
        // blocks 0, 0 and 1, which emit entries at 0 and 16. Each emitted entry keeps the other
        // fields of its block's first entry.
        std::optional<std::uint32_t> lastBlock;
        const PollEntry* lastEntry = nullptr;
        for (const PollEntry& entry : work) {
            if (lastEntry && (entry.plcNumber != lastEntry->plcNumber || entry.station != lastEntry->station))
                lastBlock.reset();
            lastEntry = &entry;
            const std::uint32_t number = static_cast<std::uint32_t>(entry.address) / block.blockSize;
            if (lastBlock && number <= *lastBlock) continue;
            lastBlock = number;
            PollEntry first = entry;
            first.address = static_cast<std::int32_t>(number * block.blockSize);
            grouped.push_back(first);
        }
    }
    for (int i = 0; i < list.count; ++i) {
        const PollEntry& entry = list.entries[static_cast<std::size_t>(i)];
        if (entry.area != kTaken && !IsPanelOwnArea(entry.area)) grouped.push_back(entry);
    }
    list.count = static_cast<int>(grouped.size());
    // Each old entry adds at most one entry to grouped, so its size never exceeds the old count
    // and the copy fits the array.
    std::copy(grouped.begin(), grouped.end(), list.entries.begin());
}

}  // namespace sim
