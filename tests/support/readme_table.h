#pragma once
// The README's tables that the code's own tables are checked against (the script commands, the
// command-line options): the rows of one table, and a cell's text as the README writes it.

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace sim::test {

// The rows of the README table whose header line is `header` ("| command | what it does |"), up to the
// blank line that ends it, without the rule under the header.
inline std::vector<std::string> ReadmeTableRows(std::string_view header) {
    std::ifstream in(std::string(HMI_SOURCE_DIR) + "/README.md");
    std::vector<std::string> rows;
    bool inTable = false;
    for (std::string line; std::getline(in, line);) {
        if (line == header)
            inTable = true;
        else if (inTable && line.empty())
            break;
        else if (inTable && line != "|---|---|")
            rows.push_back(line);
    }
    return rows;
}

// `text` as a table cell: a bar is escaped.
inline std::string TableCell(std::string_view text) {
    std::string out;
    for (char c : text) out += c == '|' ? std::string("\\|") : std::string(1, c);
    return out;
}

}  // namespace sim::test
