#include "simulator/memory/reply_inbox.h"

#include <algorithm>

#include "simulator/memory/panel_memory.h"

namespace sim {

namespace {

std::int64_t CellBytes(Area area) {
    return Info(area).kind == AreaKind::Word ? 2 : 1;
}

}  // namespace

std::int64_t ReplyStore::Cells() const {
    return static_cast<std::int64_t>(bytes.size()) / CellBytes(area);
}

ReplyStore ReplyStore::Slice(std::int64_t from, std::int64_t count) const {
    const std::int64_t begin = std::max<std::int64_t>(from - first, 0);
    const std::int64_t end = std::min<std::int64_t>(from + count - first, Cells());
    ReplyStore slice{area, static_cast<std::int32_t>(first + begin), {}, station, link};
    if (begin < end)
        slice.bytes.assign(bytes.begin() + begin * CellBytes(area), bytes.begin() + end * CellBytes(area));
    return slice;
}

void ReplyInbox::Post(ReplyStore store) {
    std::lock_guard lock(m_mutex);
    // A newer reply for the same cells makes the older one moot: it would be overwritten anyway. An
    // exchange that reads faster than the window thread applies keeps one store per block, not a backlog.
    std::erase_if(m_pending, [&](const ReplyStore& held) {
        return held.area == store.area && held.first == store.first &&
               held.bytes.size() == store.bytes.size() && held.station == store.station &&
               held.link == store.link;
    });
    m_pending.push_back(std::move(store));
}

void ReplyInbox::Forget(Area area, std::int32_t first, std::int32_t count, std::optional<std::int32_t> station) {
    std::lock_guard lock(m_mutex);
    if (m_pending.empty()) return;
    const std::int64_t end = std::int64_t{first} + count;
    std::vector<ReplyStore> kept;
    for (ReplyStore& store : m_pending) {
        const std::int64_t storeEnd = store.first + store.Cells();
        if (store.area != area || end <= store.first || first >= storeEnd ||
            (station && store.station != *station)) {
            kept.push_back(std::move(store));
            continue;
        }
        // The cells before and after the written ones stay.
        for (ReplyStore part : {store.Slice(store.first, first - store.first), store.Slice(end, storeEnd - end)})
            if (!part.bytes.empty()) kept.push_back(std::move(part));
    }
    m_pending.swap(kept);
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
        memory.Stations().Store(memory, {store.link, store.station}, store.area, store.first, store.bytes);
    }
    return m_taking.size();
}

}  // namespace sim
