// soak_online: hmisim online, headless, for N minutes on a noisy multi-drop line (plant_slave on a socat
// pair at 9600 baud): station 1 answers, station 2 is switched off for the whole run, station 3 goes
// away for a minute and comes back, and for all but the last 90 s a few percent of the replies are
// spoiled, lost or answered "busy". Presses are made every second on station 1 and station 3. At the
// end it prints what the run did and what must hold:
//   requests, spoiled replies            from the slave
//   values shown the slave never held    must be 0 (from the panel's printed values)
//   presses lost but not shown           must be 0 (neither received nor named as dropped)
//   kinds of request at the end          must equal a clean line's (the last 20 s of each)
// Not a test (it runs for minutes): scripts/soak-online.sh runs it.
// Usage: soak_online [MINUTES] [SEED]

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/process.h"
#include "tools/projectbuilder/display_parts.h"
#include "tools/projectbuilder/drawing_builder.h"
#include "tools/projectbuilder/parts.h"
#include "tools/projectbuilder/project_texts.h"

namespace {

namespace fs = std::filesystem;
using namespace projectbuilder;
using sim::test::Child;
using namespace std::chrono_literals;

const std::vector<int> kStations = {1, 2, 3};
const std::vector<int> kRegisters = {10, 11, 12, 14, 15};
// The presses: an add-one switch on register 20 of stations 1 and 3, and where each is.
struct Press {
    int station, x, y;
};
const Press kPresses[] = {{1, 60, 325}, {3, 260, 325}};

int Initial(int station, int r) {
    return 100 * station + r;
}

std::string Project(const fs::path& folder) {
    DrawingBuilder drawing;
    PlcPort plc = ModbusRtuPort("soak");
    plc.baudIndex = 3;  // 9600
    plc.replyTimeout = 2;
    plc.retryCount = 1;
    drawing.Page(0).SetExtraText(ProjectSettingsBuilder().StartScreen(0).Plc(1, plc).Text());
    drawing.Page(0).SetConfigText(ScreenRecordBuilder().ScreenNumber(0).Text());
    drawing.Page(0).SetSize(640, 480);
    for (int station : kStations)
        for (int r : kRegisters) {
            NumericDisplayOptions display;
            display.frame = {.name = "R" + std::to_string(station) + "_" + std::to_string(r),
                             .rect = {10.0 + 60 * (r - 10), 10.0 + 50 * (station - 1), 50, 40}};
            display.address = Address{1, station, "4x", std::to_string(r)};
            drawing.Add(0, NumericDisplay(display));
        }
    for (const Press& press : kPresses) {
        WordSwitchOptions add;
        add.frame = {.name = "Add" + std::to_string(press.station),
                     .rect = {press.x - 50.0, press.y - 25.0, 100, 50}};
        add.function = WordSwitchOptions::kAdd;
        add.constant = "1";
        add.write = Address{1, press.station, "4x", "20"};
        drawing.Add(0, WordSwitch(add));
    }
    std::string path = (folder / "soak.pnl").string(), error;
    if (!drawing.Write(path, error)) std::cerr << "soak_online: " << error << "\n";
    return path;
}

// A press every second, alternately on each switch, and every value shown printed after it.
std::string Script(std::chrono::seconds length, int* presses) {
    std::string script;
    for (long s = 0; s < length.count(); ++s) {
        const Press& press = kPresses[s % 2];
        script += "click " + std::to_string(press.x) + " " + std::to_string(press.y) + "\nsleep 1000\n";
        ++presses[s % 2];
        for (int station : kStations)
            for (int r : kRegisters) script += "print D " + std::to_string(r) + "@" + std::to_string(station) + "\n";
        // The other switch's register, pressed two seconds ago: its write has been answered or given
        // up by now (the one just pressed may still be on its way, showing the panel's own value).
        script += "print D 20@" + std::to_string(kPresses[(s + 1) % 2].station) + "\n";
    }
    return script;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct RunFiles {
    std::string slaveLog, slaveErr, commLog, printed;
    bool ended = false;
};

RunFiles RunLine(const fs::path& folder, std::chrono::seconds length, std::vector<std::string> trouble,
                 const std::string& script) {
    fs::create_directories(folder);
    const fs::path panel = folder / "hmi", plc = folder / "plc";
    Child socat({"socat", "pty,raw,echo=0,link=" + panel.string(), "pty,raw,echo=0,link=" + plc.string()});
    sim::test::WaitFor([&] { return fs::exists(panel) && fs::exists(plc); }, 20s);
    std::vector<std::string> slaveArgs = {HMI_BINARY_DIR "/tests/simulator/online/plant_slave", plc.string(),
                                          (folder / "slave.log").string()};
    for (int station : kStations) {
        slaveArgs.insert(slaveArgs.end(), {"--station", std::to_string(station)});
        for (int r : kRegisters)
            slaveArgs.insert(slaveArgs.end(),
                             {"--holding", std::to_string(station) + ":" + std::to_string(r) + ":" +
                                               std::to_string(Initial(station, r))});
        slaveArgs.insert(slaveArgs.end(), {"--holding", std::to_string(station) + ":20:" +
                                                            std::to_string(Initial(station, 20))});
    }
    slaveArgs.insert(slaveArgs.end(), trouble.begin(), trouble.end());
    Child::Start slaveStart;
    slaveStart.arguments = slaveArgs;
    slaveStart.log = (folder / "slave.err").string();
    slaveStart.stopSignal = SIGTERM;
    Child slave(slaveStart);
    const std::string project = Project(folder);
    std::ofstream(folder / "script.txt") << script;
    Child hmisim({"sh", "-c",
                  "cd " + folder.string() + " && COM1=" + panel.string() + " exec " + HMI_RUN_DIR +
                      "/hmisim --headless --project " + project + " --model 1 --mode 2 --converters " +
                      HMI_RUN_DIR + " --comm-log " + (folder / "comm.log").string() + " --script " +
                      (folder / "script.txt").string() + " >" + (folder / "printed.txt").string() + " 2>" +
                      (folder / "stderr.txt").string()});
    RunFiles files;
    files.ended = hmisim.WaitExit(sim::test::ProcessClock::now() + length * 3 + 120s);
    slave.Stop();
    socat.Stop();
    files.slaveLog = ReadFile(folder / "slave.log");
    files.slaveErr = ReadFile(folder / "slave.err");
    files.commLog = ReadFile(folder / "comm.log");
    files.printed = ReadFile(folder / "printed.txt");
    return files;
}

// "D 10@1" -> the values the slave held there: its first, and every value written to it.
std::map<std::string, std::set<long>> HeldValues(const std::string& slaveLog) {
    std::map<std::string, std::set<long>> held;
    for (int station : kStations) {
        for (int r : kRegisters) held["D " + std::to_string(r) + "@" + std::to_string(station)].insert(Initial(station, r));
        held["D 20@" + std::to_string(station)].insert(Initial(station, 20));
    }
    for (const std::string& line : Lines(slaveLog)) {
        int station = 0, fc = 0, addr = 0, value = 0;
        if (std::sscanf(line.c_str(), "station=%d fc=%x addr=%d value=%d", &station, &fc, &addr, &value) == 4 &&
            fc == 0x06 && line.find("refused") == std::string::npos)
            held["D " + std::to_string(addr) + "@" + std::to_string(station)].insert(value);
    }
    return held;
}

// Values printed that the slave never held; 0 counts only once the cell showed a value.
long NeverHeld(const std::string& printed, const std::map<std::string, std::set<long>>& held) {
    long never = 0;
    std::map<std::string, bool> read;
    for (const std::string& line : Lines(printed)) {
        const auto space = line.rfind(' ');
        if (space == std::string::npos || line.rfind("D ", 0) != 0) continue;
        const std::string cell = line.substr(0, space);
        const long value = std::atol(line.c_str() + space + 1);
        const auto at = held.find(cell);
        if (at == held.end()) continue;
        if (value == 0 && !read[cell]) continue;
        read[cell] = true;
        if (!at->second.count(value)) {
            if (never < 5) std::printf("  never held: %s\n", line.c_str());
            ++never;
        }
    }
    return never;
}

long Count(const std::string& text, const std::string& what) {
    long n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The kinds of request (station, function, address, count) sent in the last `window` of a comm log, at
// least 3 times: the line's plan. A block split once in a pass for a lost reply (read in parts then, and
// whole again in the next pass) is not a kind the line reads with.
std::set<std::string> KindsAtTheEnd(const std::string& commLog, std::chrono::seconds window) {
    std::vector<std::pair<long, std::string>> sent;
    for (const std::string& line : Lines(commLog)) {
        int h = 0, m = 0, s = 0, ms = 0;
        const auto at = line.find(" station=");
        if (line.find(" TX ") == std::string::npos || at == std::string::npos ||
            std::sscanf(line.c_str(), "%d:%d:%d.%d", &h, &m, &s, &ms) != 4)
            continue;
        if (line.find(" fc=03 ") == std::string::npos) continue;
        sent.emplace_back(((h * 60L + m) * 60 + s) * 1000 + ms, line.substr(at + 1));
    }
    std::set<std::string> kinds;
    if (sent.empty()) return kinds;
    const long from = sent.back().first - static_cast<long>(window.count()) * 1000;
    std::map<std::string, int> seen;
    for (const auto& [when, kind] : sent)
        if (when >= from && ++seen[kind] >= 3) kinds.insert(kind);
    return kinds;
}

void PrintKinds(const char* name, const std::set<std::string>& kinds) {
    std::printf("  %s:", name);
    for (const std::string& kind : kinds) std::printf(" [%s]", kind.c_str());
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    const double minutes = argc > 1 ? std::atof(argv[1]) : 10.0;
    const int seed = argc > 2 ? std::atoi(argv[2]) : 38;
    const auto length = std::chrono::seconds(std::max(120L, static_cast<long>(minutes * 60)));
    const auto noise = length - 90s;
    const auto awayAt = length / 4;
    char pattern[] = "/tmp/soak-online-XXXXXX";
    const fs::path folder = mkdtemp(pattern);
    int presses[2] = {0, 0};
    const std::string script = Script(length, presses);
    std::printf("soak_online: %ld s on a 9600-baud line of stations 1, 2 (off), 3 (away %ld s from %ld s); noise "
                "3/3/3 %% for %ld s; in %s\n",
                static_cast<long>(length.count()), 60L, static_cast<long>(awayAt.count()),
                static_cast<long>(noise.count()), folder.c_str());
    std::fflush(stdout);
    const RunFiles run = RunLine(
        folder / "noisy", length,
        {"--dead", "2", "--away", "3:" + std::to_string(awayAt.count() * 1000) + ":60000", "--noise",
         std::to_string(seed) + ":3:3:3:" + std::to_string(std::chrono::milliseconds(noise).count())},
        script);
    int cleanPresses[2] = {0, 0};
    const RunFiles clean = RunLine(folder / "clean", 40s, {"--dead", "2"}, Script(40s, cleanPresses));

    long requests = 0, spoiled = 0;
    std::sscanf(run.slaveErr.c_str() + std::min(run.slaveErr.size(), run.slaveErr.find("requests=")),
                "requests=%ld spoiled=%ld", &requests, &spoiled);
    const long never = NeverHeld(run.printed, HeldValues(run.slaveLog));
    long lost = 0;
    for (int k = 0; k < 2; ++k) {
        const std::string station = std::to_string(kPresses[k].station);
        const long arrived = Count(run.slaveLog, "station=" + station + " fc=06 addr=20 ") -
                             Count(run.slaveLog, "station=" + station + " fc=06 addr=20 refused");
        const long named = Count(run.commLog, "write 4x 20 at station " + station + " dropped");
        std::printf("presses on station %s: %d made, %ld received, %ld dropped and named\n", station.c_str(),
                    presses[k], arrived, named);
        lost += std::max(0L, presses[k] - arrived - named);
    }
    const auto kinds = KindsAtTheEnd(run.commLog, 20s), cleanKinds = KindsAtTheEnd(clean.commLog, 20s);
    std::printf("run ended by itself: %s (clean run: %s)\n", run.ended ? "yes" : "no", clean.ended ? "yes" : "no");
    std::printf("requests: %ld\nspoiled replies: %ld\n", requests, spoiled);
    std::printf("values shown the slave never held: %ld (must be 0)\n", never);
    std::printf("presses lost but not shown: %ld (must be 0)\n", lost);
    std::printf("kinds of request in the last 20 s (3 times or more): %zu, on a clean line: %zu: %s (must be equal)\n",
                kinds.size(),
                cleanKinds.size(), kinds == cleanKinds ? "equal" : "DIFFERENT");
    PrintKinds("at the end", kinds);
    if (kinds != cleanKinds) PrintKinds("clean line", cleanKinds);
    const bool held = never == 0 && lost == 0 && kinds == cleanKinds && run.ended;
    std::printf("%s\n", held ? "PASS" : "FAIL");
    return held ? 0 : 1;
}
