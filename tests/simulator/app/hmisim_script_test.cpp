// hmisim as a user runs it in CI: a project and a script, headless; the exit status and the report
// on stderr tell what held.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/support/hmisim_run.h"
#include "tools/projectbuilder/animated_parts.h"
#include "tools/projectbuilder/drawing_builder.h"
#include "tools/projectbuilder/parts.h"
#include "tools/projectbuilder/project_texts.h"

namespace sim {
namespace {

namespace fs = std::filesystem;
using namespace projectbuilder;

// Objects of the display fixture, in page order.
enum FixtureObject { kBlinkingLamp = 0, kWordBitLamp = 1, kMultistate = 2, kSwitch = 3 };
constexpr int kRed = 255, kGreen = 65280;

fs::path Folder() {
    return sim::test::ScratchFolder();
}

// A lamp blinking while OFF (red background, green caption), a lamp on bit 3 of LW20, a 3-state lamp
// on the 32-bit LW30, and a switch writing LB1.
std::string DisplayFixture() {
    DrawingBuilder drawing;
    drawing.Page(0).SetExtraText(ProjectSettingsBuilder().StartScreen(0).ScanTime(5).Text());
    drawing.Page(0).SetSize(640, 480);
    BitLampOptions blinking;
    blinking.frame.name = "Blinking";
    blinking.frame.rect = {10, 10, 60, 60};
    blinking.address = PanelAddress("LB", 12);
    blinking.off = {"OFF", kRed, kGreen};
    blinking.on.text = "ON";
    blinking.blinkOff = true;
    drawing.Add(0, BitLamp(blinking));
    BitLampOptions wordBit;
    wordBit.frame.name = "WordBit";
    wordBit.frame.rect = {100, 10, 60, 60};
    wordBit.address = PanelAddress("LW", 20);
    wordBit.bitSource = 1;
    wordBit.bitNumber = 3;
    wordBit.off.text = "OFF";
    wordBit.on.text = "ON";
    drawing.Add(0, BitLamp(wordBit));
    MultistateLampOptions states;
    states.frame.name = "States";
    states.frame.rect = {200, 10, 60, 60};
    states.address = PanelAddress("LW", 30);
    states.wordSize = 1;
    states.pictures = {{"0"}, {"1"}, {"2"}};
    drawing.Add(0, MultistateLamp(states));
    BitSwitchOptions button;
    button.frame.name = "Switch";
    button.frame.rect = {10, 100, 100, 50};
    button.write = PanelAddress("LB", 1);
    button.off.text = "OFF";
    button.on.text = "ON";
    drawing.Add(0, BitSwitch(button));
    std::string path = (Folder() / "display.pnl").string(), error;
    if (!drawing.Write(path, error)) ADD_FAILURE() << "cannot write " << path << ": " << error;
    return path;
}

using ProgramRun = sim::test::HmisimRun;

ProgramRun Hmisim(const std::string& project, const std::string& script) {
    return sim::test::RunHmisim(project, script);
}

std::string Prop(int object, const std::string& path, const std::string& value) {
    return "expect-prop " + std::to_string(object) + " " + path + " " + value + "\n";
}

TEST(HmisimScript, LampsFollowMemoryOnTheRefreshTick) {
    std::string script =
        "set LW 20 8\nset LW 30 7 3\nwait 500\n" + Prop(kWordBitLamp, "SHAPE1.visible", "1") +
        Prop(kMultistate, "SHAPE2.visible", "1") + Prop(kMultistate, "SHAPE0.visible", "0") +
        "set LW 20 7\nset LW 30 -5 3\nwait 500\n" + Prop(kWordBitLamp, "SHAPE1.visible", "0") +
        Prop(kMultistate, "SHAPE0.visible", "1") + Prop(kMultistate, "SHAPE2.visible", "0");
    ProgramRun run = Hmisim(DisplayFixture(), script);
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST(HmisimScript, ABlinkingLampSwapsItsColoursFromTheFirstBlinkTick) {
    // The refresh tick and the blink tick both fall at 500 ms; the refresh runs first (lower id).
    std::string script = "wait 500\n" + Prop(kBlinkingLamp, "SHAPE0.rc2.backColor", std::to_string(kGreen)) +
                         Prop(kBlinkingLamp, "SHAPE0.txt1.fontcolor", std::to_string(kRed)) + "wait 500\n" +
                         Prop(kBlinkingLamp, "SHAPE0.rc2.backColor", std::to_string(kRed)) +
                         Prop(kBlinkingLamp, "SHAPE0.txt1.fontcolor", std::to_string(kGreen));
    ProgramRun run = Hmisim(DisplayFixture(), script);
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST(HmisimScript, ExitStatusTellsWhatHeld) {
    struct Case {
        const char* what;
        std::string script;
        int status;
        const char* report;  // a fragment of stderr, or "" for none
    } cases[] = {
        {"all held", "# a comment\n\nset LB 3 1\nexpect LB 3 1\nexpect-screen 0\nexpect-message File Error\n",
         0, ""},
        {"a failed expectation", "set LW 5 1234 4\nexpect LW 5 4660\nexpect LW 5 1\nexpect LB 0 0\n", 1,
         "script.txt:3: expectation failed"},
        {"the message was not shown twice", "expect-message File Error\nexpect-message File Error\n", 1,
         "script.txt:2"},
        {"unknown command", "wait 10\njump 3\n", 2, "script.txt:2: unknown command \"jump\""},
        {"bad area", "set QQ 1 1\n", 2, "unknown area"},
        {"a bit takes 0 or 1", "set LB 1 2\n", 2, "0 or 1"},
        {"outside the area", "set LW 999999 1\n", 2, "no such cell"},
        {"no keyboard open", "key Key1\n", 2, "no keyboard is open"},
        {"no such object", "expect-prop 99 visible 1\n", 2, "no object 99"},
        {"wait-until fails at its time-out", "wait-until LW 1 5 0 50\n", 1, "LW 1 is 0 after 50 ms"},
        {"wait-until without a value", "wait-until LW 1\n", 2, "usage: wait-until"},
        {"sleep without a time", "sleep\n", 2, "usage: sleep MS"},
        {"no status window offline", "sleep 1\nexpect-status hidden\n", 0, ""},
        {"status is shown or hidden", "expect-status maybe\n", 2, "\"maybe\" is not shown|hidden"},
    };
    std::string project = DisplayFixture();
    // Without skins beside the program the start shows the "File Error" box the cases expect.
    const std::string program = sim::test::ProgramWithoutSkins();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramRun run = sim::test::RunHmisim(project, c.script, 1, 1, "", "", program);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.err.find(c.report), std::string::npos) << run.err;
    }
}

// Several scripts, each on a fresh start of the panel, reported as JUnit XML and read back by Python's
// XML parser: a suite per script with its counts, a case per expectation, a failure's message with the
// characters XML must escape, and a bad line as an error.
TEST(HmisimScript, JunitReportsEveryScriptAsASuite) {
    const fs::path folder = Folder();
    std::ofstream(folder / "second.script") << "expect LB 3 0\nexpect-message a<b & \"c\"\n";
    std::ofstream(folder / "third.script") << "expect LB 3 0\njump 3\n";
    const fs::path report = folder / "report.xml";
    ProgramRun run = sim::test::RunHmisim(
        DisplayFixture(), "set LB 3 1\nexpect LB 3 1\nexpect-screen 0\n", 1, 1, "",
        "--script " + (folder / "second.script").string() + " --script " + (folder / "third.script").string() +
            " --junit " + report.string());
    EXPECT_EQ(run.status, 2) << run.err;
    const std::string reader =
        "import sys, xml.etree.ElementTree as E\n"
        "for s in E.parse(sys.argv[1]).getroot():\n"
        "    print('suite', s.get('name'), s.get('tests'), s.get('failures'), s.get('errors'))\n"
        "    for c in s:\n"
        "        f, e = c.find('failure'), c.find('error')\n"
        "        print(' case', c.get('classname'), c.get('name'), '| failure: ' + f.get('message') if f is not None "
        "else '', '| error: ' + e.get('message') if e is not None else '')\n";
    std::ofstream(folder / "read.py") << reader;
    ProgramRun parsed = sim::test::RunCommand("python3 " + (folder / "read.py").string() + " " + report.string());
    ASSERT_EQ(parsed.status, 0) << "the report does not parse";
    for (const char* line : {"suite script.txt 2 0 0\n", " case display.pnl 2: expect LB 3 1", " case display.pnl 3: expect-screen 0",
                             "suite second.script 2 1 0\n", " case display.pnl 1: expect LB 3 0  \n",
                             "2: expect-message a<b & \"c\" | failure: no message box \"a<b & \"c\"\"",
                             "suite third.script 1 0 1\n", "| error: 2: unknown command \"jump\""})
        EXPECT_NE(parsed.out.find(line), std::string::npos) << "missing: " << line << "\nin:\n" << parsed.out;
    // The run ends with one line that sums up every script.
    EXPECT_TRUE(run.err.ends_with("\n3 scripts, 4 expectations, 1 failed, 1 script could not run\n")) << run.err;
}

// A bad script is checked whole before it runs: every bad line is named, none of its lines runs.
TEST(HmisimScript, EveryBadLineIsListedBeforeAnyLineRuns) {
    ProgramRun run = Hmisim(DisplayFixture(),
                            "print LW 1\nwait soon\njump 3\nset QQ 1 1\nexpect LW 1 x\nexpect-status maybe\n"
                            "touch 1\nexpect-prop 0 text hello\nexpect-message any text at all\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "") << "a line ran";
    for (const char* line : {"script.txt:2: bad time \"soon\"\n", "script.txt:3: unknown command \"jump\"\n",
                             "script.txt:4: unknown area \"QQ\"\n", "script.txt:5: bad value \"x\"\n",
                             "script.txt:6: \"maybe\" is not shown|hidden\n", "script.txt:7: usage: touch X Y\n",
                             "1 script, 0 expectations, 0 failed, 1 script could not run\n"})
        EXPECT_NE(run.err.find(line), std::string::npos) << "missing: " << line << "in:\n" << run.err;
    for (const char* good : {"script.txt:1:", "script.txt:8:", "script.txt:9:"})
        EXPECT_EQ(run.err.find(good), std::string::npos) << good << " is a good line\n" << run.err;
}

TEST(HmisimScript, PrintWritesValuesOnStdout) {
    ProgramRun run = Hmisim(DisplayFixture(), "set LW 40 -2 3\nprint LW 40 1 3\nprint LB 1000 2\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "LW 40 -2\nLB 1000 1\nLB 1001 1\n");
}

TEST(HmisimScript, ABrokenProjectIsABadRun) {
    fs::path broken = Folder() / "broken.pnl";
    std::ofstream(broken) << "{\"pages\": [{\"width\": -1}]}";
    ProgramRun run = Hmisim(broken.string(), "wait 10\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("negative size"), std::string::npos) << run.err;
}

TEST(HmisimScript, ScreenshotWritesThePanel) {
    fs::path shot = Folder() / "shot.png";
    fs::remove(shot);
    ProgramRun run = Hmisim(DisplayFixture(), "wait 500\nscreenshot " + shot.string() + "\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(shot));
}

// A time display with seconds, a date display (year-month-day), a week display and a meter shown
// while LB9 is 1.
std::string ClockFixture() {
    DrawingBuilder drawing;
    drawing.Page(0).SetExtraText(ProjectSettingsBuilder().StartScreen(0).ScanTime(5).Text());
    drawing.Page(0).SetSize(640, 480);
    drawing.Add(0, TimeDisplay({.frame = {.name = "Time", .rect = {10, 10, 120, 30}}, .format = 1}));
    drawing.Add(0, DateDisplay({.frame = {.name = "Date", .rect = {10, 50, 120, 30}}, .format = 8}));
    drawing.Add(0, WeekDisplay({.frame = {.name = "Week", .rect = {10, 90, 120, 30}}}));
    drawing.Add(0, Meter({.frame = {.name = "Meter",
                                    .rect = {200, 10, 120, 120},
                                    .show = {.byBit = true, .bit = PanelAddress("LB", 9)}},
                          .address = PanelAddress("LW", 10)}));
    std::string path = (Folder() / "clock.pnl").string(), error;
    if (!drawing.Write(path, error)) ADD_FAILURE() << "cannot write " << path << ": " << error;
    return path;
}

TEST(HmisimScript, ClockPartsFollowTheSetClock) {
    const std::string script =
        "set-clock 2024-03-05 07:04:09\nwait 500\n" + Prop(0, "SHAPE0.txt1.text", "07:04:09") +
        Prop(1, "SHAPE0.txt1.text", "24-03-05") + Prop(2, "SHAPE0.txt1.text", "Tue") +
        "set-clock 2024-03-09 23:59:59\nwait 500\n" + Prop(2, "SHAPE0.txt1.text", "Sat");
    ProgramRun run = Hmisim(ClockFixture(), script);
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST(HmisimScript, SetClockRefusesWhatIsNoDate) {
    const std::string project = ClockFixture();
    for (const char* bad : {"set-clock 2024-02-30 00:00:00\n", "set-clock 2024-03-05 24:00:00\n",
                            "set-clock 2024-03-05\n", "set-clock 2024-03-05 07:04:09x\n"}) {
        SCOPED_TRACE(bad);
        ProgramRun run = Hmisim(project, bad);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("usage: set-clock"), std::string::npos) << run.err;
    }
}

// The refresh tick must not show again a part that its handler hid by its condition.
TEST(HmisimScript, AHiddenMeterStaysHidden) {
    const std::string script = "wait 500\n" + Prop(3, "visible", "0") + "set LB 9 1\nwait 500\n" +
                               Prop(3, "visible", "1") + Prop(4, "visible", "1");
    ProgramRun run = Hmisim(ClockFixture(), script);
    EXPECT_EQ(run.status, 0) << run.err;
}

// Started from another folder without --converters, the program finds its skins, its keyboard drawing
// and the converter libraries beside itself: the demo's own check script holds, and nothing is missing.
// With the libraries nowhere to be found each is said once, by its file and the folders looked in, and
// the run is a bad run however its script went.
TEST(HmisimScript, TheProgramFindsWhatItLoadsBesideItselfAndABadInstallationFailsTheRun) {
    const std::filesystem::path folder = sim::test::ScratchFolder();
    const std::string demo = std::string(HMI_SOURCE_DIR) + "/demo/";
    auto run = [&](const std::string& options) {
        return sim::test::RunCommand("cd " + folder.string() + " && " + HMI_RUN_DIR +
                                            "/hmisim --headless --project " + demo +
                                            "demo.pnl --model 0 --script " + demo + "check.script " +
                                            options + " 2>" + (folder / "err.txt").string(),
                                        folder / "err.txt");
    };
    const ProgramRun found = run("");
    EXPECT_EQ(found.status, 0) << found.err;
    EXPECT_EQ(found.err.find("File Error"), std::string::npos) << found.err;
    EXPECT_EQ(found.err.find("Missing files"), std::string::npos) << found.err;

    std::filesystem::create_directories(folder / "empty");
    const ProgramRun missing = run("--converters " + (folder / "empty").string());
    EXPECT_EQ(missing.status, 2) << missing.err;
    // The demo's registers are the panel's own: only the register reader is needed, and it is said once.
    for (const std::string& said :
         {"Regpeek.dll cannot be loaded (looked in " + (folder / "empty").string() + ")",
          std::string("Missing files, please re-install the Korvane software!")}) {
        const size_t at = missing.err.find(said);
        EXPECT_NE(at, std::string::npos) << missing.err;
        EXPECT_EQ(missing.err.find(said, at + 1), std::string::npos) << "said twice: " << said;
    }
}

}  // namespace
}  // namespace sim
