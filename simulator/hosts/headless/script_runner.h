#pragma once
// Runs a panel from a script, one command per line ('#' starts a comment), on the headless host. The
// commands are the rows of one table (script_commands.cpp): its name, argument counts, usage and help
// drive the parsing, the dispatch, the program's --help and the README's table alike.
// While a popup window is open, touch, click and expect-prop work on the popup's own page and
// coordinates; wait runs the timers of both windows.
// The result is 0 when every expectation held, 1 when one failed, 2 for a bad script.

#include <chrono>
#include <functional>
#include <optional>
#include <iosfwd>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "converters/include/panel_areas.h"
#include "simulator/hosts/headless/screenshot_expectation.h"
#include "simulator/memory/station_images.h"

namespace engine {
class View;
}

namespace sim {

class AlarmState;
class Panel;
class PanelMemory;
class ReplyInbox;
class ValueAccess;
class HeadlessHost;
class ModalWindow;
class Plant;

// One line of a script: its number, its words and everything after the command word.
struct ScriptLine {
    int number = 0;
    std::string text;  // the line without its comment, trimmed
    std::vector<std::string> words;
    std::string rest;  // everything after the command word, for texts with blanks
};

// What one expectation of a run saw.
struct ScriptOutcome {
    int line = 0;
    std::string text;    // the command as the script wrote it
    bool held = false;
    std::string detail;  // what the run saw, when it did not hold
    // An expect-screenshot's pictures beside its baseline and in the run's report; none for the others.
    ScreenshotFiles pictures, shown;
};

class ScriptRunner;

// One script command: its name, how many words follow it (`most` < 0: any number), its usage and a
// one-line help, and the runner's handler. `pointer` commands are refused while a keyboard is open.
struct ScriptCommand {
    const char* name;
    int least;
    int most;
    const char* usage;
    const char* help;
    bool (ScriptRunner::*run)(const ScriptLine&);
    bool pointer = false;
};

// Why the words of `line` do not fit `command`'s usage (an area that does not exist, a time that is no
// number); empty when they fit. What only the run can tell (a cell outside its area) is left to the run.
std::string CheckScriptWords(const ScriptCommand& command, const ScriptLine& line);

// The script commands, one short line each, for the program's help.
std::string ScriptCommandSummary();

class ScriptRunner {
  public:
    // Writes the panel with its skin to a PNG file; false with a reason when it cannot.
    using Screenshot = std::function<bool(const std::string& path, std::string& error)>;

    ScriptRunner(Panel& panel, HeadlessHost& host, std::ostream& out, std::ostream& err);
    void SetScreenshot(Screenshot screenshot) { m_screenshot = std::move(screenshot); }
    // Compares the panel with a baseline picture, for expect-screenshot.
    void SetScreenshotCheck(ScreenshotCheck check) { m_screenshotCheck = std::move(check); }
    // Whether the online status window is shown (online runs); without it the window counts as hidden.
    void SetOnlineStatus(std::function<bool()> shown) { m_statusShown = std::move(shown); }
    // The plant model running beside the panel: a runtime error of its script ends the run as a bad one
    // after the command during which it happened.
    void SetPlant(const Plant* plant) { m_plant = plant; }
    // The real clock `sleep` and online `wait-until` pass time on: what it reads now, and how a step of
    // waiting is slept. The steady clock by default; a test puts a clock of its own.
    using RealClock = std::function<std::chrono::steady_clock::time_point()>;
    using RealSleep = std::function<void(std::chrono::milliseconds)>;
    void SetRealTime(RealClock now, RealSleep sleep) {
        m_realNow = std::move(now);
        m_realSleep = std::move(sleep);
    }

    static constexpr long long kDefaultWaitUntilMs = 5000;
    static constexpr int kRealTimeStepMs = 10;

    // The table of every command, in the order of the help.
    static std::span<const ScriptCommand> Commands();

    // Checks every line first and reports each bad one (an unknown command, a wrong word count, a word
    // of the wrong kind) without running any; then runs every line: failed expectations are reported
    // with their line number and the run goes on, a line the run cannot carry out ends it.
    int Run(std::istream& script, const std::string& name);
    // Every expectation the run met, in order, and the bad lines that ended it ("N: reason", joined by
    // "; "; empty when none).
    const std::vector<ScriptOutcome>& Outcomes() const { return m_outcomes; }
    const std::string& Error() const { return m_error; }

  private:
    static const ScriptCommand kCommandTable[];  // script_commands.cpp

