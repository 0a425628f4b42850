/*
 * Learns, per station, the request shapes the station refuses and answers planning questions from
 * what it learned. The exchange reports answered blocks, refused blocks, halves read after a
 * split, and refused bit reads or writes. Exception 3 refusals lower a stored smallest refused
 * count at once. Other failures between two halves become holes: at once for exception 2,
 * otherwise only after repeated identical failures counted in m_suspects. Each learned item keeps
 * a keyed line in m_learned, and each limit or hole keeps a probe under the same key. ReprobeDue
 * offers a probe once it is due, and Reprobed drops the limit or hole with its line when the block
 * answers.
 */
#include "simulator/online/station_adaptation.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace sim {

namespace {

// The addresses a planned request covers, from its first to past its last.
AddressRun Span(const ReadBlock& block, const FamilyRules* rules) {
    // With runs, the span goes from the first run's start to the end of the last run, summed in 64
    // bits: runs {10,3} and {20,4} give first 10, count 14 (20 + 4 - 10).
    if (!block.runs.empty())
        return {block.runs.front().first,
                static_cast<std::int32_t>(std::int64_t{block.runs.back().first} + block.runs.back().count -
                                          block.runs.front().first)};
    // Without runs, the span is the coverage of the first entry under the family's read-area row,
    // when rules, a row and entries exist; otherwise it is the block's own address and count.
    const BlockReadArea* row = rules ? rules->BlockReadOf(block.area) : nullptr;
    if (row && !block.entries.empty()) return Coverage(block.entries.front(), *row);
    return {block.address, block.count};
}

// Prints the inclusive last address: {10,6} gives "10..15".
std::string Range(const AddressRun& run) {
    return std::to_string(run.first) + ".." + std::to_string(std::int64_t{run.first} + run.count - 1);
}

}  // namespace

// Each lambda captures this, so the returned limits are only usable while this object lives.
PlanLimits StationAdaptation::Limits() const {
    PlanLimits limits;
    limits.readAlone = [this](const PollEntry& entry) { return BitsOneByOne(entry.station, entry.area); };
    limits.perRequest = [this](const std::string& area, int station) { return PerRequest(area, station); };
    limits.broken = [this](const std::string& area, int station, std::int32_t end, std::int32_t next) {
        return Broken(area, station, end, next);
    };
    return limits;
}

bool StationAdaptation::BitsOneByOne(int station, const std::string& area) const {
    return m_oneByOne.count({station, area}) > 0;
}

bool StationAdaptation::BitWritesByRegister(int station) const {
    return m_bitWriteByRegister.count(station) > 0;
}

// 0 means no limit is learned. Otherwise the result is one less than the smallest refused count,
// never below 1: refused 8 gives 7, and refused 1 gives 1.
int StationAdaptation::PerRequest(const std::string& area, int station) const {
    const auto refused = m_smallestRefused.find({station, area});
    return refused == m_smallestRefused.end() ? 0 : std::max(refused->second - 1, 1);
}

// The set orders holes by station, area, start, then end, and the lower bound pairs `end` with the
// smallest int. The scan therefore begins at this station and area's first hole starting at or
// after `end`. It reports true when such a hole also ends at or before `next`, that is, when the
// hole lies inside the gap.
bool StationAdaptation::Broken(const std::string& area, int station, std::int32_t end,
                               std::int32_t next) const {
    for (auto at = m_holes.lower_bound({station, area, end, std::numeric_limits<std::int32_t>::min()});
         at != m_holes.end() && std::get<0>(*at) == station && std::get<1>(*at) == area; ++at)
        if (std::get<2>(*at) >= end && std::get<3>(*at) <= next) return true;
    return false;
}

// A key already present has its line replaced in place, keeping its position. A new key is
// appended, so Learned() stays in first-learned order.
void StationAdaptation::Learn(const std::string& key, const std::string& line) {
    for (auto& [known, text] : m_learned)
        if (known == key) {
            text = line;
            return;
        }
    m_learned.emplace_back(key, line);
}

