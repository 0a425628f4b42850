/*
 * Reads a script in two passes over one buffered copy. CheckAll reads every line through NextLine
 * and reports each unknown command, wrong word count or ill-fitting word without running anything.
 * Run then rewinds the copy and hands each line to Execute, which finds the command's table row
 * and calls its handler. When a command opens a keyboard, the host calls DriveModal, which reads
 * the following lines from the same stream until that window closes. Pump and AdvanceUntil move
 * the panel's time on, in real or virtual steps.
 */
#include "simulator/hosts/headless/script_runner.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <sstream>

#include "simulator/hosts/headless/headless_host.h"
#include "simulator/keyboards/modal_window.h"
#include "simulator/panel/panel.h"
#include "simulator/plant/plant.h"

namespace sim {

ScriptRunner::ScriptRunner(Panel& panel, HeadlessHost& host, std::ostream& out, std::ostream& err)
    : m_panel(panel),
      m_access(panel.Access()),
      m_memory(panel.Memory()),
      m_view(panel.View()),
      m_alarms(panel.Runtime().Alarms()),
      m_inbox(panel.Runtime().Inbox()),
      m_host(host),
      m_out(out),
      m_err(err) {}

bool ScriptRunner::Bad(const ScriptLine& line, const std::string& reason) {
    m_err << m_name << ":" << line.number << ": " << reason << "\n";
    m_error += (m_error.empty() ? "" : "; ") + std::to_string(line.number) + ": " + reason;
    return false;
}

bool ScriptRunner::Usage(const ScriptLine& line) {
    for (const ScriptCommand& command : Commands())
        if (line.words[0] == command.name) return Bad(line, std::string("usage: ") + command.usage);
    return Bad(line, "unknown command \"" + line.words[0] + "\"");
}

bool ScriptRunner::Expect(bool held, const ScriptLine& line, const std::string& detail) {
    // The detail is kept only for a failed expectation; the picture fields start empty and
    // ExpectScreenshot fills them afterwards through back().
    m_outcomes.push_back({line.number, line.text, held, held ? std::string() : detail, {}, {}});
    if (!held) {
        m_failed = true;
        m_err << m_name << ":" << line.number << ": expectation failed: " << detail << "\n";
    }
    // A failed expectation still returns true: it marks the run failed but, unlike Bad, does not
    // end it.
    return true;
}

const ScriptCommand* ScriptRunner::Find(const ScriptLine& line) const {
    for (const ScriptCommand& command : Commands())
        if (line.words[0] == command.name) return &command;
    return nullptr;
}

bool ScriptRunner::CheckAll() {
    bool good = true;
    ScriptLine line;
    while (NextLine(line)) {
        const ScriptCommand* row = Find(line);
        // Counts the words after the command word; a row's most below zero sets no upper bound.
        const auto arguments = static_cast<int>(line.words.size()) - 1;
        if (!row) {
            good = Bad(line, "unknown command \"" + line.words[0] + "\"");
        } else if (arguments < row->least || (row->most >= 0 && arguments > row->most)) {
            good = Usage(line);
        } else if (const std::string problem = CheckScriptWords(*row, line); !problem.empty()) {
            good = Bad(line, problem);
        }
    }
    // Resets the count so the running pass numbers its lines as the checking pass did.
    m_lineNumber = 0;
    return good;
}

int ScriptRunner::Run(std::istream& script, const std::string& name) {
    m_name = name;
    std::stringstream whole;
    // The script is copied whole so that it can be read twice, once to check and once to run.
    whole << script.rdbuf();
    m_script = &whole;
    if (!CheckAll()) return 2;
    // Clears the end-of-file state the checking pass left; without it seekg fails and no line
    // runs.
    whole.clear();
    whole.seekg(0);
    // The driver is set only for the run, so a keyboard a command opens takes its keys from the
    // script's following lines.
    m_host.SetModalDriver([this](ModalWindow& window) { DriveModal(window); });
    ScriptLine line;
    while (!m_bad && NextLine(line))
        if (!Execute(line)) m_bad = true;
    m_host.SetModalDriver(nullptr);
    return m_bad ? 2 : m_failed ? 1 : 0;
}

bool ScriptRunner::NextLine(ScriptLine& line) {
    std::string text;
    while (std::getline(*m_script, text)) {
        ++m_lineNumber;
        // Everything from the first '#' is dropped, even a '#' inside a word; a CR left by a CRLF
        // file goes too.
        if (auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
        if (!text.empty() && text.back() == '\r') text.pop_back();
        line = ScriptLine{m_lineNumber, {}, {}, {}};
        std::istringstream words(text);
        for (std::string word; words >> word;) line.words.push_back(word);
        // Blank and comment-only lines are skipped but still counted, so reported numbers match
        // the file.
        if (line.words.empty()) continue;
        const auto first = text.find(line.words[0]);
        const auto start = first + line.words[0].size();
        // The rest starts at the first non-blank after the command word; with none, npos is capped
        // at the size and the rest is empty ("print  a b" gives "a b").
        line.rest = text.substr(std::min(text.size(), text.find_first_not_of(" \t", start)));
        line.text = text.substr(first, text.find_last_not_of(" \t") + 1 - first);
        return true;
    }
    return false;
}

void ScriptRunner::DriveModal(ModalWindow& window) {
    // While this is non-empty, Execute refuses pointer commands.
    m_open.push_back(&window);
    ScriptLine line;
    while (!m_bad && !window.Closed()) {
        if (!NextLine(line)) {
            m_err << m_name << ":" << m_lineNumber << ": the script ended with a keyboard open\n";
            // Only the first reason is kept in m_error here; an earlier bad line's reason is not
            // overwritten.
            if (m_error.empty()) m_error = std::to_string(m_lineNumber) + ": the script ended with a keyboard open";
            m_bad = true;
        } else if (!Execute(line)) {
            m_bad = true;
        }
    }
    m_open.pop_back();
    // A bad run cancels whatever is still open, so the panel unwinds to the end of the run.
    if (!window.Closed()) window.OnEscape();
}

bool ScriptRunner::Execute(const ScriptLine& line) {
    // What other threads posted, and the replies they stored, land before each command, as they would
    // between two events of the window thread.
    m_host.RunPosted();
    // Posted work and stored replies land before the lookup, so even a bad line sees them applied.
    m_inbox.ApplyTo(m_memory);
    const ScriptCommand* row = Find(line);
    if (!row) return Bad(line, "unknown command \"" + line.words[0] + "\"");
    const auto arguments = static_cast<int>(line.words.size()) - 1;
    if (arguments < row->least || (row->most >= 0 && arguments > row->most)) return Usage(line);
    if (row->pointer && !m_open.empty())
        return Bad(line, "a keyboard is open: only key, wait and checks until it closes");
    if (!(this->*row->run)(line)) return false;
    // The plant is checked after each command, so its fault ends the run at the command during
    // which it happened.
    if (m_plant && !m_plant->Fault().empty()) return Bad(line, "the plant stopped: " + m_plant->Fault());
    return true;
}

void ScriptRunner::Pump(long long ms, const std::function<bool()>& done) {
    using std::chrono::milliseconds;
    // passed only grows and is capped at ms, so each real millisecond moves the clock once: with
    // ms 25 and reads at 11, 22 and 33 ms, Advance gets 11, 11, then 3.
    const auto start = m_realNow();
    long long passed = 0;  // the real time the panel's clock has been moved on by
    while (!done() && passed < ms) {
        m_realSleep(milliseconds(kRealTimeStepMs));
        const auto real = std::chrono::duration_cast<milliseconds>(m_realNow() - start).count();
        const long long now = std::min<long long>(ms, real);
        // The panel runs as in a window: its timers fire as real time passes.
        if (now > passed) m_host.Advance(now - passed);
        passed = std::max(passed, now);
        m_host.RunPosted();
        m_inbox.ApplyTo(m_memory);
    }
}

long long ScriptRunner::AdvanceUntil(long long ms, const std::function<bool()>& done) {
    long long passed = 0;
    while (!done() && passed < ms) {
        // Steps are 10 ms with a shorter last one (25 ms gives 10, 10, 5); the result is 0 when
        // done holds at once.
        const long long step = std::min<long long>(kRealTimeStepMs, ms - passed);
        m_host.Advance(step);
        passed += step;
    }
    return passed;
}

}  // namespace sim
