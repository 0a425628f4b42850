#pragma once
// The simulator's command line.
//   hmisim                                   started by the design tool: reads "Temp.dat" next to it
//   hmisim --project FILE.pnl [--model N] [--mode 1|2]            a window on a project
//   hmisim --headless [--project FILE.pnl [--model N] [--mode 1|2]] --script FILE [--script FILE ...]
//          [--junit FILE]                 each script from a fresh start; --junit writes JUnit XML
//   hmisim --check --project FILE.pnl [--model N]  lists the project's mistakes; exit 0 clean, 1 findings,
//                                                  2 when the project cannot be read
//   hmisim --help | --version
// Without --project the hand-off file decides, headless as well.
// --converters DIR names the folder of the converter libraries (default: the working folder, or the
// installed program's library folder; see install_layout.h).
// --alarm-log FILE appends every alarm that starts or ends to a CSV file.
// --comm-log FILE writes every frame of the online exchange to FILE, one per line.
// --lang en|tw|cn chooses the language of the simulator's own texts (see ui_language.h).
// --record FILE writes the session as a headless script that replays it (--headless --script FILE).
// --coverage FILE.json and --coverage-html DIR write what the run exercised: the screens shown, the
// parts touched and redrawn, the registers read and written.
// --watch FILE opens the register window at start with the rows of FILE, and saves them there (without
// it the window's rows live in the user's state folder; see user_files.h).
// --plant FILE.lua runs a plant model (a sandboxed Lua script) beside the panel, offline only.
// --zoom PERCENT shows the panel window at 50 to 200 % (default: the largest size up to 100 % that fits
// the screen).

#include <optional>
#include <string>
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
