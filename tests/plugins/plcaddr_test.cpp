// plcaddr as a program: what it prints for each command, and how it refuses bad arguments.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/process.h"

namespace {

// What one plcaddr run left behind: its exit status and whatever output the shell redirections let
// into the captured stream.
struct Outcome {
    // Stays -1 only until RunPlcaddr fills it from the command's status.
    int exitCode = -1;
    std::string out;
};

// Runs plcaddr with the arguments (each quoted) and `streams` choosing what is captured.
Outcome RunPlcaddr(const std::vector<std::string>& args, const std::string& streams = "2>/dev/null",
                   const std::string& environment = "") {
    // The environment text goes first, so an assignment such as PLCADDR_PLUGIN_DIR=... applies to
    // this one program only; with none it is just a leading space.
    std::string command = environment + " " + std::string(HMI_RUN_DIR) + "/plcaddr";
    // Single quotes keep each argument one word for the shell, empty ones included, so groupfill's
    // trailing "" still counts as an argument.
    for (const std::string& arg : args) command += " '" + arg + "'";
    // Redirections come last: the default drops stderr so only stdout is compared, while "2>&1
    // >/dev/null" first points stderr at the captured stream and then discards stdout.
    command += " " + streams;
    const sim::test::ProgramRun run = sim::test::RunCommand(command);
    return {run.status, run.out};
}

// Each case expects exit status 0 and exactly the printed text; cellfill with 15 as its second
// number prints nothing at all.
TEST(PluginTool, Commands) {
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {{"indexer", "0", "0", "X", "17"}, "15\n"},
        {{"indexer", "44", "0", "X", "17"}, "none\n"},
        {{"renamer", "3", "3", "T*"}, "J\n"},
        {{"renamer", "44", "0", "X"}, "\n"},
        {{"stepper", "0", "0", "0", "LW", "10", "1", "0"}, "11\ncounter=1\n"},
        {{"stepper", "1", "14", "0", "R", "113", "5", "0", "0"}, "202\ncounter=1\nlast=202\n"},
        {{"stepper", "1", "15", "0", "D", "5", "1", "4"}, "unchanged\ncounter=5\n"},
        {{"stepper", "2", "0", "0", "D_Bit", "100.15", "1", "0"}, "101.00\ncounter=1\n"},
        {{"cellfill", "1", "0", "0", "X", "17", "4"}, "1 X17\n2 X20\n3 X21\n"},
        {{"cellfill", "1", "15", "0", "X", "17", "4"}, ""},
        {{"groupfill", "0", "0", "0", "D", "10", "10", "1"}, "1 D10\n5 D12\n9 D13\n"},
        {{"groupfill", "2", "4", "0", "VW", "0", "10", ""}, "1 VW0\n5 VW2\n9 VW4\n"},
    };
    // The failure message names the command and its last argument, enough to tell the cases apart.
    for (const Case& c : cases) {
        const Outcome outcome = RunPlcaddr(c.args);
        EXPECT_EQ(outcome.exitCode, 0) << c.args[0] << " " << c.args.back();
        EXPECT_EQ(outcome.out, c.expected) << c.args[0] << " " << c.args.back();
    }
}

// Every malformed command must exit with 2, print nothing on stdout and start its stderr with the
// usage line.
TEST(PluginTool, BadArguments) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"unknown", "1"},
        {"indexer", "0", "0", "X"},
        {"indexer", "x", "0", "X", "17"},
        {"indexer", "0", "0.5", "X", "17"},
        {"renamer", "0", "0"},
        {"stepper", "0", "0", "0", "LW", "10", "1"},
        {"stepper", "0", "0", "0", "LW", "10", "one", "0"},
        {"stepper", "0", "0", "0", "LW", "10", "1", "0", "0", "0"},
        {"cellfill", "1", "0", "0", "X", "17", "-1"},
        {"cellfill", "1", "0", "0", "X", "17", "99999999999"},
        {"groupfill", "1", "0", "0", "X", "17", "4"},
        {"groupfill", "1", "0", "0", "X", "17", "4", "1,,2"},
        {"groupfill", "1", "0", "0", "X", "17", "4", "1,"},
    };
    for (const auto& args : cases) {
        // For example, {"indexer", "0", "0", "X"} shows as "indexer ... (4)".
        const std::string shown =
            args.empty() ? "(none)" : args[0] + " ... (" + std::to_string(args.size()) + ")";
        const Outcome stdoutOnly = RunPlcaddr(args);
        EXPECT_EQ(stdoutOnly.exitCode, 2) << shown;
        EXPECT_EQ(stdoutOnly.out, "") << shown;
        // rfind at position 0 is a prefix test: it returns 0 only when the text starts with
        // "usage: plcaddr ".
        const Outcome stderrOnly = RunPlcaddr(args, "2>&1 >/dev/null");
        EXPECT_EQ(stderrOnly.out.rfind("usage: plcaddr ", 0), 0u) << shown;
    }
}

// A folder without the plugins makes plcaddr exit with 1 and print nothing, so the variable is
// obeyed; pointing it at the run folder gives indexer's usual answer.
TEST(PluginTool, PluginFolder) {
    // The folder named by PLCADDR_PLUGIN_DIR is used instead of the program's own.
    const Outcome missing =
        RunPlcaddr({"indexer", "0", "0", "X", "17"}, "2>/dev/null", "PLCADDR_PLUGIN_DIR=/nonexistent");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out, "");
    const Outcome found = RunPlcaddr({"indexer", "0", "0", "X", "17"}, "2>/dev/null",
                                     "PLCADDR_PLUGIN_DIR=" + std::string(HMI_RUN_DIR));
    EXPECT_EQ(found.out, "15\n");
}

}  // namespace
