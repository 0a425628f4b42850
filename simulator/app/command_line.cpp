#include "simulator/app/command_line.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>
#include <utility>

namespace sim {
namespace {

using Apply = bool (*)(CommandLine& line, const std::string& value, std::string& error);

// One option of the command line: its name (and short name), the placeholder of its value ("" for a
// flag), its line of help, and what it sets. The table drives the parsing and the option list of the
// help, which the manual page is made from.
struct OptionRow {
    std::string_view name;
    std::string_view shortName;
    std::string_view value;
    std::string_view help;
    Apply apply;
};

bool Fail(std::string& error, std::string text) {
    error = std::move(text);
    return false;
}

// A whole decimal number from `lowest` to `highest`.
std::optional<int> WholeNumber(const std::string& text, int lowest, int highest) {
    int number = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec != std::errc() || end != text.data() + text.size() || number < lowest || number > highest)
        return std::nullopt;
    return number;
}

bool SetModel(CommandLine& line, const std::string& value, std::string& error) {
    const auto model = WholeNumber(value, 0, std::numeric_limits<int>::max());
    if (!model) return Fail(error, "bad model number \"" + value + "\"");
    line.model = *model;
    return true;
}

bool SetMode(CommandLine& line, const std::string& value, std::string& error) {
    if (value != "1" && value != "2") return Fail(error, "mode is 1 (offline) or 2 (online)");
    line.mode = value[0];
    return true;
}

bool SetZoom(CommandLine& line, const std::string& value, std::string& error) {
    const auto zoom = WholeNumber(value.ends_with('%') ? value.substr(0, value.size() - 1) : value, kMinZoom, kMaxZoom);
    if (!zoom)
        return Fail(error, "zoom is a percentage from " + std::to_string(kMinZoom) + " to " + std::to_string(kMaxZoom) +
                               ", not \"" + value + "\"");
    line.zoom = *zoom;
    return true;
}

bool SetPollPeriod(CommandLine& line, const std::string& value, std::string& error) {
    const auto period = WholeNumber(value, 0, 60000);
    if (!period) return Fail(error, "--poll-period is 0 to 60000 milliseconds, not \"" + value + "\"");
    line.pollPeriodMs = *period;
    return true;
}

bool SetLanguage(CommandLine& line, const std::string& value, std::string& error) {
    line.language = ParseUiLanguage(value);
    return line.language || Fail(error, "--lang is en, tw or cn");
}

// A value option that only keeps its value in one text field of the line.
template <std::string CommandLine::*Field>
bool Keep(CommandLine& line, const std::string& value, std::string&) {
    line.*Field = value;
    return true;
}

// A flag that sets one field of the line.
template <bool CommandLine::*Field>
bool Flag(CommandLine& line, const std::string&, std::string&) {
    line.*Field = true;
    return true;
}

constexpr OptionRow kOptions[] = {
    {"--project", "", "FILE.pnl", "the project to open (without it the hand-off file Temp.dat decides)",
     [](CommandLine& line, const std::string& value, std::string&) {
         line.project = value;
         line.handOff = false;
         return true;
     }},
    {"--model", "", "N", "the panel model the project is shown on", SetModel},
    {"--mode", "", "1|2", "1 offline with the PLC's memory simulated, 2 online against the PLC", SetMode},
    {"--converters", "", "DIR", "the folder of the converter libraries", Keep<&CommandLine::converters>},
    {"--alarm-log", "", "FILE", "appends every alarm that starts or ends to a CSV file", Keep<&CommandLine::alarmLog>},
    {"--comm-log", "", "FILE", "writes every frame of the online exchange, one per line", Keep<&CommandLine::commLog>},
    {"--poll-period", "", "MS", "the least time between two passes over a network link (default 50)", SetPollPeriod},
    {"--watch", "", "FILE", "opens the register window with the registers of FILE", Keep<&CommandLine::watch>},
    {"--zoom", "", "PERCENT", "shows the panel at 50 to 200 % (default: as large as fits, at most 100 %)", SetZoom},
    {"--lang", "", "en|tw|cn", "the language of the simulator's own texts (default: HMISIM_LANG or the locale)",
     SetLanguage},
    {"--record", "", "FILE", "writes the session as a script for --headless --script", Keep<&CommandLine::record>},
    {"--coverage", "", "FILE.json", "reports the screens shown, parts touched and redrawn, registers used",
     Keep<&CommandLine::coverage>},
    {"--coverage-html", "", "DIR", "the same coverage report as a web page in DIR", Keep<&CommandLine::coverageHtml>},
    {"--plant", "", "FILE.lua", "runs a plant model beside the panel, offline (a sandboxed Lua script)",
     Keep<&CommandLine::plant>},
    {"--headless", "", "", "runs scripts on a virtual clock, each from a fresh start of the panel",
     Flag<&CommandLine::headless>},
    {"--script", "", "FILE", "a script to run headless (repeatable)",
     [](CommandLine& line, const std::string& value, std::string&) {
         line.scripts.push_back(value);
         return true;
     }},
    {"--junit", "", "FILE", "writes the scripts' results as JUnit XML", Keep<&CommandLine::junit>},
    {"--check", "", "", "lists the project's mistakes and stops", Flag<&CommandLine::check>},
    {"--help", "-h", "", "prints this help and stops", Flag<&CommandLine::help>},
    {"--version", "", "", "prints the version and stops", Flag<&CommandLine::version>},
};

const OptionRow* FindOption(const std::string& word) {
    for (const OptionRow& row : kOptions)
        if (word == row.name || (!row.shortName.empty() && word == row.shortName)) return &row;
    return nullptr;
}

// What the options given together cannot do; empty when they fit.
std::string Conflict(const CommandLine& line) {
    if (line.check && line.handOff) return "--check needs --project";
    if ((line.headless || line.check) && line.zoom != 0) return "--zoom sizes the panel window and needs a window run";
    if ((line.headless || line.check) && !line.watch.empty())
        return "--watch opens the register window and needs a window run";
    if (line.check && !line.plant.empty())
        return "--plant runs beside the panel and needs a window or --headless run";
    if (!line.junit.empty() && !line.headless) return "--junit reports the scripts of a --headless run";
    if (!line.record.empty() && line.scripts.size() > 1) return "--record writes one session: give one --script with it";
    if (line.headless && line.scripts.empty()) return "--headless needs --script";
    return "";
}

}  // namespace

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& arguments, std::string& error) {
    CommandLine line;
    for (size_t i = 0; i < arguments.size(); ++i) {
        // A word that is no option is refused before any value is looked for, so a mistyped flag is
        // named as what it is.
        const OptionRow* row = FindOption(arguments[i]);
        if (!row) {
            error = "unknown option " + arguments[i];
            return std::nullopt;
        }
        if (!row->value.empty() && i + 1 >= arguments.size()) {
            error = "missing value after " + arguments[i];
            return std::nullopt;
        }
        const std::string value = row->value.empty() ? std::string() : arguments[++i];
        if (!row->apply(line, value, error)) return std::nullopt;
    }
    // Help and version answer whatever else the line holds.
    if (line.help || line.version) return line;
    error = Conflict(line);
    if (!error.empty()) return std::nullopt;
    return line;
}

