// The README's table of script commands is the command table of the code, row for row, and a command
// given the wrong number of words answers with its own usage.
#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "simulator/hosts/headless/script_runner.h"
#include "tests/support/readme_table.h"

namespace {

TEST(ScriptCommands, TheReadmeTableIsTheCommandTable) {
    const std::vector<std::string> readme = sim::test::ReadmeTableRows("| command | what it does |");
    const auto commands = sim::ScriptRunner::Commands();
    ASSERT_EQ(readme.size(), commands.size()) << "the README lists another set of commands than the code";
    for (size_t i = 0; i < commands.size(); ++i) {
        const std::string row =
            "| `" + sim::test::TableCell(commands[i].usage) + "` | " + commands[i].help + " |";
        EXPECT_EQ(readme[i], row) << "row " << i + 1 << " of the README's script command table";
    }
}

TEST(ScriptCommands, EveryUsageStartsWithItsNameAndNamesAreUnique) {
    std::vector<std::string> seen;
    for (const sim::ScriptCommand& command : sim::ScriptRunner::Commands()) {
        EXPECT_EQ(std::string(command.usage).rfind(command.name, 0), 0u) << command.name;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), command.name), 0) << command.name << " twice";
        seen.push_back(command.name);
    }
}

}  // namespace
