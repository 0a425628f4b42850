#include "simulator/app/command_line.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace sim {
namespace {

// The options that take a value; any other word is refused as an unknown option before its value is
// looked for, so a mistyped flag is named as what it is.
constexpr std::array<std::string_view, 14> kValueOptions = {
    "--project",   "--script",   "--junit", "--record", "--coverage", "--coverage-html", "--converters",
    "--alarm-log", "--comm-log", "--watch", "--model",  "--mode",     "--zoom",          "--lang"};

bool TakesValue(const std::string& option) {
    return std::find(kValueOptions.begin(), kValueOptions.end(), option) != kValueOptions.end();
}

}  // namespace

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
        if (!TakesValue(option)) {
            error = "unknown option " + option;
            return std::nullopt;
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
        } else if (option == "--lang") {
            line.language = ParseUiLanguage(value);
            if (!line.language) {
                error = "--lang is en, tw or cn";
                return std::nullopt;
            }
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
        } else if (option == "--zoom") {
            std::string digits = value.ends_with('%') ? value.substr(0, value.size() - 1) : value;
            auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), line.zoom);
            if (ec != std::errc() || end != digits.data() + digits.size() || line.zoom < kMinZoom ||
                line.zoom > kMaxZoom) {
                error = "zoom is a percentage from " + std::to_string(kMinZoom) + " to " +
                        std::to_string(kMaxZoom) + ", not \"" + value + "\"";
                return std::nullopt;
            }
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
    if ((line.headless || line.check) && line.zoom != 0) {
        error = "--zoom sizes the panel window and needs a window run";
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
           "              [--alarm-log FILE] [--comm-log FILE] [--watch FILE] [--zoom PERCENT]\n"
           "              [--lang en|tw|cn]\n"
           "              [--record FILE] [--coverage FILE.json] [--coverage-html DIR]\n"
           "       hmisim --headless [--project FILE.pnl ...] --script FILE [--script FILE ...]\n"
           "              [--junit FILE]\n"
           "       hmisim --check --project FILE.pnl [--model N]\n"
           "       hmisim --help | --version\n"
           "Without --project the design tool's hand-off file Temp.dat next to the program names the\n"
           "project. --mode 2 runs online against the PLC; --headless runs scripts on a virtual clock,\n"
           "each from a fresh start of the panel; --junit writes their results as JUnit XML.\n"
           "--watch opens the register window with the registers of FILE. --zoom shows the panel at\n"
           "50 to 200 % (by default as large as fits the screen, at most 100 %). --record writes the\n"
           "session as a script for --headless --script. --coverage and --coverage-html report what the\n"
           "run exercised: screens shown, parts touched and redrawn, registers used.\n"
           "--lang shows the simulator's own texts in English (en), Traditional Chinese (tw) or the default\n"
           "texts (cn); without it HMISIM_LANG or the locale decides.\n";
}

std::string VersionLine() {
    return std::string("hmisim ") + Version() + "\n";
}

std::string Version() {
    return HMISIM_VERSION;
}

}  // namespace sim