    bool NextLine(ScriptLine& line);
    // The table's row of the line's command, or nothing.
    const ScriptCommand* Find(const ScriptLine& line) const;
    // Whether every line names a command with the words its usage asks for; each bad line is reported.
    bool CheckAll();
    bool Execute(const ScriptLine& line);
    // Plays the following lines into `window` until it closes.
    void DriveModal(ModalWindow& window);
    bool Expect(bool held, const ScriptLine& line, const std::string& detail);
    // The number the line's first word names against `have`, said as `what` when they differ.
    bool ExpectNumber(const ScriptLine& line, const std::string& what, long long have);
    bool Bad(const ScriptLine& line, const std::string& reason);
    bool Usage(const ScriptLine& line);
    // Real time: every step, runs the panel's timers as far as real time has passed and lands what
    // other threads post, until `done` holds or `ms` of real time have passed.
    void Pump(long long ms, const std::function<bool()>& done);
    // Panel time (offline): advances the virtual clock step by step until `done` holds or `ms` have
    // passed; the panel time it took.
    long long AdvanceUntil(long long ms, const std::function<bool()>& done);

    // Handlers, one per command (script_input_commands.cpp and script_checks.cpp).
    bool Wait(const ScriptLine& line);
    bool Touch(const ScriptLine& line);
    bool Click(const ScriptLine& line);
    bool Release(const ScriptLine& line);
    bool Key(const ScriptLine& line);
    bool Set(const ScriptLine& line);
    bool SetClock(const ScriptLine& line);
    bool ClosePopup(const ScriptLine& line);
    bool Sleep(const ScriptLine& line);
    bool Print(const ScriptLine& line);
    bool TakeScreenshot(const ScriptLine& line);
    bool ExpectValue(const ScriptLine& line);
    bool ExpectProp(const ScriptLine& line);
    bool ExpectScreen(const ScriptLine& line);
    bool ExpectPopup(const ScriptLine& line);
    bool ExpectLevel(const ScriptLine& line);
    bool ExpectRecipe(const ScriptLine& line);
    bool ExpectMessage(const ScriptLine& line);
    bool ExpectQueue(const ScriptLine& line);
    bool ExpectAlarm(const ScriptLine& line);
    bool ExpectStatus(const ScriptLine& line);
    bool WaitUntil(const ScriptLine& line);
    // script_picture_commands.cpp
    bool ExpectScreenshot(const ScriptLine& line);
    bool Mask(const ScriptLine& line);

    // One memory cell as a script names it: an area, an index ("10", or "10@2" for the value station 2
    // keeps of a register several stations use), a format code, and the station's user of the cell.
    struct Cell {
        Area area;
        std::int32_t index;
        int format;
        std::optional<std::int32_t> station;  // as named
        std::optional<StationKey> user;       // for a cell several stations share
    };
    // AREA INDEX[@STATION] [.. FORMAT as word `formatAt`]: the cell a command names, or a bad line (a
    // plain name of a cell several stations share among them).
    bool ParseCell(const ScriptLine& line, size_t formatAt, Cell& out);
    // Puts the named station's value of the cell where the memory accessors find it.
    void Select(const Cell& cell);
    double Read(const Cell& cell);
    // "D 10", or "D 10@2" for a cell several stations share.
    std::string Name(const Cell& cell) const;

    Panel& m_panel;
    // What the commands read and set: the memory through the value access, the main window's drawing,
    // the alarm records, and the inbox of PLC replies that lands before each command.
    ValueAccess& m_access;
    PanelMemory& m_memory;
    engine::View& m_view;
    AlarmState& m_alarms;
    ReplyInbox& m_inbox;
    HeadlessHost& m_host;
    std::ostream& m_out;
    std::ostream& m_err;
    Screenshot m_screenshot;
    ScreenshotCheck m_screenshotCheck;
    std::vector<DrawingRect> m_masks;  // every mask the script gave so far
    std::function<bool()> m_statusShown;
    const Plant* m_plant = nullptr;
    RealClock m_realNow = [] { return std::chrono::steady_clock::now(); };
    RealSleep m_realSleep = [](std::chrono::milliseconds step) { std::this_thread::sleep_for(step); };
    std::istream* m_script = nullptr;
    int m_lineNumber = 0;
    bool m_bad = false;                // a bad line ended the run
    std::vector<ModalWindow*> m_open;  // the keyboards open, innermost last
    std::string m_name;
    bool m_failed = false;
    std::vector<ScriptOutcome> m_outcomes;
    std::string m_error;
};

}  // namespace sim
