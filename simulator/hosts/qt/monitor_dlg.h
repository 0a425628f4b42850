#pragma once
// The main window: the panel skin with the engine view in its screen cut-out. Thin: it forwards the
// left-button press and release, Esc and the context menu to the panel and repaints after each tick.

#include <QLabel>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/qt/engine_view.h"
#include "simulator/hosts/qt/panel_picture.h"
#include "simulator/hosts/qt/panel_scale.h"
#include "simulator/panel/panel_activity.h"
#include "simulator/session/watch_list.h"

namespace sim {

class Panel;
class QtHost;
struct PanelOptions;
struct ScreenTable;
class RegisterWindow;

class MonitorDlg : public QWidget, private PanelActivity {
    Q_OBJECT
  public:
    MonitorDlg(Panel& panel, QtHost& host, QWidget* parent = nullptr);
    ~MonitorDlg() override;

    engine::EngineView* View() { return m_view; }
    // Loads the skin bitmap, places the view and sizes the window at the zoom asked for (by default the
    // largest up to 100 % that fits the screen); called once the panel has started.
    void ApplySkin();
    // The panel window's size in percent of the panel's own (50 to 200), as the user chose it (--zoom,
    // the menu); 0 picks the starting size that fits the screen. Resizes the window when the skin is
    // already applied.
    void SetZoom(int percent);
    // The zoom the user chose (--zoom or the menu), never one the register window forced; 0 when none was.
    int ChosenZoom() const { return m_zoom; }
    // The scale the panel is shown at now, and where it sits in the window.
    const PanelScale& Scale() const { return m_fit; }
    // The register window's file: its rows are loaded from it now (when it exists) and saved to it on
    // every change. Called once the panel has started, so that PLC registers resolve.
    void SetWatchFile(const std::string& path);
    // Opens the register window (the context menu's third entry), or raises it when open.
    void OpenRegisterWindow();
    RegisterWindow* Registers() { return m_registers; }
    // Online runs tell the register window's status line about the link through `source`, asked at every
    // refresh while the window is shown.
    void SetLinkStatusSource(std::function<WatchLinkStatus()> source) { m_linkStatus = std::move(source); }
    WatchList& Watch() { return *m_watch; }
    // What the About box and the window title name: the program's version and the project shown.
    void SetAbout(std::string version, std::string project);
    // Where the online status window goes, in screen coordinates: the skin's bezel under the drawing,
    // so that it hides no part the user may touch; empty when the bezel has no room for it.
    QRect StatusRoom() const;
    // What "Reload project" (the menu, F5) does: the program starts the project again. Without it the
    // entry is not offered.
    void SetReload(std::function<void()> reload) { m_reload = std::move(reload); }
    // What "Record a checkpoint" (the menu, F12) does while the session is recorded: the panel's picture
    // written as a baseline and an expect-screenshot line in the recording. Without it the entry is not
    // offered.
    void SetCheckpoint(std::function<void()> checkpoint);
    // The window's place and size as the last run left them (--zoom asks for a size instead): applied
    // once the skin is; saved when the window closes.
    void RestorePlace();
    // Told whenever the window moves or changes its size, so that a window placed on the panel's bezel
    // (the online status window) goes with it.
    void SetMovedObserver(std::function<void()> moved) { m_moved = std::move(moved); }
    // The About box's text.
    QString AboutText() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

  private:
    // The register window's values follow the main window's refresh tick while it is shown.
    void Refreshed() override;
    void ShowAbout();
    // The context menu's "Go to screen" list: every screen of the drawing, by number and name.
    void FillScreenMenu(class QMenu& menu);
    void SaveScreenshot();
    // The menu's "Record a checkpoint" entry (monitor_checkpoint.cpp).
    QAction* CheckpointEntry(class QMenu& menu);
    void SavePlace();
    // Places the skin and the view for the window's size: scaled alike, aspect kept, centred.
    void LayOut();
    // Resizes the window to show the panel at `percent` (0: the starting size), within the screen.
    void ShowAtZoom(int percent);
    // The size the window is saved at: the user's, not one the register window forced.
    QSize ChosenSize() const;
    // Places the register window beside or under the panel, making the panel smaller (and moving it to
    // the screen's corner) only as far as needed (see PlaceRegisters).
    void PlaceRegisterWindow(const QRect& screen);
    bool IsOurs(QObject* watched) const;
    // Brings the open popup window forward; false when none is open.
    bool RaisePopup();

    Panel& m_panel;
    PanelLook m_look;                  // the drawing and the skin
    const ScreenTable& m_screens;      // the screens' names in the title
    const PanelOptions& m_options;     // the model and mode in the title
    QtHost& m_host;
    QLabel* m_skin;
    engine::EngineView* m_view;
    std::unique_ptr<WatchList> m_watch;
    std::string m_watchFile;
    RegisterWindow* m_registers = nullptr;
    QSize m_natural{640, 480};  // the panel's own size: the skin's, or the template's without one
    bool m_skinned = false;     // a skin was applied: the view has its place in it
    int m_zoom = 0;             // asked for by --zoom or the menu; 0: fitted to the screen at start
    // The size the register window made the panel smaller to, and the size it had before; cleared when
    // the user chooses a zoom.
    std::optional<std::pair<QSize, QSize>> m_forced;
    PanelScale m_fit;
    std::string m_version, m_project;
    std::function<WatchLinkStatus()> m_linkStatus;
    std::function<void()> m_moved;
    std::function<void()> m_reload;
    std::function<void()> m_checkpoint;  // created when first opened, a child of this window
};

}  // namespace sim
