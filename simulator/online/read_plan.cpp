/*
 * Groups poll entries by area and station and plans each group's blocks in address order, bounded
 * by request size, gap cost and known holes. List order is then restored by each block's smallest
 * entry index. BlockOf derives a block's span and merged runs, HalveBlock re-plans a refused block
 * as two, and the slicing functions cut a block's reply down to those runs for each PLC link.
 */
#include "simulator/online/read_plan.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <utility>

#include "converters/include/panel_areas.h"

namespace sim {

namespace {

// Example: value 5 with quantum 16 gives 16; a quantum of 0 or 1 leaves the value as it is.
std::int64_t RoundUp(std::int64_t value, std::int64_t quantum) {
    return quantum > 1 ? (value + quantum - 1) / quantum * quantum : value;
}

// Leaves `runs` empty, because a single entry's reply is stored whole.
ReadBlock SingleBlock(const PollEntry& entry) {
    ReadBlock block;
    block.area = entry.area;
    block.station = entry.station;
    block.address = entry.address;
    block.count = entry.count;
    block.entries = {entry};
    return block;
}

struct Candidate {
    AddressRun cover;
    std::size_t index;  // in the list
};

// Merges overlapping and touching runs of `runs` (sorted by start).
std::vector<AddressRun> Union(std::vector<AddressRun> runs) {
    std::sort(runs.begin(), runs.end(),
              [](const AddressRun& a, const AddressRun& b) { return a.first < b.first; });
    std::vector<AddressRun> merged;
    for (const AddressRun& run : runs) {
        // Touching runs merge too: {0,4} and {4,2} become {0,6}, while {8,1} stays apart. Sums are
        // taken in 64 bits.
        if (!merged.empty() &&
            std::int64_t{run.first} <= std::int64_t{merged.back().first} + merged.back().count) {
            const std::int64_t end = std::max<std::int64_t>(
                std::int64_t{merged.back().first} + merged.back().count, std::int64_t{run.first} + run.count);
            merged.back().count = static_cast<std::int32_t>(end - merged.back().first);
        } else {
            merged.push_back(run);
        }
    }
    return merged;
}

}  // namespace

AddressRun Coverage(const PollEntry& entry, const BlockReadArea& row) {
    // Example with quantum 16 and alignStart: address 20, count 3 gives first 16, end 23 and a
    // count rounded from 7 to 16, so {16,16}. A count or quantum below 1 counts as 1.
    const std::int64_t quantum = std::max(row.quantum, 1);
    const std::int64_t first = row.alignStart ? entry.address / quantum * quantum : entry.address;
    const std::int64_t end = std::int64_t{entry.address} + std::max(entry.count, 1);
    return {static_cast<std::int32_t>(first), static_cast<std::int32_t>(RoundUp(end - first, quantum))};
}

namespace {

// One station's entries of one area: in address order, as many to a block as a request carries while
// the gaps between them cost less line time than another request, and never across a hole the station
// showed. Each block comes out where its first entry stands in the list.
void PlanGroup(std::span<const PollEntry> entries, const std::string& area, std::int32_t station,
               std::vector<Candidate>& candidates, const FamilyRules& rules, const PlanLimits& limits,
               std::vector<std::pair<std::size_t, ReadBlock>>& planned) {
    // The row exists, because only entries whose area has one were put into a group.
    const BlockReadArea& row = *rules.BlockReadOf(area);
    const int learned = limits.perRequest ? limits.perRequest(area, station) : 0;
    // A learned limit can only lower the family's per-request count.
    const std::int64_t perRequest = learned > 0 ? std::min(learned, row.perRequest) : row.perRequest;
    // The sort is stable so that candidates with the same start keep list order.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.cover.first < b.cover.first; });
    // A gap is bridged only when its bits are fewer than a request's bits. Example: 8 request
    // bytes give 64 bits, so at 16 bits per address a gap of 3 addresses (48) is read along, while
    // a gap of 4 (64) ends the block.
    const std::int64_t cheapGapBits = 8LL * rules.requestBytes;
    std::size_t from = 0;
    while (from < candidates.size()) {
        const std::int64_t start = candidates[from].cover.first;
        std::int64_t end = start + candidates[from].cover.count;
        std::size_t to = from + 1;
        for (; to < candidates.size(); ++to) {
            const AddressRun& next = candidates[to].cover;
            const std::int64_t newEnd = std::max(end, std::int64_t{next.first} + next.count);
            if (RoundUp(newEnd - start, row.quantum) > perRequest) break;
            // Overlapping covers give a negative gap, which never ends a block.
            const std::int64_t gapBits = (next.first - end) * row.bitsPerAddress;
            if (gapBits > 0 && gapBits >= cheapGapBits) break;
            if (limits.broken && limits.broken(area, station, static_cast<std::int32_t>(end), next.first))
                break;
            end = newEnd;
        }
        // The block is placed at its smallest list index, which need not belong to the first
        // candidate in address order.
        std::size_t position = candidates[from].index;
        std::vector<std::size_t> members;
        for (std::size_t k = from; k < to; ++k) {
            members.push_back(candidates[k].index);
            position = std::min(position, candidates[k].index);
        }
        // Back to list order, as ReadBlock::entries keeps them.
        std::sort(members.begin(), members.end());
        std::vector<PollEntry> chosen;
        for (std::size_t index : members) chosen.push_back(entries[index]);
        planned.emplace_back(position, BlockOf(std::move(chosen), rules));
        from = to;
    }
}

}  // namespace

std::vector<ReadBlock> PlanReads(std::span<const PollEntry> entries, const FamilyRules& rules,
                                 const std::function<bool(const PollEntry&)>& readAlone) {
    PlanLimits limits;
    limits.readAlone = readAlone;
    return PlanReads(entries, rules, limits);
}

std::vector<ReadBlock> PlanReads(std::span<const PollEntry> entries, const FamilyRules& rules,
                                 const PlanLimits& limits) {
    const auto& readAlone = limits.readAlone;
    // (position in the list, block): blocks come out where their first entry stands.
    std::vector<std::pair<std::size_t, ReadBlock>> planned;
    // The map orders groups by key; the final sort by position undoes that order.
    std::map<std::pair<std::string, std::int32_t>, std::vector<Candidate>> groups;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const PollEntry& entry = entries[i];
        const BlockReadArea* row = rules.BlockReadOf(entry.area);
        // Entries failing any of these tests, or covering more addresses than one request carries,
        // become single blocks.
        bool mergeable = row && entry.station != 0 && entry.address >= 0 && entry.count >= 1 &&
                         !IsPanelOwnArea(entry.area) && !(readAlone && readAlone(entry));
        if (mergeable) {
            const AddressRun cover = Coverage(entry, *row);
            mergeable = cover.count <= row->perRequest;
            if (mergeable) groups[{entry.area, entry.station}].push_back({cover, i});
        }
        if (!mergeable) planned.emplace_back(i, SingleBlock(entry));
    }

