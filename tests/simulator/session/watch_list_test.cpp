// The register window's model on the headless host: rows added by typing, values refreshed with the
// main window's refresh tick, edits written like a numeric input's, the fill from the shown screen, the
// table's file and the status line.

#include "simulator/session/watch_list.h"

#include <gtest/gtest.h>

#include <fstream>

#include "simulator/hosts/headless/headless_host.h"
#include "simulator/panel/panel.h"
#include "tests/simulator/panel/panel_fixture.h"
#include "tests/support/scratch_folder.h"
#include "tools/projectbuilder/drawing_builder.h"
#include "tools/projectbuilder/parts.h"
#include "tools/projectbuilder/project_texts.h"

namespace sim {
namespace {

constexpr int kModbus = 19;

// The fixture follows the main window's refresh tick as the register window does.
class WatchListTest : public ::testing::Test, public PanelActivity {
  protected:
    void SetUp() override {
        host.SetEcho(false);
        ASSERT_TRUE(panel.Start({test::WritePanelFixture("watch_list_test.pnl"), 1, false, HMI_RUN_DIR}));
        panel.AddActivity(*this);
        // The fixture's project has no PLC ports; both links talk Modbus here.
        panel.Access().SetPlcType(1, kModbus, 0);
        panel.Access().SetPlcType(2, kModbus, 0);
    }

    void TearDown() override { panel.RemoveActivity(*this); }
    void Refreshed() override { watch.Refresh(); }

    std::string AddError(int link, const std::string& text) {
        std::string error;
        EXPECT_FALSE(watch.Add(link, text, &error)) << text;
        return error;
    }

