/*
 * Assembles one run in a fixed order and sends every refusal through `SessionReports`.
 * `StartPanel` checks the project path before the panel reads it, and `PlantRefusal` rejects a
 * plant model in an online run. `Session::Start` then loads the plant, opens the alarm log, starts
 * the panel and the plant, and tells of a missing skin. `Begin` starts the link and attaches the
 * recording and the coverage, which `End` detaches again.
 */
#include "simulator/app/session.h"

#include <filesystem>

#include "simulator/app/coverage_run.h"
#include "simulator/app/recording.h"

namespace sim {
namespace {

// Why the project path cannot be a project, before the drawing reader is asked: a folder would read as
// a file of no JSON at all. Empty when it may be one.
std::string NotAProject(const std::string& path) {
    // The error_code overloads keep a missing or unreadable path from throwing; a path that does
    // not exist gets an empty answer here and is left to the panel's reader.
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) return path + " is a folder, not a project file";
    if (std::filesystem::exists(path, ignored) && !std::filesystem::is_regular_file(path, ignored))
        return path + " is not a regular file";
    return "";
}

// Said once when the model has no skin: the panel runs, but its drawing area is empty.
std::string NoSkinMessage(int model) {
    return "model " + std::to_string(model) + " has no skin; the panel runs without one";
}

}  // namespace

// Short-circuits: `panel.Start` runs only when the path check found nothing, so `error` holds
// either that check's reason or whatever Start wrote.
bool StartPanel(Panel& panel, const PanelOptions& options, std::string& error) {
    error = NotAProject(options.projectPath);
    return error.empty() && panel.Start(options, &error);
}

std::string PlantRefusal(const CommandLine& line, const PanelOptions& options) {
    // Only the pair of --plant given and an online run is refused; every other combination yields
    // an empty reason.
    if (line.plant.empty() || !options.online) return "";
    return "--plant runs a plant model offline; online the real PLC is the plant (run with --mode 1, or "
           "without --plant)";
}

Session::Session(Host& host, const CommandLine& line, const InstallLayout& layout, const PanelOptions& options,
                 int screenWidth, SessionReports reports)
    : m_line(line),
      m_options(options),
      m_reports(std::move(reports)),
      m_panel(host),
      m_plant(m_panel.Runtime()),
      m_link(m_panel, host,
             {layout.libraries, options.converterFolder, line.commLog, screenWidth, line.pollPeriodMs}) {}

bool Session::Start() {
    const bool project = !m_options.projectPath.empty();
    const bool planted = project && !m_line.plant.empty();
    // The refusal is checked before Load, so an online run with --plant never reads the plant
    // file.
    std::string error = planted ? PlantRefusal(m_line, m_options) : "";
    if (!error.empty() || (planted && !m_plant.Load(m_line.plant, error))) return Refuse(error);
    if (!m_line.alarmLog.empty()) {
        // When the log cannot open, `alarmLogFailed` decides: true goes on without adding the log
        // as an activity, false ends Start without a second report through `refuse`.
        if (m_alarmLog.Open(m_line.alarmLog, error))
            m_panel.AddActivity(m_alarmLog);
        else if (!m_reports.alarmLogFailed(error))
            return false;
    }
    // Without a project `planted` is false too, so nothing but the alarm log has been touched.
    if (!project) return true;
    if (!StartPanel(m_panel, m_options, error)) return Refuse(error);
    // The plant is started only once the panel has started on the project.
    if (planted && !m_plant.Start(error)) return Refuse(error);
    // A missing skin is only told; the run still succeeds.
    if (!m_panel.PanelSkin()) m_reports.tell(NoSkinMessage(m_options.model));
    return true;
}

void Session::Begin(Recording& recording, CoverageRun& coverage) {
    // The link starts only with a project, as Start starts the panel only with one.
    if (!m_options.projectPath.empty()) m_link.Start();
    recording.Attach(m_panel, &m_plant);
    coverage.Attach(m_panel);
    m_recording = &recording;
    m_coverage = &coverage;
}

void Session::End() {
    if (m_coverage) m_coverage->Detach(m_panel);
    if (m_recording) m_recording->Detach();
    // Clearing the pointers makes a later End, such as the destructor's, detach nothing twice.
    m_coverage = nullptr;
    m_recording = nullptr;
    m_link.Stop();
}

// Returns false so callers can end with `return Refuse(...)`.
bool Session::Refuse(const std::string& reason) {
    m_reports.refuse(reason);
    return false;
}

}  // namespace sim
