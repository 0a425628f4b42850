#include "simulator/app/command_line.h"

#include <charconv>

namespace sim {

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& arguments, std::string& error) {
    CommandLine line;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--headless") {
            line.headless = true;
            continue;
        }
        if (option == "--help" || option == "-h") {
            line.help = true;
            continue;
        }
        if (option == "--check") {
            line.check = true;
            continue;
        }
        if (option == "--version") {
            line.version = true;
            continue;
        }
        if (i + 1 >= arguments.size()) {
            error = "missing value after " + option;
            return std::nullopt;
        }
        const std::string& value = arguments[++i];
        if (option == "--project") {
            line.project = value;
            line.handOff = false;
        } else if (option == "--script") {
            line.scripts.push_back(value);
        } else if (option == "--junit") {
            line.junit = value;
        } else if (option == "--record") {
            line.record = value;
        } else if (option == "--coverage") {
            line.coverage = value;
        } else if (option == "--coverage-html") {
            line.coverageHtml = value;
        } else if (option == "--converters") {
            line.converters = value;
        } else if (option == "--alarm-log") {
            line.alarmLog = value;
        } else if (option == "--comm-log") {
            line.commLog = value;
        } else if (option == "--watch") {
            line.watch = value;
        } else if (option == "--model") {
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), line.model);
            if (ec != std::errc() || end != value.data() + value.size() || line.model < 0) {
                error = "bad model number \"" + value + "\"";
                return std::nullopt;
            }
        } else if (option == "--mode") {
            if (value != "1" && value != "2") {
                error = "mode is 1 (offline) or 2 (online)";
                return std::nullopt;
            }
            line.mode = value[0];
        } else {
            error = "unknown option " + option;
            return std::nullopt;
        }
    }
    // Help and version answer whatever else the line holds.
    if (line.help || line.version) return line;
    if (line.check && line.handOff) {
        error = "--check needs --project";
        return std::nullopt;
    }
    if ((line.headless || line.check) && !line.watch.empty()) {
        error = "--watch opens the register window and needs a window run";
        return std::nullopt;
    }
    if (!line.junit.empty() && !line.headless) {
        error = "--junit reports the scripts of a --headless run";
        return std::nullopt;
    }
    if (!line.record.empty() && line.scripts.size() > 1) {
        error = "--record writes one session: give one --script with it";
        return std::nullopt;
    }
    if (line.headless && line.scripts.empty()) {
        error = "--headless needs --script";
        return std::nullopt;
    }
    return line;
}

std::string Usage() {
    return "usage: hmisim [--project FILE.pnl [--model N] [--mode 1|2]] [--converters DIR]\n"
           "              [--alarm-log FILE] [--comm-log FILE] [--watch FILE]\n"
           "              [--record FILE] [--coverage FILE.json] [--coverage-html DIR]\n"
           "       hmisim --headless [--project FILE.pnl ...] --script FILE [--script FILE ...] [--junit FILE]\n"
           "       hmisim --check --project FILE.pnl [--model N]\n"
           "       hmisim --help | --version\n"
           "Without --project the design tool's hand-off file Temp.dat next to the program names the\n"
           "project. --mode 2 runs online against the PLC; --headless runs scripts on a virtual clock, each from\n"
           "a fresh start of the panel; --junit writes their results as JUnit XML.\n"
           "--watch opens the register window with the registers of FILE. --record writes the session as a\n"
           "script for --headless --script. --coverage and --coverage-html\n"
           "report what the run exercised: screens shown, parts touched and redrawn, registers used.\n";
}

std::string VersionLine() {
    return std::string("hmisim ") + HMISIM_VERSION + "\n";
}

}  // namespace sim
