// hmisim: the operator-panel simulator. See command_line.h for how it is started.

#include <QApplication>
#include <QScreen>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include "simulator/app/command_line.h"
#include "simulator/app/coverage_run.h"
#include "simulator/app/hand_off.h"
#include "simulator/app/install_layout.h"
#include "simulator/app/recording.h"
#include "simulator/app/runtime_folder.h"
#include "simulator/app/say.h"
#include "simulator/app/session.h"
#include "simulator/app/ui_language.h"
#include "simulator/app/user_files.h"
#include "simulator/hosts/headless/headless_host.h"
#include "simulator/hosts/headless/junit_report.h"
#include "simulator/hosts/headless/run_report_html.h"
#include "simulator/hosts/headless/script_runner.h"
#include "simulator/hosts/online_link/online_link.h"
#include "simulator/hosts/qt/app_icon.h"
#include "simulator/hosts/qt/monitor_dlg.h"
#include "simulator/hosts/qt/online_warning.h"
#include "simulator/hosts/qt/panel_picture.h"
#include "simulator/hosts/qt/qt_host.h"
#include "simulator/hosts/visual/baseline_check.h"
#include "simulator/panel/panel.h"
#include "simulator/plant/plant.h"
#include "simulator/session/project_check.h"
#include "simulator/session/session_recorder.h"
#include "simulator/session/watch_list.h"

