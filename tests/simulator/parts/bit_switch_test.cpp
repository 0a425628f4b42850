// Bit switches operated through scripted headless runs: what each function writes, the momentary
// hold across press and release, the pictures, and the PLC requests of an online run.

#include <gtest/gtest.h>

#include "simulator/parts/bit_switch/lines.h"
#include "tests/simulator/parts/operate_fixture.h"
#include "tests/support/hmisim_run.h"

namespace sim {
namespace {

using test::OperateProject;
using Function = pb::BitSwitchOptions::Function;

// Adds a bit switch; its pictures say OFF and ON.
pb::BitSwitchOptions Switch(OperateProject& project, const std::string& name, int function,
                            pb::Address write) {
    pb::BitSwitchOptions options;
    options.frame = project.Next(name);
    options.function = function;
    options.write = write;
    options.off.text = "OFF";
    options.on.text = "ON";
    return options;
}

std::string Click(int part) {
    return "click " + OperateProject::At(part) + "\n";
}

TEST(BitSwitch, SetOnShowsItsOnPictureOnlyWithAMonitor) {
    OperateProject project;
    project.Add(pb::BitSwitch(Switch(project, "Monitored", Function::kSetOn, pb::PanelAddress("LB", 5))));
    auto unmonitored = Switch(project, "Unmonitored", Function::kSetOn, pb::PanelAddress("LB", 6));
    unmonitored.monitor = pb::BitSwitchOptions::kNoMonitor;
    project.Add(pb::BitSwitch(unmonitored));
    std::string script =
        Click(0) + "expect LB 5 1\nexpect-prop 0 SHAPE1.visible 1\nexpect-prop 0 SHAPE0.visible 0\n" +
        Click(1) + "expect LB 6 1\nexpect-prop 1 SHAPE0.visible 1\nexpect-prop 1 SHAPE1.visible 0\n" +
        "wait 500\nexpect-prop 1 SHAPE0.visible 1\n";
    auto run = sim::test::RunHmisim(project.Write(), script);
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST(BitSwitch, MomentaryHoldsWhileTheButtonIsDown) {
    OperateProject project;
    auto held = Switch(project, "Held", Function::kMomentary, test::Plc("M", "10"));
    project.Add(pb::BitSwitch(held));
    auto unmonitored = Switch(project, "Unmonitored", Function::kMomentary, test::Plc("M", "11"));
    unmonitored.monitor = pb::BitSwitchOptions::kNoMonitor;
    project.Add(pb::BitSwitch(unmonitored));
    std::string script =
        "touch " + OperateProject::At(0) + "\nexpect M 10 1\nexpect-prop 0 SHAPE1.visible 1\n" +
        "wait 600\nexpect M 10 1\nrelease\nexpect M 10 0\nexpect-prop 0 SHAPE0.visible 1\n" + "touch " +
        OperateProject::At(1) + "\nexpect M 11 1\nrelease\nexpect M 11 0\n" + "release\nexpect M 11 0\n";
    auto run = sim::test::RunHmisim(project.Write(), script);
    EXPECT_EQ(run.status, 0) << run.err;
}

// An invert switch flips the bit it writes, whatever another switch left in the shared state: "LB10
// OFF" followed by "Toggle LB12" must still toggle LB12, and a bit set from elsewhere is inverted too.
TEST(BitSwitch, InvertFlipsItsOwnBit) {
    OperateProject project;
    project.Add(pb::BitSwitch(Switch(project, "Toggle", Function::kInvert, pb::PanelAddress("LB", 12))));
    project.Add(pb::BitSwitch(Switch(project, "Off", Function::kSetOff, pb::PanelAddress("LB", 10))));
    project.Add(pb::BitSwitch(Switch(project, "On", Function::kSetOn, pb::PanelAddress("LB", 11))));
    project.Add(pb::BitSwitch(Switch(project, "Seven", 7, pb::PanelAddress("LB", 22))));
    std::string script = Click(0) + "expect LB 12 1\nexpect-prop 0 SHAPE1.visible 1\n" + Click(0) +
                         "expect LB 12 0\nexpect-prop 0 SHAPE0.visible 1\n" + Click(0) + "expect LB 12 1\n" +
                         Click(1) + "expect LB 10 0\n" + Click(0) + "expect LB 12 0\n" + Click(2) +
                         "expect LB 11 1\n" + Click(0) + "expect LB 12 1\n" +
                         // A bit changed by something else (a lamp test, the PLC) is inverted from there.
                         "set LB 12 0\n" + Click(0) + "expect LB 12 1\n" +
                         // An unknown function writes the state the last press left (1 here).
                         Click(3) + "expect LB 22 1\n";
    auto run = sim::test::RunHmisim(project.Write(), script);
    EXPECT_EQ(run.status, 0) << run.err;
}

// A switch without a monitor address whose "monitor is the write address" line is still 1 has no
// monitor index: its release writes the write bit alone, not bit 0 of the monitor group's area.
TEST(BitSwitch, AMomentaryReleaseWritesOnlyTheBitsTheSwitchNames) {
    OperateProject project;
    auto held = Switch(project, "Held", Function::kMomentary, pb::PanelAddress("LB", 5));
    held.monitor = pb::BitSwitchOptions::kMonitorOther;
    held.monitorAddress = pb::PanelAddress("LB", 9);
    auto part = pb::BitSwitch(held);
    std::string text = part->ConfigText();
    auto setLine = [&text](int line, const std::string& value) {
        std::size_t begin = 0;
        for (int i = 0; i < line; ++i) begin = text.find("\r\n", begin) + 2;
        text.replace(begin, text.find("\r\n", begin) - begin, value);
    };
    setLine(BitSwitchLines::kMonitorFlag, "0");
    setLine(BitSwitchLines::kMonitorIsWrite, "1");
    part->SetConfigText(text);
    project.Add(std::move(part));
    std::string script = "set LB 0 1\nset LB 9 1\ntouch " + OperateProject::At(0) +
                         "\nexpect LB 5 1\nrelease\nexpect LB 5 0\nexpect LB 0 1\nexpect LB 9 1\n";
    auto run = sim::test::RunHmisim(project.Write(), script);
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST(BitSwitch, OnlineEveryPressAndReleaseQueuesOneRequestOfflineNone) {
    OperateProject project;
    auto held = Switch(project, "Held", Function::kMomentary, test::Plc("M", "10"));
    held.touch.notify = true;
    held.touch.notifyBit = pb::PanelAddress("LB", 30);
    project.Add(pb::BitSwitch(held));
    std::string script = "touch " + OperateProject::At(0) + "\nexpect-queue 2\nexpect LB 30 1\nrelease\n" +
                         "expect-queue 3\nexpect M 10 0\n";
    std::string path = project.Write();
    auto online = sim::test::RunHmisim(path, script, 2);
    EXPECT_EQ(online.status, 0) << online.err;
    auto offline =
        sim::test::RunHmisim(path, "touch " + OperateProject::At(0) + "\nrelease\nexpect-queue 0\n");
    EXPECT_EQ(offline.status, 0) << offline.err;
}

}  // namespace
}  // namespace sim