std::string Usage() {
    std::string text =
        "usage: hmisim [--project FILE.pnl [--model N] [--mode 1|2]] [--converters DIR]\n"
        "              [--alarm-log FILE] [--comm-log FILE] [--watch FILE] [--zoom PERCENT]\n"
        "              [--lang en|tw|cn]\n"
        "              [--record FILE] [--coverage FILE.json] [--coverage-html DIR]\n"
        "       hmisim --headless [--project FILE.pnl ...] --script FILE ...\n"
        "              [--junit FILE]\n"
        "       hmisim --check --project FILE.pnl [--model N]\n"
        "       hmisim --help | --version\n"
        "Without --project the design tool's hand-off file Temp.dat next to the program names the\n"
        "project. --check exits 0 when the project is clean, 1 with findings, 2 when it cannot be read.\n"
        "\n"
        "Options:\n";
    for (const OptionRow& row : kOptions) {
        std::string left = std::string(row.name);
        if (!row.shortName.empty()) left = std::string(row.shortName) + ", " + left;
        if (!row.value.empty()) left += " " + std::string(row.value);
        left.resize(std::max<size_t>(left.size() + 2, 26), ' ');
        text += "  " + left + std::string(row.help) + "\n";
    }
    return text;
}

std::string UsageHint() {
    return "Try 'hmisim --help' for the options and the script commands.\n";
}

std::string VersionLine() {
    return std::string("hmisim ") + Version() + "\n";
}

std::string Version() {
    return HMISIM_VERSION;
}

}  // namespace sim
