#include "simulator/session/project_check.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>

#include "engine/model/drawing.h"
#include "engine/model/page.h"
#include "engine/pnl/codepage.h"
#include "simulator/panel/panel_runtime.h"
#include "simulator/panel/station_registers.h"
#include "simulator/parts/common/condition_lines.h"
#include "simulator/parts/common/evaluate_part.h"
#include "simulator/parts/common/part_condition.h"
#include "simulator/parts/registry.h"

namespace sim {
namespace {

std::string Where(int screen, const engine::DrawObject& part, int line = -1) {
    std::string where = "screen " + std::to_string(screen) + ", " + part.Name();
    if (line >= 0) where += ", line " + std::to_string(line);
    return where + ": ";
}

// Reports a register the panel memory cannot hold.
void CheckAddress(const RegisterAddress& address, const std::string& where,
                  std::vector<std::string>& findings) {
    if (address.registerName.empty()) return;  // an address group the part leaves unused
    const std::string named = "register " + address.registerName + " " + std::to_string(address.index) +
                              (address.link ? " on link " + std::to_string(address.link) : "");
    if (!address.memoryArea) {
        findings.push_back(where + named + " resolves to no area");
        return;
    }
    const AreaInfo& area = kAreas[static_cast<size_t>(*address.memoryArea)];
    if (address.index < 0 || address.index >= area.units)
        findings.push_back(where + named + " lies outside area " + std::string(area.name) + " (0 to " +
                           std::to_string(area.units - 1) + ")");
}

// Collects the registers a part reads that the panel memory cannot hold, each with the line of its
// address group.
class UnresolvedSink : public RegisterSink {
  public:
    UnresolvedSink(std::vector<std::string>& findings, int screen, const engine::DrawObject& part)
        : m_findings(findings), m_screen(screen), m_part(part) {}

    void Group(int firstLine) override { m_line = firstLine; }
    void Value(const RegisterAddress& address, int, std::int32_t) override { Check(address); }
    void Text(const RegisterAddress& address, std::int32_t, std::int32_t) override { Check(address); }

  private:
    void Check(const RegisterAddress& address) {
        CheckAddress(address, Where(m_screen, m_part, m_line), m_findings);
    }

    std::vector<std::string>& m_findings;
    int m_screen;
    const engine::DrawObject& m_part;
    int m_line = -1;
};

// The bit of a display condition: a register outside the bit areas hides the part for good.
void CheckConditionBit(ValueAccess& access, const PartConfig& lines, int screen,
                       const engine::DrawObject& part, std::vector<std::string>& findings) {
    const auto group = DisplayConditionBit(lines);
    if (!group) return;
    const RegisterAddress bit = access.Resolve(*group);
    const std::string where = Where(screen, part, ConditionLines::kBitGroup) + "display condition ";
    CheckAddress(bit, where, findings);
    if (bit.memoryArea && Info(*bit.memoryArea).kind != AreaKind::Bit)
        findings.push_back(where + "register " + bit.registerName + " " + std::to_string(bit.index) +
                           " is no bit, so the part never shows");
}

// Reports each screen a part's presses go to that the drawing does not hold.
class MissingScreens : public ScreenJumps {
  public:
    MissingScreens(std::vector<std::string>& findings, int pageCount, int screen,
                   const engine::DrawObject& part)
        : m_findings(findings), m_pageCount(pageCount), m_screen(screen), m_part(part) {}

    void Jump(int line, int target, const std::string& what) override {
        if (target < 0 || target >= m_pageCount)
            m_findings.push_back(Where(m_screen, m_part, line) + what + " screen " + std::to_string(target) +
                                 ", which the drawing does not hold");
    }