namespace {

constexpr int kBadRun = 2;

using sim::Say;

// The converter libraries' folder: --converters, else the program's library folder (beside the program
// in the run folder), then the working folder.
std::string ConverterFolder(const sim::CommandLine& line, const sim::InstallLayout& layout) {
    return line.converters.empty() ? layout.libraries : line.converters;
}

// The panel's options for a project, model and mode.
sim::PanelOptions OptionsFor(const std::string& project, int model, bool online, const sim::CommandLine& line,
                             const sim::InstallLayout& layout) {
    std::vector<std::string> more;
    if (line.converters.empty()) more.push_back(".");
    return {project,     model, online, ConverterFolder(line, layout), layout.data,
            layout.skins, std::move(more)};
}

// Whether a converter library was found missing (said on stderr when it was), which makes a run bad.
bool ConvertersMissing(sim::Panel& panel) {
    return !panel.Runtime().Converters().MissingLibraries().empty();
}

// The project, model and mode: from the command line, or from the hand-off file next to the program.
// Nothing when there is no hand-off file; an empty project path when its first line is empty.
std::optional<sim::PanelOptions> PanelOptionsOf(const sim::CommandLine& line, const sim::InstallLayout& layout) {
    sim::PanelOptions options = OptionsFor(line.project, line.model, line.mode == '2', line, layout);
    if (!line.handOff) return options;
    sim::HandOff handOff;
    switch (sim::ReadHandOff(layout.program, handOff)) {
        case sim::HandOffResult::Missing:
            return std::nullopt;
        case sim::HandOffResult::EmptyProject:
            options.projectPath.clear();
            return options;
        case sim::HandOffResult::Ready:
            return OptionsFor(handOff.projectPath, handOff.model, handOff.Online(), line, layout);
    }
    return std::nullopt;
}

// What a start without --project and without the design tool's hand-off file is told.
std::string NoHandOffMessage(const std::string& programFolder) {
    return std::string("no project: found no ") + sim::kHandOffFile + " in " + programFolder +
           "; start hmisim with --project FILE.pnl [--model N], or from the design tool";
}

// Why a recorded script cannot be replayed with the options given; empty when it can. A session
// recorded with a plant model moved with it, so its replay needs one.
std::string ReplayRefusal(const sim::CommandLine& line, const std::string& scriptPath) {
    std::ifstream script(scriptPath);
    const std::string recorded = sim::RecordedPlant(script);
    if (recorded.empty() || !line.plant.empty()) return "";
    return scriptPath + " was recorded with the plant " + recorded + "; replay it with --plant " + recorded;
}

// The online status window's place when there is no screen: the width of a small work area.
constexpr int kHeadlessScreenWidth = 1024;

// The panel as the user sees it (skin, screen, the open popup and keyboard), for the script's
// screenshot and expect-screenshot alike.
QImage PanelPicture(sim::Panel& panel) { return sim::RenderShownPanel(panel); }

// Writes the panel as the user sees it to a PNG file, for the script's screenshot command.
bool SaveScreenshot(sim::Panel& panel, const std::string& path, std::string& reason) {
    if (PanelPicture(panel).save(QString::fromStdString(path), "PNG")) return true;
    reason = path + ": cannot write the image";
    return false;
}

// One script on a fresh start of the panel: its exit status, and what it met in `suite`.
int RunScript(const sim::CommandLine& line, const sim::InstallLayout& layout, const sim::PanelOptions& options,
              const std::string& scriptPath, sim::ScriptSuite& suite, sim::CoverageRun& coverage,
              sim::BaselineCheck& baselines) {
    const auto started = std::chrono::steady_clock::now();
    auto fail = [&suite](const std::string& error) {
        sim::Say(error);
        suite.error = error;
        return kBadRun;
    };
    std::ifstream script(scriptPath);
    if (!script) return fail("cannot read the script " + scriptPath);
    if (std::string refusal = ReplayRefusal(line, scriptPath); !refusal.empty()) return fail(refusal);
    sim::HeadlessHost host;
    sim::Recording recording;
    sim::Session session(host, line, layout, options, kHeadlessScreenWidth,
                         {.refuse = fail,
                          .tell = sim::Say,
                          .alarmLogFailed = [&fail](const std::string& reason) {
                              fail("cannot write the alarm log " + reason);
                              return false;
                          }});
    if (!session.Start()) return kBadRun;
    sim::Panel& panel = session.GetPanel();
    sim::ScriptRunner runner(panel, host, std::cout, std::cerr);
    runner.SetOnlineStatus([&session] { return session.Link().Status().Shown(); });
    runner.SetPlant(&session.GetPlant());
    runner.SetScreenshot([&panel](const std::string& path, std::string& reason) {
        return SaveScreenshot(panel, path, reason);
    });
    runner.SetScreenshotCheck([&panel, &baselines](const sim::ScreenshotRequest& request) {
        const sim::PanelLook look{panel.View(), panel.PanelSkin()};
        return baselines.Check(PanelPicture(panel), QPoint(look.OffsetX(), look.OffsetY()), request);
    });
    if (!recording.Open(line.record)) return fail("cannot write the recording " + line.record);
    // Online: the exchange runs in real time beside the virtual clock; it ends before the panel goes.
    session.Begin(recording, coverage);
    int result = runner.Run(script, scriptPath);
    session.End();
    suite.outcomes = runner.Outcomes();
    suite.error = runner.Error();
    // A converter library that cannot be loaded gives wrong values everywhere: the run is no good.
    if (ConvertersMissing(panel)) {
        if (suite.error.empty()) suite.error = "a converter library cannot be loaded";
        result = kBadRun;
    }
    suite.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result;
}

// Every --script in turn, each from a fresh start of the panel; with --junit, one suite each. The
// worst result counts: 2 for a bad script or project, else 1 when an expectation failed.
int RunHeadless(const sim::CommandLine& line, const sim::InstallLayout& layout) {
    auto options = PanelOptionsOf(line, layout);
    if (options) {
        if (std::string refusal = sim::PlantRefusal(line, *options); !refusal.empty()) {
            std::fprintf(stderr, "hmisim: %s\n", refusal.c_str());
            return kBadRun;
        }
    }
    std::vector<sim::ScriptSuite> suites;
    sim::CoverageRun coverage(line);
    sim::BaselineCheck baselines({.update = line.updateScreenshots, .reportFolder = line.report});
    int worst = 0;
    for (const std::string& scriptPath : line.scripts) {
        sim::ScriptSuite& suite = suites.emplace_back();
        suite.script = std::filesystem::path(scriptPath).filename().string();
        if (!options || options->projectPath.empty()) {
            suite.error = NoHandOffMessage(layout.program);
            Say(suite.error);
            worst = kBadRun;
            continue;
        }
        suite.project = std::filesystem::path(options->projectPath).filename().string();
        worst = std::max(worst, RunScript(line, layout, *options, scriptPath, suite, coverage, baselines));
    }
    if (coverage.Wanted() && !coverage.Write()) worst = kBadRun;
    std::fputs(sim::RunSummary(suites).c_str(), stderr);
    if (std::string error; !line.report.empty() && !sim::WriteRunReport(line.report, suites, error)) {
        Say(error);
        worst = kBadRun;
    }
    if (!line.junit.empty()) {
        std::ofstream junit(line.junit, std::ios::binary | std::ios::trunc);
        junit << sim::JunitXml(suites);
        if (!junit.flush()) {
            std::fprintf(stderr, "hmisim: cannot write the JUnit report %s\n", line.junit.c_str());
            return kBadRun;
        }
    }
    return worst;
}

// Loads the project without a window and prints its findings, one a line: 0 clean, 1 findings, 2 when
// the project cannot be read.
int RunCheck(const sim::CommandLine& line, const sim::InstallLayout& layout) {
    sim::HeadlessHost host;
    sim::Panel panel(host);
    std::string error;
    if (!sim::StartPanel(panel, OptionsFor(line.project, line.model, false, line, layout), error)) {
        Say(error);
        return kBadRun;
    }
    // The check reads the runtime alone: the skin, the converters and the project.
    sim::PanelRuntime& runtime = panel.Runtime();
    // Without a skin there is no drawing area to hold the popups against; say so rather than pass them.
    if (!runtime.PanelSkin())
        std::fprintf(stderr, "hmisim: model %d has no skin; popup window sizes are not checked\n", line.model);
    // The check runs on the converter libraries too: without them the project's PLC addresses mean nothing.
    if (!runtime.Converters().FindAll()) {
        panel.Stop();
        return kBadRun;
    }
    const std::vector<std::string> findings = sim::CheckProject(runtime);
    for (const std::string& finding : findings) std::printf("%s\n", finding.c_str());
    if (findings.empty()) std::printf("no findings\n");
    panel.Stop();
    return findings.empty() ? 0 : 1;
}

// The width of the screen's work area, where the online status window is placed.
int ScreenWidth() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().width() : 1024;
}

