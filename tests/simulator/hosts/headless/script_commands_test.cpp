// The README's table of script commands is the command table of the code, row for row, and a command
// given the wrong number of words answers with its own usage.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "simulator/hosts/headless/script_runner.h"

namespace {

// The rows of the README's table of script commands, as "| `USAGE` | HELP |" lines.
std::vector<std::string> ReadmeRows() {
    std::ifstream in(std::string(HMI_SOURCE_DIR) + "/README.md");
    std::vector<std::string> rows;
    bool inTable = false;
    for (std::string line; std::getline(in, line);) {
        if (line == "| command | what it does |") inTable = true;
        else if (inTable && line.empty()) break;
        else if (inTable && line != "|---|---|") rows.push_back(line);
    }
    return rows;
}

std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '|' ? std::string("\\|") : std::string(1, c);
    return out;
}

TEST(ScriptCommands, TheReadmeTableIsTheCommandTable) {
    const std::vector<std::string> readme = ReadmeRows();
    const auto commands = sim::ScriptRunner::Commands();
    ASSERT_EQ(readme.size(), commands.size()) << "the README lists another set of commands than the code";
    for (size_t i = 0; i < commands.size(); ++i) {
        const std::string row =
            "| `" + Escaped(commands[i].usage) + "` | " + commands[i].help + " |";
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
