// The README's option table is the option table of the code, row for row, and the usage synopsis is
// made from the same rows.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "simulator/app/command_line.h"
#include "tests/support/readme_table.h"

namespace {

TEST(CommandLineOptions, TheReadmeTableIsTheOptionTable) {
    const std::vector<std::string> readme = sim::test::ReadmeTableRows("| option | what it does |");
    const auto options = sim::CommandLineOptions();
    ASSERT_EQ(readme.size(), options.size()) << "the README lists another set of options than the code";
    for (size_t i = 0; i < options.size(); ++i) {
        const sim::CommandLineOption& option = options[i];
        std::string left(option.name);
        if (!option.shortName.empty()) left = std::string(option.shortName) + ", " + left;
        if (!option.value.empty()) left += " " + std::string(option.value);
        const std::string row =
            "| `" + sim::test::TableCell(left) + "` | " + sim::test::TableCell(option.help) + " |";
        EXPECT_EQ(readme[i], row) << "row " << i + 1 << " of the README's option table";
    }
}

// Each option is in the usage of every run it fits, and only the runs' starting options lead a line.
TEST(CommandLineOptions, TheUsageShowsEveryOptionOfEachRun) {
    const std::string usage = sim::Usage();
    const std::string synopsis = usage.substr(0, usage.find("\nWithout --project"));
    for (const sim::CommandLineOption& option : sim::CommandLineOptions())
        EXPECT_NE(synopsis.find(std::string(option.name)), std::string::npos) << option.name;
    for (const char* head :
         {"usage: hmisim [--project FILE.pnl]", "\n       hmisim --headless --script FILE ...",
          "\n       hmisim --check --project FILE.pnl", "\n       hmisim --help | --version"})
        EXPECT_NE(synopsis.find(head), std::string::npos) << head << "\n" << synopsis;
    size_t longest = 0;
    for (size_t start = 0; start < synopsis.size();) {
        const size_t end = std::min(synopsis.find('\n', start), synopsis.size());
        longest = std::max(longest, end - start);
        start = end + 1;
    }
    EXPECT_LE(longest, 80u) << synopsis;
}

}  // namespace
