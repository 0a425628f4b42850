#include "simulator/online/request_step.h"

#include <algorithm>

#include "drivers/include/plc_driver.h"

namespace sim {

namespace {

// The longest frame (Modbus over Serial Line 2.5.1: 256 bytes). A reply still coming after the reply
// time-out and this many byte time-outs from its start is no reply (a line that never stops talking):
// it is cut there.
constexpr int kLongestFrame = 256;

}  // namespace

std::chrono::microseconds LineTiming::FrameSilence() const {
    return frameGap ? character * 7 / 2 : std::chrono::microseconds(0);
}

std::chrono::microseconds LineTiming::ByteTimeout() const {
    return std::max(character * 7 / 2, adapterAllowance * 2);
}

std::chrono::microseconds LineTiming::LineTime(std::size_t bytes) const {
    // A network link takes the request at once as far as the exchange can tell.
    return frameGap ? character * static_cast<long>(bytes) : std::chrono::microseconds(0);
}

RequestStep::RequestStep(ReplyLine& line, const ExchangeClock& clock, CommLog& log)
    : m_line(line), m_clock(clock), m_log(log) {}

void RequestStep::Spoiled() {
    m_spoiled = true;
    m_givenUp = m_clock.Now();
}

bool RequestStep::QuietLine() {
    // After a whole reply the silence between frames, from its last byte (the decoding and storing of
    // that reply count towards it). After a spoiled one, or none, the byte time-out, from when it was
    // given up, so neither the tail of a reply cut by a long gap nor a reply later than its listening
    // is taken for the next one. Never before the last request has left the wire: a request handed on
    // while one is still going out would follow it with no silence between, or be flushed into it.
    const bool spoiled = m_spoiled;
    m_spoiled = false;
    const std::chrono::microseconds need = spoiled ? m_timing.ByteTimeout() : m_timing.FrameSilence();
    if (need.count() > 0 || m_clock.Now() < m_sentBy) {
        // A line that never falls quiet (noise, a second master) is not waited for longer than a reply.
        const ExchangeTime cap = std::max(m_clock.Now(), m_sentBy) + m_timing.replyTimeout;
        for (;;) {
            if (Ended()) return false;
            const ExchangeTime quiet = std::max(
                {m_line.LastByte() + need, (spoiled ? m_givenUp : ExchangeTime{}) + need, m_sentBy});
            const ExchangeTime now = m_clock.Now();
            if (now >= quiet || now >= cap) break;
            m_line.WaitForInput(std::min(quiet, cap));
        }
    }
    const auto [text, wire] = m_line.TakeReply();
    if (!text.empty()) {
        ++m_counts.droppedBursts;
        m_log.Received(wire, "dropped: the line was not quiet");
    }
    return !Ended();
}

RequestStep::Collected RequestStep::Collect(ExchangeTime beginBy, const StateFn& state) {
    while (m_line.ReplyText().empty()) {
        if (Ended()) return Collected::Ended;
        if (m_clock.Now() >= beginBy) return Collected::Nothing;
        m_line.WaitForInput(beginBy);
    }
    const ExchangeTime began = m_clock.Now();
    if (!state) {
        const ExchangeTime decodeAt = began + m_timing.fixedDelay;
        while (m_clock.Now() < decodeAt && !Ended()) m_line.WaitForInput(decodeAt);
        return Ended() ? Collected::Ended : Collected::Whole;
    }
    const ExchangeTime cap = began + m_timing.replyTimeout + m_timing.ByteTimeout() * kLongestFrame;
    for (;;) {
        if (state(m_line.ReplyText(), nullptr) != PLC_REPLY_INCOMPLETE) return Collected::Whole;
        if (Ended()) return Collected::Ended;
        const ExchangeTime silentUntil = m_line.LastByte() + m_timing.ByteTimeout();
        const ExchangeTime now = m_clock.Now();
        if (now >= silentUntil || now >= cap) return Collected::Cut;
        m_line.WaitForInput(std::min(silentUntil, cap));
    }
}

void RequestStep::ListenForLateReply(const StateFn& state) {
    if (!m_timing.listenForLateReply) return;
    const Collected late = Collect(m_clock.Now() + m_timing.replyTimeout, state);
    if (late == Collected::Nothing || late == Collected::Ended) return;
    const auto [text, wire] = m_line.TakeReply();
    ++m_counts.lateReplies;
    m_log.Received(wire, "late: dropped");
    Spoiled();
}

RequestStep::Result RequestStep::Run(const std::uint8_t* request, int length, const StateFn& state,
                                     const DecodeFn& decode) {
    Result result;
    if (!QuietLine()) {
        result.end = Why();
        return result;
    }
    const std::vector<std::uint8_t> wire = m_line.Send(request, length);
    m_sentBy = m_clock.Now() + m_timing.LineTime(wire.size());
    m_log.Sent(wire.data(), static_cast<int>(wire.size()));
    ++m_counts.requests;
    const Collected collected = Collect(m_sentBy + m_timing.replyTimeout, state);
    if (collected == Collected::Ended) {
        result.end = Why();
        return result;
    }
    if (collected == Collected::Nothing) {
        result.outcome = Outcome::Timeout;
        ++m_counts.timeouts;
        m_log.Received("", "timeout");
        ListenForLateReply(state);
        if (m_timing.listenForLateReply) Spoiled();
        return result;
    }
    const auto [reply, wireText] = m_line.TakeReply();
    if (collected == Collected::Cut) {
        // Bytes came, then the line fell silent before the reply was whole.
        result.outcome = Outcome::Garbage;
        ++m_counts.badReplies;
        m_log.Received(wireText, "cut: the line fell silent before the reply was whole");
        Spoiled();
        return result;
    }
    if (state && state(reply, &result.exception) == PLC_REPLY_EXCEPTION) {
        result.outcome = Outcome::Exception;
        ++m_counts.exceptions;
        m_log.Received(wireText, "refused");
        return result;
    }
    result.outcome = decode(reply) ? Outcome::Answer : Outcome::Garbage;
    m_log.Received(wireText, result.outcome == Outcome::Answer ? "" : "refused");
    if (result.outcome == Outcome::Garbage) {
        ++m_counts.badReplies;
        Spoiled();
    }
    return result;
}

}  // namespace sim
