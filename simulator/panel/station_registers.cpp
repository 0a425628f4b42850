#include "simulator/panel/station_registers.h"

#include <algorithm>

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
        // A word read of a bit area takes 16 or 32 bits from the register on.
        const bool bits = address.memoryArea && Info(*address.memoryArea).kind == AreaKind::Bit;
        if (bits) Add(address, format == CodeOf(DataFormat::Bit) ? 1 : 8 * FormatWidth(format));
        else Add(address, FormatWidth(format) == 4 ? 2 : 1);
    }
    void Text(const RegisterAddress& address, std::int32_t byteCount, std::int32_t) override {
        if (byteCount > 0) Add(address, (byteCount + 1) / 2);
    }
    void Add(const RegisterAddress& address, std::int32_t units) {
        if ((address.link != 1 && address.link != 2) || !address.memoryArea) return;
        std::string where = m_part;
        if (m_line >= 0) where += ", line " + std::to_string(m_line);
        m_found.push_back({address, units, std::move(where)});
    }

  private:
    std::vector<PartRegister>& m_found;
    std::string m_part;
    int m_line = -1;
};

// The PLC registers of one part, of type `type` with the configuration text `text`, into `sink`.
void AddPartRegisters(ValueAccess& access, const EvaluationTables& tables, int type, const std::string& text,
                      PlcRegisterSink& sink) {
    PartConfig config;
    config.Load(text, PartLineCount(type));
    VisitPartRegisters(type, config, access, tables, sink);
    if (auto bit = DisplayConditionBit(config)) {
        sink.Group(ConditionLines::kBitGroup);
        sink.Add(access.Resolve(*bit), 1);
    }
}

// The PLC registers of every part as the start knows them: a page read already from its objects, any
// other from its outline (each top-level object's type and configuration text, from the file's index),
// so that the start reads no page for it.
std::vector<PartRegister> OutlinedPlcRegisters(PanelRuntime& panel) {
    std::vector<PartRegister> found;
    const engine::View& view = panel.View();
    const EvaluationTables tables = panel.Evaluation();
    for (int screen = 0; screen < view.PageCount(); ++screen) {
        const engine::Page& page = *view.PageAt(screen);
        const std::string where = "screen " + std::to_string(screen) + ", object ";
        if (page.ObjectsRead()) {
            for (int i = 0; i < page.ObjectCount(); ++i) {
                const engine::DrawObject& part = *page.ObjectAt(i);
                PlcRegisterSink sink(found, where + std::to_string(i));
                AddPartRegisters(panel.Access(), tables, part.TypeCode(), part.ConfigText(), sink);
            }
            continue;
        }
        for (int i = 0; i < page.OutlineCount(); ++i) {
            const int type = page.OutlineTypeCode(i);
            if (PartLineCount(type) == 0) continue;  // no configuration, no registers
            PlcRegisterSink sink(found, where + std::to_string(i));
            AddPartRegisters(panel.Access(), tables, type, page.OutlineConfigText(i), sink);
        }
    }
    return found;
}

}  // namespace

std::vector<PartRegister> ProjectPlcRegisters(const ProjectRegisters& project) {
    std::vector<PartRegister> found;
    const engine::View& view = project.view;
    const EvaluationTables tables = EvaluationOf(project.tables);
    // Page by page: a page not shown yet is read for the walk and not kept.
    for (int screen = 0; screen < view.PageCount(); ++screen) {
        engine::VisitPage(view.GetDrawing(), screen, [&](const engine::Page& page) {
            for (int i = 0; i < page.ObjectCount(); ++i) {
                const engine::DrawObject& part = *page.ObjectAt(i);
                PlcRegisterSink sink(found, "screen " + std::to_string(screen) + ", " + part.Name());
                AddPartRegisters(project.access, tables, part.TypeCode(), part.ConfigText(), sink);
            }
        });
    }
    return found;
}

void DeclareStationCells(PanelRuntime& panel) {
    StationImages& images = panel.Memory().Stations();
    images.Reset();
    const auto use = [&images](std::int32_t link, std::int32_t station, std::optional<Area> area, std::int32_t first,
                               std::int64_t units) {
        if ((link == 1 || link == 2) && area && units > 0)
            images.Use({link, station}, *area, first, static_cast<std::int32_t>(std::min<std::int64_t>(units, Info(*area).units)));
    };
    for (const PartRegister& reg : OutlinedPlcRegisters(panel))
        use(reg.address.link, reg.address.station, reg.address.memoryArea, reg.address.index, reg.units);
    ValueAccess& access = panel.Access();
    const RecipeTable& recipes = panel.Tables().recipes;
    if (recipes.Present())
        for (const RecipeReference& reference : recipes.References())
            if (reference.flag == 1) {
                const RegisterAddress address = access.Resolve(
                    {reference.link, reference.station, reference.registerName, reference.addressText});
                use(address.link, address.station, address.memoryArea, address.index, recipes.WordsPerGroup());
            }
    for (const DataTransfer& record : panel.Tables().transfers.records) {
        if (!record.Active()) continue;
        // Bits one cell each, words one, double words two.
        const std::int64_t cells = std::int64_t{std::max(record.itemCount, 0)} *
                                   (record.itemType == DataTransfer::kDoubleWords ? 2 : 1);
        const auto end = [&](const TransferAddress& at, std::int64_t units) {
            use(at.plcNumber, at.Station(), AreaFromName(access.ResolveArea(at.areaName, at.plcNumber)),
                access.ResolveIndex(at.areaName, at.addressText, at.plcNumber), units);
        };
        end(record.source, cells);
        end(record.destination, cells);
        if (record.mode == DataTransfer::kTriggered) end(record.trigger, 1);
    }
}

}  // namespace sim
