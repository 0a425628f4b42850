// The project check's station findings: PLC registers on station 0 (broadcast, never answered) and one
// register read from two stations of one link (the panel keeps one value of it); registers of two
// stations that do not overlap are no finding.

#include "simulator/panel/station_registers.h"

#include <gtest/gtest.h>

#include "simulator/hosts/headless/headless_host.h"
#include "simulator/panel/panel.h"
#include "simulator/panel/project_check.h"
#include "tests/support/scratch_folder.h"
#include "tools/projectbuilder/display_parts.h"
#include "tools/projectbuilder/drawing_builder.h"
#include "tools/projectbuilder/parts.h"
#include "tools/projectbuilder/project_texts.h"

namespace sim {
namespace {

namespace pb = projectbuilder;

struct Read {
    const char* name;
    int page;
    pb::Address address;
    int format = 0;  // of a numeric display; -1 for a lamp
};

std::vector<std::string> Findings(const std::vector<Read>& reads) {
    pb::DrawingBuilder d;
    pb::PlcPort plc = pb::ModbusRtuPort();
    d.Page(0).SetExtraText(pb::ProjectSettingsBuilder().StartScreen(0).Plc(1, plc).Plc(2, plc).Text());
    d.Page(0).SetSize(640, 480);
    d.Page(1).SetSize(640, 480);
    double x = 0;
    for (const Read& read : reads) {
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
    const std::string path = (test_support::ScratchFolder() / "station_check.pnl").string();
    std::string error;
    EXPECT_TRUE(d.Write(path, error)) << error;
    HeadlessHost host;
    host.SetEcho(false);
    Panel panel(host);
    EXPECT_TRUE(panel.Start({path, 1, false, HMI_RUN_DIR}));
    return CheckProject(panel.Runtime());
}

TEST(StationCheck, Station0AndOneRegisterOfTwoStationsAreFound) {
    struct Case {
        const char* what;
        std::vector<Read> reads;
        std::vector<std::string> findings;
    };
    const Case cases[] = {
        {"neighbouring coils and words of two stations",
         {{"A", 0, {1, 1, "0x", "5"}, -1}, {"B", 0, {1, 2, "0x", "6"}, -1}, {"C", 0, {1, 1, "4x", "10"}},
          {"D", 1, {1, 2, "4x", "11"}}},
         {}},
        {"a register on station 0",
         {{"Broadcast", 0, {1, 0, "4x", "3"}}},
         {"screen 0, Broadcast, line 16: register 4x 3 on link 1 is on station 0, the broadcast address, "
          "which no PLC answers; it is never read"}},
        {"one coil of two stations, on two screens",
         {{"A", 0, {1, 1, "0x", "5"}, -1}, {"B", 1, {1, 2, "0x", "5"}, -1}},
         {"screen 1, B, line 20: register 0x 5 on link 1 is read from station 2 here and from station 1 by "
          "screen 0, A, line 20; the panel keeps one value per register, so it would show either"}},
        {"a 32-bit value of station 1 covers the next word of station 2",
         {{"Wide", 0, {1, 1, "4x", "10"}, 1}, {"Next", 0, {1, 2, "4x", "11"}}},
         {"screen 0, Next, line 16: register 4x 11 on link 1 is read from station 2 here and from station 1 "
          "by screen 0, Wide, line 16; the panel keeps one value per register, so it would show either"}},
        {"the same register on two links", {{"A", 0, {1, 1, "4x", "10"}}, {"B", 0, {2, 2, "4x", "10"}}}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Findings(c.reads), c.findings) << c.what;
}

}  // namespace
}  // namespace sim
