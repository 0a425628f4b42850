#pragma once
// The sampled curves of the trend and XY charts: each chart type's run state slot. Each type has 15
// slots of up to 1000 samples per pen; the charts take slots in the order the start-up pass met their
// pages (the 15th and later share the last). Points and counts live for the whole run: leaving a screen
// and coming back continues the curves.

#include <array>
#include <cstdint>
#include <memory>

#include "simulator/parts/common/part_list.h"
#include "simulator/parts/common/state_slots.h"

namespace sim {

// The pages holding the charts of one type, in the order the start-up pass met them. The trend pass finds
// the chart slots of the shown screen here.
struct ChartPageList {
    static constexpr int kCapacity = 15;

    std::array<int, kCapacity> pages{};
    int count = 0;

    // Once the list is full, a further page overwrites the last entry.
    void Add(int page);
};

struct ChartPen {
    double minimum = 0, maximum = 0;
    std::int32_t colour = 0;
};

struct ChartPoint {
    double x = 0, y = 0;
};

class ChartKind : public StateBase {
  public:
    // A chart's width holds up to kMaxSteps samples per pen (a larger number of points is taken as
    // kMaxSteps); a sample is placed at index M + 1 before the oldest is dropped.
    static constexpr int kSlots = 15, kPens = 8, kMaxSteps = 1000, kPoints = kMaxSteps + 2;
    static constexpr int kScreens = 200, kCountedEntries = 9;
    static constexpr int kEntries = 100;

    // Pen `pen` (0..7) of list entry `entry` (1..99), filled at each refresh.
    ChartPen& Pen(int entry, int pen);
    // The points of pen `pen` in slot `slot` (clamped into 0..14). A slot's points (128 KB) are made
    // when a chart first uses the slot: a project with few charts, or none, does not pay for fifteen.
    std::array<ChartPoint, kPoints>& Points(int slot, int pen);
    // The points in use of the chart of entry `entry` on screen `screen` (entries past 9 share the 9th),
    // and the clear bit it saw at its last sample.
    int& Count(int screen, int entry);
    std::int32_t& LastClear(int screen, int entry);

    // The pages that hold charts of the type, one entry per chart.
    ChartPageList pages;

  private:
    using SlotPoints = std::array<std::array<ChartPoint, kPoints>, kPens>;
    std::array<std::unique_ptr<SlotPoints>, kSlots> m_slots;
    std::array<std::array<ChartPen, kPens>, kEntries> m_pens{};
    std::array<std::array<int, kCountedEntries + 1>, kScreens> m_counts{};
    std::array<std::array<std::int32_t, kCountedEntries + 1>, kScreens> m_clears{};
};

// What a window keeps of each chart of its list between the refresh tick and the sampling pass, and
// the clock of its sampling pass: the trend and XY chart types' window state slot. Each window counts
// its own ticks, so a popup's charts sample on their periods while the main window's run beside them.
struct ChartEntries : StateBase {
    // Advanced by 1000 at every trend tick of the window, back to 1000 above 255000.
    std::int64_t clock = 1000;
    struct Entry {
        std::int32_t period = 0;  // milliseconds between samples; 0 (hidden, or never shown) samples nothing
        std::int32_t points = 0;  // points a pen keeps
        std::int32_t pens = 0;
        std::int32_t enabled = 0;  // the sampling enable bit, sampled only at 1
        std::int32_t clear = 0;    // the clear bit; a rising one starts the curves again
    };
    EntryRecords<Entry> entries;
};

}  // namespace sim
