/*
 * Sends one request through the driver and the request step, then turns each reply's outcome into
 * done, retry or give up. Request rebuilds the request on every turn and has Transact send it and
 * collect the judged reply. It maps a busy exception to Busy. The judging mode decides whether the
 * link policy hears each outcome. Judge asks the link policy for a verdict and applies its link
 * change. LogOnce keeps a set of keys so that each message is logged only once.
 */
#include "simulator/online/exchange.h"
#include "simulator/online/exchange_text.h"

// One request of the exchange, read or write: built by the driver, sent and collected by the request
// step, judged by the link policy, retried as it says.

namespace sim {

namespace {

// A "busy" station is asked again after this pause, so that it has time to finish what it is doing.
constexpr std::chrono::milliseconds kBusyPause{100};

}  // namespace

ExchangeThread::RequestEnd ExchangeThread::Request(const RequestKind& kind, Judging judging) {
    int noisy = 0;  // a block's spoiled or busy replies, which do not count against the link
    // A retry starts the whole turn sequence again from turn 1; this loop ends only by returning.
    for (;;) {
        bool retry = false;
        Outcome outcome = Outcome::Answer;
        // Each turn sends one request. Decode gets last as true only on the final turn, so a read
        // keeps its byte count from that turn alone.
        for (int turn = 1; turn <= m_row->turnsPerRequest; ++turn) {
            std::uint8_t request[kRequestBytes];
            const int length = kind.build(request);
            if (length <= 0) {
                kind.noRequest();
                return {StepEnd::Skipped, 0, Outcome::Answer};
            }
            StepEnd why = StepEnd::Skipped;
            const bool last = turn == m_row->turnsPerRequest;
            auto done = Transact(
                request, length, [&](const std::string& reply) { return kind.decode(reply, last); }, &why);
            // No judged reply means the exchange stopped or the port went away, reported through
            // why; the outcome given is Timeout.
            if (!done) return {why, 0, Outcome::Timeout};
            outcome = done->outcome;
            const int exception = outcome == Outcome::Exception ? done->exception : 0;
            // A busy exception counts as noise and not as a refusal, so it is retried after a
            // pause instead of being reported as refused.
            if (outcome == Outcome::Exception && IsBusy(exception)) outcome = Outcome::Busy;
            const bool refused = outcome == Outcome::Exception;
            const bool noise = outcome == Outcome::Garbage || outcome == Outcome::Busy;
            // Probe judges every outcome, Once judges only an answer. Both return at the first
            // reply that is not an answer; an answer goes on to the next turn.
            if (judging == Judging::Probe || judging == Judging::Once) {
                // One request: a down station's answer brings it up, its silence keeps its cadence.
                if (judging == Judging::Probe || outcome == Outcome::Answer) Judge(kind.station, outcome);
                if (outcome != Outcome::Answer) return {StepEnd::Skipped, exception, outcome};
                continue;
            }
            // AnswersOnly never judges a failure. A refusal or timeout returns at once. Garbage or
            // busy is retried until noisy passes the retry count plus the extra garbled tries; for
            // example, if that sum is 3, the fourth noisy reply gives up.
            if (judging == Judging::AnswersOnly && outcome != Outcome::Answer) {
                if (!noise || ++noisy > m_links.RetryCount() + LinkPolicy::kExtraGarbledTries)
                    return {StepEnd::Skipped, exception, outcome};
                // Pause returning false ends the request as Stopped instead of retrying.
                if (outcome == Outcome::Busy && !m_waits.Pause(kBusyPause)) return {StepEnd::Stopped, 0, outcome};
                retry = true;
                break;
            }
            const Verdict verdict = Judge(kind.station, outcome);
            if (refused)
                m_log.Dropped(std::string(kind.verb) + " " + kind.named() +
                              " refused by the PLC: " + ExceptionText(exception));
            if (verdict.action == Action::Retry) {
                if (outcome == Outcome::Busy && !m_waits.Pause(kBusyPause)) return {StepEnd::Stopped, 0, outcome};
                retry = true;
                break;
            }
            if (verdict.action == Action::Skip) {
                // A refusal was already logged with its exception text, so the give-up line is
                // written only for other outcomes.
                if (!refused)
                    m_log.Dropped(std::string(kind.verb) + " " + kind.named() + " " + kind.givenUp + ": " +
                                  GiveUpReason(outcome));
                return {StepEnd::Skipped, exception, outcome};
            }
        }
        // Every turn got an answer and none asked for a retry.
        if (!retry) return {StepEnd::Done, 0, Outcome::Answer};
    }
}

std::optional<RequestStep::Result> ExchangeThread::Transact(
    const std::uint8_t* request, int length, const std::function<bool(const std::string&)>& decode,
    StepEnd* why) {
    RequestStep::StateFn state;
    // Without a driver replyState hook, the step gets an empty StateFn.
    if (m_driver.replyState)
        state = [this](const std::string& reply, int* exception) {
            return m_driver.replyState(reply.c_str(), exception);
        };
    const RequestStep::Result result =
        m_step.Run(request, std::clamp(length, 0, kRequestBytes), state, decode);
    if (result.end == RequestStep::End::Judged) return result;
    *why = result.end == RequestStep::End::Stopped ? StepEnd::Stopped : StepEnd::PortLost;
    return std::nullopt;
}

Verdict ExchangeThread::Judge(int station, Outcome outcome) {
    // The verdict's link change is applied and the stations noted before Request uses its action
    // to retry or skip.
    Verdict verdict = m_links.After(station, outcome, m_clock.Now());
    Apply(verdict.link);
    NoteStations();
    return verdict;
}

void ExchangeThread::LogOnce(const std::string& key, const std::string& what) {
    if (m_loggedOnce.insert(key).second) m_log.Dropped(what);
}

}  // namespace sim
