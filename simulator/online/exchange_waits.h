#pragma once
// The exchange thread's waits that other threads end: a pause, the wait for the next pass over a
// network link, and the wait for work it posted to the window thread (a message box the documented
// exchange waits for). Stop ends each of them and every later one at once, so the window thread can
// stop and join the exchange even while the exchange waits for it.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include "simulator/online/exchange_clock.h"

namespace sim {

class ExchangeWaits {
  public:
    explicit ExchangeWaits(const ExchangeClock& clock) : m_clock(clock) {}

    // Any thread: every wait ends now, and every later one at once.
    void Stop();
    bool Stopping() const { return m_stop; }
    // Any thread: ends the wait for the next pass (a write or a one-off read is waiting).
    void Wake();

    // Exchange thread: sleeps `time` unless stopped; false when stopped.
    bool Pause(std::chrono::milliseconds time);
    // Exchange thread: waits until `next` on the exchange's clock, a wake-up or a stop.
    void AwaitNextPass(ExchangeTime next);
    // Exchange thread: hands `work` to `post`, which runs it on the window thread, and waits until it
    // ran or the exchange stops.
    using Poster = std::function<void(std::function<void()>)>;
    void OnWindowThread(const Poster& post, std::function<void()> work);

  private:
    // A wait for work posted to the window thread; it outlives the wait when a stop ends it first.
    struct WindowWait {
        std::mutex mutex;
        std::condition_variable changed;
        bool done = false;
        bool cancelled = false;
    };

    const ExchangeClock& m_clock;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::atomic<bool> m_stop{false};
    bool m_wake = false;                       // guarded by m_mutex
    std::shared_ptr<WindowWait> m_windowWait;  // guarded by m_mutex
};

}  // namespace sim
