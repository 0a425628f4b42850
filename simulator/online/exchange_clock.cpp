#include "simulator/online/exchange_clock.h"

namespace sim {

namespace {

class SteadyClock final : public ExchangeClock {
  public:
    ExchangeTime Now() const override { return std::chrono::steady_clock::now(); }
};

}  // namespace

const ExchangeClock& SteadyExchangeClock() {
    static const SteadyClock clock;
    return clock;
}

}  // namespace sim
