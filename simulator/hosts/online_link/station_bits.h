#pragma once
// Which bits of a block read belong to the station it was read from. The exchange reads bit areas in
// blocks (16 coils from a block's first address, a whole register for a register's bit), and a bit one
// station uses keeps a plain cell whatever the station a reply comes from. Where several stations of
// the poll list read one bit area, a block of station 1 would overwrite the neighbouring bits station
// 2's parts show: a reply is then stored only for the bits its own station's entries ask for. Areas one
// station reads alone are stored whole, as read.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "simulator/memory/reply_inbox.h"
#include "simulator/project/poll_list.h"

namespace sim {

class StationBits {
  public:
    // The panel memory area a poll entry's PLC area is kept in; nothing for none.
    using AreaOf = std::function<std::optional<Area>(const std::string& plcArea)>;

    StationBits() = default;
    // From a poll list as collected, before grouping (each entry still names the bits it asks for).
    StationBits(const PollList& list, const AreaOf& areaOf);

    // The parts of `store` to write into memory: the whole store, or the runs of bits its station asks
    // for in an area several stations read.
    std::vector<ReplyStore> Filter(ReplyStore store) const;

  private:
    std::set<Area> m_shared;
    std::map<std::pair<Area, std::int32_t>, std::set<std::int32_t>> m_asked;  // (area, station) -> bits
};

}  // namespace sim
