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

test_support::HmisimRun DemoRun(const fs::path& script, const std::string& options = "") {
    const fs::path folder = test_support::ScratchFolder();
    return test_support::RunCommand("cd " + std::string(HMI_RUN_DIR) + " && ./hmisim --headless --project demo/demo.pnl "
                                    "--model 0 --script " + script.string() + " " + options + " 2>" +
                                        (folder / "stderr.txt").string(),
                                    folder / "stderr.txt");
}

std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(HmisimRecord, ARecordedSessionReplaysAndAChangedValueFailsOnItsLine) {
    const fs::path folder = test_support::ScratchFolder();
    const fs::path recording = folder / "session.script";
    test_support::HmisimRun recorded =
        DemoRun(fs::path(HMI_SOURCE_DIR) / "demo/check.script", "--record " + recording.string());
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    std::vector<std::string> lines = Lines(recording);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("# demo.pnl, recorded by hmisim on ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("set-clock ", 0), 0u) << lines[1];
    const std::string text = [&] {
        std::string all;
        for (const std::string& line : lines) all += line + "\n";
        return all;
    }();
    for (const char* expected : {"click 550 98\n", "click 550 166\n", "key element4\n", "key Escape\n",
                                 "expect-screen 3\n", "expect-popup 4\n", "close-popup\n", "expect LW 30 425\n",
                                 "expect LB 10 0\n"})
        EXPECT_NE(text.find(expected), std::string::npos) << "missing: " << expected << "in:\n" << text;

    test_support::HmisimRun replayed = DemoRun(recording);
    EXPECT_EQ(replayed.status, 0) << replayed.err << "\nthe recording:\n" << text;

    // The recorded value of LW 30 changed by hand: the replay fails, naming that line.
    size_t changed = 0;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == "expect LW 30 425") lines[i] = "expect LW 30 426", changed = i + 1;
    ASSERT_NE(changed, 0u);
    const fs::path edited = folder / "edited.script";
    std::ofstream(edited) << [&] {
        std::string all;
        for (const std::string& line : lines) all += line + "\n";
        return all;
    }();
    test_support::HmisimRun failed = DemoRun(edited);
    EXPECT_EQ(failed.status, 1) << failed.err;
    EXPECT_NE(failed.err.find("edited.script:" + std::to_string(changed) + ": expectation failed: LW 30 is 425"),
              std::string::npos)
        << failed.err;
}

}  // namespace
}  // namespace sim
