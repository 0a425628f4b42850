#pragma once
// What the exchange learns of each station, apart from threads, ports and windows: the shortcuts a
// station refuses and the way round each. The exchange tells it what happened; it answers what to do
// and how to plan; a table test drives it with outcomes and times alone.
//
// Only an answer that means it teaches: a line's noise must not become a limit kept for the run.
//
//   a block of several entries ...              what follows
//   refused with exception 2 or 3               split at once (halve, then alone, until each entry
//                                               reads or fails by itself) and learned:
//     ... 3 (a quantity the station does not    the station's largest block of that area is one less
//         serve)                                than the smallest it refused
//     ... 2, both halves read                   a hole between the halves: no block reaches across it
//   refused otherwise (exception 1, 4), or not  split at once, learned only when the same block fails
//   answered                                    the same way on kPassesToLearn passes in a row while
//                                               its halves read (a lone time-out is a lost reply)
//   spoiled (CRC, garbage) or "busy" (5, 6)     nothing learned, not split: retried after a pause by
//                                               the request, then skipped for this pass
//   a block of 16 bits read for one entry,      the station's bits of that area read one at a time
//   fewer bits (exception 2)
//   a bit of a register written alone, FC22     the whole register read and written instead
//   refused (exception 1)
//
// Only an entry that fails alone counts against the link. A learned limit or hole is asked again about
// once every kReprobePeriod with one request, the block it was learned from (ReprobeDue): a slave that
// was busy or restarted is read in blocks again once it answers it.
//
// Each thing learned is one line of Learned(), said once in the comm log and shown in the register
// window's status; a thing forgotten takes its line away.

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "simulator/online/exchange_clock.h"
#include "simulator/online/link_policy.h"
#include "simulator/online/read_plan.h"
#include "simulator/project/plc_family.h"

namespace sim {

// How a block's request ended, when it was not answered.
struct BlockFailure {
    Outcome outcome = Outcome::Timeout;
    int exception = 0;  // its code, for Outcome::Exception and Outcome::Busy
};

class StationAdaptation {
  public:
    // Modbus exception 3, illegal data value: the quantity of a request is more than the station serves.
    static constexpr int kQuantityRefused = 3;
    // A block that fails without an answer that says why (exception 4, silence) is learned on this
    // many passes in a row.
    static constexpr int kPassesToLearn = 3;
    static constexpr std::chrono::seconds kReprobePeriod{60};

    explicit StationAdaptation(const FamilyRules* rules = nullptr) : m_rules(rules) {}

    // What to plan around: PlanReads' limits, bound to this object.
    PlanLimits Limits() const;
    bool BitsOneByOne(int station, const std::string& area) const;
    bool BitWritesByRegister(int station) const;

    // A block of several entries was answered: a failure of it seen on earlier passes was the line's.
    void BlockRead(const ReadBlock& block);
    // A block of several entries was not answered. True when its halves are to be read now
    // (HalveBlock), the caller saying how they went with HalvesRead; false for noise, which teaches
    // nothing and is not split.
    bool BlockRefused(const ReadBlock& block, BlockFailure failure, ExchangeTime now = {});
    // Both halves of a refused block read: a hole lies between, learned as the table above says.
    void HalvesRead(const ReadBlock& first, const ReadBlock& second, BlockFailure failure,
                    ExchangeTime now = {});
    // A bit block read for one entry was refused with fewer bits than it covers; a bit write alone was
    // refused.
    void BitBlockRefused(int station, const std::string& area);
    void BitWriteRefused(int station);

    // A learned limit or hole whose time to be asked again has come: the block to send as one request.
    std::optional<ReadBlock> ReprobeDue(ExchangeTime now) const;
    // How that request went. Answered: the limit or hole is forgotten and its line goes; the text says
    // so ("station 1 reads 4x 10..15 as one request again"). Otherwise it is kept and asked again a
    // period later; the text is empty.
    std::string Reprobed(const ReadBlock& block, bool answered, ExchangeTime now);

    // One line per thing learned, in the order learned; a limit learned better replaces its line.
    std::vector<std::string> Learned() const;

  private:
    using Key = std::pair<int, std::string>;  // station, area
    using Hole = std::tuple<int, std::string, std::int32_t, std::int32_t>;
    // A block learned from, to be asked again.
    struct Probe {
        ReadBlock block;
        ExchangeTime due{};
        std::optional<Hole> hole;  // else a limit of the block's station and area
    };
    int PerRequest(const std::string& area, int station) const;
    bool Broken(const std::string& area, int station, std::int32_t end, std::int32_t next) const;
    void Learn(const std::string& key, const std::string& line);
    void LearnHole(const Hole& hole, const ReadBlock& first, const ReadBlock& second, BlockFailure failure,
                   int passes, ExchangeTime now);
    void Forget(const std::string& key);

    const FamilyRules* m_rules;
    std::map<Key, int> m_smallestRefused;  // exception 3: the smallest count refused
    std::map<Key, int> m_largestRead;      // the largest count of a block answered
    // Holes: a block must not reach from the first address to the second.
    std::set<Hole> m_holes;
    // Holes seen without an answer that says why: how many passes in a row, and how.
    struct Suspect {
        int passes = 0;
        BlockFailure failure;
    };
    std::map<Hole, Suspect> m_suspects;
    std::map<std::string, Probe> m_probes;  // by the key of the learned line
    std::set<Key> m_oneByOne;
    std::set<int> m_bitWriteByRegister;
    std::vector<std::pair<std::string, std::string>> m_learned;  // key, line
};

}  // namespace sim
