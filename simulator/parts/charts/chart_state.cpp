/*
 * Clamps every screen, entry, slot and pen index into its fixed array, so an out-of-range index
 * lands on the nearest end, and allocates a slot's points on first use.
 */
#include "simulator/parts/charts/chart_state.h"

#include <algorithm>

namespace sim {

namespace {

std::size_t Clamped(int value, int last) {
    return static_cast<std::size_t>(std::clamp(value, 0, last));
}

}  // namespace

void ChartPageList::Add(int page) {
    if (count < kCapacity)
        pages[static_cast<std::size_t>(count++)] = page;
    else
        pages[kCapacity - 1] = page;
}

ChartPen& ChartKind::Pen(int entry, int pen) {
    return m_pens[Clamped(entry, kEntries - 1)][Clamped(pen, kPens - 1)];
}

std::array<ChartPoint, ChartKind::kPoints>& ChartKind::Points(int slot, int pen) {
    std::unique_ptr<SlotPoints>& points = m_slots[Clamped(slot, kSlots - 1)];
    // All pens of the slot are allocated together.
    if (!points) points = std::make_unique<SlotPoints>();
    return (*points)[Clamped(pen, kPens - 1)];
}

int& ChartKind::Count(int screen, int entry) {
    // Rows hold kCountedEntries + 1 entries, so entry 12 clamps to 9 and shares it.
    return m_counts[Clamped(screen, kScreens - 1)][Clamped(entry, kCountedEntries)];
}

std::int32_t& ChartKind::LastClear(int screen, int entry) {
    return m_clears[Clamped(screen, kScreens - 1)][Clamped(entry, kCountedEntries)];
}

}  // namespace sim
