/*
 * Counts failures in a row for each outcome kind and turns each outcome into a verdict on the
 * request and on the link. Change reports a link state only when it differs from the last one.
 */
#include "simulator/online/link_policy.h"

namespace sim {

LinkChange LinkPolicy::Change(bool down) {
    if (m_down == down) return LinkChange::None;
    m_down = down;
    return down ? LinkChange::Down : LinkChange::Up;
}

Verdict LinkPolicy::After(Outcome outcome) {
    switch (outcome) {
        case Outcome::Answer:
        case Outcome::Exception:
            m_timeouts = 0;
            m_garbled = 0;
            m_busy = 0;
            return {outcome == Outcome::Answer ? Action::Done : Action::Skip, Change(false)};
        case Outcome::Busy:
            // The station is alive; the request waits for it a few times, then is given up.
            m_timeouts = 0;
            m_garbled = 0;
            // With retryCount 3, busy replies 1 to 5 are retried and the 6th is skipped. The link
            // stays up throughout.
            if (++m_busy <= m_retryCount + kExtraGarbledTries) return {Action::Retry, Change(false)};
            m_busy = 0;
            return {Action::Skip, Change(false)};
        case Outcome::Timeout:
            // With retryCount 3, time-outs 1 to 3 are retried and the 4th falls through to a skip
            // with the link down.
            if (++m_timeouts <= m_retryCount) return {Action::Retry, LinkChange::None};
            break;
        case Outcome::Garbage:
            if (++m_garbled <= m_retryCount + kExtraGarbledTries) return {Action::Retry, LinkChange::None};
            break;
    }
    // Every count is cleared after a give-up, so the next request starts with full retries.
    m_timeouts = 0;
    m_garbled = 0;
    m_busy = 0;
    return {Action::Skip, Change(true)};
}

LinkChange LinkPolicy::PortLost() {
    m_timeouts = 0;
    m_garbled = 0;
    m_busy = 0;
    return Change(true);
}

}  // namespace sim
