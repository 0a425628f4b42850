// The stations' own values of a register several stations use: selecting a station swaps its value
// into the memory cell, a reply lands in its own station's value and never in another's, and a cell one
// station uses stays plain; a bit block never writes a bit only other stations name.

#include "simulator/memory/station_images.h"

#include <gtest/gtest.h>

#include "simulator/memory/panel_memory.h"
#include "simulator/memory/reply_inbox.h"

namespace sim {
namespace {

constexpr StationKey kDrive1{1, 1}, kDrive2{1, 2}, kOther{1, 3}, kLink2{2, 1};

std::vector<std::uint8_t> Word(std::uint16_t value) {
    return {static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>(value >> 8)};
}

// D 10 is used by drives 1 and 2 of link 1 and by station 1 of link 2; D 11 by drive 1 alone.
struct Images {
    PanelMemory memory;
    StationImages& images = memory.Stations();
    Images() {
        images.Use(kDrive1, Area::D, 10, 2);
        images.Use(kDrive2, Area::D, 10, 1);
        images.Use(kLink2, Area::D, 10, 1);
    }
    std::uint16_t Value(StationKey key, std::int32_t index) {
        images.Select(memory, key, Area::D, index, 1);
        return memory.ReadWord(Area::D, index).value;
    }
};

TEST(StationImages, EachUserOfASharedCellKeepsItsOwnValue) {
    Images m;
    EXPECT_TRUE(m.images.AnyShared());
    EXPECT_TRUE(m.images.Shared(Area::D, 10));
    EXPECT_FALSE(m.images.Shared(Area::D, 11));
    m.images.Select(m.memory, kDrive2, Area::D, 10, 1);
    m.memory.WriteWord(Area::D, 10, 5678);
    m.images.Select(m.memory, kDrive1, Area::D, 10, 1);
    m.memory.WriteWord(Area::D, 10, 1234);
    EXPECT_EQ(m.images.SelectedStation(Area::D, 10), 1);
    EXPECT_EQ(m.Value(kDrive2, 10), 5678);
    EXPECT_EQ(m.Value(kDrive1, 10), 1234);
    // A station that does not use the cell selects nothing: the cell keeps the selected value.
    EXPECT_EQ(m.Value(kOther, 10), 1234);
    EXPECT_EQ(m.Value(kLink2, 10), 0);
    // A register's select covers its widest use: drive 1's 32-bit value at D 10 takes D 11 along.
    m.images.SelectRegister(m.memory, kDrive2, Area::D, 10);
    EXPECT_EQ(m.memory.ReadWord(Area::D, 10).value, 5678);
    // Clearing the memory clears every station's value.
    m.memory.Clear();
    EXPECT_EQ(m.Value(kDrive1, 10), 0);
    EXPECT_EQ(m.Value(kDrive2, 10), 0);
}

TEST(StationImages, RepliesLandInTheirOwnStationsCells) {
    struct Case {
        const char* what;
        StationKey from;
        std::int32_t first;
        std::vector<std::uint8_t> bytes;
        std::uint16_t drive1At10, drive2At10, at11;
    };
    auto two = [](std::uint16_t a, std::uint16_t b) {
        std::vector<std::uint8_t> bytes = Word(a);
        for (std::uint8_t byte : Word(b)) bytes.push_back(byte);
        return bytes;
    };
    const Case cases[] = {
        {"drive 1, the selected one", kDrive1, 10, two(1234, 7), 1234, 0, 7},
        {"drive 2, not selected, keeps it aside", kDrive2, 10, Word(5678), 0, 5678, 0},
        // Station 3 does not use D 10: its value never lands in another station's cell, but the plain
        // cell D 11 takes it as before.
        {"a station that does not use the shared cell", kOther, 10, two(99, 8), 0, 0, 8},
        {"a run that leaves the area is refused whole", kDrive2, 49999, two(1, 2), 0, 0, 0},
    };
    for (const Case& c : cases) {
        Images m;
        m.images.Select(m.memory, kDrive1, Area::D, 10, 1);
        ReplyInbox inbox;
        inbox.Post({Area::D, c.first, c.bytes, c.from.station, c.from.link});
        inbox.ApplyTo(m.memory);
        EXPECT_EQ(m.memory.ReadWord(Area::D, 11).value, c.at11) << c.what;
        EXPECT_EQ(m.Value(kDrive1, 10), c.drive1At10) << c.what;
        EXPECT_EQ(m.Value(kDrive2, 10), c.drive2At10) << c.what;
    }
}

// A bit block covers neighbours of the bits its station's parts use: station 1's lamp on coil 3 reads
// coils 0..15, station 2's lamp on another screen uses coil 5. Each block writes its own station's
// coils and those no part names, never the other station's.
TEST(StationImages, ABitBlockLeavesAnotherStationsPlainBits) {
    struct Case {
        const char* what;
        StationKey from;
        std::uint8_t coil3, coil5, coil7;  // after a block of 16 ones from coil 0
    };
    const Case cases[] = {
        {"station 1's block", {1, 1}, 1, 0, 1},
        {"station 2's block", {1, 2}, 0, 1, 1},
        {"a block of station 1 on link 2, which names no coil", {2, 1}, 0, 0, 1},
    };
    for (const Case& c : cases) {
        PanelMemory memory;
        memory.Stations().Use({1, 1}, Area::M, 3, 1);
        memory.Stations().Use({1, 2}, Area::M, 5, 1);
        ReplyInbox inbox;
        inbox.Post({Area::M, 0, std::vector<std::uint8_t>(16, 1), c.from.station, c.from.link});
        inbox.ApplyTo(memory);
        EXPECT_EQ(memory.ReadBit(Area::M, 3).value, c.coil3) << c.what;
        EXPECT_EQ(memory.ReadBit(Area::M, 5).value, c.coil5) << c.what;
        EXPECT_EQ(memory.ReadBit(Area::M, 7).value, c.coil7) << c.what;
    }
}

}  // namespace
}  // namespace sim
