#pragma once
// The per-type lists of the parts the last refresh tick redrew, walked by the periodic passes
// (blinking, pictures, trends, alarms, motion), and the blink state of every listed picture.

#include <array>
#include <cstdint>

namespace engine {
class DrawObject;
}

namespace sim {

// What the blink pass reads of a listed entry: the blink flags its type's rows name, and the state that
// picks which row blinks (a bit lamp's shown state, a week display's weekday).
struct BlinkMarks {
    std::int32_t flagA = 0;
    std::int32_t flagB = 0;
    std::int32_t state = 0;
};

struct PartList {
    static constexpr int kCapacity = 99;  // entries are numbered 1..count

    std::int32_t typeCode = 0;  // type of the last part registered, 0 when empty
    std::int32_t count = 0;
    std::array<engine::DrawObject*, kCapacity + 1> parts{};
    std::array<BlinkMarks, kCapacity + 1> blink{};
};

// What a part type keeps of each entry of its list from one refresh tick to its periodic pass, held in
// the type's own window state; element i belongs to entry i. A record stays until its entry is
// registered again.
template <typename Record>
class EntryRecords {
  public:
    // The record of `entry`, or nullptr outside 1..kCapacity (a part the full list did not take).
    Record* At(int entry) {
        if (entry < 1 || entry > PartList::kCapacity) return nullptr;
        return &m_records[static_cast<std::size_t>(entry)];
    }

  private:
    std::array<Record, PartList::kCapacity + 1> m_records{};
};

class PartLists {
  public:
    static constexpr int kTypeCount = 100;

    // Start of a refresh tick: every list's type and count are cleared; what is kept per entry stays
    // until its entry is registered again.
    void BeginTick();
    // End of the walk: the counts the periodic passes use until the next refresh tick.
    void TakeSnapshot();
    // Registers `part` in the list of `type`; returns its entry number (1..99), or 0 when the type is
    // outside 0..99 or its list is full (the part is drawn but no pass sees it). Between the end of a
    // walk and the next BeginTick nothing is registered: a part redrawn by a press is not listed twice.
    int RegisterPart(int type, engine::DrawObject* part);

    PartList& List(int type) { return m_lists[static_cast<std::size_t>(type)]; }
    const PartList& List(int type) const { return m_lists[static_cast<std::size_t>(type)]; }
    // Count left by the last refresh tick for `type` (0 outside 0..99).
    int SnapshotCount(int type) const;

  private:
    std::array<PartList, kTypeCount> m_lists{};
    std::array<int, kTypeCount> m_snapshot{};
    bool m_walkEnded = false;  // false: zeroed bytes are a fresh list (ScreenWindow takes it zeroed)
};

// 1 while a picture shows its swapped colours; per (type 0..99, entry 0..199, picture 0 or 1).
// Cleared only when the main window is created.
class BlinkStates {
  public:
    // The state cell, or nullptr for indices outside the table.
    std::int32_t* At(int type, int entry, int picture);

  private:
    std::array<std::array<std::array<std::int32_t, 2>, 200>, 100> m_states{};
};

}  // namespace sim