// Removes only the line and the probe under the key; callers erase the limit or hole itself.
void StationAdaptation::Forget(const std::string& key) {
    std::erase_if(m_learned, [&](const auto& learned) { return learned.first == key; });
    m_probes.erase(key);
}

std::vector<std::string> StationAdaptation::Learned() const {
    std::vector<std::string> lines;
    for (const auto& [key, line] : m_learned) lines.push_back(line);
    return lines;
}

void StationAdaptation::BlockRead(const ReadBlock& block) {
    int& largest = m_largestRead[{block.station, block.area}];
    largest = std::max(largest, block.count);
    // Whatever failed inside this block on earlier passes was not a hole.
    const AddressRun span = Span(block, m_rules);
    const std::int64_t end = std::int64_t{span.first} + span.count;
    std::erase_if(m_suspects, [&](const auto& suspect) {
        const auto& [station, area, from, to] = suspect.first;
        return station == block.station && area == block.area && from >= span.first && to <= end;
    });
}

bool StationAdaptation::BlockRefused(const ReadBlock& block, BlockFailure failure, ExchangeTime now) {
    // Spoiled, busy and answered outcomes teach nothing; false tells the caller not to split.
    if (failure.outcome == Outcome::Garbage || failure.outcome == Outcome::Busy ||
        failure.outcome == Outcome::Answer)
        return false;
    // Every other failure splits, but only exception 3 is learned here; holes are learned later
    // through HalvesRead.
    if (failure.outcome != Outcome::Exception || failure.exception != kQuantityRefused) return true;
    const Key key{block.station, block.area};
    // A count already stored that is no larger teaches nothing new. A smaller one replaces it:
    // refused 10, then 6, stores 6, and the line says at most 5.
    const auto [at, added] = m_smallestRefused.emplace(key, block.count);
    if (!added && at->second <= block.count) return true;
    at->second = block.count;
    // The key has no count in it, so a better limit replaces the older line and probe under the
    // same key.
    const std::string name = "limit " + std::to_string(block.station) + " " + block.area;
    Learn(name, "station " + std::to_string(block.station) + " reads at most " +
                    std::to_string(PerRequest(block.area, block.station)) + " of " + block.area +
                    " a request (it refused " + std::to_string(block.count) + " with exception 3)");
    // The probe carries no hole, so an answered reprobe erases the station's limit for the area.
    m_probes[name] = {block, now + kReprobePeriod, std::nullopt};
    return true;
}

void StationAdaptation::HalvesRead(const ReadBlock& first, const ReadBlock& second, BlockFailure failure,
                                   ExchangeTime now) {
    const bool exception = failure.outcome == Outcome::Exception;
    // Quantity refusals were already learned as a limit in BlockRefused.
    if (exception && failure.exception == kQuantityRefused) return;
    if (failure.outcome != Outcome::Timeout && !exception) return;
    const AddressRun a = Span(first, m_rules), b = Span(second, m_rules);
    // The hole runs from one past the first half's last address to the second half's first
    // address.
    const std::int32_t end = static_cast<std::int32_t>(std::int64_t{a.first} + a.count);
    if (end > b.first) return;  // overlapping halves leave no place for a hole
    const Hole hole{first.station, first.area, end, b.first};
    // Exception 2 says the addresses are wrong; any other refusal, and silence, is learned from only
    // when it comes back, pass after pass, the same way.
    const bool says = exception && failure.exception == 2;
    int passes = 1;
    if (!says) {
        // operator[] creates a zero suspect on the first sighting, so it starts at 1. A different
        // outcome or exception code also restarts at 1. With kPassesToLearn 3, three time-outs in
        // a row are learned on the third, with passes 3.
        Suspect& suspect = m_suspects[hole];
        const bool same = suspect.passes > 0 && suspect.failure.outcome == failure.outcome &&
                          suspect.failure.exception == failure.exception;
        suspect.passes = same ? suspect.passes + 1 : 1;
        suspect.failure = failure;
        if (suspect.passes < kPassesToLearn) return;
        passes = suspect.passes;
        m_suspects.erase(hole);
    }
    LearnHole(hole, first, second, failure, passes, now);
}

