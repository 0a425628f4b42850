/*
 * Keeps the per-type part lists for one refresh tick. BeginTick clears them, RegisterPart fills
 * them during the walk, and TakeSnapshot freezes the counts and refuses registration until the
 * next BeginTick.
 */
#include "simulator/parts/common/part_list.h"

namespace sim {

namespace {

bool KnownType(int type) {
    return type >= 0 && type < PartLists::kTypeCount;
}

}  // namespace

void PartLists::BeginTick() {
    for (PartList& list : m_lists) {
        list.typeCode = 0;
        list.count = 0;
    }
    m_walkEnded = false;
}

void PartLists::TakeSnapshot() {
    for (std::size_t type = 0; type < m_lists.size(); ++type) m_snapshot[type] = m_lists[type].count;
    m_walkEnded = true;
}

int PartLists::RegisterPart(int type, engine::DrawObject* part) {
    if (m_walkEnded || !KnownType(type)) return 0;
    PartList& list = List(type);
    // A list holding 99 parts refuses the next one, so that part is drawn but gets entry 0.
    if (list.count >= PartList::kCapacity) return 0;
    // The count is raised before the store, so the first part becomes entry 1 and slot 0 of parts
    // is never written.
    ++list.count;
    list.parts[static_cast<std::size_t>(list.count)] = part;
    list.typeCode = type;
    return list.count;
}

int PartLists::SnapshotCount(int type) const {
    return KnownType(type) ? m_snapshot[static_cast<std::size_t>(type)] : 0;
}

// Each index is checked against its own dimension, so type 100, entry 200 or picture 2 gives
// nullptr.
std::int32_t* BlinkStates::At(int type, int entry, int picture) {
    if (type < 0 || type >= static_cast<int>(m_states.size())) return nullptr;
    auto& entries = m_states[static_cast<std::size_t>(type)];
    if (entry < 0 || entry >= static_cast<int>(entries.size())) return nullptr;
    auto& pictures = entries[static_cast<std::size_t>(entry)];
    if (picture < 0 || picture >= static_cast<int>(pictures.size())) return nullptr;
    return &pictures[static_cast<std::size_t>(picture)];
}

}  // namespace sim
