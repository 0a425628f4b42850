// The script commands that compare what the panel shows and holds with what the script expects.
#include "engine/pnl/codepage.h"
#include "simulator/hosts/headless/headless_host.h"
#include "simulator/hosts/headless/script_runner.h"
#include "simulator/hosts/headless/script_words.h"
#include "simulator/hosts/ui_text/message_text.h"
#include "simulator/memory/data_format.h"
#include "simulator/panel/panel.h"

namespace sim {

using script_words::FormatValue;
using script_words::ParseInt;
using script_words::ParseNumber;

// Word 3 is the value, and an optional format code sits at word 4. ParseCell has already reported
// its own bad line, so a false from it is returned without adding another message.
bool ScriptRunner::ExpectValue(const ScriptLine& line) {
    Cell c{};
    double want = 0;
    if (!ParseCell(line, 4, c)) return false;
    if (!ParseNumber(line.words[3], want)) return Bad(line, "bad value \"" + line.words[3] + "\"");
    // Read switches to the cell's station before it reads, so a register that several stations
    // share is read from the station the script named.
    const double have = Read(c);
    // Float32 cells compare with a relative tolerance and every other format compares exactly.
    // With want 0.5 the tolerance is 1e-6 × max(1, 0.5) = 1e-6; with want 2000 it is 2e-3. This
    // absorbs the rounding that a float cell adds to a decimal written in the script.
    const bool held = c.format == CodeOf(DataFormat::Float32)
                          ? std::fabs(have - want) <= 1e-6 * std::max(1.0, std::fabs(want))
                          : have == want;
    return Expect(held, line, Name(c) + " is " + FormatValue(have) + ", expected " + line.words[3]);
}

bool ScriptRunner::ExpectProp(const ScriptLine& line) {
    const auto& w = line.words;
    long long index = 0;
    if (!ParseInt(w[1], index)) return Usage(line);
    PopupWindow* popup = m_panel.OpenPopup();
    // While a popup is open, the object index counts on the popup's current page; otherwise it
    // counts on the main view's page.
    engine::Page* page = popup ? popup->View().CurrentPage() : m_view.CurrentPage();
    engine::DrawObject* object = page ? page->ObjectAt(static_cast<int>(index)) : nullptr;
    if (!object) return Bad(line, "no object " + w[1] + " on the shown page");
    auto value = object->GetProperty(w[2]);
    if (!value) return Bad(line, "object " + w[1] + " has no property \"" + w[2] + "\"");
    // The property's text is converted from the panel's code page to UTF-8 so that it can compare
    // with the script's words.
    const std::string have = engine::CodePageToUtf8(engine::VariantText(*value));
    double a = 0, b = 0;
    // Texts match either literally or as numbers. "1.0" against "1" holds when both parse to the
    // same value, while a non-numeric text must be identical.
    const bool held = have == w[3] || (ParseNumber(have, a) && ParseNumber(w[3], b) && a == b);
    return Expect(held, line, "object " + w[1] + " " + w[2] + " is \"" + have + "\", expected \"" + w[3] + "\"");
}

bool ScriptRunner::ExpectScreen(const ScriptLine& line) {
    long long screen = 0;
    if (!ParseInt(line.words[1], screen)) return Usage(line);
    // This reads only the main view's page index, even while a popup is open over it; expect-popup
    // covers the popup.
    const int shown = m_view.CurrentPageIndex();
    return Expect(shown == screen, line, "screen is " + std::to_string(shown) + ", expected " + line.words[1]);
}

bool ScriptRunner::ExpectPopup(const ScriptLine& line) {
    long long screen = -1;
    // The number is parsed only to reject a bad word. The check below compares text, so a number
    // written differently from std::to_string's form never matches, even when ParseInt accepts it.
    if (line.words[1] != "none" && !ParseInt(line.words[1], screen)) return Usage(line);
    PopupWindow* popup = m_panel.OpenPopup();
    const std::string shown = popup ? std::to_string(popup->Screen()) : "none";
    return Expect(shown == line.words[1], line, "the popup is " + shown + ", expected " + line.words[1]);
}

bool ScriptRunner::ExpectLevel(const ScriptLine& line) {
    return ExpectNumber(line, "user level", m_memory.UserLevel());
}

bool ScriptRunner::ExpectRecipe(const ScriptLine& line) {
    return ExpectNumber(line, "recipe group", m_memory.RecipeGroup());
}

// Shared by expect-level and expect-recipe: word 1 is the wanted number, and `what` names the
// quantity in the failure message.
bool ScriptRunner::ExpectNumber(const ScriptLine& line, const std::string& what, long long have) {
    long long want = 0;
    if (!ParseInt(line.words[1], want)) return Usage(line);
    return Expect(have == want, line, what + " is " + std::to_string(have) + ", expected " + line.words[1]);
}

bool ScriptRunner::ExpectMessage(const ScriptLine& line) {
    bool seen = false;
    // A script names a message by its fixed text or as the chosen language shows it, whole or by its
    // first line (a fixed text followed by details on lines of their own).
    for (const std::string& message : m_host.TakeMessages()) {
        const std::string text = engine::CodePageToUtf8(message);
        // With no newline, find returns npos and `first` is the whole text.
        const std::string first = text.substr(0, text.find('\n'));
        for (const std::string& shown : {text, first})
            seen = seen || shown == line.rest || ShownMessage(shown) == line.rest;
    }
    return Expect(seen, line, "no message box \"" + line.rest + "\"");
}

bool ScriptRunner::ExpectQueue(const ScriptLine& line) {
    long long count = 0;
    if (!ParseInt(line.words[1], count)) return Usage(line);
    const int waiting = m_access.Queue().Count();
    return Expect(waiting == count, line, std::to_string(waiting) + " write requests are queued, expected " + line.words[1]);
}

// expect-alarm discrete K active|inactive, expect-alarm analog K LEVEL|inactive (K from 1 in table order).
bool ScriptRunner::ExpectAlarm(const ScriptLine& line) {
    const auto& w = line.words;
    long long k = 0;
    if ((w[1] != "discrete" && w[1] != "analog") || !ParseInt(w[2], k)) return Usage(line);
    const bool discrete = w[1] == "discrete";
    // K counts from 1, so the valid range is 1 up to the table's capacity. 0 and anything past the
    // capacity are a bad line rather than a failed expectation.
    const long long capacity = discrete ? DiscreteAlarmTable::kCapacity : AnalogAlarmTable::kCapacity;
    if (k < 1 || k > capacity) return Bad(line, "no alarm " + w[2] + " in the " + w[1] + " table");
    const AlarmState& alarms = m_alarms;
    const auto index = static_cast<int>(k - 1);
    if (discrete) {
        if (w[3] != "active" && w[3] != "inactive") return Usage(line);
        const bool active = alarms.Discrete(index).active;
        return Expect(active == (w[3] == "active"), line,
                      "discrete alarm " + w[2] + " is " + (active ? "active" : "inactive"));
    }
    long long want = 0;
    // For "inactive", `want` stays 0, and ActiveLevel gives 0 for an inactive alarm, so `level ==
    // want` covers both forms. For example, "expect-alarm analog 2 3" reads index 1 and holds only
    // when that alarm's active level is 3.
    if (w[3] != "inactive" && (!ParseInt(w[3], want) || want < 1 || want > AnalogAlarmTable::kLevels))
        return Usage(line);
    const int level = alarms.Analog(index).ActiveLevel();
    const std::string have = level == 0 ? "inactive" : "at level " + std::to_string(level);
    return Expect(level == want, line, "analog alarm " + w[2] + " is " + have + ", expected " + w[3]);
}

bool ScriptRunner::ExpectStatus(const ScriptLine& line) {
    if (line.words[1] != "shown" && line.words[1] != "hidden") return Usage(line);
    // Posted work runs first, so a show or hide that the exchange has posted is in effect before
    // the window's state is read.
    m_host.RunPosted();
    // With no status callback, the window counts as hidden.
    const bool shown = m_statusShown && m_statusShown();
    return Expect(shown == (line.words[1] == "shown"), line,
                  std::string("the online status window is ") + (shown ? "shown" : "hidden"));
}

// Online in real time, the exchange running and the panel's timers firing as it passes; offline in panel
// time, the virtual clock advanced (the plant model moving with it). Until the cell holds the value or
// the time-out passes.
bool ScriptRunner::WaitUntil(const ScriptLine& line) {
    const auto& w = line.words;
    Cell c{};
    double want = 0;
    long long timeoutMs = kDefaultWaitUntilMs;
    if (!ParseCell(line, 4, c)) return false;
    if (!ParseNumber(w[3], want)) return Bad(line, "bad value \"" + w[3] + "\"");
    // The time-out is read only at word 5, after the format at word 4, so a script that gives a
    // time-out must also give a format.
    if (w.size() > 5 && (!ParseInt(w[5], timeoutMs) || timeoutMs < 0))
        return Bad(line, "bad time-out \"" + w[5] + "\"");
    // Unlike expect, this compares exactly, even for Float32 cells. The predicate rereads the cell
    // on every call, so it sees values that the timers or the exchange write while waiting.
    const auto holds = [&] { return Read(c) == want; };
    std::string after = std::to_string(timeoutMs) + " ms";
    if (m_panel.Options().online)
        Pump(timeoutMs, holds);
    else
        after = std::to_string(AdvanceUntil(timeoutMs, holds)) + " ms of panel time";
    // The cell is read again after waiting, so the verdict and message use its final value whether
    // the wait ended early or at the time-out.
    const double have = Read(c);
    return Expect(have == want, line, Name(c) + " is " + FormatValue(have) + " after " + after + ", expected " + w[3]);
}

}  // namespace sim
