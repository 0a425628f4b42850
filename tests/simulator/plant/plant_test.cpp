// The plant model beside a headless panel: a script's every(), get(), set(), on_change() and now() on
// the virtual clock, driven by script commands as a user's CI run drives them; its registers named and
// its formats as the register window takes them; the sandbox; and the file and line of every error.

#include "simulator/plant/plant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>
#include <sstream>

#include "simulator/hosts/headless/headless_host.h"
#include "simulator/hosts/headless/script_runner.h"
#include "simulator/panel/panel.h"
#include "tests/support/scratch_folder.h"
#include "tools/projectbuilder/drawing_builder.h"
#include "tools/projectbuilder/parts.h"
#include "tools/projectbuilder/project_texts.h"

namespace sim {
namespace {

// A pump switch that toggles LB20 at (10, 10) and a momentary button on LB21 at (10, 100).
std::string PlantFixture() {
    using namespace projectbuilder;
    DrawingBuilder drawing;
    drawing.Page(0).SetExtraText(ProjectSettingsBuilder().StartScreen(0).Text());
    drawing.Page(0).SetSize(640, 480);
    BitSwitchOptions pump;
    pump.frame = {.name = "Pump", .rect = {10, 10, 100, 50}};
    pump.function = BitSwitchOptions::kInvert;
    pump.write = PanelAddress("LB", 20);
    drawing.Add(0, BitSwitch(pump));
    BitSwitchOptions button;
    button.frame = {.name = "Button", .rect = {10, 100, 100, 50}};
    button.function = BitSwitchOptions::kMomentary;
    button.write = PanelAddress("LB", 21);
    drawing.Add(0, BitSwitch(button));
    const std::string path = (sim::test::ScratchFolder() / "plant.pnl").string();
    std::string error;
    if (!drawing.Write(path, error)) ADD_FAILURE() << "cannot write " << path << ": " << error;
    return path;
}

class PlantTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host.SetEcho(false);
        std::string error;
        ASSERT_TRUE(panel.Start({PlantFixture(), 1, false, HMI_RUN_DIR}, &error)) << error;
    }

    std::string WritePlant(const std::string& source) {
        const std::string path = (sim::test::ScratchFolder() / "plant.lua").string();
        std::ofstream(path) << source;
        return path;
    }

    // Loads and starts `source`; the error of either step, empty when both succeed.
    std::string Start(Plant& plant, const std::string& source) {
        std::string error;
        if (!plant.Load(WritePlant(source), error) || !plant.Start(error)) return error;
        return "";
    }

    // Runs `script` against the panel with `plant` beside it; its exit status, with the report in `err`.
    int Run(Plant& plant, const std::string& script) {
        ScriptRunner runner(panel, host, out, err);
        runner.SetPlant(&plant);
        std::istringstream in(script);
        return runner.Run(in, "run.script");
    }

    int Word(int index) { return panel.Memory().ReadWord(Area::LW, index).value; }

    HeadlessHost host{LocalTime{2026, 12, 13, 8, 0, 0, 0, 0}};
    Panel panel{host};
    std::ostringstream out, err;
};

TEST_F(PlantTest, ALevelRisesEveryHundredMillisecondsWhileThePumpRuns) {
    Plant plant(panel.Runtime());
    ASSERT_EQ(Start(plant,
                    "every(100, function()\n"
                    "  if get('LB 20') == 1 then set('LW 600', get('LW 600') + 1) end\n"
                    "end)\n"),
              "");
    EXPECT_EQ(Run(plant,
                  "click 60 35\n"
                  "wait 1000\n"
                  "expect LW 600 10\n"
                  "wait 1000\n"
                  "expect LW 600 20\n"
                  "click 60 35\n"
                  "wait 1000\n"
                  "expect LW 600 20\n"),
              0)
        << err.str();
}

// A press is seen whatever writes it: a momentary button's 1 and 0 within one click both arrive, in
// order, once the press is handled; a script's `set`, which writes memory past value access, is seen
// at the next scan; the plant's own writes are not news to it.
TEST_F(PlantTest, OnChangeSeesPressesAndOtherWritesButNotItsOwn) {
    Plant plant(panel.Runtime());
    ASSERT_EQ(Start(plant,
                    "on_change('LB 21', function(new, old)\n"
                    "  set('LW 700', get('LW 700') + 1)\n"
                    "  set('LW 701', new * 10 + old)\n"
                    "end)\n"
                    "on_change('LW 701', function() set('LW 702', 1) end)\n"),
              "");
    EXPECT_EQ(Run(plant,
                  "click 60 125\n"
                  "wait 10\n"
                  "expect LW 700 2\n"
                  "expect LW 701 1\n"
                  "set LB 21 1\n"
                  "wait 100\n"
                  "expect LW 700 3\n"
                  "expect LW 701 10\n"
                  "expect LW 702 0\n"),
              0)
        << err.str();
}