void StationAdaptation::LearnHole(const Hole& hole, const ReadBlock& first, const ReadBlock& second,
                                  BlockFailure failure, int passes, ExchangeTime now) {
    m_holes.insert(hole);
    const AddressRun a = Span(first, m_rules), b = Span(second, m_rules);
    // The joined span covers both halves: halves 10..13 and 16..19 give 10..19 for the line's key
    // and text.
    const AddressRun whole{a.first, static_cast<std::int32_t>(std::int64_t{b.first} + b.count - a.first)};
    const std::string station = std::to_string(first.station);
    const std::string name = "hole " + station + " " + first.area + " " + Range(whole);
    const std::string how =
        failure.outcome == Outcome::Timeout
            ? "did not answer " + first.area + " " + Range(whole) + " as one request"
            : "refused " + first.area + " " + Range(whole) + " as one request (exception " +
                  std::to_string(failure.exception) + ")";
    // Exception 2 holes arrive with passes 1 and so carry no pass count in their line.
    const std::string often = passes > 1 ? " on " + std::to_string(passes) + " passes" : "";
    Learn(name, "station " + station + " " + how + often + "; read as " + Range(a) + " and " + Range(b) +
                    " from now on");
    // Without rules, BlockOf cannot be built, so no probe exists and the hole is kept.
    if (!m_rules) return;
    std::vector<PollEntry> entries = first.entries;
    entries.insert(entries.end(), second.entries.begin(), second.entries.end());
    // The probe is the block rebuilt from both halves' entries, so a reprobe asks across the hole
    // again.
    m_probes[name] = {BlockOf(entries, *m_rules), now + kReprobePeriod, hole};
}

std::optional<ReadBlock> StationAdaptation::ReprobeDue(ExchangeTime now) const {
    // Returns the first due probe in key order without moving its due time; until Reprobed is
    // called for it, the same block keeps being returned.
    for (const auto& [name, probe] : m_probes)
        if (now >= probe.due) return probe.block;
    return std::nullopt;
}

std::string StationAdaptation::Reprobed(const ReadBlock& block, bool answered, ExchangeTime now) {
    for (auto& [name, probe] : m_probes) {
        // A probe matches only on station, area, address and count together.
        if (probe.block.station != block.station || probe.block.area != block.area ||
            probe.block.address != block.address || probe.block.count != block.count)
            continue;
        // An unanswered reprobe pushes the probe a full period on from now.
        if (!answered) {
            probe.due = now + kReprobePeriod;
            return "";
        }
        if (probe.hole)
            m_holes.erase(*probe.hole);
        else
            m_smallestRefused.erase({block.station, block.area});
        const AddressRun span = Span(block, m_rules);
        const std::string text = "station " + std::to_string(block.station) + " reads " + block.area + " " +
                                 Range(span) + " as one request again";
        // The name is copied first because Forget erases the map entry that `name` refers to. The
        // loop returns at once, since its iterator is then invalid.
        Forget(std::string(name));
        return text;
    }
    // No matching probe gives the same empty text as an unanswered one.
    return "";
}

void StationAdaptation::BitBlockRefused(int station, const std::string& area) {
    // insert reports false for a pair already known, so the line is learned once. Without rules,
    // the block size printed is 0.
    if (!m_oneByOne.insert({station, area}).second) return;
    Learn("bits " + std::to_string(station) + " " + area,
          "station " + std::to_string(station) + " has fewer " + area + " bits than a block of " +
              std::to_string(m_rules ? m_rules->blockSize : 0) + ": read one at a time");
}

void StationAdaptation::BitWriteRefused(int station) {
    // The register area text is empty when there are no rules or the family names no register
    // area.
    if (!m_bitWriteByRegister.insert(station).second) return;
    const std::string registerArea = m_rules && m_rules->registerArea ? m_rules->registerArea : "";
    Learn("bit writes " + std::to_string(station),
          "station " + std::to_string(station) + " writes no single bit of a register: bits of " +
              registerArea + " written by reading and writing the register");
}

}  // namespace sim
