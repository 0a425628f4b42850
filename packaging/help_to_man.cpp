// Turns the text `hmisim --help` prints into a manual page, so the page and the program's help are one
// text. The help's shape: the usage lines ("usage: ..." and the lines under it), a paragraph about the
// options, then blocks separated by empty lines; a block that starts with an unindented line ending in
// ':' (or in "):") is a section of its own; an indented line with a gap of two blanks is a table row
// (an option and its help) and becomes a tagged paragraph that man fills to the reader's width, and other
// indented lines are kept as they are.
// A roff file of further sections (ENVIRONMENT, FILES) may follow the description.
//   help_to_man NAME VERSION DATE SUMMARY [SECTIONS.roff] < help.txt > NAME.1

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Roff escapes: backslashes, hyphens of options, and a leading dot or quote that roff would take for a
// request.
std::string Escaped(const std::string& line) {
    std::string out;
    for (char c : line) {
        if (c == '\\') out += "\\e";
        else if (c == '-') out += "\\-";
        else out += c;
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

bool Indented(const std::string& line) {
    return !line.empty() && line[0] == ' ';
}

// "Script commands (--headless ...):" -> "Script commands"; a heading names its section.
std::string Heading(const std::string& line) {
    std::string heading = line.substr(0, line.find(" ("));
    if (!heading.empty() && heading.back() == ':') heading.pop_back();
    return heading;
}

bool IsHeading(const std::string& line) {
    return !Indented(line) && !line.empty() && line.back() == ':';
}

// Where the second column of an indented table row starts (after a gap of two or more blanks), or 0
// when the line is no such row. Rows become tagged paragraphs, which man fills to the reader's width.
size_t SecondColumn(const std::string& line) {
    const size_t first = line.find_first_not_of(' ');
    if (!Indented(line) || first == std::string::npos) return 0;
    const size_t gap = line.find("  ", first);
    if (gap == std::string::npos) return 0;
    const size_t second = line.find_first_not_of(' ', gap);
    return second == std::string::npos ? 0 : second;
}

// A table row as a tagged paragraph: the first column in bold, the second as filled text.
void TaggedRow(const std::string& line, size_t second) {
    const size_t first = line.find_first_not_of(' ');
    std::string tag = line.substr(first, line.find("  ", first) - first);
    std::cout << ".TP\n\\fB" << Escaped(tag) << "\\fR\n" << Escaped(line.substr(second)) << "\n";
}

// The usage lines at the top of the help, as the synopsis; returns the index of the first line after them.
size_t Synopsis(const std::vector<std::string>& lines) {
    std::cout << ".SH SYNOPSIS\n.nf\n";
    size_t at = 0;
    for (; at < lines.size() && (at == 0 || Indented(lines[at])); ++at) {
        std::string line = lines[at];
        if (at == 0 && line.rfind("usage: ", 0) == 0) line = line.substr(7);
        // The synopsis lines lose the indentation that lined them up under "usage: ".
        line = line.substr(line.find_first_not_of(' '));
        std::cout << Escaped(line) << "\n";
    }
    std::cout << ".fi\n";
    return at;
}

// The rest of the help from line `at`: headings, table rows as tagged paragraphs, indented blocks verbatim.
void Description(const std::vector<std::string>& lines, size_t at) {
    std::cout << ".SH DESCRIPTION\n";
    bool verbatim = false;
    size_t rowColumn = 0;  // the second column of the table row just written; 0 after anything else
    for (; at < lines.size(); ++at) {
        const std::string& line = lines[at];
        // A row's help wrapped onto the next line, under its second column, goes on in its paragraph.
        if (rowColumn > 0 && Indented(line) && line.find_first_not_of(' ') >= rowColumn) {
            std::cout << Escaped(line.substr(line.find_first_not_of(' '))) << "\n";
            continue;
        }
        // Text after a table ends the table's last paragraph.
        if (rowColumn > 0 && !line.empty() && !Indented(line)) std::cout << ".PP\n";
        rowColumn = 0;
        if (line.empty()) {
            if (verbatim) std::cout << ".fi\n";
            verbatim = false;
            std::cout << ".PP\n";
            continue;
        }
        if (IsHeading(line) && (at == 0 || lines[at - 1].empty())) {
            std::cout << ".SS " << Escaped(Heading(line)) << "\n";
            if (line.find(" (") != std::string::npos)
                std::cout << Escaped(line.substr(line.find(" (") + 2, line.size() - line.find(" (") - 4)) << ".\n";
            continue;
        }
        if (const size_t second = SecondColumn(line); second > 0) {
            if (verbatim) std::cout << ".fi\n";
            verbatim = false;
            TaggedRow(line, second);
            rowColumn = second;
            continue;
        }
        if (Indented(line) != verbatim) {
            std::cout << (Indented(line) ? ".nf\n" : ".fi\n");
            verbatim = Indented(line);
        }
        std::cout << Escaped(line) << "\n";
    }
    if (verbatim) std::cout << ".fi\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5 && argc != 6) {
        std::cerr << "usage: help_to_man NAME VERSION DATE SUMMARY [SECTIONS.roff] < help.txt\n";
        return 2;
    }
    const std::string name = argv[1], version = argv[2], date = argv[3], summary = argv[4];
    std::vector<std::string> lines;
    for (std::string line; std::getline(std::cin, line);) lines.push_back(line);

    std::cout << ".TH " << name << " 1 \"" << date << "\" \"" << name << " " << version
              << "\" \"User Commands\"\n";
    std::cout << ".SH NAME\n" << name << " \\- " << Escaped(summary) << "\n";
    Description(lines, Synopsis(lines));
    if (argc == 6) {
        std::ifstream sections(argv[5]);
        if (!sections) {
            std::cerr << "help_to_man: cannot read " << argv[5] << "\n";
            return 1;
        }
        std::cout << sections.rdbuf();
    }
    return 0;
}