    for (auto& [key, candidates] : groups)
        PlanGroup(entries, key.first, key.second, candidates, rules, limits, planned);

    // Positions are distinct list indexes, so this gives list order.
    std::stable_sort(planned.begin(), planned.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ReadBlock> plan;
    plan.reserve(planned.size());
    for (auto& [position, block] : planned) plan.push_back(std::move(block));
    return plan;
}

ReadBlock BlockOf(std::vector<PollEntry> entries, const FamilyRules& rules) {
    const BlockReadArea* row = entries.empty() ? nullptr : rules.BlockReadOf(entries.front().area);
    // No entries gives a single block of a default entry; one entry, or an area without block-read
    // rules, gives that entry's own request.
    if (entries.size() == 1 || !row) return SingleBlock(entries.empty() ? PollEntry{} : entries.front());
    ReadBlock block;
    block.area = entries.front().area;
    block.station = entries.front().station;
    std::vector<AddressRun> covers;
    std::int64_t start = std::numeric_limits<std::int64_t>::max(),
                 end = std::numeric_limits<std::int64_t>::min();
    for (const PollEntry& entry : entries) {
        const AddressRun cover = Coverage(entry, *row);
        start = std::min<std::int64_t>(start, cover.first);
        end = std::max<std::int64_t>(end, std::int64_t{cover.first} + cover.count);
        covers.push_back(cover);
    }
    block.address = static_cast<std::int32_t>(start);
    // Example: covers {16,16} and {40,4} with quantum 16 give address 16 and a span of 28, rounded
    // to a count of 32.
    block.count = static_cast<std::int32_t>(RoundUp(end - start, row->quantum));
    block.entries = std::move(entries);
    // Unused addresses between covers are left out of `runs`, so the reply is stored only over the
    // entries.
    block.runs = Union(std::move(covers));
    return block;
}

std::pair<ReadBlock, ReadBlock> HalveBlock(const ReadBlock& block, const FamilyRules& rules) {
    std::vector<PollEntry> sorted = block.entries;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const PollEntry& a, const PollEntry& b) { return a.address < b.address; });
    // Example: five entries split into three and two; a half holding one entry becomes that
    // entry's own request through BlockOf.
    const std::size_t half = (sorted.size() + 1) / 2;
    std::vector<PollEntry> first(sorted.begin(), sorted.begin() + static_cast<long>(half));
    std::vector<PollEntry> second(sorted.begin() + static_cast<long>(half), sorted.end());
    return {BlockOf(std::move(first), rules), BlockOf(std::move(second), rules)};
}

std::int32_t LinkOf(std::int32_t plcNumber) {
    return plcNumber == 2 ? 2 : 1;
}

std::vector<ReplyStore> SliceStoreByLink(const ReplyStore& whole, const ReadBlock& block,
                                         const FamilyRules& rules) {
    const BlockReadArea* row = rules.BlockReadOf(block.area);
    std::map<std::int32_t, std::vector<AddressRun>> covers;
    // Entries without block-read rules cover their own address and count, taken as at least one.
    for (const PollEntry& entry : block.entries)
        covers[LinkOf(entry.plcNumber)].push_back(row ? Coverage(entry, *row)
                                                      : AddressRun{entry.address, std::max(entry.count, 1)});
    std::vector<ReplyStore> slices;
    for (auto& [link, runs] : covers) {
        // Each link gets a copy of the whole reply tagged with that link, cut to the union of that
        // link's covers. An address named under both links yields a slice for each.
        ReplyStore ofLink = whole;
        ofLink.link = link;
        for (ReplyStore& slice : SliceStore(ofLink, Union(std::move(runs)))) slices.push_back(std::move(slice));
    }
    return slices;
}

std::vector<ReplyStore> SliceStore(const ReplyStore& whole, const std::vector<AddressRun>& runs) {
    std::vector<ReplyStore> slices;
    for (const AddressRun& run : runs) {
        ReplyStore slice = whole.Slice(run.first, run.count);
        if (!slice.bytes.empty()) slices.push_back(std::move(slice));
    }
    return slices;
}

}  // namespace sim
