// The demo PLC on a pseudo-terminal pair made by socat, asked by a libmodbus master as a panel on a
// multi-drop line asks: each station answers from a memory of its own, a station it does not serve gets
// no answer, and neither a request for another station nor silence stops it answering the first. The
// online demo, run headless against it, shows each station's 4x 3 in its own cell.

#include <gtest/gtest.h>
#include <modbus.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/process.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/wait.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using sim::test::Child;
using sim::test::WaitFor;

// One request of the master: read or write holding register `reg` of `station`; `expect` is the value
// read, or -1 for no answer.
struct Step {
    int station;
    bool write;
    int reg;
    int value;
    int expect;
};

int Exchange(modbus_t* master, const Step& step) {
    modbus_set_slave(master, step.station);
    uint16_t value = 0;
    if (step.write) return modbus_write_register(master, step.reg, static_cast<uint16_t>(step.value)) == 1 ? 0 : -1;
    return modbus_read_registers(master, step.reg, 1, &value) == 1 ? value : -1;
}

// --help prints the usage and succeeds; an option it does not have, or no device, is a bad start that
// names the usage, never a device opened by the option's name.
TEST(Plcsim, HelpPrintsTheUsageAndAnUnknownOptionIsRefused) {
    struct Case {
        const char* arguments;
        int status;
        const char* out;  // the start of standard output, then of standard error
        const char* err;
    } cases[] = {
        {"--help", 0, "usage: plcsim DEVICE|tcp:PORT [STATIONS]\n", ""},
        {"-h", 0, "usage: plcsim DEVICE|tcp:PORT [STATIONS]\n", ""},
        {"--verbose", 2, "", "plcsim: unknown option --verbose\nusage: plcsim"},
        {"", 2, "", "usage: plcsim"},
    };
    for (const Case& c : cases) {
        const fs::path err = sim::test::ScratchFolder() / "stderr.txt";
        const sim::test::ProgramRun run =
            sim::test::RunCommand(std::string(HMI_RUN_DIR) + "/plcsim " + c.arguments + " 2>" + err.string(), err);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_TRUE(run.out.starts_with(c.out)) << c.arguments << ": " << run.out;
        EXPECT_TRUE(run.err.starts_with(c.err)) << c.arguments << ": " << run.err;
    }
}

TEST(Plcsim, EachStationAnswersFromItsOwnMemoryWhateverWasAskedBefore) {
    if (!sim::test::OnPath("socat")) GTEST_SKIP() << "socat comes with scripts/setup.sh";
    fs::path folder = sim::test::ScratchFolder();
    fs::path master = folder / "panel", slave = folder / "plc";
    Child socat({"socat", "pty,raw,echo=0,link=" + master.string(), "pty,raw,echo=0,link=" + slave.string()});
    ASSERT_TRUE(WaitFor([&] { return fs::exists(master) && fs::exists(slave); }, 10s)) << "socat made no pty pair";
    Child plc({HMI_RUN_DIR "/plcsim", slave.string(), "1,2"});

    modbus_t* ctx = modbus_new_rtu(master.c_str(), 115200, 'N', 8, 1);
    ASSERT_NE(ctx, nullptr);
    ASSERT_EQ(modbus_connect(ctx), 0);
    modbus_set_response_timeout(ctx, 1, 0);
    const Step steps[] = {
        {1, false, 3, 0, 4242},  // station 1's fixed value
        {2, false, 3, 0, 5252},  // station 2 has its own
        {1, false, 3, 0, 4242},  // and asking it did not silence station 1
        {2, true, 5, 77, 0},     // a set point written to station 2 only
        {2, false, 5, 0, 77},
        {1, false, 5, 0, 0},
        {3, false, 3, 0, -1},  // a station not served: no answer
        {1, false, 3, 0, 4242},
        {2, false, 3, 0, 5252},
    };
    // The first request may meet plcsim still starting.
    WaitFor([&] { return Exchange(ctx, steps[0]) == 4242; }, sim::test::kProgramPatience, sim::test::Sleep(100ms));
    for (size_t k = 0; k < std::size(steps); ++k) {
        const Step& step = steps[k];
        EXPECT_EQ(Exchange(ctx, step), step.expect) << "step " << k << ": station " << step.station << " register "
                                                    << step.reg;
        if (step.expect < 0) modbus_flush(ctx);
    }
    modbus_close(ctx);
    modbus_free(ctx);
}

TEST(Plcsim, TheOnlineDemoShowsEachStationsFixedValue) {
    if (!sim::test::OnPath("socat")) GTEST_SKIP() << "socat comes with scripts/setup.sh";
    fs::path folder = sim::test::ScratchFolder();
    fs::path panel = folder / "panel", slave = folder / "plc";
    Child socat({"socat", "pty,raw,echo=0,link=" + panel.string(), "pty,raw,echo=0,link=" + slave.string()});
    ASSERT_TRUE(WaitFor([&] { return fs::exists(panel) && fs::exists(slave); }, 10s)) << "socat made no pty pair";
    Child plc({HMI_RUN_DIR "/plcsim", slave.string(), "1,2"});
    // D 3 is read from both stations: each keeps its own value, named with its station.
    std::ofstream(folder / "script.txt")
        << "wait-until D 3@1 4242 0 10000\nwait-until D 3@2 5252 0 10000\nexpect D 3@1 4242\n";
    const auto online = sim::test::RunCommand("cd " + folder.string() + " && COM1=" + panel.string() + " " +
                                                 HMI_RUN_DIR + "/hmisim --headless --project " HMI_RUN_DIR
                                                 "/demo/demo-online.pnl --model 0 --mode 2 --converters " +
                                                 HMI_RUN_DIR + " --script " + (folder / "script.txt").string() +
                                                 " 2>" + (folder / "stderr.txt").string(),
                                             folder / "stderr.txt");
    EXPECT_EQ(online.status, 0) << online.out << online.err;
}

}  // namespace