  private:
    std::vector<std::string>& m_findings;
    int m_pageCount;
    int m_screen;
    const engine::DrawObject& m_part;
};

// The picture files of `object` and its children that are not there. A relative name is looked for
// in the drawing's folder, as the renderer looks for it; each file is named once per part.
void CollectMissingPictures(const engine::DrawObject& object, const std::filesystem::path& folder,
                            std::set<std::string>& missing) {
    if (object.Kind() == "image") {
        const std::string file = engine::CodePageToUtf8(object.StyleText("file"));
        std::filesystem::path path(file);
        if (path.is_relative() && !folder.empty()) path = folder / path;
        std::error_code error;
        // An image without a file name draws nothing on purpose, as in the renderer.
        if (!file.empty() && !std::filesystem::is_regular_file(path, error)) missing.insert(file);
    }
    for (size_t i = 0; i < object.ChildCount(); ++i)
        CollectMissingPictures(*object.ChildAt(i), folder, missing);
}

// The registers of the project's tables: the recipe table's PLC registers in use, and the first and
// last register the alarms of each alarm table watch.
void CheckTables(PanelRuntime& panel, std::vector<std::string>& findings) {
    ValueAccess& access = panel.Access();
    const ProjectTables& tables = panel.Tables();
    const RecipeTable& recipes = tables.recipes;
    if (recipes.Present())
        for (const RecipeReference& reference : recipes.References())
            if (reference.flag == 1)
                CheckAddress(access.Resolve({reference.link, reference.station, reference.registerName,
                                             reference.addressText}),
                             "screen 0, Lock2: recipe ", findings);
    // `span`: how many registers from the first one the alarms watch.
    const auto checkAlarms = [&](const AlarmHead& head, int count, int span, const std::string& where) {
        if (count <= 0) return;
        const RegisterAddress first =
            access.Resolve({head.link, head.station, head.registerName, head.addressText});
        CheckAddress(first, where, findings);
        if (!first.memoryArea) return;
        const AreaInfo& area = kAreas[static_cast<size_t>(*first.memoryArea)];
        if (first.index >= 0 && first.index < area.units && first.index + span > area.units)
            findings.push_back(where + "the last alarm watches " + first.registerName + " " +
                               std::to_string(first.index + span - 1) + ", outside area " +
                               std::string(area.name));
    };
    const DiscreteAlarmTable& discrete = tables.discreteAlarms;
    checkAlarms(discrete.head, discrete.count, discrete.count, "screen 0, Lock1: discrete alarms: ");
    // An analog alarm of a 32-bit format watches two words, the others one.
    const AnalogAlarmTable& analog = tables.analogAlarms;
    int words = 0;
    for (int j = 0; j < analog.count; ++j) words += FormatWidth(analog.DataFormat(j)) == 4 ? 2 : 1;
    checkAlarms(analog.head, analog.count, words, "screen 0, Lock1: analog alarms: ");
}

// A register some part writes, the first part seen writing it and the data format it writes.
struct Writer {
    std::string where;  // "screen N, OBJECT, line L"
    int dataFormat = 0;
};
using WrittenRegister = std::tuple<int, int, std::string, int>;  // link, station, area, index

std::string FormatName(int code) {
    static constexpr const char* kNames[] = {"16-bit unsigned", "32-bit",     "16-bit signed",
                                             "32-bit signed",   "16-bit BCD", "32-bit BCD",
                                             "float",           "bit"};
    return IsFormatCode(code) ? kNames[code] : "format " + std::to_string(code);
}

// Remembers which parts write which register in which data format, and reports a part that writes a
// register another part writes in a different format: one of them stores a number the other misreads.
class WriteFormats {
  public:
    void Add(ValueAccess& access, const PartConfig& lines, int group, int dataFormat, int screen,
             const engine::DrawObject& part, std::vector<std::string>& findings) {
        const AddressGroup address = ReadAddressGroup(lines, group);
        if (address.registerName.empty()) return;
        const RegisterAddress resolved = access.Resolve(address);
        if (!resolved.memoryArea) return;  // reported as a register without an area
        std::string where = Where(screen, part, group);
        where.resize(where.size() - 2);  // without the ": "
        const auto [it, added] = m_writers.try_emplace(
            WrittenRegister{resolved.link, resolved.station, resolved.area, resolved.index},
            Writer{where, dataFormat});
        if (added || it->second.dataFormat == dataFormat) return;
        findings.push_back(where + ": writes " + resolved.registerName + " " +
                           std::to_string(resolved.index) + " as " + FormatName(dataFormat) + ", which " +
                           it->second.where + " writes as " + FormatName(it->second.dataFormat));
    }

  private:
    std::map<WrittenRegister, Writer> m_writers;
};

// The registers one part writes, as its row names them, handed to the write formats.
class PartWrites : public RegisterWrites {
  public:
    PartWrites(WriteFormats& formats, ValueAccess& access, const PartConfig& lines, int screen,
               const engine::DrawObject& part, std::vector<std::string>& findings)
        : m_formats(formats),
          m_access(access),
          m_lines(lines),
          m_screen(screen),
          m_part(part),
          m_findings(findings) {}

    void Write(int group, int dataFormat) override {
        m_formats.Add(m_access, m_lines, group, dataFormat, m_screen, m_part, m_findings);
    }

