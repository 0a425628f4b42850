#pragma once
// The coverage of a run's panels (--coverage, --coverage-html), gathered over every panel of the run
// (each script's, each window's) and written once at its end.

#include <QImage>
#include <map>
#include <optional>

#include "simulator/app/command_line.h"
#include "simulator/session/coverage.h"

namespace sim {

class Panel;

class CoverageRun {
  public:
    explicit CoverageRun(const CommandLine& line) : m_line(line) {}

    bool Wanted() const { return !m_line.coverage.empty() || !m_line.coverageHtml.empty(); }
    // Counts what `panel` does from now on, when a report is wanted and the panel runs.
    void Attach(Panel& panel);
    // Before the panel goes: its pictures of the screens it showed, and the recorder detached.
    void Detach(Panel& panel);
    // Writes the reports the command line names; false (said on stderr) when one cannot be written.
    bool Write() const;

  private:
    const CommandLine& m_line;
    CoverageData m_data;
    std::map<int, QImage> m_pictures;
    std::optional<CoverageRecorder> m_recorder;
};

}  // namespace sim
