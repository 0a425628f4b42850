// Runs the panel on an arbitrary project: the drawing is loaded headless as hmisim loads it, then a short
// sequence of touches, keyboard keys, memory writes and virtual waits plays a few seconds of panel time,
// so the refresh ticks, the passes, the popups and the keyboards all run over what the drawing holds.
//
// Input: a count byte n, n actions of three bytes each (command, a, b; n is taken modulo kMaxActions + 1),
// then the drawing (.pnl text). The stored inputs (corpus/fuzz_panel_run/) are the demo's
// pages, each with the first page's settings, and the drawings the panel and part tests build.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>

#include "simulator/hosts/headless/headless_host.h"
#include "simulator/hosts/headless/script_runner.h"
#include "simulator/panel/panel.h"

namespace {

constexpr std::size_t kMaxActions = 24;
constexpr int kMaxWaitMs = 3000;  // panel time the actions may wait in all
constexpr int kTailMs = 1000;     // panel time after the script, however it ended
constexpr int kPanelWidth = 800, kPanelHeight = 600;

// The keys of the popup keyboards a sequence may press; Escape cancels the keyboard.
std::string KeyName(std::uint8_t a) {
    if (a % 8 == 0) return "Escape";
    return "element" + std::to_string(1 + a % 20);
}

// The script the action bytes stand for; every wait together stays within kMaxWaitMs, and the script
// ends with the panel time left over, so every input runs the same few seconds.
std::string Script(std::string_view actions) {
    std::ostringstream script;
    int waited = 0;
    for (std::size_t i = 0; i + 3 <= actions.size() && i / 3 < kMaxActions; i += 3) {
        const auto command = static_cast<std::uint8_t>(actions[i]);
        const auto a = static_cast<std::uint8_t>(actions[i + 1]);
        const auto b = static_cast<std::uint8_t>(actions[i + 2]);
        const int x = a * kPanelWidth / 256, y = b * kPanelHeight / 256;
        switch (command % 8) {
            case 0:
                script << "click " << x << ' ' << y << '\n';
                break;
            case 1:
                script << "touch " << x << ' ' << y << '\n';
                break;
            case 2:
                script << "release\n";
                break;
            case 3: {
                const int ms = std::min(50 * (a % 40 + 1), kMaxWaitMs - waited);
                waited += ms;
                script << "wait " << ms << '\n';
                break;
            }
            case 4:
                script << "key " << KeyName(a) << '\n';
                break;
            case 5:
                script << "set LW " << static_cast<int>(a) << ' ' << (b * 257 - 128 * 257) << " 2\n";
                break;
            case 6:
                script << "set LB " << static_cast<int>(a) << ' ' << (b & 1) << '\n';
                break;
            default:
                script << "close-popup\n";
                break;
        }
    }
    script << "wait " << kMaxWaitMs - waited << '\n';
    return script.str();
}

// The drawing goes to a file of this process, as the panel opens drawings by path.
const std::string& ProjectPath() {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("fuzz_panel_run_" + std::to_string(getpid()) + ".pnl"))
            .string();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (input.empty()) return 0;
    const std::size_t actions = 3 * (static_cast<std::uint8_t>(input[0]) % (kMaxActions + 1));
    if (input.size() < 1 + actions) return 0;
    {
        std::ofstream project(ProjectPath(), std::ios::binary | std::ios::trunc);
        project << input.substr(1 + actions);
    }

    sim::HeadlessHost host(sim::LocalTime{.year = 2024, .month = 3, .day = 9, .hour = 12});
    host.SetEcho(false);
    sim::Panel panel{host};
    std::string error;
    // HMI_FUZZ_VERBOSE=1 shows why a drawing did not start and what the script said, when a stored
    // input is looked at by hand.
    static const bool verbose = std::getenv("HMI_FUZZ_VERBOSE") != nullptr;
    if (!panel.Start({ProjectPath(), 0, false, HMI_RUN_DIR, HMI_RUN_DIR}, &error)) {
        if (verbose) std::cerr << "not started: " << error << '\n';
        return 0;
    }
    std::ostringstream out, err;
    sim::ScriptRunner runner(panel, host, out, err);
    std::istringstream script(Script(input.substr(1, actions)));
    const int status = runner.Run(script, "fuzz");
    if (verbose) std::cerr << "script status " << status << '\n' << err.str();
    // A key pressed with no keyboard open ends the script early; the panel runs on all the same.
    host.Advance(kTailMs);
    return 0;
}
