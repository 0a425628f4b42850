// hmisim --record: the demo's check script played headless is recorded, and the recording replayed on
// the same project passes; a recorded value changed by hand fails on its own line.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/hmisim_run.h"

namespace sim {
namespace {

namespace fs = std::filesystem;

// Runs hmisim from the run folder on the demo project with model 0 and the given script, adding
// `options` after it; stderr goes to a file in the scratch folder, whose path is also passed to
// RunCommand.
sim::test::HmisimRun DemoRun(const fs::path& script, const std::string& options = "") {
    const fs::path folder = sim::test::ScratchFolder();
    return sim::test::RunCommand("cd " + std::string(HMI_RUN_DIR) + " && ./hmisim --headless --project demo/demo.pnl "
                                    "--model 0 --script " + script.string() + " " + options + " 2>" +
                                        (folder / "stderr.txt").string(),
                                    folder / "stderr.txt");
}

// Lines come back without their newlines; a file that cannot be opened gives an empty vector.
std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(HmisimRecord, ARecordedSessionReplaysAndAChangedValueFailsOnItsLine) {
    const fs::path folder = sim::test::ScratchFolder();
    const fs::path recording = folder / "session.script";
    sim::test::HmisimRun recorded =
        DemoRun(fs::path(HMI_SOURCE_DIR) / "demo/check.script", "--record " + recording.string());
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    std::vector<std::string> lines = Lines(recording);
    ASSERT_GE(lines.size(), 3u);
    // rfind(prefix, 0) == 0 tests that the line starts with the prefix, since the text after "on "
    // changes from run to run.
    EXPECT_EQ(lines[0].rfind("# demo.pnl, recorded by hmisim on ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("set-clock ", 0), 0u) << lines[1];
    // Joining the lines again with "\n" lets each expected fragment below, which ends in a
    // newline, match the end of a recorded line.
    const std::string text = [&] {
        std::string all;
        for (const std::string& line : lines) all += line + "\n";
        return all;
    }();
    for (const char* expected : {"click 550 98\n", "click 550 166\n", "key 4\n", "key Escape\n",
                                 "expect-screen 3\n", "expect-popup 4\n", "close-popup\n", "expect LW 30 425\n",
                                 "expect LB 10 0\n"})
        EXPECT_NE(text.find(expected), std::string::npos) << "missing: " << expected << "in:\n" << text;

    // The recording alone, with no extra options, must replay with exit 0.
    sim::test::HmisimRun replayed = DemoRun(recording);
    EXPECT_EQ(replayed.status, 0) << replayed.err << "\nthe recording:\n" << text;

    // The recorded value of LW 30 changed by hand: the replay fails, naming that line.
    size_t changed = 0;
    // The comma operator both edits the line and stores its 1-based number, so lines[7] gives
    // changed = 8, the number a script error names; 0 means no such line, and the last match wins.
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == "expect LW 30 425") lines[i] = "expect LW 30 426", changed = i + 1;
    ASSERT_NE(changed, 0u);
    const fs::path edited = folder / "edited.script";
    std::ofstream(edited) << [&] {
        std::string all;
        for (const std::string& line : lines) all += line + "\n";
        return all;
    }();
    sim::test::HmisimRun failed = DemoRun(edited);
    // Exit 1 is a failed expectation, unlike the exit 2 of a bad start.
    EXPECT_EQ(failed.status, 1) << failed.err;
    // The message names the edited file, the changed line and the value the panel really holds,
    // 425.
    EXPECT_NE(failed.err.find("edited.script:" + std::to_string(changed) + ": expectation failed: LW 30 is 425"),
              std::string::npos)
        << failed.err;
}

// The demo's check script with --coverage: the report lists every page of the drawing in its order, each
// part of each page (the numeric input of LW30 among the start screen's, touched twice), and the registers.
TEST(HmisimRecord, CoverageOfTheDemoCheckListsEveryScreenAndPart) {
    const fs::path folder = sim::test::ScratchFolder();
    const fs::path json = folder / "coverage.json";
    sim::test::HmisimRun run = DemoRun(fs::path(HMI_SOURCE_DIR) / "demo/check.script", "--coverage " + json.string());
    ASSERT_EQ(run.status, 0) << run.err;
    // The second argument is the demo drawing read as JSON: its pages are counted so the screen
    // numbers must run 0, 1, 2 and so on in page order; only the first four screens must have
    // parts.
    std::ofstream(folder / "read.py")
        << "import json, sys\n"
           "r = json.load(open(sys.argv[1]))\n"
           "d = json.load(open(sys.argv[2]))\n"
           "print('screens', [s['number'] for s in r['screens']] == list(range(len(d['pages']))))\n"
           "print('parts', all(len(s['parts']) > 0 for s in r['screens'][:4]))\n"
           "print('input', [p['touched'] for p in r['screens'][0]['parts'] if p['name'] == 'InputLW30'])\n"
           "print('registers', any(g['area'] == 'LW' and g['index'] == 30 and g['written'] > 0 for g in r['registers']))\n";
    sim::test::HmisimRun parsed = sim::test::RunCommand("python3 " + (folder / "read.py").string() + " " +
                                                              json.string() + " " + HMI_RUN_DIR + "/demo/demo.pnl");
    ASSERT_EQ(parsed.status, 0) << "the report does not parse";
    // "input [2]" holds only if exactly one part on screen 0 is named InputLW30 and it was touched
    // twice.
    EXPECT_EQ(parsed.out, "screens True\nparts True\ninput [2]\nregisters True\n");
}

}  // namespace
}  // namespace sim
