#pragma once
// The main window: the panel skin with the engine view in its screen cut-out. Thin: it forwards the
// left-button press and release, Esc and the context menu to the panel and repaints after each tick.

#include <QLabel>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "engine/qt/engine_view.h"
#include "simulator/panel/watch_list.h"

namespace sim {

class Panel;
class QtHost;
class RegisterWindow;

class MonitorDlg : public QWidget {
    Q_OBJECT
  public:
    MonitorDlg(Panel& panel, QtHost& host, QWidget* parent = nullptr);
    ~MonitorDlg() override;

    engine::EngineView* View() { return m_view; }
    // Loads the skin bitmap and places the view; called once the panel has started.
    void ApplySkin();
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

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void ShowAbout();
    bool IsOurs(QObject* watched) const;

    Panel& m_panel;
    QtHost& m_host;
    QLabel* m_skin;
    engine::EngineView* m_view;
    std::unique_ptr<WatchList> m_watch;
    std::string m_watchFile;
    RegisterWindow* m_registers = nullptr;
    std::function<WatchLinkStatus()> m_linkStatus;  // created when first opened, a child of this window
};

}  // namespace sim
