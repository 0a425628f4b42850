// The script commands that act on the panel: the clock, the pointer, the keyboards, memory, output.
#include <cstdio>
#include <ostream>
#include <span>

#include "simulator/hosts/headless/headless_host.h"
#include "simulator/hosts/headless/script_runner.h"
#include "simulator/hosts/headless/script_words.h"
#include "simulator/keyboards/modal_window.h"
#include "simulator/keyboards/typed_key.h"
#include "simulator/memory/data_format.h"
#include "simulator/panel/panel.h"
#include "simulator/panel/register_text.h"

namespace sim {

using script_words::ParseInt;
using script_words::ParseNumber;

// The checks run in a fixed order: area, then station, index and format. The first problem found
// is the one reported.
bool ScriptRunner::ParseCell(const ScriptLine& line, size_t formatAt, Cell& out) {
    const auto& w = line.words;
    auto area = AreaFromName(w[1]);
    long long index = 0, format = 0;
    bool badStation = false;
    const auto [indexText, station] = SplitStation(w[2], badStation);
    if (!area) return Bad(line, "unknown area \"" + w[1] + "\"");
    if (badStation) return Bad(line, "bad station in \"" + w[2] + "\" (@0 to @255)");
    if (!ParseInt(indexText, index)) return Bad(line, "bad index \"" + w[2] + "\"");
    if (w.size() > formatAt && (!ParseInt(w[formatAt], format) || !IsFormatCode(static_cast<int>(format))))
        return Bad(line, "bad format \"" + w[formatAt] + "\"");
    // A bit area always reads and writes as a bit, whatever format code the script gave.
    if (Info(*area).kind == AreaKind::Bit) format = CodeOf(DataFormat::Bit);
    // `user` starts empty and is filled by NamedStation only when the cell belongs to a station
    // that must be named.
    out = {*area, static_cast<std::int32_t>(index), static_cast<int>(format), station, std::nullopt};
    // A 4-byte format in a word area spans two words, so index 10 covers 10 and 11. The station
    // lookup needs that span to check the whole value.
    const std::int32_t units = FormatWidth(out.format) == 4 && Info(*area).kind == AreaKind::Word ? 2 : 1;
    std::string error;
    if (!NamedStation(m_memory.Stations(), w[1] + " " + indexText, *area, out.index, units,
                      station, out.user, &error))
        return Bad(line, error);
    return true;
}

// Only a cell with a resolved station user switches the access layer. The span uses the same
// two-word rule as ParseCell, so the selection covers the whole value.
void ScriptRunner::Select(const Cell& c) {
    if (!c.user) return;
    const std::int32_t units = FormatWidth(c.format) == 4 && Info(c.area).kind == AreaKind::Word ? 2 : 1;
    m_access.SelectStation(c.user->link, c.user->station, c.area, c.index, units);
}

double ScriptRunner::Read(const Cell& c) {
    Select(c);
    PanelMemory& memory = m_memory;
    if (c.format == CodeOf(DataFormat::Bit)) return memory.ReadBit(c.area, c.index).value;
    std::uint8_t bytes[4] = {};
    // Word areas address 2-byte words, so the byte offset is 2 × index. Index 10 with a 4-byte
    // format copies bytes 20 to 23. A 2-byte format fills only the first two bytes and leaves the
    // rest zero.
    memory.CopyOut(c.area, 2 * static_cast<std::int64_t>(c.index),
                   std::span<std::uint8_t>(bytes, FormatWidth(c.format)));
    return DecodeValue(c.format, bytes);
}

std::string ScriptRunner::Name(const Cell& c) const {
    const std::string plain = std::string(Info(c.area).name) + " " + std::to_string(c.index);
    // The station is added to the name only when the area and index are shared among stations, so
    // plain cells keep a short name.
    return m_memory.Stations().Shared(c.area, c.index) ? StationName(plain, c.station) : plain;
}

bool ScriptRunner::Wait(const ScriptLine& line) {
    long long ms = 0;
    // A negative or unparsable time is a usage error, and the clock is left untouched.
    if (!ParseInt(line.words[1], ms) || ms < 0) return Usage(line);
    m_host.Advance(ms);
    return true;
}

// touch X Y; while a popup window is open, in its drawing's coordinates.
bool ScriptRunner::Touch(const ScriptLine& line) {
    long long x = 0, y = 0;
    if (!ParseInt(line.words[1], x) || !ParseInt(line.words[2], y)) return Usage(line);
    // Only the open popup receives the touch. The main panel behind it gets nothing.
    if (PopupWindow* popup = m_panel.OpenPopup()) {
        popup->Touch(static_cast<int>(x), static_cast<int>(y));
    } else {
        m_panel.Touch(static_cast<int>(x), static_cast<int>(y));
    }
    return true;
}

// click X Y: a touch and its release.
bool ScriptRunner::Click(const ScriptLine& line) {
    if (!Touch(line)) return false;
    // The release always goes through the panel, the same call as the release command, whether the
    // touch went to a popup or to the main panel.
    m_panel.Release();
    return true;
}

bool ScriptRunner::Release(const ScriptLine&) {
    m_panel.Release();
    return true;
}

bool ScriptRunner::Key(const ScriptLine& line) {
    // Keys act only on the most recently opened keyboard, the last entry of m_open.
    if (m_open.empty()) return Bad(line, "no keyboard is open");
    ModalWindow& window = *m_open.back();
    const std::string& name = line.words[1];
    // Escape is handled before any key lookup, so it always cancels, even when the keyboard has a
    // key with that text or name.
    if (name == "Escape") {
        window.OnEscape();
        return true;
    }
    // By what the key says or by its name in the keyboard drawing.
    if (!PressKey(window, FindKey(window, name))) return Bad(line, "the keyboard has no key \"" + name + "\"");
    return true;
}

bool ScriptRunner::Set(const ScriptLine& line) {
    Cell c{};
    double value = 0;
    if (!ParseCell(line, 4, c)) return false;
    if (!ParseNumber(line.words[3], value)) return Bad(line, "bad value \"" + line.words[3] + "\"");
    Select(c);
    PanelMemory& memory = m_memory;
    bool stored = false;
    if (c.format == CodeOf(DataFormat::Bit)) {
        // A bit accepts only exactly 0 or 1; a value like 0.5 is a bad line rather than being
        // rounded.
        if (value != 0 && value != 1) return Bad(line, "a bit takes 0 or 1");
        stored = memory.WriteBit(c.area, c.index, value != 0);
    } else if (c.format == CodeOf(DataFormat::Float32)) {
        stored = memory.WriteFloat(c.area, c.index, static_cast<float>(value));
    } else {
        // The value is truncated toward zero, so 3.7 stores 3. BCD formats encode before the cast.
        // -1 becomes 0xFFFFFFFF, and a 2-byte format keeps its low 0xFFFF.
        auto integerValue = static_cast<long long>(value);
        auto raw = static_cast<std::uint32_t>(IsBcd(c.format) ? EncodeBcd(integerValue) : integerValue);
        stored = FormatWidth(c.format) == 4 ? memory.WriteDWord(c.area, c.index, raw)
                                            : memory.WriteWord(c.area, c.index, static_cast<std::uint16_t>(raw));
    }
    // Each write reports false for a cell it cannot store, and that becomes a bad line naming the
    // cell as the script wrote it.
    if (!stored) return Bad(line, "no such cell: " + line.words[1] + " " + line.words[2]);
    return true;
}

// The panel clock (what the clock parts show and the system words hold), from now on.
bool ScriptRunner::SetClock(const ScriptLine& line) {
    LocalTime time;
    char extra = 0;
    const std::string text = line.words[1] + " " + line.words[2];
    // A trailing character after the seconds fills `extra`, and sscanf then returns 7, so "==6"
    // rejects any text after the time.
    const bool parsed = std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &time.year, &time.month, &time.day,
                                    &time.hour, &time.minute, &time.second, &extra) == 6;
    // Gregorian rule: a year divisible by 100 is a leap year only when it is also divisible by
    // 400.
    const bool leap = time.year % 4 == 0 && (time.year % 100 != 0 || time.year % 400 == 0);
    const int monthDays[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month range is checked before monthDays is indexed; because || short-circuits, month - 1
    // is always within 0 to 11 there.
    if (!parsed || time.year < 1970 || time.year > 9999 || time.month < 1 || time.month > 12 || time.day < 1 ||
        time.day > monthDays[time.month - 1] || time.hour < 0 || time.hour > 23 || time.minute < 0 ||
        time.minute > 59 || time.second < 0 || time.second > 59)
        return Usage(line);
    m_host.SetLocalTime(time);
    return true;
}

bool ScriptRunner::ClosePopup(const ScriptLine& line) {
    if (!m_panel.OpenPopup()) return Bad(line, "no popup window is open");
    // Closing goes through the popup's own escape handling, the same as its close command.
    m_panel.OpenPopup()->OnEscape();
    return true;
}

bool ScriptRunner::Sleep(const ScriptLine& line) {
    long long ms = 0;
    if (!ParseInt(line.words[1], ms) || ms < 0) return Usage(line);
    // The predicate never holds, so Pump always runs the full time.
    Pump(ms, [] { return false; });
    return true;
}

bool ScriptRunner::Print(const ScriptLine& line) {
    Cell c{};
    long long count = 1;
    if (!ParseCell(line, 4, c)) return false;
    // The count is word 3 and the format is word 4 (read by ParseCell), so a format needs a count
    // before it.
    if (line.words.size() > 3 && (!ParseInt(line.words[3], count) || count < 1))
        return Bad(line, "bad count \"" + line.words[3] + "\"");
    // A 4-byte format steps two words per value. "print D 10 3" with such a format prints indices
    // 10, 12 and 14.
    const int step = FormatWidth(c.format) == 4 ? 2 : 1;
    // A run goes on in the named station's cells where several stations share them.
    for (long long i = 0; i < count; ++i, c.index += step) {
        // The station user is looked up again for each index, because the next cell may belong to
        // a different user of the named station.
        if (c.station) c.user = m_memory.Stations().UserOn(c.area, c.index, *c.station);
        const double value = Read(c);
        m_out << Name(c) << " " << script_words::FormatValue(value) << "\n";
    }
    return true;
}

bool ScriptRunner::TakeScreenshot(const ScriptLine& line) {
    std::string error = "screenshots are not available in this run";
    // The default message is kept when no screenshot callback is set. The callback may replace it
    // with its own reason when it fails.
    if (!m_screenshot || !m_screenshot(line.words[1], error)) return Bad(line, error);
    return true;
}

}  // namespace sim
