/*
 * Keeps a table of watched registers, each row holding the address group as typed or as a part
 * named it, its resolved address, a data format and the last value read as text. Add parses a
 * typed line, searches links and spellings for a name that resolves, and picks a station from the
 * project's PLC registers. Typed and loaded rows pass through AddRow's checks, while
 * FillFromScreen takes the shown page's registers as the parts resolved them. Every change ends in
 * RowsChanged, which hands the PLC rows to the panel. Refresh and Write read and write panel
 * memory, and Save and Load keep the rows as JSON beside the project.
 */
#include "simulator/panel/watch_list.h"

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
#include "simulator/panel/station_registers.h"
#include "simulator/parts/common/evaluate_part.h"
#include "simulator/parts/common/part_condition.h"
#include "simulator/parts/common/value_entry.h"
#include "simulator/parts/registry.h"

namespace sim {
namespace {

// The position of each name is its data format code: FormatName indexes by code and FormatCode
// returns the position, so the order has to follow the codes.
constexpr std::array<const char*, 8> kFormatNames = {"u16",   "u32",   "s16",   "s32",
                                                     "bcd16", "bcd32", "float", "bit"};
constexpr int kBitFormat = CodeOf(DataFormat::Bit);

// With a null `error` the message is dropped; callers still return false.
void Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// "2" of "@2": a station number 0..255, or nothing.
std::optional<std::int32_t> ParseStation(const std::string& digits) {
    // At most three digits, so std::stoi cannot overflow; "256" to "999" are refused below, and
    // "@07" gives 7.
    if (digits.empty() || digits.size() > 3 ||
        !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    const int station = std::stoi(digits);
    if (station > 255) return std::nullopt;
    return station;
}

// Station and format are not compared, so FillFromScreen skips a cell that is watched in any
// format or from any station.
bool SameCell(const WatchRow& row, const RegisterAddress& address) {
    return row.address.area == address.area && row.address.index == address.index &&
           row.address.link == address.link;
}

bool SameRegister(const WatchRow& row, const RegisterAddress& address, int format) {
    return SameCell(row, address) && row.format == format;
}

// A typed register name as typed, in capitals and in small letters (each once).
std::vector<std::string> Spellings(const std::string& name) {
    // Example: "Lw" gives "Lw", "LW", "lw"; "LW" gives only "LW", "lw", because duplicates are
    // dropped.
    std::string upper = name, lower = name;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    std::vector<std::string> spellings{name};
    for (const std::string& other : {upper, lower})
        if (std::find(spellings.begin(), spellings.end(), other) == spellings.end())
            spellings.push_back(other);
    return spellings;
}

// Collects the registers a part reads, in reading order.
class CollectSink : public RegisterSink {
  public:
    // Kept with the part's own format; a text register is listed as one u16 word at its first
    // address, and its length is ignored.
    void Value(const RegisterAddress& address, int format, std::int32_t) override {
        found.push_back({address, format});
    }
    void Text(const RegisterAddress& address, std::int32_t, std::int32_t) override {
        found.push_back({address, CodeOf(DataFormat::Unsigned16)});
    }
    std::vector<std::pair<RegisterAddress, int>> found;
};

// Every register the parts of `page` use, in page order: those their types read, and the bit that
// shows or hides each part, which no reads handler names.
std::vector<std::pair<RegisterAddress, int>> PageRegisters(Panel& panel, const engine::Page& page) {
    CollectSink sink;
    // One config is reused: Load refills it for each part before its registers are visited.
    PartConfig config;
    const EvaluationTables tables = panel.Runtime().Evaluation();
    for (int i = 0; i < page.ObjectCount(); ++i) {
        const engine::DrawObject& part = *page.ObjectAt(i);
        config.Load(part.ConfigText(), PartLineCount(part.TypeCode()));
        VisitPartRegisters(part.TypeCode(), config, panel.Runtime().Access(), tables, sink);
        // Display-condition bits are listed as bit-format entries after the part's own registers.
        if (auto bit = DisplayConditionBit(config))
            sink.Value(panel.Runtime().Access().Resolve(*bit), CodeOf(DataFormat::Bit), 0);
    }
    return std::move(sink.found);
}

}  // namespace

const char* WatchList::FormatName(int format) {
    return IsFormatCode(format) ? kFormatNames[static_cast<std::size_t>(format)] : "?";
}

// Unknown or empty names give -1, which AddRow takes as "use the area's default format"; Load
// relies on this for missing formats.
int WatchList::FormatCode(const std::string& name) {
    for (std::size_t i = 0; i < kFormatNames.size(); ++i)
        if (name == kFormatNames[i]) return static_cast<int>(i);
    return -1;
}

bool WatchList::Add(int link, const std::string& text, std::string* error) {
    constexpr const char* kUsage =
        "type a register as NAME ADDRESS [FORMAT] [@STATION], e.g. \"LW 100\" or \"4x 7 s32 @2\"";
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    std::optional<std::int32_t> station;
    // A trailing "@N" is taken off before the word count is checked. Example: "4x 7 s32 @2" gives
    // station 2 and the words "4x", "7", "s32".
    if (!words.empty() && words.back().front() == '@') {
        station = ParseStation(words.back().substr(1));
        if (!station) {
            Fail(error, "\"" + words.back() + "\" is no station (@0 to @255)");
            return false;
        }
        words.pop_back();
    }
    // Only NAME ADDRESS or NAME ADDRESS FORMAT remain valid here.
    if (words.size() < 2 || words.size() > 3) {
        Fail(error, kUsage);
        return false;
    }
    int format = -1;
    if (words.size() == 3) {
        format = FormatCode(words[2]);
        if (format < 0) {
            Fail(error,
                 "unknown data format \"" + words[2] + "\" (u16, s16, u32, s32, bcd16, bcd32, float, bit)");
            return false;
        }
    }
    // The register decides its link: "4x 30" is a PLC register whatever the link box says, "lw 7" the
    // panel's; the box's link is tried first, and each name as typed, then in capitals, then in small
    // letters. A name no link knows is refused as typed, on the box's link.
    const std::vector<PartRegister> registers = ProjectPlcRegisters(m_panel.Runtime());
    // The project's PLC registers are gathered once and used both for choosing a station and for
    // the station-conflict check in AddRow.
    const std::string& name = words[0];
    // The box's link is tried first and may come up again later. A box link outside 0..2 stops the
    // search at once, and the fallback below lets AddRow refuse it. Example: box link 1 and "lw
    // 7": if link 1 does not resolve LW, link 0 does, and the row goes on link 0.
    for (int candidate : {link, 0, 1, 2}) {
        if (candidate < 0 || candidate > 2) break;  // refused below, as typed
        for (const std::string& spelling : Spellings(name)) {
            const AddressGroup group{candidate, 0, spelling, words[1]};
            const RegisterAddress address = m_panel.Runtime().Access().Resolve(group);
            // Byte areas cannot be watched, so they count as not found and the search goes on.
            if (!address.memoryArea || Info(*address.memoryArea).kind == AreaKind::Bytes) continue;
            // A typed station wins; the panel's link always uses station 0; otherwise the project
            // decides.
            const std::int32_t chosen =
                station ? *station : candidate == 0 ? 0 : ProjectStation(registers, group);
            // The first spelling that resolves is final: if AddRow refuses it (duplicate, out of
            // range, wrong format), its error is returned and no later candidate is tried.
            if (!AddRow({candidate, chosen, spelling, words[1]}, format, registers, error)) return false;
            RowsChanged();
            return true;
        }
    }
    // Nothing resolved, so the row is built as typed on the box's link, and AddRow reports why it
    // fails.
    if (!station) station = link == 0 ? 0 : ProjectStation(registers, {link, 0, name, words[1]});
    if (!AddRow({link, *station, name, words[1]}, format, registers, error)) return false;
    RowsChanged();
    return true;
}

// Uses the station that the project's parts read this cell from. Failing that, it takes the
// station of the first PLC register on the same link, and with no register on the link it falls
// back to 1.
std::int32_t WatchList::ProjectStation(const std::vector<PartRegister>& registers, const AddressGroup& group) {
    // The panel keeps one value per register: the station whose parts read it is the one it shows.
    const RegisterAddress address = m_panel.Runtime().Access().Resolve(group);
    if (address.memoryArea)
        if (auto station = StationReading(registers, group.link, *address.memoryArea, address.index))
            return *station;
    for (const PartRegister& reg : registers)
        if (reg.address.link == group.link) return reg.address.station;
    return 1;
}

// The group is taken as given: no link or spelling search and no station choice.
bool WatchList::Add(const AddressGroup& group, int format, std::string* error) {
    if (!AddRow(group, format, ProjectPlcRegisters(m_panel.Runtime()), error)) return false;
    RowsChanged();
    return true;
}

// Link 0 rows are the panel's own memory, so only PLC rows are handed on as watched registers.
void WatchList::RowsChanged() {
    std::vector<WatchedRegister> watched;
    for (const WatchRow& row : m_rows)
        if (row.group.link != 0) watched.push_back({row.address, row.format});
    m_panel.SetWatchedRegisters(std::move(watched));
}

bool WatchList::AddRow(const AddressGroup& group, int format, const std::vector<PartRegister>& registers,
                       std::string* error) {
    if (group.link < 0 || group.link > 2) {
        Fail(error, "link " + std::to_string(group.link) + " does not exist (0 panel, 1 and 2 PLC)");
        return false;
    }
    // Panel addresses must be plain decimal. An empty text passes this check and is left to
    // Resolve.
    if (group.link == 0 && !std::all_of(group.addressText.begin(), group.addressText.end(),
                                        [](unsigned char c) { return std::isdigit(c); })) {
        Fail(error, "\"" + group.addressText + "\" is no decimal address");
        return false;
    }
    RegisterAddress address = m_panel.Runtime().Access().Resolve(group);
    const std::string where =
        "\"" + group.registerName + " " + group.addressText + "\" on link " + std::to_string(group.link);
    if (!address.memoryArea) {
        Fail(error, where + " names no register");
        return false;
    }
    const AreaInfo& info = Info(*address.memoryArea);
    if (info.kind == AreaKind::Bytes) {
        Fail(error, where + " names no register");
        return false;
    }
    const bool bitArea = info.kind == AreaKind::Bit;
    // Without a format, a bit area is watched as bit and a word area as u16.
    if (format < 0) format = bitArea ? kBitFormat : CodeOf(DataFormat::Unsigned16);
    // Bit format and bit area go together: a bit area refuses every word format, and a word area
    // refuses bit.
    if (bitArea != (format == kBitFormat)) {
        Fail(error,
             where + (bitArea ? " is a bit; watch it as bit" : " is a word; bit needs a bit register"));
        return false;
    }
    // FormatWidth is in bytes and a word area counts 16-bit words. Example: u32 at index 5 of an
    // area with 6 units needs 5 + 2 = 7 > 6, so it is refused.
    const int units = bitArea ? 1 : FormatWidth(format) / 2;
    if (address.index < 0 || address.index + units > info.units) {
        Fail(error, where + " lies outside " + std::string(info.name) + " (0.." +
                        std::to_string(info.units - 1) + ")");
        return false;
    }
    // A duplicate needs the same cell, format and station; the same cell in another format may be
    // added.
    const auto same = std::find_if(m_rows.begin(), m_rows.end(), [&](const WatchRow& row) {
        return SameRegister(row, address, format) && row.group.station == group.station;
    });
    if (same != m_rows.end()) {
        Fail(error, where + " is watched already (row " + std::to_string(same - m_rows.begin() + 1) + ")");
        return false;
    }
    // Online, the row's register is read from its station into the one value the panel keeps of it:
    // a station other than the one the project's parts read it from would make both show either.
    if (group.link != 0)
        if (auto station = StationReading(registers, group.link, *address.memoryArea, address.index, units);
            station && *station != group.station) {
            Fail(error, where + " is read from station " + std::to_string(*station) +
                            " by the project's parts; the panel keeps one value per register");
            return false;
        }
    // The value is read at once, so a new row never shows empty.
    WatchRow row{group, format, address, {}};
    row.value = ReadValue(row);
    m_rows.push_back(std::move(row));
    return true;
}

void WatchList::Remove(std::size_t row) {
    // An index past the end is ignored.
    if (row >= m_rows.size()) return;
    m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(row));
    RowsChanged();
}

int WatchList::FillFromScreen() {
    const engine::Page* page = m_panel.Runtime().View().CurrentPage();
    // No current page means nothing is added.
    if (!page) return 0;
    int added = 0;
    for (const auto& [address, format] : PageRegisters(m_panel, *page)) {
        if (!address.memoryArea) continue;
        // A register watched already stays as the user watches it, in whatever format.
        if (std::any_of(m_rows.begin(), m_rows.end(), [&address = address](const WatchRow& row) {
                return SameCell(row, address);
            }))
            continue;
        AddressGroup group{address.link, address.station, address.registerName,
                           std::to_string(address.index)};
        // A PLC register keeps the address text its part gave; the index is what the converter made of it.
        WatchRow row{group, format, address, {}};
        // The row is built before this check but dropped for byte areas, so they never reach
        // ReadValue.
        if (Info(*address.memoryArea).kind == AreaKind::Bytes) continue;
        row.value = ReadValue(row);
        m_rows.push_back(std::move(row));
        ++added;
    }
    // The panel is told only when a row was actually added.
    if (added > 0) RowsChanged();
    return added;
}

std::string WatchList::ReadValue(const WatchRow& row) const {
    // Assumes the row has a memory area; AddRow and FillFromScreen add no row without one.
    const Area area = *row.address.memoryArea;
    const PanelMemory& memory = m_panel.Runtime().Memory();
    if (row.format == kBitFormat) return std::to_string(memory.ReadBit(area, row.address.index).value);
    std::array<std::uint8_t, 4> bytes{};
    const auto width = static_cast<std::size_t>(FormatWidth(row.format));
    // The index counts 16-bit words, so the byte offset is twice the index, and `width` bytes are
    // copied for the decoder.
    memory.CopyOut(area, 2 * static_cast<std::int64_t>(row.address.index), std::span(bytes.data(), width));
    const double value = DecodeValue(row.format, bytes);
    if (row.format == CodeOf(DataFormat::Float32)) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", value);
        return text;
    }
    // Integer formats are shown truncated to whole numbers; only float keeps its fraction through
    // "%g".
    return std::to_string(static_cast<std::int64_t>(value));
}

