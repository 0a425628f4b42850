/*
 * Queues one-off reads under a mutex, for the exchange thread to take one at a time in arrival
 * order. Each read is answered through the promise kept with it, either by the exchange or by Fail
 * with a reason.
 */
#include "simulator/online/one_off_reads.h"

namespace sim {

namespace {

void Fail(std::promise<OneOffResult>& done, const std::string& why) {
    OneOffResult result;
    result.error = why;
    done.set_value(std::move(result));
}

}  // namespace

std::future<OneOffResult> OneOffReads::Add(const OneOffRead& read, bool running) {
    Pending pending{read, {}};
    // The future is taken before the promise is moved into the queue.
    std::future<OneOffResult> future = pending.done.get_future();
    std::lock_guard lock(m_mutex);
    if (m_closed || !running)
        Fail(pending.done, "the PLC exchange is not running");
    else
        m_waiting.push_back(std::move(pending));
    return future;
}

std::optional<OneOffReads::Pending> OneOffReads::Take() {
    std::lock_guard lock(m_mutex);
    if (m_waiting.empty()) return std::nullopt;
    Pending pending = std::move(m_waiting.front());
    m_waiting.pop_front();
    return pending;
}

void OneOffReads::FailAll(const std::string& why, bool close) {
    std::deque<Pending> failed;
    {
        std::lock_guard lock(m_mutex);
        failed.swap(m_waiting);
        if (close) m_closed = true;
    }
    // Promises are fulfilled on the swapped-out queue after the lock is released.
    for (Pending& pending : failed) Fail(pending.done, why);
}

}  // namespace sim
