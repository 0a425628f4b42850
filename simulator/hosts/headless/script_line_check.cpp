// Checks the words of a script line against its command's usage before the script runs, so that every
// bad line of a script is reported at once rather than the first one after minutes of waits. The usage
// text names each word (AREA, INDEX, MS, shown|hidden ...); each name stands for one kind of word.
#include <sstream>
#include <string_view>

#include "converters/include/data_formats.h"
#include "converters/include/panel_areas.h"
#include "simulator/hosts/headless/script_runner.h"
#include "simulator/hosts/headless/script_words.h"

namespace sim {
namespace {

using script_words::ParseInt;
using script_words::ParseNumber;

// The placeholders of a usage after the command's name, without brackets: "AREA", "INDEX", "[FORMAT]".
std::vector<std::string> Placeholders(std::string_view usage) {
    std::istringstream words{std::string(usage)};
    std::vector<std::string> out;
    std::string word;
    words >> word;  // the command's name
    while (words >> word) {
        std::erase(word, '[');
        std::erase(word, ']');
        out.push_back(word);
    }
    return out;
}

bool OneOf(const std::string& word, const std::string& choices) {
    std::istringstream alternatives(choices);
    long long number = 0;
    for (std::string choice; std::getline(alternatives, choice, '|');)
        if (word == choice || (choice == "N" && ParseInt(word, number))) return true;
    return false;
}

// Why `word` cannot stand for `placeholder`; empty when it can or when the placeholder takes any text.
// `cell` says the command names a memory cell, whose VALUE is a number.
std::string WordProblem(const std::string& placeholder, const std::string& word, bool cell) {
    long long number = 0;
    double value = 0;
    if (placeholder.find('|') != std::string::npos)
        return OneOf(word, placeholder) ? "" : "\"" + word + "\" is not " + placeholder;
    if (placeholder == "AREA") return AreaFromName(word) ? "" : "unknown area \"" + word + "\"";
    if (placeholder == "FORMAT")
        return ParseInt(word, number) && IsFormatCode(static_cast<int>(number)) ? "" : "bad format \"" + word + "\"";
    if (placeholder == "VALUE" && cell) return ParseNumber(word, value) ? "" : "bad value \"" + word + "\"";
    if (placeholder == "MS" || placeholder == "TIMEOUT_MS")
        return ParseInt(word, number) && number >= 0 ? "" : "bad time \"" + word + "\"";
    if (placeholder == "MAX_PIXELS")
        return ParseInt(word, number) && number >= 0 ? "" : "bad pixel count \"" + word + "\"";
    if (placeholder == "W" || placeholder == "H")
        return ParseInt(word, number) && number >= 1 ? "" : "bad size \"" + word + "\"";
    if (placeholder == "COUNT") return ParseInt(word, number) && number >= 1 ? "" : "bad count \"" + word + "\"";
    if (placeholder == "X" || placeholder == "Y" || placeholder == "N" || placeholder == "INDEX" ||
        placeholder == "K")
        return ParseInt(word, number) ? "" : "\"" + word + "\" is not a whole number";
    return "";
}

}  // namespace

std::string CheckScriptWords(const ScriptCommand& command, const ScriptLine& line) {
    const std::vector<std::string> placeholders = Placeholders(command.usage);
    const bool cell = !placeholders.empty() && placeholders[0] == "AREA";
    // A command taking any number of words (expect-message TEXT) reads them as one text.
    if (command.most < 0) return "";
    for (size_t i = 1; i < line.words.size() && i - 1 < placeholders.size(); ++i)
        if (std::string problem = WordProblem(placeholders[i - 1], line.words[i], cell); !problem.empty())
            return problem;
    return "";
}

}  // namespace sim
