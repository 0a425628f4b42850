#include "simulator/memory/write_queue.h"

#include <algorithm>

namespace sim {

bool WriteRequest::SetArea(std::string_view name) {
    if (name.size() >= area.size()) return false;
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
    {
        std::lock_guard guard(m_lock);
        if (!m_online) return AppendResult::RefusedOffline;
        if (m_count == kCapacity) {
            (*m_requests)[kCapacity - 1] = request;
            result = AppendResult::ReplacedLast;
        } else {
            (*m_requests)[m_count++] = request;
        }
    }
    // Outside the lock: the exchange wakes and takes it to copy the head.
    if (m_reader) m_reader->WriteQueued();
    return result;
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
    std::move(m_requests->begin() + 1, m_requests->begin() + m_count, m_requests->begin());
    --m_count;
    return true;
}

void WriteQueue::DiscardAll() {
    std::lock_guard guard(m_lock);
    m_count = 0;
}

int WriteQueue::Count() const {
    std::lock_guard guard(m_lock);
    return m_count;
}

std::vector<WriteQueue::PendingWrite> WriteQueue::Pending() const {
    std::vector<PendingWrite> pending;
    std::lock_guard guard(m_lock);
    pending.reserve(static_cast<std::size_t>(m_count));
    for (int i = 0; i < m_count; ++i) {
        const WriteRequest& request = (*m_requests)[static_cast<std::size_t>(i)];
        pending.push_back({std::string(request.AreaName()), request.station, request.address, request.count});
    }
    return pending;
}

}  // namespace sim
