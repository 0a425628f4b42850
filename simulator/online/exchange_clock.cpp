/*
 * Gives clocks a real condition-variable wait to a deadline by default, and hands every caller one
 * shared steady-clock instance.
 */
#include "simulator/online/exchange_clock.h"

namespace sim {

void ExchangeClock::WaitUntil(std::condition_variable& changed, std::unique_lock<std::mutex>& lock,
                              ExchangeTime until) const {
    changed.wait_until(lock, until);
}

namespace {

class SteadyClock final : public ExchangeClock {
  public:
    ExchangeTime Now() const override { return std::chrono::steady_clock::now(); }
};

}  // namespace

const ExchangeClock& SteadyExchangeClock() {
    // A function-local static is built once, on first call, and lives until the program ends.
    static const SteadyClock clock;
    return clock;
}

}  // namespace sim
