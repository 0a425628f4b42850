#include "simulator/memory/reply_inbox.h"

#include <algorithm>

#include "simulator/memory/panel_memory.h"

namespace sim {

namespace {

std::int64_t CellBytes(Area area) {
    return Info(area).kind == AreaKind::Word ? 2 : 1;
}

// Cell `k` of `bytes` as the written cells keep it: a word, or a bit in the low bit.
std::uint16_t CellValue(Area area, const std::vector<std::uint8_t>& bytes, std::int64_t k) {
    if (CellBytes(area) == 1) return bytes[static_cast<std::size_t>(k)];
    const auto at = static_cast<std::size_t>(2 * k);
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

}  // namespace

std::int64_t ReplyStore::Cells() const {
    return static_cast<std::int64_t>(bytes.size()) / CellBytes(area);
}

ReplyStore ReplyStore::Slice(std::int64_t from, std::int64_t count) const {
    const std::int64_t begin = std::max<std::int64_t>(from - first, 0);
    const std::int64_t end = std::min<std::int64_t>(from + count - first, Cells());
    ReplyStore slice{area, static_cast<std::int32_t>(first + begin), {}, station, link, readAt};
    if (begin < end)
        slice.bytes.assign(bytes.begin() + begin * CellBytes(area), bytes.begin() + end * CellBytes(area));
    return slice;
}

void ReplyInbox::Post(ReplyStore store) {
    std::lock_guard lock(m_mutex);
    // A newer reply for the same cells makes the older one moot: it would be overwritten anyway. An
    // exchange that reads faster than the window thread applies keeps one store per block, not a backlog.
    std::erase_if(m_pending, [&](const Entry& entry) {
        const ReplyStore* held = std::get_if<ReplyStore>(&entry);
        return held && held->area == store.area && held->first == store.first &&
               held->bytes.size() == store.bytes.size() && held->station == store.station &&
               held->link == store.link;
    });
    m_pending.emplace_back(std::move(store));
}

void ReplyInbox::PostUnsent(UnsentWrite write) {
    std::lock_guard lock(m_mutex);
    m_pending.emplace_back(write);
}

std::size_t ReplyInbox::Pending() const {
    std::lock_guard lock(m_mutex);
    return m_pending.size();
}

void ReplyInbox::Written(Area area, std::int32_t first, std::span<const std::uint16_t> before,
                         std::optional<std::int32_t> station, std::uint64_t sequence) {
    m_written.Note(area, first, before, station.value_or(WrittenCells::kEveryStation), sequence);
}

std::size_t ReplyInbox::ApplyTo(PanelMemory& memory) {
    m_taking.clear();
    {
        std::lock_guard lock(m_mutex);
        if (m_pending.empty()) return 0;
        m_taking.swap(m_pending);
    }
    std::uint64_t readAt = m_settled;
    for (const Entry& entry : m_taking) {
        if (const ReplyStore* store = std::get_if<ReplyStore>(&entry)) {
            Apply(memory, *store);
            readAt = std::max(readAt, store->readAt);
        } else {
            TakeBack(memory, std::get<UnsentWrite>(entry));
        }
    }
    // Replies come in the order their reads went out, and so do the sequence numbers they carry: no
    // later reply can be older than a write this one was read after.
    if (readAt > m_settled) {
        m_settled = readAt;
        m_written.Settled(readAt);
    }
    return m_taking.size();
}

void ReplyInbox::Apply(PanelMemory& memory, const ReplyStore& store) {
    // Half a word is no value: such a store is refused like one that leaves its area.
    if (store.bytes.size() % static_cast<std::size_t>(CellBytes(store.area)) != 0) return;
    const StationKey key{store.link, store.station};
    const std::int64_t cells = store.Cells();
    if (store.readAt >= m_written.Newest() || store.first < 0 ||
        store.first + cells > Info(store.area).units) {
        memory.Stations().Store(memory, key, store.area, store.first, store.bytes);
        return;
    }
    // Stored in runs around the cells written after the read went out; what the PLC said of those is
    // kept as the value a write that is not sent goes back to.
    std::int64_t run = 0;
    for (std::int64_t k = 0; k <= cells; ++k) {
        const std::int32_t index = store.first + static_cast<std::int32_t>(k);
        if (k < cells) {
            m_written.Read(store.area, index, store.station, CellValue(store.area, store.bytes, k));
            if (!m_written.WrittenAfter(store.area, index, store.station, store.readAt)) continue;
        }
        if (run < k) {
            const ReplyStore part = store.Slice(store.first + run, k - run);
            memory.Stations().Store(memory, key, store.area, part.first, part.bytes);
        }
        run = k + 1;
    }
}

void ReplyInbox::TakeBack(PanelMemory& memory, const UnsentWrite& write) {
    const StationKey key{write.link, write.station};
    for (const WrittenCells::Cell& cell :
         m_written.TakeBack(write.area, write.first, write.count, write.station, write.sequence)) {
        std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(cell.value & 0xFF)};
        if (CellBytes(write.area) == 2) bytes.push_back(static_cast<std::uint8_t>(cell.value >> 8));
        memory.Stations().Store(memory, key, write.area, cell.index, bytes);
    }
}

}  // namespace sim
