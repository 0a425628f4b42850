// The user's own files: the state folder from XDG_STATE_HOME or HOME, and the register window's file
// of a project kept there, apart for two projects of one name, with the table an earlier version saved
// beside the project carried over.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "simulator/app/user_files.h"
#include "tests/support/scratch_folder.h"

namespace sim {
namespace {

namespace fs = std::filesystem;

// Sets or clears one variable of the environment for the test's scope.
class Environment {
  public:
    Environment(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old, m_had = true;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~Environment() { m_had ? setenv(m_name, m_old.c_str(), 1) : unsetenv(m_name); }

  private:
    const char* m_name;
    std::string m_old;
    bool m_had = false;
};

TEST(UserFiles, TheStateFolderFollowsXdgThenHome) {
    struct Case {
        const char* state;
        const char* home;
        const char* folder;
    } cases[] = {
        {"/x/state", "/home/ann", "/x/state/hmisim"},
        {nullptr, "/home/ann", "/home/ann/.local/state/hmisim"},
        {"relative/state", "/home/ann", "/home/ann/.local/state/hmisim"},  // XDG paths are absolute
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        Environment state("XDG_STATE_HOME", c.state), home("HOME", c.home);
        EXPECT_EQ(UserStateFolder(), c.folder) << (c.state ? c.state : "-") << " " << (c.home ? c.home : "-");
    }
}

TEST(UserFiles, AProjectsWatchFileLivesInTheUsersFolder) {
    const fs::path scratch = sim::test::ScratchFolder();
    Environment state("XDG_STATE_HOME", (scratch / "state").c_str());
    fs::create_directories(scratch / "a");
    fs::create_directories(scratch / "b");
    // A table saved beside project a by an earlier version.
    std::ofstream(scratch / "a" / "demo.watch.json") << "[]";

    const fs::path first = UserWatchFile((scratch / "a" / "demo.pnl").string());
    const fs::path second = UserWatchFile((scratch / "b" / "demo.pnl").string());
    EXPECT_EQ(first.parent_path(), scratch / "state" / "hmisim");
    EXPECT_TRUE(fs::is_directory(first.parent_path()));
    EXPECT_TRUE(first.filename().string().starts_with("demo-")) << first;
    EXPECT_TRUE(first.filename().string().ends_with(".watch.json")) << first;
    EXPECT_NE(first, second) << "two projects of one name share a table";
    EXPECT_EQ(first, fs::path(UserWatchFile((scratch / "a" / "." / "demo.pnl").string()))) << "not stable";
    EXPECT_TRUE(fs::exists(first)) << "the earlier table was not carried over";
    EXPECT_FALSE(fs::exists(second));

    Environment noState("XDG_STATE_HOME", nullptr), noHome("HOME", nullptr);
    EXPECT_EQ(UserWatchFile((scratch / "b" / "demo.pnl").string()), (scratch / "b" / "demo.watch.json").string());
}

}  // namespace
}  // namespace sim
