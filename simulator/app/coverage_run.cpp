/*
 * Gathers coverage over every panel of a run into one CoverageData. Attach starts a recorder on a
 * started panel when a report is wanted. Detach keeps the pictures the HTML report draws, then
 * drops that recorder. Write puts out both reports at the end, and any failure makes its result
 * false.
 */
#include "simulator/app/coverage_run.h"

#include <filesystem>
#include <fstream>

#include "simulator/app/say.h"
#include "simulator/hosts/qt/coverage_html.h"
#include "simulator/panel/panel.h"

namespace sim {

void CoverageRun::Attach(Panel& panel) {
    if (Wanted() && panel.Started()) m_recorder.emplace(panel, m_data);
}

void CoverageRun::Detach(Panel& panel) {
    if (!m_recorder) return;
    if (!m_line.coverageHtml.empty()) {
        const std::string folder = std::filesystem::path(panel.Options().projectPath).parent_path().string();
        KeepScreenPictures(m_recorder->ShownPages(), panel.View(), folder, m_pictures);
        KeepUnshownPictures(m_data, panel.View(), folder, m_pictures);
    }
    m_recorder.reset();
}

bool CoverageRun::Write() const {
    bool written = true;
    if (!m_line.coverage.empty()) {
        std::ofstream out(m_line.coverage, std::ios::binary | std::ios::trunc);
        out << m_data.Json();
        if (!out.flush()) {
            std::fprintf(stderr, "hmisim: cannot write the coverage report %s\n", m_line.coverage.c_str());
            written = false;
        }
    }
    std::string error;
    // The HTML report is tried even when the JSON one failed, so both failures are said.
    if (!m_line.coverageHtml.empty() && !WriteCoverageHtml(m_data, m_pictures, m_line.coverageHtml, error)) {
        Say(error);
        written = false;
    }
    return written;
}

}  // namespace sim
