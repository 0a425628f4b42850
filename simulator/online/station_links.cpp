/*
 * Keeps a LinkPolicy per station plus a port-down flag, and turns per-station verdicts into
 * changes of the combined down state. After() feeds each outcome to the station's policy, and when
 * the policy goes down it starts the station's re-ask wait. It reports Down or Up only when
 * AnyDown() flips. MayAsk and Asked throttle silent down stations, and only on multi-drop lines.
 */
#include "simulator/online/station_links.h"

#include <algorithm>

namespace sim {

// The period is the larger of the floor and ceil(2 x 5 x timeout). A 500 ms timeout gives 5000 ms;
// a 200 ms timeout gives 2000 ms, raised to the 3000 ms floor.
StationLinks::StationLinks(int retryCount, std::chrono::microseconds replyTimeout)
    : m_retryCount(std::max(retryCount, 0)),
      m_reaskPeriod(std::max(kReaskFloor, std::chrono::ceil<std::chrono::milliseconds>(
                                              2 * kReaskCostShare * replyTimeout))) {}

void StationLinks::Know(int station) {
    m_known[station] = true;
}

StationLinks::Station& StationLinks::At(int station) {
    auto at = m_stations.find(station);
    // Stations are created on first use, each with the shared retry count.
    if (at == m_stations.end()) at = m_stations.emplace(station, Station{LinkPolicy(m_retryCount), {}}).first;
    return at->second;
}

Verdict StationLinks::After(int station, Outcome outcome, ExchangeTime now) {
    Know(station);
    const bool wasDown = AnyDown();
    Station& s = At(station);
    Verdict verdict = s.policy.After(outcome);
    // Any answer shows that the port carries again.
    if (outcome != Outcome::Timeout && outcome != Outcome::Garbage) m_portDown = false;
    // Only a time-out marks the station silent; garbage clears the mark, and answers leave it as
    // it was.
    if (outcome == Outcome::Timeout || outcome == Outcome::Garbage) s.silent = outcome == Outcome::Timeout;
    if (verdict.link == LinkChange::Down) s.nextAsk = now + m_reaskPeriod;
    const bool down = AnyDown();
    // The policy's own link change is replaced by the change of the combined state, so the window
    // sees each flip once.
    verdict.link = down == wasDown ? LinkChange::None : down ? LinkChange::Down : LinkChange::Up;
    return verdict;
}

LinkChange StationLinks::PortLost() {
    const bool wasDown = AnyDown();
    m_portDown = true;
    // The counts start again with the port; a station's own state stays.
    for (auto& [number, s] : m_stations) s.policy.StartCountsAgain();
    return wasDown ? LinkChange::None : LinkChange::Down;
}

bool StationLinks::Down(int station) const {
    const auto at = m_stations.find(station);
    return at != m_stations.end() && at->second.policy.Down();
}

std::vector<int> StationLinks::DownStations() const {
    std::vector<int> down;
    for (const auto& [number, s] : m_stations)
        if (s.policy.Down()) down.push_back(number);
    return down;
}

bool StationLinks::MayAsk(int station, ExchangeTime now) const {
    // Down() being true means the station is in the map, so at() finds it below.
    if (!MultiDrop() || !Down(station)) return true;
    const Station& s = m_stations.at(station);
    return !s.silent || now >= s.nextAsk;
}

void StationLinks::Asked(int station, ExchangeTime now) {
    if (MultiDrop() && Down(station)) At(station).nextAsk = now + m_reaskPeriod;
}

}  // namespace sim
