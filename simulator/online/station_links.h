#pragma once
// The link state of each station on the line, apart from threads, ports and windows. Each station has
// a LinkPolicy of its own: a station that stops answering is down alone, and the others go on.
//
// - One station on the line: as the single link state was, the station down is the link down (the
//   status window shown, every write dropped and named), and it is read every pass until it answers.
// - Several stations (a multi-drop line): a station that stops answering is down alone. Its writes are
//   dropped and named, the status window names it, and, while it is silent, it is asked again at a
//   slow cadence, one request every ReaskPeriod, until it answers. The other stations are read and
//   written at full speed: a silent station costs two time-outs a request, so asking it every pass
//   would slow the whole line. A station down for spoiled replies costs no time-out: it is asked
//   every pass, and the first good answer brings it up.
// - A lost port is the whole line down, whatever the stations; the next answer of any station ends it.
//
// The status window is shown while anything is down and hidden when the last of it is up again:
// Verdict::link and PortLost() say these changes, once each. Times come from the caller (the
// exchange's clock), so the cadence is tested in virtual time.

#include <chrono>
#include <map>
#include <vector>

#include "simulator/online/exchange_clock.h"
#include "simulator/online/link_policy.h"

namespace sim {

class StationLinks {
  public:
    // The shortest time between two requests to a down station of a multi-drop line.
    static constexpr std::chrono::milliseconds kReaskFloor{3000};
    // A request to a silent station costs up to two reply time-outs (the wait and the listening for a
    // late reply); the cadence keeps that below a fifth of the line's time.
    static constexpr int kReaskCostShare = 5;

    explicit StationLinks(int retryCount = 0, std::chrono::microseconds replyTimeout = {});

    // A station of the line (of the poll list or of a write). Two or more make it a multi-drop line,
    // for the rest of the run.
    void Know(int station);
    bool MultiDrop() const { return m_known.size() > 1; }

    // After a request to `station` was judged: what follows for the request, and for the status window.
    Verdict After(int station, Outcome outcome, ExchangeTime now);
    // The port went away: the whole line is down (a change for the window only the first time).
    LinkChange PortLost();

    bool PortDown() const { return m_portDown; }
    bool Down(int station) const;
    // Anything down: the status window is shown.
    bool AnyDown() const { return m_portDown || !DownStations().empty(); }
    // The down stations, in order.
    std::vector<int> DownStations() const;
    // Whether a request to `station` may go out now: a down station of a multi-drop line only when its
    // turn has come, once every ReaskPeriod while it is silent. Asked() starts its next wait.
    bool MayAsk(int station, ExchangeTime now) const;
    void Asked(int station, ExchangeTime now);
    std::chrono::milliseconds ReaskPeriod() const { return m_reaskPeriod; }
    int RetryCount() const { return m_retryCount; }

  private:
    struct Station {
        LinkPolicy policy;
        ExchangeTime nextAsk{};
        bool silent = false;  // its last failure was a time-out
    };
    Station& At(int station);

    int m_retryCount;
    std::chrono::milliseconds m_reaskPeriod;
    std::map<int, Station> m_stations;
    std::map<int, bool> m_known;
    bool m_portDown = false;
};

}  // namespace sim