void WatchList::Refresh() {
    for (WatchRow& row : m_rows) row.value = ReadValue(row);
    // The time stamp is what StatusLine shows as the last refresh.
    m_lastRefresh = m_panel.Runtime().GetHost().GetLocalTime();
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
        // A failed parse leaves `used` at 0, so the check below refuses the text.
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    while (used < text.size() && std::isspace(static_cast<unsigned char>(text[used]))) ++used;
    if (text.empty() || used != text.size() || !std::isfinite(value)) {
        Fail(error, "\"" + text + "\" is no number");
        return false;
    }
    ValueAccess& access = m_panel.Runtime().Access();
    if (row.format == kBitFormat) {
        if (value != 0 && value != 1) {
            Fail(error, "a bit takes 0 or 1");
            return false;
        }
        // The bit goes into panel memory first, and for a PLC row it is also queued for its link
        // and station.
        access.WriteBit(row.address, value != 0);
        if (row.group.link != 0)
            access.QueueBit(row.group.link, row.group.station, row.group.registerName, row.address.index,
                            value != 0);
    } else {
        const DataTypeLimits limits = LimitsOf(row.format);
        // The value has to lie within the format's limits before any write happens.
        if (value < limits.lower || value > limits.upper) {
            Fail(error, "\"" + text + "\" lies outside " + FormatName(row.format) + " (" +
                            std::to_string(static_cast<std::int64_t>(limits.lower)) + ".." +
                            std::to_string(static_cast<std::int64_t>(limits.upper)) + ")");
            return false;
        }
        const WriteTarget target{
            row.address, {row.group.registerName, row.address.index, row.group.station, row.group.link}};
        const bool isFloat = row.format == CodeOf(DataFormat::Float32);
        // Float values pass unchanged; the other formats are first turned into an integer by
        // IntegerOfEntry.
        WriteNumber(access, target,
                    isFloat ? value : static_cast<double>(IntegerOfEntry(value, 0, row.format)), row.format);
    }
    // Reading the value back shows what memory now holds, not the typed text.
    row.value = ReadValue(row);
    return true;
}

