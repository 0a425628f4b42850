#pragma once
// What one request step needs of the link it goes over: send a request, wait for input, and the reply
// text with the time its last byte came in. The exchange's transport (LinkTransport: a serial line, or
// a network link with or without Modbus TCP framing) is one; the time-rule tests give a simulated line
// on a virtual clock.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "simulator/online/exchange_clock.h"

namespace sim {

class ReplyLine {
  public:
    virtual ~ReplyLine() = default;
    // Clears the reply text and sends `request` as the link frames it; returns the bytes that went out.
    virtual std::vector<std::uint8_t> Send(const std::uint8_t* request, int length) = 0;
    // Waits until input came in (true), or until `until`, a failure of the line or a stop (false). A
    // true may come with no new reply text (a burst the link drops): callers look again.
    virtual bool WaitForInput(ExchangeTime until) = 0;
    // The reply text so far: two upper-case hexadecimal digits per byte.
    virtual std::string ReplyText() const = 0;
    // Takes the reply text and, for the comm log, what came over the wire for it; both are cleared.
    virtual std::pair<std::string, std::string> TakeReply() = 0;
    // When the last byte came in (any byte: one the link drops too).
    virtual ExchangeTime LastByte() const = 0;
    virtual bool Failed() const = 0;
    virtual bool Stopping() const = 0;
};

}  // namespace sim
