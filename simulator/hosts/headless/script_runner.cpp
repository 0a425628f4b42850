#include "simulator/hosts/headless/script_runner.h"

#include <chrono>
#include <thread>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

#include "engine/pnl/codepage.h"
#include "simulator/hosts/headless/headless_host.h"
#include "simulator/hosts/ui_text/message_text.h"
#include "simulator/keyboards/modal_window.h"
#include "simulator/memory/data_format.h"
#include "simulator/panel/panel.h"

namespace sim {

const char* ScriptCommandSummary() {
    return "Script commands (--headless --script FILE, one per line, '#' starts a comment):\n"
           "  wait MS                            advance the virtual clock, firing the due timers\n"
           "  touch X Y | release | click X Y    press, let go, or both, at drawing coordinates\n"
           "  key NAME                           click a key of the open keyboard\n"
           "  set AREA INDEX VALUE [FORMAT]      write memory\n"
           "  expect AREA INDEX VALUE [FORMAT]   compare memory\n"
           "  print AREA INDEX [COUNT] [FORMAT]  print values on the output\n"
           "  expect-prop INDEX PATH VALUE       compare a property of an object of the shown page\n"
           "  expect-screen N | expect-popup N|none | close-popup\n"
           "  expect-level N | expect-recipe N | expect-queue N | expect-status shown|hidden\n"
           "  expect-message TEXT | expect-alarm discrete|analog N STATE\n"
           "  wait-until AREA INDEX VALUE [FORMAT] [TIMEOUT_MS] | sleep MS\n"
           "  screenshot FILE.png                the panel with its skin\n"
           "Exit status: 0 every expectation held, 1 one failed, 2 a bad script, project or option.\n";
}

struct ScriptRunner::Line {
    int number = 0;
    std::vector<std::string> words;
    std::string rest;  // everything after the command word, for texts with blanks
};

namespace {

bool ParseInt(const std::string& text, long long& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseNumber(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out);
}

std::string FormatValue(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.10g", value);
    return buffer;
}

// One memory cell as a script names it: an area, an index and a format code.
struct Cell {
    Area area;
    std::int32_t index;
    int format;
};

}  // namespace

ScriptRunner::ScriptRunner(Panel& panel, HeadlessHost& host, std::ostream& out, std::ostream& err)
    : m_panel(panel), m_host(host), m_out(out), m_err(err) {}

bool ScriptRunner::Bad(const Line& line, const std::string& reason) {
    m_err << m_name << ":" << line.number << ": " << reason << "\n";
    return false;
}

bool ScriptRunner::Expect(bool held, const Line& line, const std::string& detail) {
    if (!held) {
        m_failed = true;
        m_err << m_name << ":" << line.number << ": expectation failed: " << detail << "\n";
    }
    return true;
}

int ScriptRunner::Run(std::istream& script, const std::string& name) {
    m_name = name;
    m_script = &script;
    m_host.SetModalDriver([this](ModalWindow& window) { DriveModal(window); });
    Line line;
    while (!m_bad && NextLine(line))
        if (!Execute(line)) m_bad = true;
    m_host.SetModalDriver(nullptr);
    return m_bad ? 2 : m_failed ? 1 : 0;
}

bool ScriptRunner::NextLine(Line& line) {
    std::string text;
    while (std::getline(*m_script, text)) {
        ++m_lineNumber;
        if (auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
        if (!text.empty() && text.back() == '\r') text.pop_back();
        line = Line{m_lineNumber, {}, {}};
        std::istringstream words(text);
        for (std::string word; words >> word;) line.words.push_back(word);
        if (line.words.empty()) continue;
        auto start = text.find(line.words[0]) + line.words[0].size();
        line.rest = text.substr(std::min(text.size(), text.find_first_not_of(" \t", start)));
        return true;
    }
    return false;
}

void ScriptRunner::DriveModal(ModalWindow& window) {
    m_open.push_back(&window);
    Line line;
    while (!m_bad && !window.Closed()) {
        if (!NextLine(line)) {
            m_err << m_name << ":" << m_lineNumber << ": the script ended with a keyboard open\n";
            m_bad = true;
        } else if (!Execute(line)) {
            m_bad = true;
        }
    }
    m_open.pop_back();
    // A bad run cancels whatever is still open, so the panel unwinds to the end of the run.
    if (!window.Closed()) window.OnEscape();
}

bool ScriptRunner::Key(const Line& line) {
    if (line.words.size() != 2) return Bad(line, "usage: key NAME");
    if (m_open.empty()) return Bad(line, "no keyboard is open");
    ModalWindow& window = *m_open.back();
    const std::string& name = line.words[1];
    if (name == "Escape") {
        window.OnEscape();
        return true;
    }
    engine::Page* page = window.View().CurrentPage();
    engine::DrawObject* key = page ? page->FindObject(name) : nullptr;
    if (!key) return Bad(line, "the keyboard has no key \"" + name + "\"");
    page->GetSelection().Clear();
    page->GetSelection().Add(key);
    window.OnClick();
    return true;
}

// expect-alarm discrete K active|inactive, expect-alarm analog K LEVEL|inactive (K from 1 in table order).
bool ScriptRunner::ExpectAlarm(const Line& line) {
    const auto& w = line.words;
    long long k = 0;
    const std::string usage = "usage: expect-alarm discrete K active|inactive | analog K LEVEL|inactive";
    if (w.size() != 4 || (w[1] != "discrete" && w[1] != "analog") || !ParseInt(w[2], k))
        return Bad(line, usage);
    const bool discrete = w[1] == "discrete";
    const long long capacity = discrete ? DiscreteAlarmTable::kCapacity : AnalogAlarmTable::kCapacity;
    if (k < 1 || k > capacity) return Bad(line, "no alarm " + w[2] + " in the " + w[1] + " table");
    const AlarmState& alarms = m_panel.Alarms();
    const auto index = static_cast<int>(k - 1);
    if (discrete) {
        if (w[3] != "active" && w[3] != "inactive") return Bad(line, usage);
        const bool active = alarms.Discrete(index).active;
        return Expect(active == (w[3] == "active"), line,
                      "discrete alarm " + w[2] + " is " + (active ? "active" : "inactive"));
    }
    long long want = 0;
    if (w[3] != "inactive" && (!ParseInt(w[3], want) || want < 1 || want > AnalogAlarmTable::kLevels))
        return Bad(line, usage);
    const int level = alarms.Analog(index).ActiveLevel();
    const std::string have = level == 0 ? "inactive" : "at level " + std::to_string(level);
    return Expect(level == want, line, "analog alarm " + w[2] + " is " + have + ", expected " + w[3]);
}

bool ScriptRunner::Execute(const Line& line) {
    // What other threads posted, and the replies they stored, land before each command, as they would
    // between two events of the window thread.
    m_host.RunPosted();
    m_panel.ApplyInbox();
    const auto& w = line.words;
    const std::string& command = w[0];
    auto argumentCount = [&](size_t least, size_t most) {
        return w.size() - 1 >= least && w.size() - 1 <= most;
    };
    auto integer = [&](size_t i, long long& out) { return ParseInt(w[i], out); };

    // AREA INDEX [.. FORMAT at `formatAt`]: the cell a command names.
    auto cell = [&](size_t formatAt, Cell& out) {
        auto area = AreaFromName(w[1]);
        long long index = 0, format = 0;
        if (!area) return Bad(line, "unknown area \"" + w[1] + "\"");
        if (!integer(2, index)) return Bad(line, "bad index \"" + w[2] + "\"");
        if (w.size() > formatAt && (!integer(formatAt, format) || !IsFormatCode(static_cast<int>(format))))
            return Bad(line, "bad format \"" + w[formatAt] + "\"");
        if (Info(*area).kind == AreaKind::Bit) format = CodeOf(DataFormat::Bit);
        out = {*area, static_cast<std::int32_t>(index), static_cast<int>(format)};
        return true;
    };
    auto read = [&](const Cell& c) -> double {
        PanelMemory& memory = m_panel.Memory();
        if (c.format == CodeOf(DataFormat::Bit)) return memory.ReadBit(c.area, c.index).value;
        std::uint8_t bytes[4] = {};
        memory.CopyOut(c.area, 2 * static_cast<std::int64_t>(c.index),
                       std::span<std::uint8_t>(bytes, FormatWidth(c.format)));
        return DecodeValue(c.format, bytes);
    };

    if (command == "wait") {
        long long ms = 0;
        if (!argumentCount(1, 1) || !integer(1, ms) || ms < 0) return Bad(line, "usage: wait MS");
        m_host.Advance(ms);
        return true;
    }
    bool pointer = command == "touch" || command == "click" || command == "release";
    if (pointer && !m_open.empty())
        return Bad(line, "a keyboard is open: only key, wait and checks until it closes");
    if (command == "touch" || command == "click") {
        long long x = 0, y = 0;
        if (!argumentCount(2, 2) || !integer(1, x) || !integer(2, y))
            return Bad(line, "usage: " + command + " X Y");
        // While a popup window is open, pointer commands are in its drawing's coordinates.
        if (PopupWindow* popup = m_panel.OpenPopup()) {
            popup->Touch(static_cast<int>(x), static_cast<int>(y));
        } else {
            m_host.SetCursor(static_cast<int>(x) + m_panel.OffsetX(),
                             static_cast<int>(y) + m_panel.OffsetY());
            m_panel.Touch();
        }
        if (command == "click") m_panel.Release();
        return true;
    }
    if (command == "release") {
        if (!argumentCount(0, 0)) return Bad(line, "usage: release");
        m_panel.Release();
        return true;
    }
    if (command == "key") return Key(line);
    if (command == "set") {
        Cell c{};
        double value = 0;
        if (!argumentCount(3, 4)) return Bad(line, "usage: set AREA INDEX VALUE [FORMAT]");
        if (!cell(4, c)) return false;
        if (!ParseNumber(w[3], value)) return Bad(line, "bad value \"" + w[3] + "\"");
        PanelMemory& memory = m_panel.Memory();
        bool stored = false;
        if (c.format == CodeOf(DataFormat::Bit)) {
            if (value != 0 && value != 1) return Bad(line, "a bit takes 0 or 1");
            stored = memory.WriteBit(c.area, c.index, value != 0);
        } else if (c.format == CodeOf(DataFormat::Float32)) {
            stored = memory.WriteFloat(c.area, c.index, static_cast<float>(value));
        } else {
            auto integerValue = static_cast<long long>(value);
            auto raw = static_cast<std::uint32_t>(IsBcd(c.format) ? EncodeBcd(integerValue) : integerValue);
            stored = FormatWidth(c.format) == 4
                         ? memory.WriteDWord(c.area, c.index, raw)
                         : memory.WriteWord(c.area, c.index, static_cast<std::uint16_t>(raw));
        }
        if (!stored) return Bad(line, "no such cell: " + w[1] + " " + w[2]);
        return true;
    }
    if (command == "expect") {
        Cell c{};
        double want = 0;
        if (!argumentCount(3, 4)) return Bad(line, "usage: expect AREA INDEX VALUE [FORMAT]");
        if (!cell(4, c)) return false;
        if (!ParseNumber(w[3], want)) return Bad(line, "bad value \"" + w[3] + "\"");
        double have = read(c);
        bool held = c.format == CodeOf(DataFormat::Float32)
                        ? std::fabs(have - want) <= 1e-6 * std::max(1.0, std::fabs(want))
                        : have == want;
        return Expect(held, line, w[1] + " " + w[2] + " is " + FormatValue(have) + ", expected " + w[3]);
    }
    if (command == "print") {
        Cell c{};
        long long count = 1;
        if (!argumentCount(2, 4)) return Bad(line, "usage: print AREA INDEX [COUNT] [FORMAT]");
        if (!cell(4, c)) return false;
        if (w.size() > 3 && (!integer(3, count) || count < 1)) return Bad(line, "bad count \"" + w[3] + "\"");
        int step = FormatWidth(c.format) == 4 ? 2 : 1;
        for (long long i = 0; i < count; ++i, c.index += step)
            m_out << w[1] << " " << c.index << " " << FormatValue(read(c)) << "\n";
        return true;
    }
    if (command == "expect-prop") {
        long long index = 0;
        if (!argumentCount(3, 3) || !integer(1, index))
            return Bad(line, "usage: expect-prop INDEX PATH VALUE");
        PopupWindow* popup = m_panel.OpenPopup();
        engine::Page* page = popup ? popup->View().CurrentPage() : m_panel.View().CurrentPage();
        engine::DrawObject* object = page ? page->ObjectAt(static_cast<int>(index)) : nullptr;
        if (!object) return Bad(line, "no object " + w[1] + " on the shown page");
        auto value = object->GetProperty(w[2]);
        if (!value) return Bad(line, "object " + w[1] + " has no property \"" + w[2] + "\"");
        std::string have = engine::CodePageToUtf8(engine::VariantText(*value));
        double a = 0, b = 0;
        bool held = have == w[3] || (ParseNumber(have, a) && ParseNumber(w[3], b) && a == b);
        return Expect(held, line,
                      "object " + w[1] + " " + w[2] + " is \"" + have + "\", expected \"" + w[3] + "\"");
    }
    if (command == "expect-screen") {
        long long screen = 0;
        if (!argumentCount(1, 1) || !integer(1, screen)) return Bad(line, "usage: expect-screen N");
        int shown = m_panel.View().CurrentPageIndex();
        return Expect(shown == screen, line, "screen is " + std::to_string(shown) + ", expected " + w[1]);
    }
    if (command == "expect-popup") {
        long long screen = -1;
        if (!argumentCount(1, 1) || (w[1] != "none" && !integer(1, screen)))
            return Bad(line, "usage: expect-popup N|none");
        PopupWindow* popup = m_panel.OpenPopup();
        const std::string shown = popup ? std::to_string(popup->Screen()) : "none";
        return Expect(shown == w[1], line, "the popup is " + shown + ", expected " + w[1]);
    }
    if (command == "close-popup") {
        if (!argumentCount(0, 0)) return Bad(line, "usage: close-popup");
        if (!m_panel.OpenPopup()) return Bad(line, "no popup window is open");
        m_panel.OpenPopup()->OnEscape();
        return true;
    }
    if (command == "expect-level" || command == "expect-recipe") {
        long long want = 0;
        if (!argumentCount(1, 1) || !integer(1, want)) return Bad(line, "usage: " + command + " N");
        const bool level = command == "expect-level";
        const int have = level ? m_panel.Memory().UserLevel() : m_panel.Memory().RecipeGroup();
        return Expect(have == want, line,
                      std::string(level ? "user level" : "recipe group") + " is " + std::to_string(have) +
                          ", expected " + w[1]);
    }
    if (command == "expect-message") {
        if (line.rest.empty()) return Bad(line, "usage: expect-message TEXT");
        bool seen = false;
        // A script names a message by its fixed text or as the chosen language shows it.
        for (const std::string& message : m_host.TakeMessages()) {
            const std::string text = engine::CodePageToUtf8(message);
            seen = seen || text == line.rest || ShownMessage(text) == line.rest;
        }
        return Expect(seen, line, "no message box \"" + line.rest + "\"");
    }
    if (command == "expect-alarm") return ExpectAlarm(line);
    if (command == "wait-until") {
        // Real time, the exchange running: pumps what other threads posted until the cell holds the
        // value or the time-out passes.
        Cell c{};
        double want = 0;
        long long timeoutMs = kDefaultWaitUntilMs;
        if (!argumentCount(3, 5))
            return Bad(line, "usage: wait-until AREA INDEX VALUE [FORMAT] [TIMEOUT_MS]");
        if (!cell(4, c)) return false;
        if (!ParseNumber(w[3], want)) return Bad(line, "bad value \"" + w[3] + "\"");
        if (w.size() > 5 && (!integer(5, timeoutMs) || timeoutMs < 0))
            return Bad(line, "bad time-out \"" + w[5] + "\"");
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        double have = read(c);
        while (have != want && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kRealTimeStepMs));
            m_host.RunPosted();
            m_panel.ApplyInbox();
            have = read(c);
        }
        return Expect(have == want, line,
                      w[1] + " " + w[2] + " is " + FormatValue(have) + " after " + std::to_string(timeoutMs) +
                          " ms, expected " + w[3]);
    }
    if (command == "sleep") {
        long long ms = 0;
        if (!argumentCount(1, 1) || !integer(1, ms) || ms < 0) return Bad(line, "usage: sleep MS");
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kRealTimeStepMs));
            m_host.RunPosted();
            m_panel.ApplyInbox();
        }
        return true;
    }
    if (command == "expect-status") {
        if (!argumentCount(1, 1) || (w[1] != "shown" && w[1] != "hidden"))
            return Bad(line, "usage: expect-status shown|hidden");
        m_host.RunPosted();
        bool shown = m_statusShown && m_statusShown();
        return Expect(shown == (w[1] == "shown"), line,
                      std::string("the online status window is ") + (shown ? "shown" : "hidden"));
    }
    if (command == "expect-queue") {
        long long count = 0;
        if (!argumentCount(1, 1) || !integer(1, count)) return Bad(line, "usage: expect-queue N");
        int waiting = m_panel.Queue().Count();
        return Expect(waiting == count, line,
                      std::to_string(waiting) + " write requests are queued, expected " + w[1]);
    }
    if (command == "set-clock") {
        // The panel clock (what the clock parts show and the system words hold), from now on.
        LocalTime time;
        char extra = 0;
        const std::string text = argumentCount(2, 2) ? w[1] + " " + w[2] : std::string();
        const bool parsed = std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &time.year, &time.month,
                                        &time.day, &time.hour, &time.minute, &time.second, &extra) == 6;
        const bool leap = time.year % 4 == 0 && (time.year % 100 != 0 || time.year % 400 == 0);
        const int monthDays[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        if (!parsed || time.year < 1970 || time.year > 9999 || time.month < 1 || time.month > 12 ||
            time.day < 1 || time.day > monthDays[time.month - 1] || time.hour < 0 || time.hour > 23 ||
            time.minute < 0 || time.minute > 59 || time.second < 0 || time.second > 59)
            return Bad(line, "usage: set-clock YYYY-MM-DD HH:MM:SS");
        m_host.SetLocalTime(time);
        return true;
    }
    if (command == "screenshot") {
        if (!argumentCount(1, 1)) return Bad(line, "usage: screenshot FILE.png");
        std::string error = "screenshots are not available in this run";
        if (!m_screenshot || !m_screenshot(w[1], error)) return Bad(line, error);
        return true;
    }
    return Bad(line, "unknown command \"" + command + "\"");
}

}  // namespace sim
