#pragma once
// The simulator's command line. Its options are the rows of one table (`CommandLineOptions()`): the
// parser, the refusals of an option given to a run it does not fit, the usage synopsis, the option list
// of --help (and the manual page made from it) and the README's option table all read it, so no option
// is listed by hand anywhere else. `hmisim --help` shows the runs and their options.
// Without --project the design tool's hand-off file decides, headless as well.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "simulator/app/ui_language.h"

namespace sim {

struct CommandLine {
    bool handOff = true;  // no --project: the design tool's hand-off file decides
    bool headless = false;
    bool check = false;    // check the project and stop, without a window
    bool help = false;     // print the usage and the script commands, then stop
    bool version = false;  // print the version, then stop
    std::string project;
    int model = 0;
    char mode = '1';
    std::vector<std::string> scripts;  // headless: run one after the other, each on a fresh panel
    std::string junit;                 // headless: the JUnit XML report; empty: none
    std::string report;                // headless: the folder of the run's web page; empty: none
    bool updateScreenshots = false;    // headless: write missing and differing screenshot baselines
    std::string coverage;              // the coverage report as JSON; empty: none
    std::string coverageHtml;          // the folder of the coverage report's web page; empty: none
    std::string record;                // the session written as a headless script; empty: none
    std::string converters;            // --converters; empty: the default folder
    std::string alarmLog;  // the CSV file alarm events are appended to; empty: none
    std::string commLog;
    int pollPeriodMs = 50;  // --poll-period: the least time between two passes over a network link
    std::string watch;  // the register window's file, opened at start; empty: none
    std::optional<UiLanguage> language;  // --lang; nothing: HMISIM_LANG or the locale decides
    int zoom = 0;       // the panel window's size in percent; 0: fitted to the screen
    std::string plant;  // the plant model's Lua file; empty: none
};

constexpr int kMinZoom = 50, kMaxZoom = 200;

// The kinds of run a command line starts, as bits: an option names the runs it fits.
enum RunKind : unsigned {
    kWindowRun = 1,
    kHeadlessRun = 2,
    kCheckRun = 4,
    kStopRun = 8,  // --help and --version answer and stop
};

// One option of the command line.
struct CommandLineOption {
    using Apply = bool (*)(CommandLine& line, const std::string& value, std::string& error);

    std::string_view name;
    std::string_view shortName = "";
    std::string_view value = "";  // the placeholder of its value; empty for a flag
    std::string_view help;        // one line for --help and the README
    Apply apply;
    unsigned runs = kWindowRun | kHeadlessRun | kCheckRun;  // the runs it fits (RunKind bits)
    unsigned starts = 0;  // the run it starts, for --headless and --check
    unsigned needed = 0;  // the runs that cannot go without it
    bool repeats = false;
    // What it does that a run outside `runs` cannot ("sizes the panel window"): given there, it is
    // refused with this reason. Empty: it is taken and means nothing there.
    std::string_view purpose = "";
};

// Every option, in the order of the help.
std::span<const CommandLineOption> CommandLineOptions();

// The parsed command line, or nothing with `error` set.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& arguments, std::string& error);

// The usage lines, ending in a newline.
std::string Usage();

// The one line after a usage error that points at --help, ending in a newline.
std::string UsageHint();

// The program's name and version on one line, ending in a newline.
std::string VersionLine();

// The version number alone.
std::string Version();

}  // namespace sim
