/*
 * Lets the exchange thread block until another thread wakes it, stops it, or finishes work posted
 * to the window thread. Each wait holds the shared mutex and checks the stop flag in a loop. Stop
 * also cancels a pending wait on the window thread, so that thread can stop the exchange without
 * deadlocking.
 */
#include "simulator/online/exchange_waits.h"

namespace sim {

void ExchangeWaits::Stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        // A window wait being cancelled here means the exchange thread can return even if the
        // posted work never runs.
        if (m_windowWait) {
            std::lock_guard waitLock(m_windowWait->mutex);
            m_windowWait->cancelled = true;
            m_windowWait->changed.notify_all();
        }
    }
    m_changed.notify_all();
}

void ExchangeWaits::Wake() {
    {
        std::lock_guard lock(m_mutex);
        m_wake = true;
    }
    m_changed.notify_all();
}

bool ExchangeWaits::Pause(std::chrono::milliseconds time) {
    const ExchangeTime until = m_clock.Now() + time;
    std::unique_lock lock(m_mutex);
    while (!m_stop && m_clock.Now() < until) m_clock.WaitUntil(m_changed, lock, until);
    return !m_stop;
}

void ExchangeWaits::AwaitNextPass(ExchangeTime next) {
    std::unique_lock lock(m_mutex);
    while (!m_stop && !m_wake && m_clock.Now() < next) m_clock.WaitUntil(m_changed, lock, next);
    // A Wake that came before this wait ends it at once. The wake is then used up, so later waits
    // run until their deadline again.
    m_wake = false;
}

void ExchangeWaits::OnWindowThread(const Poster& post, std::function<void()> work) {
    // The wait record outlives this call: a stop may end the wait before the window thread runs the
    // work, which then touches only the record and what `work` holds.
    auto wait = std::make_shared<WindowWait>();
    {
        std::lock_guard lock(m_mutex);
        // Once stopped, nothing is posted, because no one would wait for it.
        if (m_stop) return;
        m_windowWait = wait;
    }
    post([work = std::move(work), wait] {
        work();
        std::lock_guard lock(wait->mutex);
        wait->done = true;
        wait->changed.notify_all();
    });
    {
        std::unique_lock lock(wait->mutex);
        wait->changed.wait(lock, [&] { return wait->done || wait->cancelled; });
    }
    std::lock_guard lock(m_mutex);
    m_windowWait.reset();
}

}  // namespace sim
