#pragma once
// The link policy of the exchange, apart from threads, ports and windows: it counts the outcomes of
// the requests sent to the PLC and decides what happens next to the request and to the link. The
// exchange asks it after every transaction; the table test drives it with outcome sequences alone.
//
//   outcome    what it says                           request                         link
//   answer     the PLC took the request               done                            up
//   exception  the PLC refused this one request;      skipped (logged with the code)  up
//              the line is alive
//   time-out   nothing whole came back in time        retried, skipped once silent    down with the skip
//                                                     more than retryCount times
//   garbage    bytes came back, but no reply to it    retried, skipped once spoiled   down with the skip
//                                                     more than retryCount + 2 times
//   busy       the PLC answered "busy" or "working    retried after a pause, skipped  up: the line is alive
//              on it" (exception 6 or 5)              after retryCount + 2 tries
//
// A garbled reply still shows a line with something on it (noise, a second master, a wrong setting),
// so it is given two more tries than silence before the link is called down. Any answer or exception
// starts both counts again. "Down" and "up" are changes: each is reported once, when it happens.

namespace sim {

// Busy is never a request step's outcome: the exchange makes it of an exception 5 or 6 (IsBusy).
enum class Outcome { Answer, Exception, Timeout, Garbage, Busy };

// Modbus exception 5 (acknowledge: a long operation under way) and 6 (slave device busy) ask the master
// to try again later; they say nothing of the request itself.
constexpr bool IsBusy(int exception) { return exception == 5 || exception == 6; }

enum class Action {
    Done,   // the request was answered; go on
    Retry,  // send the same request again
    Skip,   // give the request up and go on with the next
};

enum class LinkChange { None, Down, Up };

struct Verdict {
    Action action = Action::Done;
    LinkChange link = LinkChange::None;
    bool operator==(const Verdict&) const = default;
};

class LinkPolicy {
  public:
    // Extra tries a garbled reply gets over a silent one.
    static constexpr int kExtraGarbledTries = 2;

    explicit LinkPolicy(int retryCount = 0) : m_retryCount(retryCount < 0 ? 0 : retryCount) {}

    Verdict After(Outcome outcome);
    // The port went away: the link is down whatever the counts say (a change only the first time).
    LinkChange PortLost();
    bool Down() const { return m_down; }
    // The failures counted so far are forgotten (a port opened again); down or up stays.
    void StartCountsAgain() { m_timeouts = m_garbled = m_busy = 0; }

  private:
    LinkChange Change(bool down);

    int m_retryCount;
    int m_timeouts = 0;
    int m_garbled = 0;
    int m_busy = 0;
    bool m_down = false;
};

}  // namespace sim
