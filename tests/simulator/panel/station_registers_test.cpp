// Registers of several stations: the project check finds PLC registers on station 0 (broadcast, never
// answered) and nothing else about stations; offline, the parts of two stations that show one register
// keep their own values, and scripts name such a register with its station.

#include "simulator/panel/station_registers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "simulator/hosts/headless/headless_host.h"
#include "simulator/panel/panel.h"
#include "simulator/session/project_check.h"
#include "tests/support/hmisim_run.h"
#include "tests/support/scratch_folder.h"
#include "tools/projectbuilder/display_parts.h"
#include "tools/projectbuilder/drawing_builder.h"
#include "tools/projectbuilder/parts.h"
#include "tools/projectbuilder/project_texts.h"

namespace sim {
namespace {

namespace pb = projectbuilder;

// One part to place on a screen: its name, the screen it goes on, the address it shows and a
// format. A negative format makes it a bit lamp; any other value becomes the numeric display's
// data type.
struct Read {
    const char* name;
    int page;
    pb::Address address;
    int format = 0;  // of a numeric display; -1 for a lamp
};

// Builds a two-screen project with PLC links 1 and 2 on the same port settings and places one part
// per read. It writes the project to a fixed scratch path, which every call overwrites and
// TwoStationProject reads back. It then starts a headless panel on it and returns the project
// check's findings.
std::vector<std::string> Findings(const std::vector<Read>& reads) {
    pb::DrawingBuilder d;
    pb::PlcPort plc = pb::ModbusRtuPort();
    d.Page(0).SetExtraText(pb::ProjectSettingsBuilder().StartScreen(0).Plc(1, plc).Plc(2, plc).Text());
    d.Page(0).SetSize(640, 480);
    d.Page(1).SetSize(640, 480);
    double x = 0;
    for (const Read& read : reads) {
        // Each part sits 50 units right of the one before, so the first is at x 50 and the second
        // at x 100, and parts never overlap.
        pb::PartFrame frame{.name = read.name, .rect = {x += 50, 10, 40, 40}};
        if (read.format < 0) {
            pb::BitLampOptions lamp;
            lamp.frame = frame;
            lamp.address = read.address;
            d.Add(read.page, pb::BitLamp(lamp));
        } else {
            pb::NumericDisplayOptions display;
            display.frame = frame;
            display.address = read.address;
            display.format.dataType = read.format;
            d.Add(read.page, pb::NumericDisplay(display));
        }
    }
    const std::string path = (sim::test::ScratchFolder() / "station_check.pnl").string();
    std::string error;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions returning
    // void.
    EXPECT_TRUE(d.Write(path, error)) << error;
    HeadlessHost host;
    host.SetEcho(false);
    Panel panel(host);
    EXPECT_TRUE(panel.Start({path, 1, false, HMI_RUN_DIR}));
    // The check runs on the runtime the panel loaded, so a finding names the screen, the part and
    // the line it came from.
    return CheckProject(panel.Runtime());
}

TEST(StationCheck, OnlyStation0IsFound) {
    struct Case {
        const char* what;
        std::vector<Read> reads;
        std::vector<std::string> findings;
    };
    // Address fields are link, station, area and index. Only the station-0 case expects a finding.
    // Neighbouring registers, one register on two stations, a 32-bit value running into another
    // station's word, and one register on two links are all expected to pass silently.
    const Case cases[] = {
        {"neighbouring coils and words of two stations",
         {{"A", 0, {1, 1, "0x", "5"}, -1}, {"B", 0, {1, 2, "0x", "6"}, -1}, {"C", 0, {1, 1, "4x", "10"}},
          {"D", 1, {1, 2, "4x", "11"}}},
         {}},
        {"a register on station 0",
         {{"Broadcast", 0, {1, 0, "4x", "3"}}},
         {"screen 0, Broadcast, line 16: register 4x 3 on link 1 is on station 0, the broadcast address, "
          "which no PLC answers; it is never read"}},
        {"one coil of two stations, on two screens", {{"A", 0, {1, 1, "0x", "5"}, -1}, {"B", 1, {1, 2, "0x", "5"}, -1}}, {}},
        {"a 32-bit value of station 1 covers the next word of station 2",
         {{"Wide", 0, {1, 1, "4x", "10"}, 1}, {"Next", 0, {1, 2, "4x", "11"}}},
         {}},
        {"the same register on two links", {{"A", 0, {1, 1, "4x", "10"}}, {"B", 0, {2, 2, "4x", "10"}}}, {}},
    };
    // Every case writes and starts a fresh project, and the case's label is printed when its
    // findings differ.
    for (const Case& c : cases) EXPECT_EQ(Findings(c.reads), c.findings) << c.what;
}

// Two numeric displays of 4x 10 (D 10), station 1 and station 2, and one of 4x 11 on station 1 alone.
std::string TwoStationProject() {
    // Called only to write the project file; its findings are ignored, and the path it wrote is
    // returned.
    Findings({{"Drive1", 0, {1, 1, "4x", "10"}}, {"Drive2", 0, {1, 2, "4x", "10"}}, {"Alone", 0, {1, 1, "4x", "11"}}});
    return (sim::test::ScratchFolder() / "station_check.pnl").string();
}

TEST(StationValues, OfflineEachStationKeepsItsOwnValueAndScriptsNameIt) {
    struct Case {
        const char* what;
        std::string script;
        int status;
        std::string says;  // in what the run writes
    };
    // Status 0 is a passing run, 1 a failed expectation, and 2 a register name the script may not
    // use. expect-prop indexes follow the order the parts were added: 0 is Drive1 (station 1,
    // 1234), 1 is Drive2 (station 2, 5678) and 2 is Alone (D 11, 7). D 11 may stay plain because
    // only station 1 uses it, while D 10 needs its station.
    const Case cases[] = {
        {"each display shows its station's value",
         "set D 10@2 5678\nset D 10@1 1234\nset D 11 7\nwait 600\n"
         "expect-prop 0 SHAPE0.txt1.text 1234\nexpect-prop 1 SHAPE0.txt1.text 5678\nexpect-prop 2 SHAPE0.txt1.text 7\n"
         "expect D 10@2 5678\nexpect D 11@1 7\nprint D 10@1 2\n",
         0, "D 10@1 1234\nD 11 7\n"},
        {"a failed expectation names the station", "expect D 10@2 1\n", 1, "D 10@2 is 0, expected 1"},
        {"a plain name of a shared register", "set D 10 5\n", 2,
         "D 10 is used on stations 1 and 2; name one, e.g. D 10@1"},
        {"a station that does not use it", "print D 10@3\n", 2, "D 10@3: D 10 is used on stations 1 and 2, not on 3"},
        {"a station on a plain register that is not its own", "expect D 11@2 0\n", 2,
         "D 11@2: D 11 is used on station 1 only; name it D 11"},
    };
    // The project is written once, and each case starts its own run on that file.
    const std::string project = TwoStationProject();
    for (const Case& c : cases) {
        const auto run = sim::test::RunHmisim(project, c.script);
        EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.out << run.err;
        // The message is searched in both streams together, so the test does not depend on which
        // stream it is written to.
        EXPECT_NE((run.out + run.err).find(c.says), std::string::npos) << c.what << "\n" << run.out << run.err;
    }
}

// Offline, an add-one switch beside each of two stations' displays of 4x 10: a recording of presses on
// both names the register with its station in its closing lines, and replays; the coverage report has
// a row per station.
TEST(StationValues, ARecordingOfTwoStationsNamesThemAndReplays) {
    pb::DrawingBuilder d;
    // Only link 1 is declared; both stations share it.
    d.Page(0).SetExtraText(pb::ProjectSettingsBuilder().StartScreen(0).Plc(1, pb::ModbusRtuPort()).Text());
    d.Page(0).SetSize(640, 480);
    for (int station = 1; station <= 2; ++station) {
        // Station 1's parts start at x 10 and station 2's at x 210. The switches span 100 wide
        // from y 100 to 150, so a click at 60 125 presses Faster1 and a click at 260 125 presses
        // Faster2.
        const double x = 10 + 200 * (station - 1);
        pb::NumericDisplayOptions display;
        display.frame = {.name = "Speed" + std::to_string(station), .rect = {x, 10, 100, 40}};
        display.address = {1, station, "4x", "10"};
        d.Add(0, pb::NumericDisplay(display));
        pb::WordSwitchOptions add;
        add.frame = {.name = "Faster" + std::to_string(station), .rect = {x, 100, 100, 50}};
        add.function = pb::WordSwitchOptions::kAdd;
        add.constant = "1";
        add.write = {1, station, "4x", "10"};
        d.Add(0, pb::WordSwitch(add));
    }
    const auto folder = sim::test::ScratchFolder();
    const std::string project = (folder / "drives.pnl").string();
    std::string error;
    ASSERT_TRUE(d.Write(project, error)) << error;
    const std::string recording = (folder / "drives.script").string();
    // Two presses on station 1 and one on station 2 take D 10@1 from 0 to 2 and D 10@2 from 0 to
    // 1. Those are the values the recording's closing lines must state.
    const auto recorded = sim::test::RunHmisim(project, "click 60 125\nwait 100\nclick 60 125\nwait 100\nclick 260 125\n",
                                                  1, 1, "", "--record " + recording + " --coverage " +
                                                                (folder / "coverage.json").string());
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    // The coverage report counts each station's value of D 10 on a row of its own.
    std::ifstream report(folder / "coverage.json");
    const std::string json((std::istreambuf_iterator<char>(report)), std::istreambuf_iterator<char>());
    // The rows are matched as exact text, including the newline and the six-space indent, so they
    // depend on how the report is laid out.
    for (const char* row : {"\"index\": 10,\n      \"station\": 1,", "\"index\": 10,\n      \"station\": 2,"})
        EXPECT_NE(json.find(row), std::string::npos) << row << " in\n" << json;
    std::ifstream in(recording);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("expect D 10@1 2\n"), std::string::npos) << text;
    EXPECT_NE(text.find("expect D 10@2 1\n"), std::string::npos) << text;
    std::ifstream script(recording);
    const std::string replay((std::istreambuf_iterator<char>(script)), std::istreambuf_iterator<char>());
    // The recording runs as an ordinary script on the same project, and status 0 means each of its
    // expect lines held.
    const auto replayed = sim::test::RunHmisim(project, replay);
    EXPECT_EQ(replayed.status, 0) << replayed.out << replayed.err << "\nthe recording:\n" << text;
}

}  // namespace
}  // namespace sim
