#pragma once
// The clock the exchange and its waits read, and wait on. Production runs on the steady clock; the
// tests of the time rules (time-out to the first byte, silence inside and between frames, late replies,
// the poll period, pauses) give a virtual one and a simulated line that moves it, so those rules run
// in-process, deterministically and without sleeping.

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace sim {

using ExchangeTime = std::chrono::steady_clock::time_point;

class ExchangeClock {
  public:
    virtual ~ExchangeClock() = default;
    virtual ExchangeTime Now() const = 0;
    // Waits on `changed`, `lock` held, until `until` on this clock or a notification, whichever comes
    // first (callers look at their state again either way). The steady clock waits for real; a virtual
    // clock moves to `until` instead of waiting.
    virtual void WaitUntil(std::condition_variable& changed, std::unique_lock<std::mutex>& lock,
                           ExchangeTime until) const;
};

// The steady clock, for a running program.
const ExchangeClock& SteadyExchangeClock();

}  // namespace sim
