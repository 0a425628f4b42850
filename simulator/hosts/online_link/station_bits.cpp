/*
 * Builds, from the poll list, the set of bit areas read for more than one station, and for each
 * area and station every bit address its entries ask for. Filter lets replies in other areas
 * through whole, and cuts a reply in a shared area down to the runs of bits its station asked for.
 */
#include "simulator/hosts/online_link/station_bits.h"

#include "simulator/memory/data_format.h"

namespace sim {

StationBits::StationBits(const PollList& list, const AreaOf& areaOf) {
    std::map<Area, std::int32_t> firstStation;
    for (int i = 0; i < list.count; ++i) {
        const PollEntry& entry = list.entries[static_cast<std::size_t>(i)];
        const std::optional<Area> area = areaOf(entry.area);
        // Entries with no panel area, or in an area that is not a bit area, are skipped, so word
        // areas are never filtered.
        if (!area || Info(*area).kind != AreaKind::Bit) continue;
        const auto [first, added] = firstStation.try_emplace(*area, entry.station);
        // The first station seen for an area is kept; any later entry with another station marks
        // the area as shared.
        if (!added && first->second != entry.station) m_shared.insert(*area);
        // A bit read asks for its bits; a word read of a bit area for sixteen bits a word.
        const std::int32_t span = entry.kind == CodeOf(DataFormat::Bit) ? entry.count : 16 * entry.count;
        std::set<std::int32_t>& asked = m_asked[{*area, entry.station}];
        for (std::int32_t b = 0; b < span; ++b) asked.insert(entry.address + b);
    }
}

std::vector<ReplyStore> StationBits::Filter(ReplyStore store) const {
    std::vector<ReplyStore> runs;
    if (!m_shared.contains(store.area)) {
        runs.push_back(std::move(store));
        return runs;
    }
    const auto asked = m_asked.find({store.area, store.station});
    // A reply in a shared area from a station with no entries there yields no runs, so nothing is
    // stored.
    if (asked == m_asked.end()) return runs;
    ReplyStore run = store.Slice(store.first, 0);  // the store's area, station, link and read sequence
    // k runs one past the end so the last run is flushed; for first 100, four bytes and asked
    // {100, 101, 103}, the runs are 100–101 and 103.
    for (std::size_t k = 0; k <= store.bytes.size(); ++k) {
        const std::int32_t bit = store.first + static_cast<std::int32_t>(k);
        if (k < store.bytes.size() && asked->second.contains(bit)) {
            if (run.bytes.empty()) run.first = bit;
            run.bytes.push_back(store.bytes[k]);
        } else if (!run.bytes.empty()) {
            runs.push_back(run);
            run.bytes.clear();
        }
    }
    return runs;
}

}  // namespace sim
