/*
 * Keeps the register window's table of watched rows and the panel's view of it in step. Adding
 * goes through AddRow, which checks the register, rejects a duplicate, reserves a station copy and
 * reads a first value. Each successful change then ends in RowsChanged, which hands the panel the
 * rows it should watch. Refresh and Write read and write values through the project's value
 * access. Save and Load move the table to and from a JSON file or a plain list, and StatusLine
 * assembles the window's status text from the options, the link status, the write queue and the
 * last refresh time.
 */
#include "simulator/session/watch_list.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/model/page.h"
#include "simulator/memory/data_format.h"
#include "simulator/panel/panel.h"
#include "simulator/panel/register_text.h"
#include "simulator/panel/station_registers.h"
#include "simulator/parts/common/evaluate_part.h"
#include "simulator/parts/common/part_condition.h"
#include "simulator/parts/common/value_entry.h"
#include "simulator/parts/registry.h"

namespace sim {
namespace {

// A null `error` drops the text; callers pass null when they want no message.
void Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Format is ignored here, so FillFromScreen skips a cell the user already watches in any format.
bool SameCell(const WatchRow& row, const RegisterAddress& address) {
    return row.address.area == address.area && row.address.index == address.index &&
           row.address.link == address.link && row.address.station == address.station;
}

// AddRow's duplicate test: the same cell in two different formats may be two rows.
bool SameRegister(const WatchRow& row, const RegisterAddress& address, int format) {
    return SameCell(row, address) && row.format == format;
}

// Collects the registers a part reads, in reading order.
class CollectSink : public RegisterSink {
  public:
    // Only the address and format are kept; the value passed in is not needed for collecting.
    void Value(const RegisterAddress& address, int format, std::int32_t) override {
        found.push_back({address, format});
    }
    // A text register is recorded as an unsigned 16-bit word at its start address; the other
    // argument is dropped.
    void Text(const RegisterAddress& address, std::int32_t, std::int32_t) override {
        found.push_back({address, CodeOf(DataFormat::Unsigned16)});
    }
    std::vector<std::pair<RegisterAddress, int>> found;
};

// Every register the parts of `page` use, in page order: those their types read, and the bit that
// shows or hides each part, which no reads handler names.
std::vector<std::pair<RegisterAddress, int>> PageRegisters(const ProjectRegisters& project,
                                                           const engine::Page& page) {
    // One PartConfig is reused for every part; Load refills it with the line count of each part's
    // type.
    CollectSink sink;
    PartConfig config;
    const EvaluationTables tables = EvaluationOf(project.tables);
    for (int i = 0; i < page.ObjectCount(); ++i) {
        const engine::DrawObject& part = *page.ObjectAt(i);
        config.Load(part.ConfigText(), PartLineCount(part.TypeCode()));
        VisitPartRegisters(part.TypeCode(), config, project.access, tables, sink);
        // Pushed after the part's own reads, resolved through the access like a typed address; a
        // bit used by several parts is pushed once per part.
        if (auto bit = DisplayConditionBit(config))
            sink.Value(project.access.Resolve(*bit), CodeOf(DataFormat::Bit), 0);
    }
    return std::move(sink.found);
}

}  // namespace

WatchList::WatchList(Panel& panel)
    : m_panel(panel),
      m_project(panel.Registers()),
      m_host(panel.GetHost()),
      m_options(panel.Options()) {}

const char* WatchList::FormatName(int format) {
    return RegisterFormatName(format);
}

int WatchList::FormatCode(const std::string& name) {
    return RegisterFormatCode(name);
}

bool WatchList::Add(int link, const std::string& text, std::string* error) {
    const auto typed = ParseRegisterText(m_project, link, text, error);
    if (!typed || !AddRow(typed->group, typed->format, error)) return false;
    RowsChanged();
    return true;
}

bool WatchList::Add(const AddressGroup& group, int format, std::string* error) {
    if (!AddRow(group, format, error)) return false;
    RowsChanged();
    return true;
}

// Rows whose group has link 0 are kept in the table but not handed to the panel.
void WatchList::RowsChanged() {
    std::vector<WatchedRegister> watched;
    for (const WatchRow& row : m_rows)
        if (row.group.link != 0) watched.push_back({row.address, row.format});
    m_panel.SetWatchedRegisters(std::move(watched));
}

// CheckRegister may give back a different format than the one asked for. The duplicate test uses
// the format it returns, so "LB 5" with and without an explicit bit format count as the same row.
bool WatchList::AddRow(const AddressGroup& group, int format, std::string* error) {
    const auto typed = CheckRegister(m_project.access, group, format, error);
    if (!typed) return false;
    const RegisterAddress& address = typed->address;
    format = typed->format;
    const std::string where =
        "\"" + group.registerName + " " + group.addressText + "\" on link " + std::to_string(group.link);
    const int units = RegisterUnits(*typed);
    const auto same = std::find_if(m_rows.begin(), m_rows.end(), [&](const WatchRow& row) {
        return SameRegister(row, address, format);
    });
    if (same != m_rows.end()) {
        // The row number is 1-based: a match at the third row reads "row 3".
        Fail(error, where + " is watched already (row " + std::to_string(same - m_rows.begin() + 1) + ")");
        return false;
    }
    // The row's station keeps its own value of a register other stations use too (online, the row's
    // register is read from its station into it).
    if (group.link == 1 || group.link == 2)
        m_project.access.Memory().Stations().Use({group.link, group.station}, *address.memoryArea,
                                                 address.index, units);
    WatchRow row{group, format, address, {}};
    // Read at once so the new row shows a value before the next Refresh.
    row.value = ReadValue(row);
    m_rows.push_back(std::move(row));
    return true;
}

void WatchList::Remove(std::size_t row) {
    // An out-of-range index does nothing, and the panel is not told.
    if (row >= m_rows.size()) return;
    m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(row));
    RowsChanged();
}