    HeadlessHost host{LocalTime{2026, 12, 10, 8, 0, 0, 0, 4}};
    Panel panel{host};
    PanelMemory& memory = panel.Memory();
    WatchList watch{panel};
};

TEST_F(WatchListTest, TypedRegistersResolveToTheirAreaAndFormat) {
    struct Case {
        int link;
        const char* text;
        const char* area;
        int index;
        const char* format;
        int station = 0;
        int takenLink = -1;  // the link the row goes to, when not the one chosen
    } cases[] = {
        {0, "LW 100", "LW", 100, "u16"},
        {0, "LB 5", "LB", 5, "bit"},
        {0, "RWI 3 s32", "RWI", 3, "s32"},
        {1, "4x 7", "D", 7, "u16", 1},  // no part of the project names a station on link 1
        {2, "0x 3 @4", "M", 3, "bit", 4},
        {1, "4x 8 s32 @0", "D", 8, "s32", 0},
        {0, "  LW   204799  ", "LW", 204799, "u16"},
        {1, "4x_Bit 10.05", "L", 165, "bit", 1},
        // Names in any case; the register, not the link box, decides the link.
        {0, "lw 7", "LW", 7, "u16"},
        {0, "Rwi 4", "RWI", 4, "u16"},
        {0, "4x 30", "D", 30, "u16", 1, 1},
        {0, "4X 31", "D", 31, "u16", 1, 1},
        // A station written onto the address, and f32 as another name of float.
        {2, "0x 4@5", "M", 4, "bit", 5},
        {0, "LW 101 f32", "LW", 101, "float"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        ASSERT_TRUE(watch.Add(c.link, c.text, &error)) << error;
        const WatchRow& row = watch.Rows().back();
        EXPECT_EQ(row.address.area, c.area);
        EXPECT_EQ(row.address.index, c.index);
        EXPECT_EQ(row.group.link, c.takenLink < 0 ? c.link : c.takenLink);
        EXPECT_EQ(row.group.station, c.station);
        EXPECT_STREQ(WatchList::FormatName(row.format), c.format);
    }
}

// A PLC register typed without a station goes to the station the project's parts use on its link:
// the PLC they talk to is the one that answers (a station the driver refuses would lose every write).
TEST(WatchListStation, ATypedPlcRegisterTakesTheStationOfTheProjectsParts) {
    namespace pb = projectbuilder;
    pb::DrawingBuilder d;
    d.Page(0).SetConfigText(pb::ScreenRecordBuilder().ScreenNumber(0).Text());
    d.Page(1).SetConfigText(pb::ScreenRecordBuilder().ScreenNumber(1).Text());
    pb::BitLampOptions lamp;
    lamp.frame = {.name = "Lamp", .rect = {10, 10, 40, 40}};
    lamp.address = {.link = 2, .station = 3, .registerName = "0x", .addressText = "4"};
    d.Add(1, pb::BitLamp(lamp));  // on another screen than the shown one
    const std::string path = (sim::test::ScratchFolder() / "station.pnl").string();
    std::string error;
    ASSERT_TRUE(d.Write(path, error)) << error;
    HeadlessHost host;
    host.SetEcho(false);
    Panel panel(host);
    ASSERT_TRUE(panel.Start({path, 1, false, HMI_RUN_DIR}));
    panel.Access().SetPlcType(1, kModbus, 0);
    panel.Access().SetPlcType(2, kModbus, 0);
    WatchList watch(panel);
    ASSERT_TRUE(watch.Add(2, "4x 7"));
    EXPECT_EQ(watch.Rows().back().group.station, 3);
    ASSERT_TRUE(watch.Add(1, "4x 7"));
    EXPECT_EQ(watch.Rows().back().group.station, 1);
}

// A coil only station 2's parts read is typed by its plain name and watched at station 2; watched at
// another station too, each station keeps its own value of it, and its plain name no longer says which.
TEST(WatchListStation, APlcRegisterTheProjectReadsGoesToTheStationOfItsParts) {
    namespace pb = projectbuilder;
    pb::DrawingBuilder d;
    d.Page(0).SetConfigText(pb::ScreenRecordBuilder().ScreenNumber(0).Text());
    pb::BitLampOptions lamp;
    lamp.frame = {.name = "Lamp1", .rect = {10, 10, 40, 40}};
    lamp.address = {.link = 1, .station = 1, .registerName = "0x", .addressText = "6"};
    d.Add(0, pb::BitLamp(lamp));
    lamp.frame = {.name = "Lamp2", .rect = {60, 10, 40, 40}};
    lamp.address = {.link = 1, .station = 2, .registerName = "0x", .addressText = "5"};
    d.Add(0, pb::BitLamp(lamp));
    const std::string path = (sim::test::ScratchFolder() / "stations.pnl").string();
    std::string error;
    ASSERT_TRUE(d.Write(path, error)) << error;
    HeadlessHost host;
    host.SetEcho(false);
    Panel panel(host);
    ASSERT_TRUE(panel.Start({path, 1, false, HMI_RUN_DIR}));
    panel.Access().SetPlcType(1, kModbus, 0);
    WatchList watch(panel);
    struct Case {
        const char* text;
        int station;  // 0: refused
    };
    const Case cases[] = {{"0x 5", 2},    {"0x 6", 1},    {"0x 7", 1}, {"0x 8 @2", 2},
                          {"0x 7 @3", 3}, {"0x 5@1", 1},  {"0x 5", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string reason;
        EXPECT_EQ(watch.Add(1, c.text, &reason), c.station != 0) << reason;
        if (c.station != 0)
            EXPECT_EQ(watch.Rows().back().group.station, c.station);
        else
            EXPECT_EQ(reason, "0x 5 is used on stations 1 and 2; name one, e.g. 0x 5@1");
    }
    EXPECT_EQ(panel.WatchedRegisters().size(), 6u);
}

TEST_F(WatchListTest, BadRegistersAreRefusedWithTheReason) {
    const char* kUsage =
        "type a register as NAME ADDRESS [FORMAT] [@STATION], e.g. \"LW 100\" or \"4x 7 s32 @2\"";
    struct Case {
        int link;
        const char* text;
        const char* reason;
    } cases[] = {
        {0, "", kUsage},
        {0, "LW", kUsage},
        {0, "LW 1 u16 more", kUsage},
        {1, "4x 7 @", "\"@\" is no station (@0 to @255)"},
        {1, "4x 7 @256", "\"@256\" is no station (@0 to @255)"},
        {1, "4x 7 @1x", "\"@1x\" is no station (@0 to @255)"},
        {0, "LW 1 word", "unknown data format \"word\" (u16, s16, u32, s32, bcd16, bcd32, float, bit)"},
        {1, "ZZ 7", "\"ZZ 7\" on link 1 names no register"},
        {0, "LW x1", "\"x1\" is no decimal address"},
        {0, "LW 204800", "\"LW 204800\" on link 0 lies outside LW (0..204799)"},
        {0, "LW 204799 u32", "\"LW 204799\" on link 0 lies outside LW (0..204799)"},
        {0, "LB 5 u16", "\"LB 5\" on link 0 is a bit; watch it as bit"},
        {0, "LW 5 bit", "\"LW 5\" on link 0 is a word; bit needs a bit register"},
        {3, "LW 5", "link 3 does not exist (0 panel, 1 and 2 PLC)"},
    };
    for (const auto& c : cases) EXPECT_EQ(AddError(c.link, c.text), c.reason) << c.text;
    EXPECT_TRUE(watch.Rows().empty());

    // A register watched already in that format is not added twice, however it is spelled.
    ASSERT_TRUE(watch.Add(0, "LW 9"));
    EXPECT_EQ(AddError(0, "lw 9"), "\"LW 9\" on link 0 is watched already (row 1)");
    EXPECT_TRUE(watch.Add(0, "LW 9 s16"));
    ASSERT_TRUE(watch.Add(1, "4x 9"));
    EXPECT_EQ(AddError(0, "4x 9"), "\"4x 9\" on link 1 is watched already (row 3)");
    EXPECT_TRUE(watch.Add(1, "4x 9 @2"));  // another PLC
    EXPECT_EQ(watch.Rows().size(), 4u);
}

TEST_F(WatchListTest, ValuesFollowMemoryAtEveryRefreshTick) {
    ASSERT_TRUE(watch.Add(0, "LW 100 s16"));
    ASSERT_TRUE(watch.Add(0, "LB 10"));
    ASSERT_TRUE(watch.Add(0, "LW 20 float"));
    memory.WriteWord(Area::LW, 100, 0xFFFE);
    memory.WriteBit(Area::LB, 10, true);
    memory.WriteFloat(Area::LW, 20, 2.5f);
    EXPECT_EQ(watch.Rows()[0].value, "0");  // not before the tick
    EXPECT_EQ(watch.StatusLine(), "offline | queue 0 | refresh -");
    host.Advance(500);
    EXPECT_EQ(watch.Rows()[0].value, "-2");
    EXPECT_EQ(watch.Rows()[1].value, "1");
    EXPECT_EQ(watch.Rows()[2].value, "2.5");
    EXPECT_EQ(watch.StatusLine(), "offline | queue 0 | refresh 08:00:00.500");
    // The plant model's last logged line ends it.
    watch.SetPlantLine("08:00:00.400 plant tank full");
    EXPECT_EQ(watch.StatusLine(), "offline | queue 0 | refresh 08:00:00.500 | 08:00:00.400 plant tank full");
}

TEST_F(WatchListTest, EditsAreWrittenLikeANumericEntry) {
    struct Case {
        const char* reg;
        const char* text;
        std::uint32_t stored;  // the memory's word (or double word, or bit) afterwards
        const char* shown;
    } cases[] = {
        {"LW 1", "123", 123, "123"},
        {"LW 2 s16", "-5", 0xFFFB, "-5"},
        {"LW 3 bcd16", "1234", 0x1234, "1234"},
        {"LW 4 s32", "-70000", 0xFFFEEE90, "-70000"},
        {"LW 6 float", "1.5", 0x3FC00000, "1.5"},
        {"LB 7", "1", 1, "1"},
        {"LW 8 u16", "12.6", 13, "13"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reg);
        ASSERT_TRUE(watch.Add(0, c.reg));
        const std::size_t row = watch.Rows().size() - 1;
        std::string error;
        ASSERT_TRUE(watch.Write(row, c.text, &error)) << error;
        const WatchRow& r = watch.Rows()[row];
        const std::uint32_t stored = r.format == 7 ? memory.ReadBit(Area::LB, r.address.index).value
                                     : FormatWidth(r.format) == 4
                                         ? memory.ReadDWord(Area::LW, r.address.index).value
                                         : memory.ReadWord(Area::LW, r.address.index).value;
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(r.value, c.shown);
    }
}

// Online, an edit of a PLC register is also a write request to the PLC, like a numeric input's.
TEST_F(WatchListTest, OnlineEditsOfPlcRegistersBecomeWriteRequests) {
    panel.Runtime().Queue().SetOnline(true);
    struct Case {
        const char* reg;
        const char* text;
        const char* area;
        std::int32_t address, count;
        std::uint8_t firstByte;
    } cases[] = {
        {"4x 7", "258", "4x", 7, 1, 0x02},
        {"0x 5", "1", "0x", 5, 1, 1},
        {"4x 20 s32", "-2", "4x", 20, 2, 0xFE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reg);
        ASSERT_TRUE(watch.Add(1, c.reg));
        std::string error;
        ASSERT_TRUE(watch.Write(watch.Rows().size() - 1, c.text, &error)) << error;
        WriteRequest request;
        ASSERT_TRUE(panel.Runtime().Queue().CopyHead(request));
        ASSERT_TRUE(panel.Runtime().Queue().RemoveHead());
        EXPECT_EQ(request.AreaName(), c.area);
        EXPECT_EQ(request.address, c.address);
        EXPECT_EQ(request.count, c.count);
        EXPECT_EQ(request.plcNumber, 1);
        EXPECT_EQ(request.data[0], c.firstByte);
        EXPECT_EQ(panel.Runtime().Queue().Count(), 0);
    }
}

TEST_F(WatchListTest, BadEditsAreRefusedAndWriteNothing) {
    ASSERT_TRUE(watch.Add(0, "LW 1"));
    ASSERT_TRUE(watch.Add(0, "LB 7"));
    struct Case {
        std::size_t row;
        const char* text;
        const char* reason;
    } cases[] = {
        {0, "abc", "\"abc\" is no number"},
        {0, "12x", "\"12x\" is no number"},
        {0, "", "\"\" is no number"},
        {0, "70000", "\"70000\" lies outside u16 (0..65535)"},
        {0, "-1", "\"-1\" lies outside u16 (0..65535)"},
        {1, "2", "a bit takes 0 or 1"},
        {5, "1", "no such row"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(watch.Write(c.row, c.text, &error)) << c.text;
        EXPECT_EQ(error, c.reason);
    }
    EXPECT_EQ(memory.ReadWord(Area::LW, 1).value, 0);
    EXPECT_EQ(memory.ReadBit(Area::LB, 7).value, 0);
}

TEST_F(WatchListTest, FillAddsEveryRegisterOfTheShownScreenOnce) {
    ASSERT_TRUE(watch.Add(0, "LB 10"));  // the lamp's register, watched already
    EXPECT_EQ(watch.FillFromScreen(), 8);
    std::vector<int> bits;
    for (const WatchRow& row : watch.Rows()) {
        EXPECT_EQ(row.address.area, "LB");
        bits.push_back(row.address.index);
    }
    // The five switches' bits, the bit that shows the third one, the interlock bit and its
    // notification bit, in page order.
    EXPECT_EQ(bits, (std::vector<int>{10, 1, 2, 3, 5, 4, 6, 7, 8}));
    EXPECT_EQ(watch.FillFromScreen(), 0);
    panel.ShowScreen(1);  // an empty page
    EXPECT_EQ(watch.FillFromScreen(), 0);
}

TEST_F(WatchListTest, TheTableIsSavedNextToTheProjectAndLoadedAgain) {
    EXPECT_EQ(WatchList::PathFor("/a/b/demo.pnl"), "/a/b/demo.watch.json");
    EXPECT_EQ(WatchList::PathFor("/a.b/demo"), "/a.b/demo.watch.json");
    ASSERT_TRUE(watch.Add(0, "LW 100 s32"));
    ASSERT_TRUE(watch.Add(1, "4x 7"));
    ASSERT_TRUE(watch.Add(0, "LB 5"));
    const std::string path = (sim::test::ScratchFolder() / "watch_list_test.watch.json").string();
    ASSERT_TRUE(watch.Save(path));

    WatchList loaded(panel);
    std::string error;
    ASSERT_TRUE(loaded.Load(path, &error));
    EXPECT_EQ(error, "");
    ASSERT_EQ(loaded.Rows().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(loaded.Rows()[i].group.registerName, watch.Rows()[i].group.registerName);
        EXPECT_EQ(loaded.Rows()[i].group.addressText, watch.Rows()[i].group.addressText);
        EXPECT_EQ(loaded.Rows()[i].group.link, watch.Rows()[i].group.link);
        EXPECT_EQ(loaded.Rows()[i].format, watch.Rows()[i].format);
    }
}

TEST_F(WatchListTest, LoadRefusesWhatIsNoWatchTableAndSkipsRowsThatNoLongerResolve) {
    const auto folder = sim::test::ScratchFolder();
    auto write = [&](const char* name, const char* text) {
        std::ofstream((folder / name).string()) << text;
        return (folder / name).string();
    };
    std::string error;
    EXPECT_FALSE(watch.Load((folder / "missing.watch.json").string(), &error));
    EXPECT_EQ(error, "cannot read " + (folder / "missing.watch.json").string());
    const std::string broken = write("broken.watch.json", "{ not json");
    EXPECT_FALSE(watch.Load(broken, &error));
    EXPECT_EQ(error, broken + " is no watch table");

    ASSERT_TRUE(watch.Add(0, "LW 1"));
    const std::string partly =
        write("partly.watch.json",
              R"({"watch": [{"link": 0, "register": "LW", "address": "9", "format": "s16"},
                      {"link": 0, "register": "QQ", "address": "1", "format": "u16"}]})");
    ASSERT_TRUE(watch.Load(partly, &error));
    EXPECT_EQ(error, "\"QQ 1\" on link 0 names no register");
    ASSERT_EQ(watch.Rows().size(), 1u);  // the file's rows replace the table's
    EXPECT_EQ(watch.Rows()[0].address.index, 9);
    EXPECT_STREQ(WatchList::FormatName(watch.Rows()[0].format), "s16");
}

// --watch also takes a plain list of registers, one a line as typed into the register window; a line
// that names no register is left out with its number, a file of which no line does is refused.
TEST_F(WatchListTest, APlainListOfRegistersLoadsLineByLine) {
    const auto folder = sim::test::ScratchFolder();
    const std::string list = (folder / "registers.txt").string(), notes = (folder / "notes.txt").string();
    std::ofstream(list) << "LW 100 s32\n\n# the pump\nlb 5   # its switch\nQQ 1\n4x 7 @2\r\n";
    std::ofstream(notes) << "Pump started at eight.\n";
    std::string error;
    ASSERT_TRUE(watch.Load(list, &error));
    EXPECT_EQ(error, "line 5: \"QQ 1\" on link 0 names no register");
    struct Row {
        int link;
        const char* area;
        int index;
        const char* format;
        int station;
    } rows[] = {{0, "LW", 100, "s32", 0}, {0, "LB", 5, "bit", 0}, {1, "D", 7, "u16", 2}};  // 4x is D in the panel
    ASSERT_EQ(watch.Rows().size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const WatchRow& row = watch.Rows()[i];
        EXPECT_EQ(row.group.link, rows[i].link) << i;
        EXPECT_EQ(row.address.area, rows[i].area) << i;
        EXPECT_EQ(row.address.index, rows[i].index) << i;
        EXPECT_STREQ(WatchList::FormatName(row.format), rows[i].format) << i;
        EXPECT_EQ(row.group.station, rows[i].station) << i;
    }
    EXPECT_FALSE(watch.Load(notes, &error));
    EXPECT_TRUE(error.starts_with(notes + " is no watch table (line 1: ")) << error;
    EXPECT_EQ(watch.Rows().size(), std::size(rows));  // the table stays as it was
}

// Fill leaves a register watched already as the user watches it: a lamp reads LW 50 as a word, the
// user watches it as s16, and Fill adds no u16 row beside it.
TEST(WatchListFill, KeepsARegisterWatchedInAnotherFormat) {
    namespace pb = projectbuilder;
    pb::DrawingBuilder d;
    d.Page(0).SetConfigText(pb::ScreenRecordBuilder().ScreenNumber(0).Text());
    pb::BitLampOptions lamp;
    lamp.frame = {.name = "Lamp", .rect = {10, 10, 40, 40}};
    lamp.address = pb::PanelAddress("LW", 50);
    lamp.bitSource = 1;  // a bit of the 16-bit word
    d.Add(0, pb::BitLamp(lamp));
    const std::string path = (sim::test::ScratchFolder() / "fill.pnl").string();
    std::string error;
    ASSERT_TRUE(d.Write(path, error)) << error;
    HeadlessHost host;
    host.SetEcho(false);
    Panel panel(host);
    ASSERT_TRUE(panel.Start({path, 1, false, HMI_RUN_DIR}));
    WatchList watch(panel);
    ASSERT_TRUE(watch.Add(0, "LW 50 s16"));
    EXPECT_EQ(watch.FillFromScreen(), 0);
    ASSERT_EQ(watch.Rows().size(), 1u);
    EXPECT_EQ(WatchList::FormatName(watch.Rows()[0].format), std::string("s16"));
}

}  // namespace
}  // namespace sim
