#include "simulator/memory/reply_inbox.h"

#include "simulator/memory/panel_memory.h"

namespace sim {

void ReplyInbox::Post(ReplyStore store) {
    std::lock_guard lock(m_mutex);
    // A newer reply for the same cells makes the older one moot: it would be overwritten anyway. An
    // exchange that reads faster than the window thread applies keeps one store per block, not a backlog.
    std::erase_if(m_pending, [&](const ReplyStore& held) {
        return held.area == store.area && held.first == store.first &&
               held.bytes.size() == store.bytes.size();
    });
    m_pending.push_back(std::move(store));
}

std::size_t ReplyInbox::Pending() const {
    std::lock_guard lock(m_mutex);
    return m_pending.size();
}

std::size_t ReplyInbox::ApplyTo(PanelMemory& memory) {
    m_taking.clear();
    {
        std::lock_guard lock(m_mutex);
        if (m_pending.empty()) return 0;
        m_taking.swap(m_pending);
    }
    for (const ReplyStore& store : m_taking) {
        const std::int64_t unitBytes = Info(store.area).kind == AreaKind::Word ? 2 : 1;
        // Half a word is no value: such a store is refused like one that leaves its area.
        if (store.bytes.size() % static_cast<std::size_t>(unitBytes) != 0) continue;
        memory.CopyIn(store.area, unitBytes * store.first, store.bytes);
    }
    return m_taking.size();
}

}  // namespace sim