// The online link as the window shows it: the status window on the panel's bezel, made when the link
// first reports, and the register window's status line (the link's state, port, last pass and dropped
// writes; the last pass is the time of the refresh that first saw the exchange's pass count move).
class LinkStatusViews {
  public:
    LinkStatusViews(sim::MonitorDlg& window, sim::QtHost& host, sim::OnlineLink& link,
                    const sim::PanelOptions& options)
        : m_window(window) {
        link.SetStatusObserver([this, &window, &host, &link, folder = options.skinFolder](
                                   const sim::OnlineWarningModel& model) {
            if (!m_status) {
                m_status = std::make_unique<sim::OnlineWarning>(
                    &window, [&host](const std::string& text) { host.MessageBox(text); }, folder);
                m_status->SetLinkText([&link] {
                    return sim::OnlineWarning::LinkLine{link.StateText(), link.PortText(), link.NetworkAddress()};
                });
                m_status->SetPlace([&window] { return window.StatusRoom(); });
                window.SetMovedObserver([this] { m_status->FollowPlace(); });
            }
            m_status->Update(model);
        });
        if (options.online) window.SetLinkStatusSource([this, &host, &link] { return LineStatus(host, link); });
    }
    ~LinkStatusViews() { m_window.SetMovedObserver(nullptr); }
    LinkStatusViews(const LinkStatusViews&) = delete;
    LinkStatusViews& operator=(const LinkStatusViews&) = delete;

  private:
    sim::WatchLinkStatus LineStatus(sim::QtHost& host, sim::OnlineLink& link) {
        const long passes = link.Exchange().GetCounters().passes;
        if (passes != m_seenPasses) {
            m_seenPasses = passes;
            const sim::LocalTime now = host.GetLocalTime();
            char text[16];
            std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", now.hour, now.minute, now.second,
                          now.millisecond);
            m_lastPass = text;
        }
        return {sim::OnlineWarning::ShownLinkState(link.StateText()).toStdString(), link.PortText(), m_lastPass,
                link.DroppedText()};
    }

    sim::MonitorDlg& m_window;
    std::unique_ptr<sim::OnlineWarning> m_status;
    long m_seenPasses = 0;
    std::string m_lastPass;
};

// How a window run hears its session: a refusal on stderr and in a box, the rest in a box; it goes on
// without its alarm log.
sim::SessionReports WindowReports(sim::QtHost& host) {
    return {.refuse =
                [&host](const std::string& reason) {
                    Say(reason);
                    host.MessageBox(reason);
                },
            .tell = [&host](const std::string& text) { host.MessageBox(text); },
            .alarmLogFailed =
                [&host](const std::string& reason) {
                    host.MessageBox("Cannot write the alarm log " + reason);
                    return true;
                }};
}

// The window's side of the plant: a runtime error is shown once (the panel runs on without the plant),
// and what the script logs goes to the register window.
void ShowPlant(sim::Plant& plant, sim::QtHost& host, sim::MonitorDlg& window) {
    plant.SetFaultListener([&host](const std::string& fault) {
        host.Post([&host, fault] { host.MessageBox("The plant stopped: " + fault); });
    });
    plant.SetLogListener([&window](const std::string& logged) { window.Watch().SetPlantLine(logged); });
}

