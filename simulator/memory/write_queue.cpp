/*
 * Hands PLC writes from the window thread to the exchange thread through a fixed array of
 * requests, with each method holding the shared ExchangeLock only for a short copy or count
 * change. Append numbers each request from the same counter that NextSequence draws on, and
 * SentSequence derives from the head's number how far sending has got. The exchange reads the head
 * with CopyHead and only then drops it with RemoveHead. The append observer and the reader are
 * called after the lock is released.
 */
#include "simulator/memory/write_queue.h"

#include <algorithm>

namespace sim {

bool WriteRequest::SetArea(std::string_view name) {
    // Using `>=` keeps at least one terminating zero, so the 24-byte array holds at most 23
    // characters; a refused name returns before the fill and leaves the old area intact.
    if (name.size() >= area.size()) return false;
    // Zeroing first clears the tail of a longer earlier name.
    area.fill('\0');
    std::copy(name.begin(), name.end(), area.begin());
    return true;
}

std::string_view WriteRequest::AreaName() const {
    return std::string_view(area.data(), std::find(area.begin(), area.end(), '\0') - area.begin());
}

WriteQueue::WriteQueue(ExchangeLock& lock)
    : m_lock(lock), m_requests(std::make_unique<std::array<WriteRequest, kCapacity>>()) {}

void WriteQueue::SetOnline(bool online) {
    std::lock_guard guard(m_lock);
    m_online = online;
}

bool WriteQueue::IsOnline() const {
    std::lock_guard guard(m_lock);
    return m_online;
}

void WriteQueue::Reset() {
    std::lock_guard guard(m_lock);
    m_requests->fill(WriteRequest{});
    m_count = 0;
}

WriteQueue::AppendResult WriteQueue::Append(const WriteRequest& request) {
    AppendResult result = AppendResult::Appended;
    std::uint64_t sequence = 0;
    {
        std::lock_guard guard(m_lock);
        // Returning here leaves the sequence counter untouched, so a refused write takes no
        // number.
        if (!m_online) return AppendResult::RefusedOffline;
        WriteRequest* slot = nullptr;
        // When the queue is full the count stays at 64 and the previous last request is
        // overwritten and lost; the new one still gets a fresh number.
        if (m_count == kCapacity) {
            slot = &(*m_requests)[kCapacity - 1];
            result = AppendResult::ReplacedLast;
        } else {
            slot = &(*m_requests)[static_cast<std::size_t>(m_count++)];
        }
        *slot = request;
        // The number is set after the copy, so any sequence the caller put in the request is
        // ignored.
        slot->sequence = sequence = ++m_sequence;
    }
    // Outside the lock: the observer notes the cells, and the exchange wakes and takes it to copy the head.
    if (m_appendObserver) m_appendObserver(request, sequence);
    if (m_reader) m_reader->WriteQueued();
    return result;
}

std::uint64_t WriteQueue::NextSequence() {
    std::lock_guard guard(m_lock);
    return ++m_sequence;
}

std::uint64_t WriteQueue::SentSequence() const {
    std::lock_guard guard(m_lock);
    // Requests leave the queue in the order they were numbered.
    return m_count == 0 ? m_sequence : (*m_requests)[0].sequence - 1;
}

bool WriteQueue::CopyHead(WriteRequest& out) const {
    std::lock_guard guard(m_lock);
    if (m_count == 0) return false;
    out = (*m_requests)[0];
    return true;
}

bool WriteQueue::RemoveHead() {
    std::lock_guard guard(m_lock);
    if (m_count == 0) return false;
    // Whole requests shift down one slot; the vacated last slot keeps a stale copy that m_count
    // excludes.
    std::move(m_requests->begin() + 1, m_requests->begin() + m_count, m_requests->begin());
    --m_count;
    return true;
}

void WriteQueue::DiscardAll() {
    std::lock_guard guard(m_lock);
    // Only the count is cleared; the slots keep their contents and the sequence counter keeps
    // running, as it does in Reset.
    m_count = 0;
}

int WriteQueue::Count() const {
    std::lock_guard guard(m_lock);
    return m_count;
}

}  // namespace sim
