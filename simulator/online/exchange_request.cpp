#include "simulator/online/exchange.h"
#include "simulator/online/exchange_text.h"

// One request of the exchange, read or write: built by the driver, sent and collected by the request
// step, judged by the link policy, retried as it says.

namespace sim {

ExchangeThread::RequestEnd ExchangeThread::Request(const RequestKind& kind, Judging judging) {
    for (;;) {
        bool retry = false;
        for (int turn = 1; turn <= m_row->turnsPerRequest; ++turn) {
            std::uint8_t request[kRequestBytes];
            const int length = kind.build(request);
            if (length <= 0) {
                kind.noRequest();
                return {StepEnd::Skipped, 0};
            }
            StepEnd why = StepEnd::Skipped;
            const bool last = turn == m_row->turnsPerRequest;
            auto done = Transact(
                request, length, [&](const std::string& reply) { return kind.decode(reply, last); }, &why);
            if (!done) return {why, 0};
            const bool refused = done->outcome == Outcome::Exception;
            const int exception = refused ? done->exception : 0;
            if (judging == Judging::AnswersOnly && done->outcome != Outcome::Answer)
                return {StepEnd::Skipped, exception};
            const Verdict verdict = Judge(done->outcome);
            if (refused)
                m_log.Dropped(std::string(kind.verb) + " " + kind.named() +
                              " refused by the PLC: " + ExceptionText(exception));
            if (verdict.action == Action::Retry) {
                retry = true;
                break;
            }
            if (verdict.action == Action::Skip) {
                if (!refused)
                    m_log.Dropped(std::string(kind.verb) + " " + kind.named() + " " + kind.givenUp + ": " +
                                  GiveUpReason(done->outcome));
                return {StepEnd::Skipped, exception};
            }
        }
        if (!retry) return {StepEnd::Done, 0};
    }
}

std::optional<RequestStep::Result> ExchangeThread::Transact(
    const std::uint8_t* request, int length, const std::function<bool(const std::string&)>& decode,
    StepEnd* why) {
    RequestStep::StateFn state;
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

Verdict ExchangeThread::Judge(Outcome outcome) {
    Verdict verdict = m_policy.After(outcome);
    Apply(verdict.link);
    return verdict;
}

void ExchangeThread::LogOnce(const std::string& key, const std::string& what) {
    if (m_loggedOnce.insert(key).second) m_log.Dropped(what);
}

}  // namespace sim