  private:
    WriteFormats& m_formats;
    ValueAccess& m_access;
    const PartConfig& m_lines;
    int m_screen;
    const engine::DrawObject& m_part;
    std::vector<std::string>& m_findings;
};

// PLC registers on station 0, which is broadcast and never answers a read. A register several stations
// use is no finding: the panel keeps a value of it per station.
void CheckStations(PanelRuntime& panel, std::vector<std::string>& findings) {
    for (const PartRegister& reg : ProjectPlcRegisters(panel.Registers()))
        if (reg.address.station == 0)
            findings.push_back(
                reg.where + ": register " + reg.address.registerName + " " +
                std::to_string(reg.address.index) + " on link " + std::to_string(reg.address.link) +
                " is on station 0, the broadcast address, which no PLC answers; it is never read");
}

// Everything the check says of one part: registers it reads that the memory cannot hold, its display
// condition bit, screens it goes to that are not there, registers written in two formats, missing
// pictures.
void CheckPart(PanelRuntime& panel, const engine::DrawObject& part, int screen, const std::filesystem::path& folder,
               WriteFormats& writeFormats, std::vector<std::string>& findings) {
    const EvaluationTables tables = panel.Evaluation();
    PartConfig lines;
    lines.Load(part.ConfigText(), PartLineCount(part.TypeCode()));
    UnresolvedSink sink(findings, screen, part);
    VisitPartRegisters(part.TypeCode(), lines, panel.Access(), tables, sink);
    CheckConditionBit(panel.Access(), lines, screen, part, findings);
    if (const PartTypeRow* row = FindPartType(part.TypeCode())) {
        MissingScreens jumps(findings, panel.View().PageCount(), screen, part);
        if (row->jumps) row->jumps(lines, jumps);
        PartWrites writes(writeFormats, panel.Access(), lines, screen, part, findings);
        if (row->writes) row->writes(lines, writes);
    }
    std::set<std::string> missing;
    CollectMissingPictures(part, folder, missing);
    for (const std::string& file : missing) findings.push_back(Where(screen, part) + "picture " + file + " is missing");
}

}  // namespace

std::vector<std::string> CheckProject(PanelRuntime& panel) {
    std::vector<std::string> findings;
    engine::View& view = panel.View();
    const ScreenTable& screens = panel.Tables().screens;
    const std::filesystem::path folder(view.GetDrawing().Folder());
    WriteFormats writeFormats;
    for (int screen = 0; screen < view.PageCount(); ++screen) {
        if (screen < screens.count && !screens.IsBaseScreen(screen)) {
            const ScreenRecord& record = screens.records[static_cast<size_t>(screen)];
            if (panel.PanelSkin() &&
                (record.popupWidth > panel.AreaWidth() || record.popupHeight > panel.AreaHeight()))
                findings.push_back("screen " + std::to_string(screen) + ": popup window " +
                                   std::to_string(record.popupWidth) + " x " +
                                   std::to_string(record.popupHeight) + " is larger than the drawing area " +
                                   std::to_string(panel.AreaWidth()) + " x " +
                                   std::to_string(panel.AreaHeight()));
        }
        // Page by page: a page not shown yet is read for the check and not kept, so the check holds one
        // page at a time whatever the size of the project.
        std::string unread;
        const bool read = engine::VisitPage(view.GetDrawing(), screen, [&](const engine::Page& page) {
            if (screens.IsBaseScreen(screen) && panel.PanelSkin() &&
                (page.Width() > panel.AreaWidth() || page.Height() > panel.AreaHeight()))
                findings.push_back("screen " + std::to_string(screen) + ": the screen is " +
                                   std::to_string(static_cast<int>(page.Width())) + " x " +
                                   std::to_string(static_cast<int>(page.Height())) +
                                   ", larger than the drawing area " + std::to_string(panel.AreaWidth()) +
                                   " x " + std::to_string(panel.AreaHeight()) + ": the panel cuts it off");
            for (int i = 0; i < page.ObjectCount(); ++i)
                CheckPart(panel, *page.ObjectAt(i), screen, folder, writeFormats, findings);
        }, &unread);
        if (!read) findings.push_back("screen " + std::to_string(screen) + ": " + unread);
    }
    CheckStations(panel, findings);
    CheckTables(panel, findings);
    // A register a part names twice (a switch that monitors the bit it writes) is one mistake, not two.
    std::set<std::string> seen;
    std::erase_if(findings, [&seen](const std::string& finding) { return !seen.insert(finding).second; });
    return findings;
}

}  // namespace sim