std::string WatchList::PathFor(const std::string& projectPath) {
    std::string base = projectPath;
    const std::size_t slash = base.find_last_of("/\\");
    const std::size_t dot = base.find_last_of('.');
    // Only an extension after the last separator is cut: "dir/plant.prj" gives
    // "dir/plant.watch.json", and "dir.v2/plant" keeps its name.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) base.erase(dot);
    return base + ".watch.json";
}

bool WatchList::Save(const std::string& path, std::string* error) const {
    nlohmann::json rows = nlohmann::json::array();
    for (const WatchRow& row : m_rows)
        rows.push_back({{"link", row.group.link},
                        {"station", row.group.station},
                        {"register", row.group.registerName},
                        {"address", row.group.addressText},
                        {"format", FormatName(row.format)}});
    // The stream state is checked only after writing, so an open failure and a write failure both
    // end as "cannot write".
    std::ofstream out(path, std::ios::trunc);
    out << nlohmann::json{{"watch", rows}}.dump(2) << '\n';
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
    // Exceptions are off, so bad JSON gives a discarded value instead of a throw.
    nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
    if (file.is_discarded() || !file.is_object() || !file.contains("watch") || !file["watch"].is_array()) {
        Fail(error, path + " is no watch table");
        return false;
    }
    // Old rows are cleared only after the file is known to be a watch table.
    m_rows.clear();
    const std::vector<PartRegister> registers = ProjectPlcRegisters(m_panel.Runtime());
    std::string skipped;
    for (const nlohmann::json& entry : file["watch"]) {
        if (!entry.is_object()) continue;
        // Missing fields default to link 0, station 0 and empty texts, and AddRow then refuses or
        // accepts the entry like a typed one.
        AddressGroup group{entry.value("link", 0), entry.value("station", 0), entry.value("register", ""),
                           entry.value("address", "")};
        const int format = FormatCode(entry.value("format", ""));
        std::string reason;
        if (!AddRow(group, format, registers, &reason)) skipped += (skipped.empty() ? "" : "; ") + reason;
    }
    RowsChanged();
    // Always called: the refusal reasons are joined with "; ", and an empty text clears the error
    // when every row loaded. Skipped rows still count as success.
    Fail(error, skipped);
    return true;
}

std::string WatchList::StatusLine(const StatusWords& words) const {
    std::string line = m_panel.Runtime().Online() ? words.online : words.offline;
    // Link state, port, last pass and dropped count are shown only online; the queue count and the
    // refresh time are always shown.
    if (m_panel.Runtime().Online()) {
        if (!m_link.state.empty()) line += " | " + m_link.state;
        if (!m_link.port.empty()) line += " | " + m_link.port;
        line += " | " + words.lastPass + " " + (m_link.lastPass.empty() ? std::string("-") : m_link.lastPass);
        if (!m_link.dropped.empty()) line += " | " + m_link.dropped;
    }
    line += " | " + words.queue + " " + std::to_string(m_panel.Runtime().Queue().Count());
    line += " | " + words.refresh + " ";
    if (m_lastRefresh) {
        char text[16];
        // The 16-byte buffer holds "HH:MM:SS.mmm" and its terminator while each field stays within
        // its usual digits.
        std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", m_lastRefresh->hour, m_lastRefresh->minute,
                      m_lastRefresh->second, m_lastRefresh->millisecond);
        line += text;
    } else {
        line += "-";
    }
    return line;
}

}  // namespace sim
