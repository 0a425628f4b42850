#pragma once
// The clock the exchange and its waits read. Production runs on the steady clock; the tests of the
// time rules (time-out to the first byte, silence inside and between frames, late replies, the poll
// period) give a virtual one and a simulated line that moves it, so those rules run in-process,
// deterministically and without sleeping.

#include <chrono>

namespace sim {

using ExchangeTime = std::chrono::steady_clock::time_point;

class ExchangeClock {
  public:
    virtual ~ExchangeClock() = default;
    virtual ExchangeTime Now() const = 0;
};

// The steady clock, for a running program.
const ExchangeClock& SteadyExchangeClock();

}  // namespace sim
