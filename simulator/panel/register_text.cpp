/*
 * Turns a register typed as text into a checked TypedRegister, and reads or writes its value.
 * ParseRegisterText splits the words and takes off a trailing @station. It merges the caller's
 * format, then tries links and spellings through ValueAccess::Resolve until one names a register.
 * It takes the station as typed, 0 on the panel link, or from ProjectStation, and leaves the final
 * checks of link, area kind, format and range to CheckRegister. Reads and writes first call
 * SelectStation, so memory holds that station's image of the cells before it is touched.
 */
#include "simulator/panel/register_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <sstream>
#include <vector>

#include "simulator/memory/data_format.h"
#include "simulator/memory/value_access.h"
#include "simulator/panel/station_registers.h"
#include "simulator/parts/common/value_entry.h"

namespace sim {
namespace {

// Indexed by format code: RegisterFormatCode returns the index of a name as its code, and
// RegisterFormatName reads it back the same way.
constexpr std::array<const char*, 8> kFormatNames = {"u16",   "u32",   "s16",   "s32",
                                                     "bcd16", "bcd32", "float", "bit"};
constexpr int kBitFormat = CodeOf(DataFormat::Bit);

// The error pointer may be null; the caller then sees only the nullopt or false it gets back.
void Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// "2" of "@2": a station number 0..255, or nothing.
std::optional<std::int32_t> ParseStation(const std::string& digits) {
    // At most three digits, all of them decimal, so stoi can neither throw nor overflow. "007"
    // gives 7, "256" and an empty "@" are refused.
    if (digits.empty() || digits.size() > 3 ||
        !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    const int station = std::stoi(digits);
    if (station > 255) return std::nullopt;
    return station;
}

// A typed register name as typed, in capitals and in small letters (each once).
std::vector<std::string> Spellings(const std::string& name) {
    // "Lw" gives "Lw", "LW", "lw"; "LW" gives only "LW", "lw", since duplicates are dropped and
    // the typed one stays first.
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

// The words of a typed register; a station written onto the address ("10@2") is a word of its own.
std::vector<std::string> Words(const std::string& text) {
    // "4x 7@2" gives "4x", "7", "@2". A word that starts with '@' is kept whole, since at must be
    // past its first character.
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        const std::size_t at = word.find('@');
        if (at != std::string::npos && at > 0) {
            words.push_back(word.substr(0, at));
            word.erase(0, at);
        }
        words.push_back(word);
    }
    return words;
}

// The station of a PLC register typed without one: the station of the cell's user; else of the part
// that reads it; else of the first register the project names on its link; 1 when there is none.
// Nothing, with the reason, when several stations use the cell: the name must say which.
std::optional<std::int32_t> ProjectStation(const ProjectRegisters& project, const AddressGroup& group,
                                           std::string* error) {
    // The station-image check comes first: NamedStation with no station fails when the cell is
    // shared by several stations, and its error stands as the reason.
    const RegisterAddress address = project.access.Resolve(group);
    if (address.memoryArea) {
        std::optional<StationKey> user;
        const std::string name = group.registerName + " " + group.addressText;
        const StationImages& images = project.access.Memory().Stations();
        if (!NamedStation(images, name, *address.memoryArea, address.index, 1, std::nullopt,
                          user, error))
            return std::nullopt;
        // A cell with users answers with the first user found on the group's own link.
        for (const StationKey& key : images.Users(*address.memoryArea, address.index))
            if (key.link == group.link) return key.station;
    }
    // Otherwise the first PLC register of the project that covers the index on this link and area.
    // A register at 100 of 2 units covers 100 and 101.
    const std::vector<PartRegister> registers = ProjectPlcRegisters(project);
    for (const PartRegister& reg : registers)
        if (reg.address.link == group.link && reg.address.memoryArea == address.memoryArea &&
            reg.address.index <= address.index && address.index < reg.address.index + reg.units)
            return reg.address.station;
    // Failing that, any register on the link gives its station; a link the project never names
    // gets 1.
    for (const PartRegister& reg : registers)
        if (reg.address.link == group.link) return reg.address.station;
    return 1;
}

// "1, 2 and 3".
std::string StationList(const std::vector<std::int32_t>& stations) {
    // {1, 2, 3} gives "1, 2 and 3", {1, 2} gives "1 and 2", and {4} just "4".
    std::string text;
    for (std::size_t i = 0; i < stations.size(); ++i)
        text += (i == 0 ? "" : i + 1 == stations.size() ? " and " : ", ") + std::to_string(stations[i]);
    return text;
}

std::vector<std::int32_t> StationsOf(const std::vector<StationKey>& users) {
    std::vector<std::int32_t> stations;
    for (const StationKey& key : users) stations.push_back(key.station);
    // Sorted and made unique, so several users on one station name it once.
    std::sort(stations.begin(), stations.end());
    stations.erase(std::unique(stations.begin(), stations.end()), stations.end());
    return stations;
}

}  // namespace

// A code that is no format gives "?".
const char* RegisterFormatName(int format) {
    return IsFormatCode(format) ? kFormatNames[static_cast<std::size_t>(format)] : "?";
}

int RegisterFormatCode(std::string_view name) {
    // "f32" is taken as a second name of float; it is never produced by RegisterFormatName.
    if (name == "f32") return CodeOf(DataFormat::Float32);
    for (std::size_t i = 0; i < kFormatNames.size(); ++i)
        if (name == kFormatNames[i]) return static_cast<int>(i);
    return -1;
}

std::optional<TypedRegister> ParseRegisterText(const ProjectRegisters& project, int link,
                                               const std::string& text, std::string* error,
                                               std::string_view formatGiven) {
    constexpr const char* kUsage =
        "type a register as NAME ADDRESS [FORMAT] [@STATION], e.g. \"LW 100\" or \"4x 7 s32 @2\"";
    std::vector<std::string> words = Words(text);
    std::optional<std::int32_t> station;
    // Words from the stream are never empty, so front() is safe. The station is taken off before
    // the word count is checked.
    if (!words.empty() && words.back().front() == '@') {
        station = ParseStation(words.back().substr(1));
        if (!station) {
            Fail(error, "\"" + words.back() + "\" is no station (@0 to @255)");
            return std::nullopt;
        }
        words.pop_back();
    }
    // What is left must be NAME ADDRESS with an optional FORMAT.
    if (words.size() < 2 || words.size() > 3) {
        Fail(error, kUsage);
        return std::nullopt;
    }
    // A format given by the caller must agree with a typed one, and fills in when none was typed.
    if (!formatGiven.empty()) {
        if (words.size() == 3 && words[2] != formatGiven) {
            Fail(error, "two formats: \"" + words[2] + "\" and \"" + std::string(formatGiven) + "\"");
            return std::nullopt;
        }
        if (words.size() == 2) words.emplace_back(formatGiven);
    }
    int format = -1;
    // Left at -1, the format is chosen by CheckRegister from the area kind.
    if (words.size() == 3) {
        format = RegisterFormatCode(words[2]);
        if (format < 0) {
            Fail(error,
                 "unknown data format \"" + words[2] + "\" (u16, s16, u32, s32, bcd16, bcd32, float, bit)");
            return std::nullopt;
        }
    }
    // The register decides its link: "4x 30" is a PLC register whatever the link box says, "lw 7" the
    // panel's; the given link is tried first, and each name as typed, then in capitals, then in small
    // letters. A name no link knows is refused as typed, on the given link.
    const std::string& name = words[0];
    // The given link is tried first, then 0, 1 and 2; repeating the given link costs only a second
    // lookup. An out-of-range link breaks on its first try and falls through to the refusal below.
    for (int candidate : {link, 0, 1, 2}) {
        if (candidate < 0 || candidate > 2) break;  // refused below, as typed
        for (const std::string& spelling : Spellings(name)) {
            const AddressGroup group{candidate, 0, spelling, words[1]};
            const RegisterAddress address = project.access.Resolve(group);
            // A spelling that resolves to nothing, or to a byte area, is no register, so the next
            // one is tried.
            if (!address.memoryArea || Info(*address.memoryArea).kind == AreaKind::Bytes) continue;
            std::optional<std::int32_t> chosen = station;
            // The panel link always uses station 0. On a PLC link a failed ProjectStation ends the
            // parse with its reason.
            if (!chosen) chosen = candidate == 0 ? 0 : ProjectStation(project, group, error);
            if (!chosen) return std::nullopt;
            // The first spelling that resolves wins: if CheckRegister then refuses it, no other
            // spelling or link is tried.
            return CheckRegister(project.access, {candidate, *chosen, spelling, words[1]}, format, error);
        }
    }
    // Nothing resolved, so the name is checked as typed on the given link, letting CheckRegister
    // say why it names no register.
    if (!station) station = link == 0 ? 0 : ProjectStation(project, {link, 0, name, words[1]}, error);
    if (!station) return std::nullopt;
    return CheckRegister(project.access, {link, *station, name, words[1]}, format, error);
}

std::optional<TypedRegister> CheckRegister(ValueAccess& access, const AddressGroup& group, int format,
                                           std::string* error) {
    // Links are 0 for the panel and 1 and 2 for the PLCs.
    if (group.link < 0 || group.link > 2) {
        Fail(error, "link " + std::to_string(group.link) + " does not exist (0 panel, 1 and 2 PLC)");
        return std::nullopt;
    }
    // Panel addresses must be plain decimal digits; PLC address text is left to Resolve.
    if (group.link == 0 && !std::all_of(group.addressText.begin(), group.addressText.end(),
                                        [](unsigned char c) { return std::isdigit(c); })) {
        Fail(error, "\"" + group.addressText + "\" is no decimal address");
        return std::nullopt;
    }
    RegisterAddress address = access.Resolve(group);
    const std::string where =
        "\"" + group.registerName + " " + group.addressText + "\" on link " + std::to_string(group.link);
    if (!address.memoryArea || Info(*address.memoryArea).kind == AreaKind::Bytes) {
        Fail(error, where + " names no register");
        return std::nullopt;
    }
    const AreaInfo& info = Info(*address.memoryArea);
    const bool bitArea = info.kind == AreaKind::Bit;
    // With no format given, a bit area is watched as bit and a word area as u16.
    if (format < 0) format = bitArea ? kBitFormat : CodeOf(DataFormat::Unsigned16);
    // Bit format and bit area go together: u16 on a bit area, or bit on a word area, is refused.
    if (bitArea != (format == kBitFormat)) {
        Fail(error,
             where + (bitArea ? " is a bit; watch it as bit" : " is a word; bit needs a bit register"));
        return std::nullopt;
    }
    // FormatWidth counts bytes, so u32 spans 2 words. In an area of 1000 units, u32 at 999 needs
    // 999 + 2 > 1000 and is refused.
    const int units = bitArea ? 1 : FormatWidth(format) / 2;
    if (address.index < 0 || address.index + units > info.units) {
        Fail(error, where + " lies outside " + std::string(info.name) + " (0.." +
                        std::to_string(info.units - 1) + ")");
        return std::nullopt;
    }
    return TypedRegister{group, format, std::move(address)};
}

std::int32_t RegisterUnits(const TypedRegister& reg) {
    // The same unit count as CheckRegister uses, so the station selection covers exactly the cells
    // that were checked.
    return reg.format == kBitFormat ? 1 : FormatWidth(reg.format) / 2;
}

double ReadRegisterValue(ValueAccess& access, const TypedRegister& reg) {
    const Area area = *reg.address.memoryArea;
    // The station's image must be selected before memory is read, or another station's values
    // would be returned.
    access.SelectStation(reg.group.link, reg.group.station, area, reg.address.index, RegisterUnits(reg));
    const PanelMemory& memory = access.Memory();
    if (reg.format == kBitFormat) return memory.ReadBit(area, reg.address.index).value ? 1 : 0;
    std::array<std::uint8_t, 4> bytes{};
    const auto width = static_cast<std::size_t>(FormatWidth(reg.format));
    // Word indices are doubled into byte offsets, so word 100 starts at byte 200, and only the
    // format's width of the four-byte buffer is filled.
    memory.CopyOut(area, 2 * static_cast<std::int64_t>(reg.address.index), std::span(bytes.data(), width));
    return DecodeValue(reg.format, bytes);
}

bool NamedStation(const StationImages& images, const std::string& name, Area area, std::int32_t index,
                  std::int32_t units, std::optional<std::int32_t> station, std::optional<StationKey>& user,
                  std::string* error) {
    // User is cleared first, and is set only by shared cells; with several shared cells the last
    // one's user is kept.
    user.reset();
    for (std::int32_t cell = index; cell < index + units; ++cell) {
        const std::vector<StationKey> users = images.Users(area, cell);
        const std::vector<std::int32_t> stations = StationsOf(users);
        // A plain cell accepts no station or its own station. It also accepts any station when the
        // cell has no users.
        if (!images.Shared(area, cell)) {
            // A plain cell: its name needs no station, and one that is not its own is a mistake.
            if (station && !stations.empty() &&
                std::find(stations.begin(), stations.end(), *station) == stations.end()) {
                Fail(error, name + "@" + std::to_string(*station) + ": " + name + " is used on station " +
                                StationList(stations) + " only; name it " + name);
                return false;
            }
            continue;
        }
        // A shared cell must be named with a station, and the message suggests the lowest one.
        if (!station) {
            Fail(error, name + " is used on stations " + StationList(stations) + "; name one, e.g. " + name +
                            "@" + std::to_string(stations.front()));
            return false;
        }
        user = images.UserOn(area, cell, *station);
        if (!user) {
            Fail(error, name + "@" + std::to_string(*station) + ": " + name + " is used on stations " +
                            StationList(stations) + ", not on " + std::to_string(*station));
            return false;
        }
    }
    return true;
}

std::string StationName(const std::string& name, std::optional<std::int32_t> station) {
    // "LW 5" with station 2 gives "LW 5@2".
    return station ? name + "@" + std::to_string(*station) : name;
}

// "10@2" gives "10" and 2; "10@x" gives "10" with bad set; a word without '@' is returned whole
// with bad clear.
std::pair<std::string, std::optional<std::int32_t>> SplitStation(const std::string& word, bool& bad) {
    bad = false;
    const std::size_t at = word.find('@');
    if (at == std::string::npos) return {word, std::nullopt};
    const std::optional<std::int32_t> station = ParseStation(word.substr(at + 1));
    bad = !station;
    return {word.substr(0, at), station};
}

bool WriteRegisterValue(ValueAccess& access, const TypedRegister& reg, double value, const std::string& shown,
                        std::string* error) {
    // The station is selected before the write, as in ReadRegisterValue.
    access.SelectStation(reg.group.link, reg.group.station, *reg.address.memoryArea, reg.address.index,
                         RegisterUnits(reg));
    if (reg.format == kBitFormat) {
        if (value != 0 && value != 1) {
            Fail(error, "a bit takes 0 or 1");
            return false;
        }
        // Panel bits are written without a station key; PLC bits carry name, index, station and
        // link.
        if (reg.group.link == 0)
            access.WriteBit(reg.address, value != 0);
        else
            access.WriteBit(reg.address, value != 0,
                            {reg.group.registerName, reg.address.index, reg.group.station, reg.group.link});
        return true;
    }
    const DataTypeLimits limits = LimitsOf(reg.format);
    // Written as a negation so that NaN, which fails every comparison, is refused too. The limits
    // are shown as integers in the message.
    if (!(value >= limits.lower && value <= limits.upper)) {
        Fail(error, "\"" + shown + "\" lies outside " + RegisterFormatName(reg.format) + " (" +
                        std::to_string(static_cast<std::int64_t>(limits.lower)) + ".." +
                        std::to_string(static_cast<std::int64_t>(limits.upper)) + ")");
        return false;
    }
    const WriteTarget target{reg.address, {reg.group.registerName, reg.address.index, reg.group.station, reg.group.link}};
    const bool isFloat = reg.format == CodeOf(DataFormat::Float32);
    // Floats are written as they are; every other format first goes through IntegerOfEntry for its
    // format.
    WriteNumber(access, target, isFloat ? value : static_cast<double>(IntegerOfEntry(value, 0, reg.format)),
                reg.format);
    return true;
}

}  // namespace sim
