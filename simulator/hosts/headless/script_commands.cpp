// The table of the script commands: parsing, dispatch, --help and the README's table all read it.
#include <cstdio>

#include "simulator/hosts/headless/script_runner.h"

namespace sim {

using R = ScriptRunner;

// One row per command; a member of the runner, so that its rows reach the private handlers.
const ScriptCommand ScriptRunner::kCommandTable[] = {
    {.name = "wait", .least = 1, .most = 1, .usage = "wait MS",
     .help = "advances the virtual clock, firing every due timer in order", .run = &R::Wait},
    {.name = "touch", .least = 2, .most = 2, .usage = "touch X Y",
     .help = "presses at drawing coordinates", .run = &R::Touch, .pointer = true},
    {.name = "release", .least = 0, .most = 0, .usage = "release",
     .help = "lets go of the pressed part", .run = &R::Release, .pointer = true},
    {.name = "click", .least = 2, .most = 2, .usage = "click X Y",
     .help = "presses and lets go at drawing coordinates", .run = &R::Click, .pointer = true},
    {.name = "key", .least = 1, .most = 1, .usage = "key NAME",
     .help = "clicks the key of the open popup keyboard that says NAME (`key A`, `key 1`, `key Enter`, "
             "`key 123` for the page switch) or has the drawing's name NAME; `key Escape` cancels it",
     .run = &R::Key},
    {.name = "set", .least = 3, .most = 4, .usage = "set AREA INDEX[@S] VALUE [FORMAT]",
     .help = "writes memory (format code 0-7, default 0; bit areas take 0 or 1; @S names the station "
             "of a register several stations use)", .run = &R::Set},
    {.name = "expect", .least = 3, .most = 4, .usage = "expect AREA INDEX[@S] VALUE [FORMAT]",
     .help = "compares memory", .run = &R::ExpectValue},
    {.name = "expect-prop", .least = 3, .most = 3, .usage = "expect-prop INDEX PATH VALUE",
     .help = "compares a property of object INDEX of the shown page (bools as 1 or 0)",
     .run = &R::ExpectProp},
    {.name = "expect-screen", .least = 1, .most = 1, .usage = "expect-screen N",
     .help = "compares the shown page of the main window", .run = &R::ExpectScreen},
    {.name = "expect-popup", .least = 1, .most = 1, .usage = "expect-popup N|none",
     .help = "the open popup window shows screen N, or no popup is open", .run = &R::ExpectPopup},
    {.name = "close-popup", .least = 0, .most = 0, .usage = "close-popup",
     .help = "closes the open popup window (its close command)", .run = &R::ClosePopup},
    {.name = "expect-level", .least = 1, .most = 1, .usage = "expect-level N",
     .help = "compares the current user level", .run = &R::ExpectLevel},
    {.name = "expect-recipe", .least = 1, .most = 1, .usage = "expect-recipe N",
     .help = "compares the current recipe group", .run = &R::ExpectRecipe},
    {.name = "expect-message", .least = 1, .most = -1, .usage = "expect-message TEXT",
     .help = "the host showed that message box since the last check", .run = &R::ExpectMessage},
    {.name = "expect-queue", .least = 1, .most = 1, .usage = "expect-queue N",
     .help = "N PLC write requests are waiting (online mode)", .run = &R::ExpectQueue},
    {.name = "set-clock", .least = 2, .most = 2, .usage = "set-clock YYYY-MM-DD HH:MM:SS",
     .help = "sets the panel clock (the clock parts, the system words)", .run = &R::SetClock},
    {.name = "print", .least = 2, .most = 4, .usage = "print AREA INDEX[@S] [COUNT] [FORMAT]",
     .help = "prints values, one `AREA INDEX[@S] VALUE` a line", .run = &R::Print},
    {.name = "screenshot", .least = 1, .most = 1, .usage = "screenshot FILE.png",
     .help = "the panel as the user sees it: skin, screen, the open popup and keyboard",
     .run = &R::TakeScreenshot},
    {.name = "expect-screenshot", .least = 1, .most = 2, .usage = "expect-screenshot FILE.png [MAX_PIXELS]",
     .help = "compares the panel as the user sees it with the baseline FILE (beside the script); fails "
             "when more than MAX_PIXELS (default 0) pixels differ",
     .run = &R::ExpectScreenshot},
    {.name = "mask", .least = 4, .most = 4, .usage = "mask X Y W H",
     .help = "leaves a region of the drawing out of every later expect-screenshot", .run = &R::Mask},
    {.name = "wait-until", .least = 3, .most = 5, .usage = "wait-until AREA INDEX[@S] VALUE [FORMAT] [TIMEOUT_MS]",
     .help = "waits until the cell holds VALUE, the panel's timers running; fails at the time-out "
             "(default 5000 ms): online in real time, the exchange running, offline in panel time",
     .run = &R::WaitUntil},
    {.name = "sleep", .least = 1, .most = 1, .usage = "sleep MS",
     .help = "real time, the panel's timers firing as it passes; what the exchange posts lands",
     .run = &R::Sleep},
    {.name = "expect-alarm", .least = 3, .most = 3, .usage = "expect-alarm discrete|analog K STATE",
     .help = "discrete alarm K (from 1 in table order) is active or inactive; analog alarm K is at "
             "level 1..4 or inactive",
     .run = &R::ExpectAlarm},
    {.name = "expect-status", .least = 1, .most = 1, .usage = "expect-status shown|hidden",
     .help = "the online status window (hidden when there is none)", .run = &R::ExpectStatus},
};

// The span covers the whole static table in row order. The summary below lists the commands in
// that same order, so moving a row moves its line in the help text.
std::span<const ScriptCommand> ScriptRunner::Commands() {
    return kCommandTable;
}

// Builds the help text of the script commands: a header line, one two-column row per table entry
// (the usage, then the help), and a closing line with the exit statuses.
std::string ScriptCommandSummary() {
    // The header tells how a script is given on the command line and how comments are written,
    // ahead of the rows.
    std::string text = "Script commands (--headless --script FILE, one per line, '#' starts a comment):\n";
    // The loop visits every row, including commands like expect-message that take any number of
    // words. Each row adds exactly one line, whatever its argument counts.
    for (const ScriptCommand& command : ScriptRunner::Commands()) {
        // Each row is formatted into this fixed buffer. snprintf never writes past it and cuts a
        // longer row to fit, ending it with a terminator.
        char row[512];
        // Two blanks at least between the columns, so a long usage still reads as a table row.
        std::snprintf(row, sizeof row, "  %-34s  %s\n", command.usage, command.help);
        // The row is appended as it was formatted, including its newline, so the rows keep the
        // table's order.
        text += row;
    }
    // The closing line states the process's exit codes: 0 when every expectation held, 1 when one
    // failed, 2 for a bad script, project or option.
    return text + "Exit status: 0 every expectation held, 1 one failed, 2 a bad script, project or option.\n";
}

}  // namespace sim
