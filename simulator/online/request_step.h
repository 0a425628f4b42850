#pragma once
// One request to the PLC and its reply, with the time rules of the line (as libmodbus states them: a
// response time-out until the reply begins, a byte time-out for silence inside a frame):
//
// - The request goes out once the line has been quiet: 3.5 characters after a whole reply on a serial
//   line (none on a network link); after a cut, garbled or late reply, the byte time-out, counted from
//   the later of its last byte and the moment it was given up. What came meanwhile is dropped.
// - The reply time-out bounds the start of the reply only, and counts from the end of the request's
//   transmission: the port hands the request on before its bytes are on the wire, and at a low speed a
//   long request takes longer than the time-out itself. Nothing is sent while a request is still going
//   out. Once bytes arrive they are collected while they keep coming: the reply is whole when the
//   driver says so, cut after a silence longer than the byte time-out (no less than 3.5 characters at
//   the declared speed, and no less than what an adapter that delivers in bursts needs, with margin).
// - After a time-out the line is listened to for one more time-out: a reply that comes then is late,
//   dropped and logged, never taken for the answer to the next request. The next request then waits for
//   a quiet line as after a spoiled reply, so a reply later still is dropped rather than taken.
//
// Thread-free: it runs on the caller's thread over a ReplyLine and an ExchangeClock.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "simulator/online/comm_log.h"
#include "simulator/online/exchange_clock.h"
#include "simulator/online/link_policy.h"
#include "simulator/online/reply_line.h"

namespace sim {

struct LineTiming {
    // Until the reply begins.
    std::chrono::microseconds replyTimeout{300'000};
    // One character (start, data, parity and stop bits) at the line's declared speed.
    std::chrono::microseconds character{87};
    // The gap a USB adapter or a gateway may leave inside a frame as it delivers it in bursts (a USB
    // serial adapter hands on what it holds every 16 ms). The byte time-out allows twice that: a burst
    // handed on one delivery late, or read late by a busy machine, still belongs to its frame.
    std::chrono::microseconds adapterAllowance{16'000};
    // A serial line keeps 3.5 characters of silence between frames; a network link does not.
    bool frameGap = true;
    // A late reply is listened for after a time-out (not where the link tells replies apart itself, as
    // Modbus TCP does by transaction id).
    bool listenForLateReply = true;
    // A driver that cannot tell a whole reply: decode this long after the reply began.
    std::chrono::microseconds fixedDelay{50'000};

    // Modbus over Serial Line 2.5.1.1: frames are separated by 3.5 characters of silence.
    std::chrono::microseconds FrameSilence() const;
    // The byte time-out: max(3.5 characters, twice the adapter's allowance). A silence longer than it
    // ends a frame.
    std::chrono::microseconds ByteTimeout() const;
    // How long `bytes` characters take on a serial line at the declared speed (0 on a network link).
    std::chrono::microseconds LineTime(std::size_t bytes) const;
};

class RequestStep {
  public:
    // What the driver says of the reply text so far: PLC_REPLY_INCOMPLETE, _WHOLE or _EXCEPTION (with
    // its code). Null for a driver that cannot tell.
    using StateFn = std::function<int(const std::string& reply, int* exception)>;
    // Decodes a whole reply that is not an exception; false when it is no reply to the request.
    using DecodeFn = std::function<bool(const std::string& reply)>;

    enum class End { Judged, Stopped, PortLost };
    struct Result {
        End end = End::Judged;
        Outcome outcome = Outcome::Timeout;
        int exception = 0;
    };

    struct Counts {
        std::atomic<long> requests{0}, timeouts{0}, exceptions{0}, badReplies{0}, lateReplies{0},
            droppedBursts{0};
    };

    RequestStep(ReplyLine& line, const ExchangeClock& clock, CommLog& log);
    void SetTiming(const LineTiming& timing) { m_timing = timing; }
    const LineTiming& Timing() const { return m_timing; }

    Result Run(const std::uint8_t* request, int length, const StateFn& state, const DecodeFn& decode);
    const Counts& GetCounts() const { return m_counts; }

  private:
    enum class Collected { Whole, Cut, Nothing, Ended };
    // Waits until the line has been quiet as long as the last reply asks; drops what came meanwhile.
    bool QuietLine();
    Collected Collect(ExchangeTime beginBy, const StateFn& state);
    void ListenForLateReply(const StateFn& state);
    bool Ended() const { return m_line.Stopping() || m_line.Failed(); }
    End Why() const { return m_line.Stopping() ? End::Stopped : End::PortLost; }
    void Spoiled();

    ReplyLine& m_line;
    const ExchangeClock& m_clock;
    CommLog& m_log;
    LineTiming m_timing;
    bool m_spoiled = false;    // the last reply was cut, garbled, late or did not come
    ExchangeTime m_givenUp{};  // when it was given up
    ExchangeTime m_sentBy{};   // when the last request has left the wire
    Counts m_counts;
};

}  // namespace sim