TEST_F(PlantTest, NowIsThePanelTimeSinceThePlantStarted) {
    Plant plant(panel.Runtime());
    host.Advance(5000);
    ASSERT_EQ(Start(plant, "every(250, function() set('LW 5', now()) end)"), "");
    host.Advance(1000);
    EXPECT_EQ(Word(5), 1000);
}

// Registers by the names the register window takes, values in its formats, both ways.
TEST_F(PlantTest, RegistersAndFormatsAsTheRegisterWindowNamesThem) {
    struct Case {
        const char* code;  // sets, then reads back into LW 1000 (as u32) and LW 1002 (float)
        double expected;
    } cases[] = {
        {"set('LW 10', -2, 's16'); set('LW 1000', get('LW 10'), 'u32')", 65534},
        {"set('LW 10', -2, 's16'); set('LW 1000', get('LW 10 s16') + 5, 'u32')", 3},
        {"set('lw 12 u32', 70000); set('LW 1000', get('LW 12', 'u32'), 'u32')", 70000},
        {"set('LW 14', 1.5, 'f32'); set('LW 1002', get('LW 14 float') * 2, 'float')", 3.0},
        {"set('LW 16', 2.5); set('LW 1000', get('LW 16'), 'u32')", 3},  // halves away from zero
        {"set('LB 3', true); set('LW 1000', get('LB 3') + 40, 'u32')", 41},
        {"set('LB 3', 0); set('LW 1000', get('LB 3 bit') + 40, 'u32')", 40},
        {"set('LW 20 s32', -70000); set('LW 1002', get('LW 20', 's32'), 'float')", -70000},
        {"set('RWI 7', 9); set('LW 1000', get('RWI 7'), 'u32')", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Plant plant(panel.Runtime());
        ASSERT_EQ(Start(plant, c.code), "");
        const auto& memory = panel.Memory();
        const double got = std::string(c.code).find("1002") != std::string::npos
                               ? std::bit_cast<float>(memory.ReadDWord(Area::LW, 1002).value)
                               : memory.ReadDWord(Area::LW, 1000).value;
        EXPECT_EQ(got, c.expected);
    }
}

// Every refusal is an error at the script's line; the plant does not start.
TEST_F(PlantTest, BadCallsAreErrorsAtTheirLine) {
    struct Case {
        const char* code;
        const char* message;  // after "FILE:LINE: "
    } cases[] = {
        {"\nset('LW 10', 70000)", "set: \"70000\" lies outside u16 (0..65535)"},
        {"\nget('XX 1')", "get: \"XX 1\" on link 0 names no register"},
        {"\nset('LB 3', 2)", "set: a bit takes 0 or 1"},
        {"\nget('LW 1 s16', 'u32')", "get: two formats: \"s16\" and \"u32\""},
        {"\nget('LW 1', 'word')", "get: unknown data format \"word\""},
        {"\nget('LW 204800')", "get: \"LW 204800\" on link 0 lies outside LW"},
        {"\nget('LB 3 u16')", "get: \"LB 3\" on link 0 is a bit"},
        {"\nevery(0, function() end)", "every: the period is 1 to 86400000 ms, not 0"},
        {"\nevery(100, 5)", "bad argument #2 to 'every' (function expected, got number)"},
        {"\nevery(0.5, print)", "bad argument #1 to 'every' (number has no integer representation)"},
        {"\non_change('LW', print)", "on_change: type a register as NAME ADDRESS"},
        {"\nlocal x = nil\nreturn x.y", "attempt to index a nil value (local 'x')"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Plant plant(panel.Runtime());
        const std::string error = Start(plant, c.code);
        const int line = 1 + static_cast<int>(std::count(c.code, c.code + std::strlen(c.code), '\n'));
        const std::string position = plant.Path() + ":" + std::to_string(line) + ": ";
        EXPECT_EQ(error.substr(0, position.size()), position) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_FALSE(plant.Running());
    }
}

TEST_F(PlantTest, ASyntaxErrorIsRefusedWithItsLineBeforeAnythingRuns) {
    Plant plant(panel.Runtime());
    std::string error;
    EXPECT_FALSE(plant.Load(WritePlant("every(100, function()\n  set('LW 1' 1)\nend)\n"), error));
    EXPECT_EQ(error, plant.Path() + ":2: ')' expected near '1'");
    EXPECT_FALSE(plant.Load((sim::test::ScratchFolder() / "missing.lua").string(), error));
    EXPECT_NE(error.find("cannot read the plant"), std::string::npos) << error;
}

// A runtime error in a callback stops the plant (no timer of it is left) and ends the run as a bad one,
// naming the script's file and line, whatever the script raised.
TEST_F(PlantTest, ARuntimeErrorStopsThePlantAndEndsTheRunWithFileAndLine) {
    struct Case {
        const char* body;
        const char* message;
    } cases[] = {
        {"local t = nil; t.x = 1", "attempt to index a nil value"},
        {"error('tank burst')", "tank burst"},
        {"error('tank burst', 0)", "tank burst"},
        {"error({})", "error object is a table value"},
        {"while true do end", "instructions without returning"},
        {"local t = {} for i = 1, 1e9 do t[i] = i end", "MB of memory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        Plant plant(panel.Runtime());
        std::string told;
        plant.SetFaultListener([&told](const std::string& fault) { told = fault; });
        ASSERT_EQ(Start(plant, std::string("on_change('LB 21', print)\n"
                                           "every(100, function()\n"
                                           "  if now() >= 200 then ") +
                                   c.body + " end\nend)\n"),
                  "");
        EXPECT_EQ(Run(plant, "wait 150\nwait 100\nwait 100\n"), 2);
        EXPECT_EQ(told, plant.Fault());
        const bool withLine = std::string(c.message) != "MB of memory";
        EXPECT_NE(plant.Fault().find(plant.Path() + (withLine ? ":3: " : ": ")), std::string::npos)
            << plant.Fault();
        EXPECT_NE(plant.Fault().find(c.message), std::string::npos) << plant.Fault();
        EXPECT_NE(err.str().find("run.script:2: the plant stopped: " + plant.Path()), std::string::npos)
            << err.str();
        EXPECT_FALSE(plant.Running());
        EXPECT_FALSE(host.TimerArmed(Plant::kFirstEveryTimer));
        EXPECT_FALSE(host.TimerArmed(Plant::kScanTimer));
        err.str("");
    }
}

// The script has the base, math, string and table libraries and nothing that reaches files,
// processes, the network or bytecode.
TEST_F(PlantTest, TheSandboxHoldsNoFilesProcessesOrBytecode) {
    const char* absent[] = {"io",     "os",       "require",     "package",   "debug",
                            "dofile", "loadfile", "string.dump", "coroutine", "utf8"};
    for (const char* name : absent) {
        SCOPED_TRACE(name);
        Plant plant(panel.Runtime());
        EXPECT_EQ(Start(plant, std::string("assert(") + name + " == nil, '" + name + " is there')"), "");
    }
    const char* working[] = {
        "assert(math.floor(2.5) == 2 and string.format('%d', 7) == '7' and table.concat({1, 2}) == '12')",
        "assert(load('return 1 + 1')() == 2)",
        "local f, message = load(string.char(27) .. 'Lua'); assert(f == nil and message:find('binary'))",
        "assert(pcall(load, function() return nil end) == false)",
        "local a = math.random(1, 1000000); math.randomseed(1); assert(math.random(1, 1000000) == a)",
    };
    for (const char* code : working) {
        SCOPED_TRACE(code);
        Plant plant(panel.Runtime());
        EXPECT_EQ(Start(plant, code), "");
    }
}

TEST_F(PlantTest, LogWritesAStampedLineAndTellsTheListener) {
    Plant plant(panel.Runtime());
    std::vector<std::string> lines;
    plant.SetLogListener([&lines](const std::string& line) { lines.push_back(line); });
    ASSERT_EQ(Start(plant, "every(100, function() log('level', get('LW 1'), true) end)"), "");
    host.Advance(100);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "08:00:00.100 plant level 0 true");
}

}  // namespace
}  // namespace sim
