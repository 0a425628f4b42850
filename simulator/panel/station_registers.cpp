#include "simulator/panel/station_registers.h"

#include <map>
#include <tuple>

#include "engine/model/page.h"
#include "simulator/memory/data_format.h"
#include "simulator/panel/panel_runtime.h"
#include "simulator/parts/common/condition_lines.h"
#include "simulator/parts/common/evaluate_part.h"
#include "simulator/parts/common/part_condition.h"
#include "simulator/parts/registry.h"

namespace sim {
namespace {

// Collects the PLC registers of one part with the line of each address group.
class PlcRegisterSink : public RegisterSink {
  public:
    PlcRegisterSink(std::vector<PartRegister>& found, std::string part) : m_found(found), m_part(std::move(part)) {}

    void Group(int firstLine) override { m_line = firstLine; }
    void Value(const RegisterAddress& address, int format, std::int32_t) override {
        Add(address, FormatWidth(format) == 4 ? 2 : 1);
    }
    void Text(const RegisterAddress& address, std::int32_t byteCount, std::int32_t) override {
        if (byteCount > 0) Add(address, (byteCount + 1) / 2);
    }
    void Add(const RegisterAddress& address, std::int32_t units) {
        if ((address.link != 1 && address.link != 2) || !address.memoryArea) return;
        // A bit area holds one unit per bit, however wide the value the part makes of it.
        if (Info(*address.memoryArea).kind != AreaKind::Word) units = 1;
        std::string where = m_part;
        if (m_line >= 0) where += ", line " + std::to_string(m_line);
        m_found.push_back({address, units, std::move(where)});
    }

  private:
    std::vector<PartRegister>& m_found;
    std::string m_part;
    int m_line = -1;
};

bool Overlap(const PartRegister& a, const PartRegister& b) {
    return a.address.link == b.address.link && a.address.memoryArea == b.address.memoryArea &&
           a.address.index < b.address.index + b.units && b.address.index < a.address.index + a.units;
}

}  // namespace

std::vector<PartRegister> ProjectPlcRegisters(PanelRuntime& panel) {
    std::vector<PartRegister> found;
    const engine::View& view = panel.View();
    const EvaluationTables tables = panel.Evaluation();
    PartConfig config;
    // Page by page: a page not shown yet is read for the walk and not kept.
    for (int screen = 0; screen < view.PageCount(); ++screen) {
        engine::VisitPage(view.GetDrawing(), screen, [&](const engine::Page& page) {
            for (int i = 0; i < page.ObjectCount(); ++i) {
                const engine::DrawObject& part = *page.ObjectAt(i);
                config.Load(part.ConfigText(), PartLineCount(part.TypeCode()));
                PlcRegisterSink sink(found, "screen " + std::to_string(screen) + ", " + part.Name());
                VisitPartRegisters(part.TypeCode(), config, panel.Access(), tables, sink);
                if (auto bit = DisplayConditionBit(config)) {
                    sink.Group(ConditionLines::kBitGroup);
                    sink.Add(panel.Access().Resolve(*bit), 1);
                }
            }
        });
    }
    return found;
}

std::vector<StationClash> FindStationClashes(const std::vector<PartRegister>& registers) {
    std::vector<StationClash> clashes;
    // The registers kept so far, by link and area: the first of each station that reads a unit.
    std::map<std::tuple<std::int32_t, Area>, std::vector<const PartRegister*>> seen;
    for (const PartRegister& reg : registers) {
        if (reg.address.station == 0) continue;
        auto& kept = seen[{reg.address.link, *reg.address.memoryArea}];
        const PartRegister* other = nullptr;
        for (const PartRegister* earlier : kept)
            if (earlier->address.station != reg.address.station && Overlap(*earlier, reg)) {
                other = earlier;
                break;
            }
        if (other)
            clashes.push_back({*other, reg});
        else
            kept.push_back(&reg);
    }
    return clashes;
}

std::string DescribeClash(const StationClash& clash) {
    const RegisterAddress& a = clash.second.address;
    return clash.second.where + ": register " + a.registerName + " " + std::to_string(a.index) + " on link " +
           std::to_string(a.link) + " is read from station " + std::to_string(a.station) +
           " here and from station " + std::to_string(clash.first.address.station) + " by " +
           clash.first.where + "; the panel keeps one value per register, so it would show either";
}

std::optional<std::int32_t> StationReading(const std::vector<PartRegister>& registers, std::int32_t link,
                                           Area area, std::int32_t index, std::int32_t units) {
    PartRegister wanted;
    wanted.address.link = link;
    wanted.address.memoryArea = area;
    wanted.address.index = index;
    wanted.units = units;
    for (const PartRegister& reg : registers)
        if (reg.address.station != 0 && Overlap(reg, wanted)) return reg.address.station;
    return std::nullopt;
}

}  // namespace sim