// One window run on the project at `zoom` (0: the size the last run left); `reload` is set when the user
// asked for the project to be read again, and `zoom` then holds the zoom the user chose meanwhile.
int RunWindowOnce(const sim::CommandLine& line, const sim::InstallLayout& layout, const sim::PanelOptions& options,
                  sim::Recording& recording, bool& reload, int& zoom) {
    sim::QtHost host;
    sim::CoverageRun coverage(line);
    sim::Session session(host, line, layout, options, ScreenWidth(), WindowReports(host));
    sim::MonitorDlg window(session.GetPanel(), host);
    window.SetZoom(zoom);
    window.SetAbout(sim::Version(), options.projectPath);
    if (!session.Start()) return kBadRun;
    ShowPlant(session.GetPlant(), host, window);
    const bool project = !options.projectPath.empty();
    if (project) {
        window.ApplySkin();
        window.RestorePlace();
        window.SetWatchFile(line.watch.empty() ? sim::UserWatchFile(options.projectPath) : line.watch);
        window.SetReload([&window, &reload, &zoom] {
            reload = true;
            zoom = window.ChosenZoom();
            window.close();
        });
    }
    window.show();
    if (!line.watch.empty()) window.OpenRegisterWindow();
    LinkStatusViews linkViews(window, host, session.Link(), options);
    session.Begin(recording, coverage);
    if (recording.Active())
        window.SetCheckpoint([&recording, &host, &panel = session.GetPanel()] {
            std::string error;
            if (!recording.Checkpoint(PanelPicture(panel), error)) host.MessageBox(error);
        });
    int result = QApplication::exec();
    session.End();
    if (coverage.Wanted() && !coverage.Write()) result = kBadRun;
    return result;
}

int RunWindow(const sim::CommandLine& line, const sim::InstallLayout& layout) {
    auto found = PanelOptionsOf(line, layout);
    if (!found) {
        // Started by hand without a project: say how to start it rather than vanish without a word.
        const std::string message = NoHandOffMessage(layout.program);
        Say(message);
        sim::QtHost host;
        host.MessageBox(message);
        return kBadRun;
    }
    sim::Recording recording;
    if (!recording.Open(line.record)) return kBadRun;
    // "Reload project" ends the window and starts the project again, read anew, in a new window at the
    // place the last one left.
    bool reload = true;
    int result = 0;
    int zoom = line.zoom;  // a reload keeps the zoom chosen in the menu
    while (reload) {
        reload = false;
        result = RunWindowOnce(line, layout, *found, recording, reload, zoom);
    }
    return result;
}

// Installs the texts of the language the command line, HMISIM_LANG or the locale chooses. A language
// whose library cannot be loaded is said once on stderr, and the run goes on with the default texts.
void InstallLanguage(const sim::CommandLine& line, const std::string& libraryFolder) {
    std::string message;
    const sim::UiLanguage language =
        sim::ChooseUiLanguage(line.language, std::getenv("HMISIM_LANG"), sim::LocaleName(), message);
    if (!message.empty()) std::fprintf(stderr, "hmisim: %s\n", message.c_str());
    if (message.clear(); !sim::InstallUiTexts(language, libraryFolder, message))
        std::fprintf(stderr, "hmisim: %s\n", message.c_str());
}

// Whether the window run has a display to open on: a platform chosen in QT_QPA_PLATFORM that needs no
// server, or an X or Wayland display named in the environment.
bool HasDisplay() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland")) return true;
    if (platform.startsWith("wayland")) return !qgetenv("WAYLAND_DISPLAY").isEmpty();
    return !qgetenv("DISPLAY").isEmpty() || (platform.isEmpty() && !qgetenv("WAYLAND_DISPLAY").isEmpty());
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    auto line = sim::ParseCommandLine(arguments, error);
    if (!line) {
        std::fprintf(stderr, "hmisim: %s\n%s", error.c_str(), sim::UsageHint().c_str());
        return kBadRun;
    }
    if (line->help) {
        std::printf("%s\n%s", sim::Usage().c_str(), sim::ScriptCommandSummary().c_str());
        return 0;
    }
    if (line->version) {
        std::printf("%s", sim::VersionLine().c_str());
        return 0;
    }
    if ((line->headless || line->check) && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    else if (!line->headless && !line->check && !HasDisplay()) {
        // Qt would abort with a core dump; a user without a desktop is better told what works instead.
        std::fprintf(stderr,
                     "hmisim: the panel window needs a display (DISPLAY is not set); without one, run a "
                     "script with --headless or list the project's mistakes with --check\n");
        return kBadRun;
    }
    sim::PrepareRuntimeFolder();
    QApplication app(argc, argv);
    QApplication::setWindowIcon(sim::AppIcon());
    std::string programFolder =
        std::filesystem::path(QCoreApplication::applicationFilePath().toStdString()).parent_path().string();
    const sim::InstallLayout layout = sim::FindInstallLayout(programFolder);
    InstallLanguage(*line, layout.libraries);
    if (line->check) return RunCheck(*line, layout);
    return line->headless ? RunHeadless(*line, layout) : RunWindow(*line, layout);
}
