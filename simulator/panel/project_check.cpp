/*
 * Collects one finding per problem in the started panel's drawing, each prefixed by Where. For
 * each page it first compares the popup size of a non-base screen with the skin's drawing area. It
 * then reloads one shared PartConfig with each object's lines, and lets VisitPartRegisters hand
 * every register the part type reads to an UnresolvedSink. A screen switch that goes to a screen
 * also has its target checked against the page count.
 */
#include "simulator/panel/project_check.h"

#include "engine/model/page.h"
#include "simulator/panel/panel.h"
#include "simulator/parts/common/evaluate_part.h"
#include "simulator/parts/part_type.h"
#include "simulator/parts/registry.h"
#include "simulator/parts/screen_switch/lines.h"

namespace sim {
namespace {

std::string Where(int screen, const engine::DrawObject& part, int line = -1) {
    std::string where = "screen " + std::to_string(screen) + ", " + part.Name();
    if (line >= 0) where += ", line " + std::to_string(line);
    return where + ": ";
}

// Collects the registers a part reads that the panel memory cannot hold.
class UnresolvedSink : public RegisterSink {
  public:
    UnresolvedSink(std::vector<std::string>& findings, std::string where)
        : m_findings(findings), m_where(std::move(where)) {}

    void Value(const RegisterAddress& address, int, std::int32_t) override { Check(address); }
    void Text(const RegisterAddress& address, std::int32_t, std::int32_t) override { Check(address); }

  private:
    void Check(const RegisterAddress& address) {
        if (address.registerName.empty()) return;  // an address group the part leaves unused
        const std::string named = "register " + address.registerName + " " + std::to_string(address.index) +
                                  (address.link ? " on link " + std::to_string(address.link) : "");
        // No area means the name and address resolve to nothing the panel memory holds.
        if (!address.memoryArea) {
            m_findings.push_back(m_where + named + " resolves to no area");
            return;
        }
        const AreaInfo& area = kAreas[static_cast<size_t>(*address.memoryArea)];
        // The index must lie in 0 to units - 1. In an area of 1000 units, index 1000 is reported
        // with "(0 to 999)".
        if (address.index < 0 || address.index >= area.units)
            m_findings.push_back(m_where + named + " lies outside area " + std::string(area.name) +
                                 " (0 to " + std::to_string(area.units - 1) + ")");
    }

    std::vector<std::string>& m_findings;
    std::string m_where;
};

void CheckScreenSwitch(const PartConfig& lines, int pageCount, const std::string& where,
                       std::vector<std::string>& findings) {
    const int function = lines.Number(ScreenSwitchLines::kFunction);
    // Only the two go-to functions use the target line; a switch with any other function is not
    // checked.
    if (function != ScreenSwitchLines::kGoTo && function != ScreenSwitchLines::kGoToClosingPopup) return;
    const int target = lines.Number(ScreenSwitchLines::kTarget);
    // Targets are page indices of the drawing: with 5 pages, 0 to 4 pass and 5 is reported.
    if (target < 0 || target >= pageCount)
        findings.push_back(where + "goes to screen " + std::to_string(target) +
                           ", which the drawing does not hold");
}

}  // namespace

std::vector<std::string> CheckProject(Panel& panel) {
    std::vector<std::string> findings;
    engine::View& view = panel.View();
    const ScreenTable& screens = panel.Tables().screens;
    const EvaluationTables tables = panel.Evaluation();
    PartConfig lines;
    for (int screen = 0; screen < view.PageCount(); ++screen) {
        // A screen past the table's count has no record to check, and a base screen is no popup.
        if (screen < screens.count && !screens.IsBaseScreen(screen)) {
            const ScreenRecord& record = screens.records[static_cast<size_t>(screen)];
            // Without a skin the drawing area is 0 x 0, so the size check is skipped instead of
            // reporting every popup.
            if (panel.PanelSkin() &&
                (record.popupWidth > panel.AreaWidth() || record.popupHeight > panel.AreaHeight()))
                findings.push_back("screen " + std::to_string(screen) + ": popup window " +
                                   std::to_string(record.popupWidth) + " x " +
                                   std::to_string(record.popupHeight) + " is larger than the drawing area " +
                                   std::to_string(panel.AreaWidth()) + " x " +
                                   std::to_string(panel.AreaHeight()));
        }
        const engine::Page* page = view.PageAt(screen);
        if (!page) continue;
        for (int i = 0; i < page->ObjectCount(); ++i) {
            const engine::DrawObject& part = *page->ObjectAt(i);
            // The same PartConfig is reloaded for each object, with as many lines as the object's
            // type has.
            lines.Load(part.ConfigText(), PartLineCount(part.TypeCode()));
            UnresolvedSink sink(findings, Where(screen, part));
            VisitPartRegisters(part.TypeCode(), lines, panel.Access(), tables, sink);
            // A screen switch's finding names its target line, which the register findings do not.
            if (part.TypeCode() == static_cast<int>(PartType::ScreenSwitch))
                CheckScreenSwitch(lines, view.PageCount(), Where(screen, part, ScreenSwitchLines::kTarget),
                                  findings);
        }
    }
    return findings;
}

}  // namespace sim
