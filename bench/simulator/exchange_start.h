#pragma once
// Starts the exchange of an online bench on the Modbus driver of the run folder at `baudIndex`, with
// the time-out and retries of a project's defaults and no poll period (a bench measures what a pass
// costs), and waits until it exchanges (or gave up).

#include <chrono>

#include "simulator/online/exchange.h"
#include "tests/simulator/online/exchange_environment.h"

namespace sim {

inline void StartExchange(ExchangeThread& exchange, test::FakeEnvironment& environment, int baudIndex) {
    ExchangeOptions options = test::Options(HMI_RUN_DIR);
    options.link.baudIndex = baudIndex;
    options.link.replyTimeout = 10;
    options.link.retryCount = 3;
    options.pollPeriod = std::chrono::milliseconds(0);
    exchange.Start(options);
    environment.PumpUntil([&] { return exchange.Exchanging() || exchange.Finished(); });
}

}  // namespace sim