int WatchList::FillFromScreen() {
    const engine::Page* page = m_project.view.CurrentPage();
    // No page shown: nothing is added and 0 is returned.
    if (!page) return 0;
    int added = 0;
    for (const auto& [address, format] : PageRegisters(m_project, *page)) {
        if (!address.memoryArea) continue;
        // A register watched already stays as the user watches it, in whatever format.
        if (std::any_of(m_rows.begin(), m_rows.end(), [&address = address](const WatchRow& row) {
                return SameCell(row, address);
            }))
            continue;
        // The address text becomes the resolved decimal index, not the text the part was
        // configured with.
        AddressGroup group{address.link, address.station, address.registerName,
                           std::to_string(address.index)};
        // A PLC register keeps the address text its part gave; the index is what the converter made of it.
        WatchRow row{group, format, address, {}};
        // Byte areas are skipped only after the duplicate test. Rows added here bypass AddRow, so
        // no station copy is reserved for them.
        if (Info(*address.memoryArea).kind == AreaKind::Bytes) continue;
        row.value = ReadValue(row);
        m_rows.push_back(std::move(row));
        ++added;
    }
    // The panel is told once, and only when a row was added.
    if (added > 0) RowsChanged();
    return added;
}

std::string WatchList::ReadValue(const WatchRow& row) const {
    const double value = ReadRegisterValue(m_project.access, {row.group, row.format, row.address});
    // Floats print with %g (1.5 gives "1.5", 0.0000001 gives "1e-07"); every other format is cut
    // toward zero to an integer.
    if (row.format == CodeOf(DataFormat::Float32)) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", value);
        return text;
    }
    return std::to_string(static_cast<std::int64_t>(value));
}

void WatchList::Refresh() {
    for (WatchRow& row : m_rows) row.value = ReadValue(row);
    // Stamped after all rows are read; StatusLine shows this time.
    m_lastRefresh = m_host.GetLocalTime();
}

