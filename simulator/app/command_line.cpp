/*
 * Parses the simulator's arguments and builds its usage text from one constant table of options,
 * kOptions. ParseCommandLine looks each word up in the table and hands the following argument to
 * the row's apply function, which checks the value and stores it in the CommandLine. It then asks
 * Conflict whether the options given fit the run they start. RunOf, Starter and each row's runs,
 * starts and needed bits decide that run and what it requires. UsageOf and Usage read the same
 * bits to print one synopsis per run and the option list, laid out so help_to_man can turn it into
 * a manual page.
 */
#include "simulator/app/command_line.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>
#include <utility>

namespace sim {
namespace {

using Option = CommandLineOption;

// Lets each apply function set the message and report failure in a single return statement.
bool Fail(std::string& error, std::string text) {
    error = std::move(text);
    return false;
}

// A whole decimal number from `lowest` to `highest`.
std::optional<int> WholeNumber(const std::string& text, int lowest, int highest) {
    int number = 0;
    // from_chars must consume the whole text, so "12x", " 12" and "" are refused. A leading minus
    // is read and then falls to the range check, so "-5" fails whenever lowest is 0.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec != std::errc() || end != text.data() + text.size() || number < lowest || number > highest)
        return std::nullopt;
    return number;
}

bool SetModel(CommandLine& line, const std::string& value, std::string& error) {
    // Any number from 0 up to the largest int is taken as a model.
    const auto model = WholeNumber(value, 0, std::numeric_limits<int>::max());
    if (!model) return Fail(error, "bad model number \"" + value + "\"");
    line.model = *model;
    return true;
}

bool SetMode(CommandLine& line, const std::string& value, std::string& error) {
    // Only the exact texts "1" and "2" pass, so the stored char is '1' or '2', like the default
    // '1'.
    if (value != "1" && value != "2") return Fail(error, "mode is 1 (offline) or 2 (online)");
    line.mode = value[0];
    return true;
}

bool SetZoom(CommandLine& line, const std::string& value, std::string& error) {
    // One trailing percent sign is allowed and dropped, so "150%" and "150" both give 150. "%"
    // alone leaves an empty text, which WholeNumber refuses.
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
    // The optional is stored even when it is empty, and its emptiness is the failure. The ||
    // returns true without calling Fail when a language was recognised.
    line.language = ParseUiLanguage(value);
    return line.language || Fail(error, "--lang is en, tw or cn");
}

// A value option that only keeps its value in one text field of the line.
template <std::string CommandLine::*Field>
bool Keep(CommandLine& line, const std::string& value, std::string&) {
    // The field is a template argument, so each instance is a plain function that fits the table's
    // Apply pointer. When the option is given twice, the later value replaces the earlier one.
    line.*Field = value;
    return true;
}

// A flag that sets one field of the line.
template <bool CommandLine::*Field>
bool Flag(CommandLine& line, const std::string&, std::string&) {
    // Because the flag is only ever set to true, repeating it changes nothing.
    line.*Field = true;
    return true;
}

bool SetProject(CommandLine& line, const std::string& value, std::string&) {
    line.project = value;
    // Giving a project turns off the hand-off file, which otherwise decides the project because
    // handOff defaults to true.
    line.handOff = false;
    return true;
}

bool AddScript(CommandLine& line, const std::string& value, std::string&) {
    // This is the only setter that collects rather than replaces, so every --script is kept, in
    // the order given.
    line.scripts.push_back(value);
    return true;
}

constexpr unsigned kPanelRuns = kWindowRun | kHeadlessRun;  // the runs that show a panel and operate it

// The table order is the order of the help list and of each usage synopsis. runs limits where a
// row fits, needed makes it required (--project for --check, --script for --headless), and starts
// marks the rows that choose the run. A purpose, where set, turns an option given outside its runs
// into an error instead of an ignored value.
constexpr Option kOptions[] = {
    {.name = "--project", .value = "FILE.pnl",
     .help = "the project to open (without it the hand-off file Temp.dat decides)", .apply = SetProject,
     .needed = kCheckRun},
    {.name = "--model", .value = "N", .help = "the panel model the project is shown on", .apply = SetModel},
    {.name = "--mode", .value = "1|2", .help = "1 offline with the PLC's memory simulated, 2 online against the PLC",
     .apply = SetMode, .runs = kPanelRuns},
    {.name = "--converters", .value = "DIR", .help = "the folder of the converter libraries",
     .apply = Keep<&CommandLine::converters>},
    {.name = "--alarm-log", .value = "FILE", .help = "appends every alarm that starts or ends to a CSV file",
     .apply = Keep<&CommandLine::alarmLog>, .runs = kPanelRuns},
    {.name = "--comm-log", .value = "FILE", .help = "writes every frame of the online exchange, one per line",
     .apply = Keep<&CommandLine::commLog>, .runs = kPanelRuns},
    {.name = "--poll-period", .value = "MS",
     .help = "the least time between two passes over a network link (default 50)", .apply = SetPollPeriod,
     .runs = kPanelRuns},
    {.name = "--watch", .value = "FILE",
     .help = "opens the register window with the registers of FILE: the table the window saves, or a list "
             "of registers, one a line as typed there (LW 100, 4x 7 s32 @2)",
     .apply = Keep<&CommandLine::watch>, .runs = kWindowRun, .purpose = "opens the register window"},
    {.name = "--zoom", .value = "PERCENT",
     .help = "shows the panel at 50 to 200 % (default: as large as fits, at most 100 %)", .apply = SetZoom,
     .runs = kWindowRun, .purpose = "sizes the panel window"},
    {.name = "--lang", .value = "en|tw|cn",
     .help = "the language of the simulator's own texts (default: HMISIM_LANG or the locale)",
     .apply = SetLanguage},
    {.name = "--record", .value = "FILE", .help = "writes the session as a script for --headless --script",
     .apply = Keep<&CommandLine::record>, .runs = kPanelRuns},
    {.name = "--coverage", .value = "FILE.json",
     .help = "reports the screens shown, parts touched and redrawn, registers used",
     .apply = Keep<&CommandLine::coverage>, .runs = kPanelRuns},
    {.name = "--coverage-html", .value = "DIR", .help = "the same coverage report as a web page in DIR",
     .apply = Keep<&CommandLine::coverageHtml>, .runs = kPanelRuns},
    {.name = "--plant", .value = "FILE.lua",
     .help = "runs a plant model beside the panel, offline (a sandboxed Lua script)",
     .apply = Keep<&CommandLine::plant>, .runs = kPanelRuns, .purpose = "runs beside the panel"},
    {.name = "--headless", .help = "runs scripts on a virtual clock, each from a fresh start of the panel",
     .apply = Flag<&CommandLine::headless>, .runs = kHeadlessRun, .starts = kHeadlessRun},
    {.name = "--script", .value = "FILE", .help = "a script to run headless (repeatable)", .apply = AddScript,
     .runs = kHeadlessRun, .needed = kHeadlessRun, .repeats = true},
    {.name = "--junit", .value = "FILE", .help = "writes the scripts' results as JUnit XML",
     .apply = Keep<&CommandLine::junit>, .runs = kHeadlessRun, .purpose = "reports the scripts"},
    {.name = "--report", .value = "DIR",
     .help = "writes the run as a web page in DIR, with each screenshot's baseline, actual picture and diff",
     .apply = Keep<&CommandLine::report>, .runs = kHeadlessRun, .purpose = "reports the scripts"},
    {.name = "--update-screenshots", .help = "writes missing and differing screenshot baselines; their checks hold",
     .apply = Flag<&CommandLine::updateScreenshots>, .runs = kHeadlessRun, .purpose = "checks the scripts' screenshots"},
    {.name = "--check", .help = "lists the project's mistakes and stops", .apply = Flag<&CommandLine::check>,
     .runs = kCheckRun, .starts = kCheckRun},
    {.name = "--help", .shortName = "-h", .help = "prints this help and stops", .apply = Flag<&CommandLine::help>,
     .runs = kStopRun, .starts = kStopRun},
    {.name = "--version", .help = "prints the version and stops", .apply = Flag<&CommandLine::version>,
     .runs = kStopRun, .starts = kStopRun},
};

const Option* FindOption(const std::string& word) {
    for (const Option& row : kOptions)
        if (word == row.name || (!row.shortName.empty() && word == row.shortName)) return &row;
    return nullptr;
}

// The run the line starts: a check, a headless run, or the window.
unsigned RunOf(const CommandLine& line) {
    // --check wins over --headless when both are given, so the line is then a check run.
    return line.check ? kCheckRun : line.headless ? kHeadlessRun : kWindowRun;
}

// The option that starts `run`; nothing for the window run, which needs none.
const Option* Starter(unsigned run) {
    // Returns the first matching row, which for kStopRun is --help. No row starts kWindowRun, so
    // the window run gives nullptr.
    for (const Option& row : kOptions)
        if (row.starts == run) return &row;
    return nullptr;
}

// "a window run", "a --headless run", "a window or --headless run": the runs of `runs`.
std::string RunNames(unsigned runs) {
    std::string names;
    // The runs are named in the fixed order window, headless, check. kPanelRuns reads "a window or
    // --headless run", and kWindowRun alone reads "a window run".
    for (unsigned run : {kWindowRun, kHeadlessRun, kCheckRun}) {
        if (!(runs & run)) continue;
        const Option* starter = Starter(run);
        names += (names.empty() ? "" : " or ") + std::string(starter ? starter->name : "window");
    }
    return "a " + names + " run";
}

// What the options given together cannot do; empty when they fit.
std::string Conflict(const CommandLine& line, const std::vector<const Option*>& given) {
    const unsigned run = RunOf(line);
    // given holds the pointers into kOptions that FindOption returned, so a row is recognised by
    // its address.
    auto wasGiven = [&given](const Option& row) {
        return std::find(given.begin(), given.end(), &row) != given.end();
    };
    // Missing requirements are reported before misplaced options, and "--check" alone gives
    // "--check needs --project". Starter(run) is null for the window run, so this relies on no row
    // having kWindowRun in needed.
    for (const Option& row : kOptions)
        if ((row.needed & run) && !wasGiven(row)) return std::string(Starter(run)->name) + " needs " + std::string(row.name);
    // An option outside its runs is refused only when it has a purpose. "--check --zoom 100" gives
    // "--zoom sizes the panel window and needs a window run", while --script on a window run is
    // taken and left unused.
    for (const Option& row : kOptions)
        if (wasGiven(row) && !(row.runs & run) && !row.purpose.empty())
            return std::string(row.name) + " " + std::string(row.purpose) + " and needs " + RunNames(row.runs);
    // A recording is one session, so several scripts are refused with it; one script or none
    // passes.
    if (!line.record.empty() && line.scripts.size() > 1) return "--record writes one session: give one --script with it";
    return "";
}

// How a row reads in the usage: "--model N", "--script FILE ...".
std::string Synopsis(const Option& row) {
    std::string text(row.name);
    if (!row.value.empty()) text += " " + std::string(row.value);
    return row.repeats ? text + " ..." : text;
}

// One form of the command line, wrapped under its first line: the options that start `run`, those it
// needs, then the ones it may take.
std::string UsageOf(unsigned run, const char* head) {
    std::vector<std::string> words;
    // Three passes keep the order: starters, then required options, then optional ones in
    // brackets, each in table order. The window run has no starter and nothing required, so its
    // form lists only bracketed options.
    for (const Option& row : kOptions)
        if (row.starts == run) words.push_back(Synopsis(row));
    for (const Option& row : kOptions)
        if (!row.starts && (row.needed & run)) words.push_back(Synopsis(row));
    for (const Option& row : kOptions)
        if (!row.starts && (row.runs & run) && !(row.needed & run)) words.push_back("[" + Synopsis(row) + "]");
    constexpr size_t kWidth = 80;  // the manual page made from the help fits 80 columns
    const std::string indent(std::string_view(head).size(), ' ');
    std::string text = head, line;
    for (const std::string& word : words) {
        // Wraps before a word that would pass 80 columns, counting the indent and the separating
        // blank. A word on an empty line is always placed, however long it is.
        if (!line.empty() && indent.size() + line.size() + 1 + word.size() > kWidth) {
            text += line + "\n" + indent;
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    return text + line + "\n";
}

}  // namespace

// Each row's apply runs as soon as the row is read, so a bad value fails before later words are
// looked at. Later occurrences overwrite earlier ones, except for --script.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& arguments, std::string& error) {
    CommandLine line;
    std::vector<const Option*> given;
    for (size_t i = 0; i < arguments.size(); ++i) {
        // A word that is no option is refused before any value is looked for, so a mistyped flag is
        // named as what it is.
        const Option* row = FindOption(arguments[i]);
        if (!row) {
            error = "unknown option " + arguments[i];
            return std::nullopt;
        }
        // A value is always the next argument, even when it starts with "--", so "--project
        // --check" takes "--check" as the project.
        if (!row->value.empty() && i + 1 >= arguments.size()) {
            error = "missing value after " + arguments[i];
            return std::nullopt;
        }
        const std::string value = row->value.empty() ? std::string() : arguments[++i];
        if (!row->apply(line, value, error)) return std::nullopt;
        // given keeps every row in order, repeats included, for Conflict to test which options
        // were named.
        given.push_back(row);
    }
    // Help and version answer whatever else the line holds.
    if (line.help || line.version) return line;
    error = Conflict(line, given);
    if (!error.empty()) return std::nullopt;
    return line;
}

// kOptions has static storage, so the span stays valid for the whole program.
std::span<const CommandLineOption> CommandLineOptions() {
    return kOptions;
}

// The usage of each run, then a line for the options that answer and stop, then every option.
std::string Usage() {
    // Every line after the first starts with blanks, so help_to_man takes all four forms, with
    // their wrapped lines, as one synopsis.
    std::string text = UsageOf(kWindowRun, "usage: hmisim ") + UsageOf(kHeadlessRun, "       hmisim ") +
                       UsageOf(kCheckRun, "       hmisim ");
    std::string stops;
    for (const Option& row : kOptions)
        if (row.starts == kStopRun) stops += (stops.empty() ? "" : " | ") + std::string(row.name);
    text += "       hmisim " + stops + "\n";
    // The empty line and the unindented "Options:" ending in a colon form a heading for
    // help_to_man, so the option rows below become a section of their own.
    text +=
        "Without --project the design tool's hand-off file Temp.dat next to the program names the\n"
        "project. --check exits 0 when the project is clean, 1 with findings, 2 when it cannot be read.\n"
        "\n"
        "Options:\n";
    for (const Option& row : kOptions) {
        std::string left = std::string(row.name);
        if (!row.shortName.empty()) left = std::string(row.shortName) + ", " + left;
        if (!row.value.empty()) left += " " + std::string(row.value);
        // The left column is padded to 26 characters and always followed by at least two blanks;
        // "--project FILE.pnl", at 18 characters, gets eight. That two-blank gap is where
        // help_to_man splits a row into the option and its help.
        left.resize(std::max<size_t>(left.size() + 2, 26), ' ');
        text += "  " + left + std::string(row.help) + "\n";
    }
    return text;
}

std::string UsageHint() {
    return "Try 'hmisim --help' for the options and the script commands.\n";
}

std::string VersionLine() {
    // Built from Version, so the printed line and the number alone always agree.
    return std::string("hmisim ") + Version() + "\n";
}

std::string Version() {
    return HMISIM_VERSION;
}

}  // namespace sim
