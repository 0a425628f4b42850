/*
 * Gathers coverage of a running panel into a shared CoverageData. The constructor lists every
 * page's parts on the first attach only, starts timing what is shown, and registers the recorder
 * as an activity. The panel's callbacks then add screen time, part touches and redraws, and
 * register reads and writes. The destructor detaches and closes the open intervals. Json turns the
 * gathered data into the report.
 */
#include "simulator/session/coverage.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/pnl/codepage.h"
#include "simulator/panel/panel.h"
#include "simulator/parts/registry.h"

namespace sim {

namespace {

// Names come from the screen table only for pages it has a record of; later pages keep an empty
// name. Only objects of a registered part type are listed, each with its index in the page, so
// Part can find it by the object index the callbacks give.
CoverageScreen ListScreen(engine::View& view, const ScreenTable& table, int number) {
    CoverageScreen screen;
    screen.number = number;
    if (number < table.count) screen.name = table.records[static_cast<size_t>(number)].name;
    const engine::Page& page = *view.PageAt(number);
    for (int i = 0; i < page.ObjectCount(); ++i) {
        const engine::DrawObject& object = *page.ObjectAt(i);
        const PartTypeRow* row = FindPartType(object.TypeCode());
        if (!row) continue;  // drawn by the engine alone
        screen.parts.push_back({i, object.Name(), object.TypeCode(), row->touch != nullptr, object.Left(),
                                object.Top(), object.Width(), object.Height()});
    }
    return screen;
}

}  // namespace

CoverageRecorder::CoverageRecorder(Panel& panel, CoverageData& data)
    : m_panel(panel), m_host(panel.GetHost()), m_memory(panel.Memory()), m_data(data) {
    engine::View& view = panel.MainWindow().View();
    // Only the first recorder on a CoverageData lists screens; later panels add to those same
    // lists, so their page numbers must match.
    if (m_data.screens.empty()) {
        m_data.project = std::filesystem::path(panel.Options().projectPath).filename().string();
        for (int page = 0; page < view.PageCount(); ++page)
            m_data.screens.push_back(ListScreen(view, panel.Tables().screens, page));
    }
    // Starts timing the pages that are already showing when the recorder attaches.
    Switch(m_mainPage, m_mainSince, view.CurrentPageIndex());
    if (PopupWindow* popup = panel.OpenPopup()) Switch(m_popupPage, m_popupSince, popup->Screen());
    panel.AddActivity(*this, this);
}

CoverageRecorder::~CoverageRecorder() {
    m_panel.RemoveActivity(*this, this);
    // Switching to -1 adds the time up to now to the shown pages and leaves nothing shown.
    Switch(m_mainPage, m_mainSince, -1);
    Switch(m_popupPage, m_popupSince, -1);
}

// Pages outside the listed screens, and -1, get no time and are not marked shown. For example,
// with page 2 shown since 1000 ms, a switch at 1500 adds 500 to screen 2, and the new page's
// interval starts at 1500.
void CoverageRecorder::Switch(int& shown, std::int64_t& since, int page) {
    const std::int64_t now = m_host.ElapsedMs();
    if (shown >= 0 && shown < static_cast<int>(m_data.screens.size()))
        m_data.screens[static_cast<size_t>(shown)].shownMs += now - since;
    shown = page;
    since = now;
    if (page >= 0 && page < static_cast<int>(m_data.screens.size())) {
        m_data.screens[static_cast<size_t>(page)].shown = true;
        m_shownPages.insert(page);
    }
}

void CoverageRecorder::ScreenShown(int page, bool popup) {
    if (popup) Switch(m_popupPage, m_popupSince, page);
    else Switch(m_mainPage, m_mainSince, page);
}

CoveragePart* CoverageRecorder::Part(int page, int object) {
    // Searches by object index because ListScreen skips objects of unknown types; events for
    // unlisted objects or pages are dropped.
    if (page < 0 || page >= static_cast<int>(m_data.screens.size())) return nullptr;
    for (CoveragePart& part : m_data.screens[static_cast<size_t>(page)].parts)
        if (part.index == object) return &part;
    return nullptr;
}

void CoverageRecorder::PartRefreshed(int page, int object) {
    if (CoveragePart* part = Part(page, object)) ++part->refreshed;
}

void CoverageRecorder::PartTouched(int page, int object) {
    if (CoveragePart* part = Part(page, object)) ++part->touched;
}

// The row of a cell: a cell several stations share is counted per station, the one its value is of
// now (the reader or writer selected it).
std::tuple<Area, std::int32_t, std::int32_t> CoverageRecorder::Key(Area area, std::int32_t index) const {
    return {area, index, m_memory.Stations().SelectedStation(area, index).value_or(-1)};
}

void CoverageRecorder::RegisterRead(int link, Area area, std::int32_t index) {
    CoverageRegister& cell = m_data.registers[Key(area, index)];
    // Keeps the largest link number seen reading the cell.
    cell.link = std::max(cell.link, link);
    ++cell.read;
}

void CoverageRecorder::RegisterWritten(Area area, std::int32_t index, int format) {
    CoverageRegister& cell = m_data.registers[Key(area, index)];
    ++cell.written;
    cell.lastFormat = format;
}

std::string CoverageData::Json() const {
    using json = nlohmann::ordered_json;
    json screensOut = json::array();
    for (const CoverageScreen& screen : screens) {
        // Part positions, the operating flag and the screen's shown flag are kept in the data but
        // left out of the report.
        json parts = json::array();
        for (const CoveragePart& part : screen.parts)
            parts.push_back({{"index", part.index},
                             {"name", engine::CodePageToUtf8(part.name)},
                             {"type", part.type},
                             {"touched", part.touched},
                             {"refreshed", part.refreshed}});
        screensOut.push_back({{"number", screen.number},
                              {"name", engine::CodePageToUtf8(screen.name)},
                              {"shown_ms", screen.shownMs},
                              {"parts", std::move(parts)}});
    }
    json registersOut = json::array();
    for (const auto& [key, cell] : registers) {
        const auto [area, index, station] = key;
        // A plain cell names no station: its station is null.
        registersOut.push_back({{"link", cell.link},
                                {"area", std::string(Info(area).name)},
                                {"index", index},
                                {"station", station < 0 ? json(nullptr) : json(station)},
                                {"read", cell.read},
                                {"written", cell.written}});
    }
    const json report = {{"project", engine::CodePageToUtf8(project)},
                         {"screens", std::move(screensOut)},
                         {"registers", std::move(registersOut)}};
    // Indents by two spaces; the replace handler turns bytes that are not valid UTF-8 into
    // replacement characters instead of throwing.
    return report.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace sim