bool WatchList::Write(std::size_t index, const std::string& text, std::string* error) {
    if (index >= m_rows.size()) {
        Fail(error, "no such row");
        return false;
    }
    WatchRow& row = m_rows[index];
    double value = 0;
    std::size_t used = 0;
    try {
        // stod skips leading blanks and reports how far it parsed; a text it cannot parse at all
        // ends with `used` 0 and is rejected below.
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    while (used < text.size() && std::isspace(static_cast<unsigned char>(text[used]))) ++used;
    // Trailing blanks are allowed ("12 " is accepted), but any other leftover ("12x") is rejected.
    // isfinite turns away "inf" and "nan".
    if (text.empty() || used != text.size() || !std::isfinite(value)) {
        Fail(error, "\"" + text + "\" is no number");
        return false;
    }
    // The typed text is passed along with the number, so the writer can judge it as typed.
    if (!WriteRegisterValue(m_project.access, {row.group, row.format, row.address}, value, text, error))
        return false;
    // Re-read so the row shows what memory now holds, not the text as typed.
    row.value = ReadValue(row);
    return true;
}

std::string WatchList::PathFor(const std::string& projectPath) {
    std::string base = projectPath;
    const std::size_t slash = base.find_last_of("/\\");
    const std::size_t dot = base.find_last_of('.');
    // A dot counts only after the last separator: "a.b/name" gives "a.b/name.watch.json", and
    // "dir/name.pnl" gives "dir/name.watch.json".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) base.erase(dot);
    return base + ".watch.json";
}

bool WatchList::Save(const std::string& path, std::string* error) const {
    nlohmann::json rows = nlohmann::json::array();
    // The format is stored by name, not by code, and values are not stored.
    for (const WatchRow& row : m_rows)
        rows.push_back({{"link", row.group.link},
                        {"station", row.group.station},
                        {"register", row.group.registerName},
                        {"address", row.group.addressText},
                        {"format", FormatName(row.format)}});
    std::ofstream out(path, std::ios::trunc);
    out << nlohmann::json{{"watch", rows}}.dump(2) << '\n';
    // Checked after writing, so both a file that fails to open and a failed write give false.
    if (!out) {
        Fail(error, "cannot write " + path);
        return false;
    }
    return true;
}

bool WatchList::Load(const std::string& path, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        Fail(error, "cannot read " + path);
        return false;
    }
    std::stringstream whole;
    whole << in.rdbuf();
    const std::string text = whole.str();
    // The saved table is JSON; anything else is read as a list of registers, one a line.
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    // The first non-blank character decides the reader. A file that is empty or only blanks goes
    // to LoadList, which then leaves an empty table and returns true.
    if (first == std::string::npos || (text[first] != '{' && text[first] != '[')) return LoadList(text, path, error);
    // Parsing without exceptions: bad JSON comes back as a discarded value.
    nlohmann::json file = nlohmann::json::parse(text, nullptr, false);
    if (file.is_discarded() || !file.is_object() || !file.contains("watch") || !file["watch"].is_array()) {
        Fail(error, path + " is no watch table");
        return false;
    }
    // The rows are cleared only once the file's shape is known good. Entries that are not objects
    // are passed over silently, and missing fields default to 0 or "".
    m_rows.clear();
    std::string skipped;
    for (const nlohmann::json& entry : file["watch"]) {
        if (!entry.is_object()) continue;
        AddressGroup group{entry.value("link", 0), entry.value("station", 0), entry.value("register", ""),
                           entry.value("address", "")};
        // An unknown name gives -1, which is left to CheckRegister inside AddRow.
        const int format = FormatCode(entry.value("format", ""));
        std::string reason;
        if (!AddRow(group, format, &reason)) skipped += (skipped.empty() ? "" : "; ") + reason;
    }
    RowsChanged();
    // Called even when nothing was skipped, so a full success leaves `error` empty.
    Fail(error, skipped);
    return true;
}

bool WatchList::LoadList(const std::string& text, const std::string& path, std::string* error) {
    std::vector<WatchRow> rows;
    // The old rows are set aside, so AddRow's duplicate test runs only against the rows read from
    // this file.
    rows.swap(m_rows);
    std::istringstream lines(text);
    std::string skipped;
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        // Blank and comment-only lines are counted too, so the numbers in `error` match the file's
        // lines.
        ++number;
        if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        // As typed into the register window with link 0 chosen: a PLC register finds its link.
        std::string reason;
        const auto typed = ParseRegisterText(m_project, 0, line, &reason);
        if (!typed || !AddRow(typed->group, typed->format, &reason))
            skipped += (skipped.empty() ? "" : "; ") + ("line " + std::to_string(number) + ": " + reason);
    }
    // A file of which no line names a register is no list of registers: the table stays as it was.
    if (m_rows.empty() && !skipped.empty()) {
        m_rows.swap(rows);
        Fail(error, path + " is no watch table (" + skipped.substr(0, skipped.find(';')) + ")");
        return false;
    }
    RowsChanged();
    Fail(error, skipped);
    return true;
}

std::string WatchList::StatusLine(const StatusWords& words) const {
    // Online-only parts come first, in this order: state, port, last pass ("-" when none) and
    // dropped writes. Queue, refresh time and plant line follow in every mode.
    std::string line = m_options.online ? words.online : words.offline;
    if (m_options.online) {
        if (!m_link.state.empty()) line += " | " + m_link.state;
        if (!m_link.port.empty()) line += " | " + m_link.port;
        line += " | " + words.lastPass + " " + (m_link.lastPass.empty() ? std::string("-") : m_link.lastPass);
        if (!m_link.dropped.empty()) line += " | " + m_link.dropped;
    }
    line += " | " + words.queue + " " + std::to_string(m_project.access.Queue().Count());
    line += " | " + words.refresh + " ";
    if (m_lastRefresh) {
        // "hh:mm:ss.mmm" is 12 characters, so 16 leaves room for the terminating NUL; for example
        // 12:00:01.500.
        char text[16];
        std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", m_lastRefresh->hour, m_lastRefresh->minute,
                      m_lastRefresh->second, m_lastRefresh->millisecond);
        line += text;
    } else {
        line += "-";
    }
    if (!m_plantLine.empty()) line += " | " + m_plantLine;
    return line;
}

}  // namespace sim
