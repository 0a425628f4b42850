#pragma once
// What the exchange learns of each station for the run, apart from threads, ports and windows: the
// shortcuts a station refuses and the way round each. The exchange tells it what happened; it answers
// what to do and how to plan; a table test drives it with outcomes alone.
//
//   refused                                   way round, for the rest of the run
//   a block of several entries, in any way   split it: halve, then alone, until each entry reads or
//   (exception 1 to 4, time-out, garbage)    fails by itself; only an entry that fails alone counts
//                                            against the link
//     ... with exception 3 (a quantity the   the station's largest block of that area: one less than
//     station does not serve)                the smallest it refused
//     ... otherwise, both halves read        a hole between the halves: no block reaches across it
//   a block of 16 bits read for one entry    the station's bits of that area read one at a time
//   (fewer bits than a block: exception 2)
//   a bit of a register written alone        the whole register read and written instead
//   (FC22 refused: exception 1)
//
// Each thing learned is one line of Learned(), said once in the comm log and shown in the register
// window's status.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "simulator/project/plc_family.h"
#include "simulator/online/link_policy.h"
#include "simulator/online/read_plan.h"

namespace sim {

class StationAdaptation {
  public:
    // Modbus exception 3, illegal data value: the quantity of a request is more than the station serves.
    static constexpr int kQuantityRefused = 3;

    explicit StationAdaptation(const FamilyRules* rules = nullptr) : m_rules(rules) {}

    // What to plan around: PlanReads' limits, bound to this object.
    PlanLimits Limits() const;
    bool BitsOneByOne(int station, const std::string& area) const;
    bool BitWritesByRegister(int station) const;

    // A block of several entries was answered.
    void BlockRead(const ReadBlock& block);
    // A block of several entries was refused: `exception` is its code, 0 for a time-out or garbage.
    // The caller then reads its halves (HalveBlock) and says how they went with HalvesRead.
    void BlockRefused(const ReadBlock& block, int exception);
    // Both halves of a refused block read: unless the station refused a quantity, a hole lies between.
    void HalvesRead(const ReadBlock& first, const ReadBlock& second, int exception);
    // A bit block read for one entry was refused with fewer bits than it covers; a bit write alone was
    // refused.
    void BitBlockRefused(int station, const std::string& area);
    void BitWriteRefused(int station);

    // One line per thing learned, in the order learned; a limit learned better replaces its line.
    std::vector<std::string> Learned() const;

  private:
    using Key = std::pair<int, std::string>;  // station, area
    int PerRequest(const std::string& area, int station) const;
    bool Broken(const std::string& area, int station, std::int32_t end, std::int32_t next) const;
    void Learn(const std::string& key, const std::string& line);

    const FamilyRules* m_rules;
    std::map<Key, int> m_smallestRefused;  // exception 3: the smallest count refused
    std::map<Key, int> m_largestRead;      // the largest count of a block answered
    // Holes: a block must not reach from the first address to the second.
    std::set<std::tuple<int, std::string, std::int32_t, std::int32_t>> m_holes;
    std::set<Key> m_oneByOne;
    std::set<int> m_bitWriteByRegister;
    std::vector<std::pair<std::string, std::string>> m_learned;  // key, line
};

}  // namespace sim
