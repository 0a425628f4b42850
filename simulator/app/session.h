#pragma once
// One run of the panel on a project as the command line asks for it, assembled the same for a headless
// script and for the window: the plant model read and started beside the panel, the alarm log, the
// panel started on the project, a model without a skin told, the online link, and the recording and
// the coverage attached while the run goes. The two runs differ only in where they say things and
// whether they go on without their alarm log (`SessionReports`), and in what they run between `Begin`
// and `End` (the script runner, the window's event loop).

#include <functional>
#include <string>

#include "simulator/app/command_line.h"
#include "simulator/app/install_layout.h"
#include "simulator/hosts/online_link/online_link.h"
#include "simulator/panel/panel.h"
#include "simulator/plant/plant.h"
#include "simulator/session/alarm_log.h"

namespace sim {

class CoverageRun;
class Recording;

// How a run hears what its session meets.
struct SessionReports {
    std::function<void(const std::string& reason)> refuse;  // the run cannot go on, and ends
    std::function<void(const std::string& text)> tell;      // said while the run goes on
    // The alarm log cannot be written (`reason`): whether the run goes on without it.
    std::function<bool(const std::string& reason)> alarmLogFailed;
};

// Why --plant cannot run with these options; empty when it can. Online the real PLC is the plant.
std::string PlantRefusal(const CommandLine& line, const PanelOptions& options);

// Starts the panel on the project; false with the reason when the project cannot be read (a folder is
// named as a folder rather than read as a drawing of no JSON at all).
bool StartPanel(Panel& panel, const PanelOptions& options, std::string& error);

class Session {
  public:
    // `screenWidth`: the width of the screen's work area, where the online status window is placed.
    Session(Host& host, const CommandLine& line, const InstallLayout& layout, const PanelOptions& options,
            int screenWidth, SessionReports reports);
    ~Session() { End(); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Panel& GetPanel() { return m_panel; }
    Plant& GetPlant() { return m_plant; }
    OnlineLink& Link() { return m_link; }

    // Readies the run, in this order: the plant read (refused online), the alarm log opened, the panel
    // started on the project and the plant beside it, a model without a skin told. Without a project (a
    // window started without one) only the alarm log is opened. False when the run cannot go on, which
    // was reported.
    bool Start();
    // The run goes: the online link started (with a project), the recording and the coverage attached.
    // Both must outlive the session, or its `End`.
    void Begin(Recording& recording, CoverageRun& coverage);
    // Before the panel goes: the coverage and the recording detached, the link stopped. The destructor
    // does it too.
    void End();

  private:
    bool Refuse(const std::string& reason);

    const CommandLine& m_line;
    const PanelOptions& m_options;
    SessionReports m_reports;
    // Made before the panel and gone after it: an observer of it to its end (its stop tells observers).
    AlarmLog m_alarmLog;
    Panel m_panel;
    Plant m_plant;
    OnlineLink m_link;
    Recording* m_recording = nullptr;
    CoverageRun* m_coverage = nullptr;
};

}  // namespace sim
