#pragma once
// The host of the real program: Qt timers on the window thread, modal message boxes, the system beep,
// work posted from other threads and a panel clock kept as an offset from the workstation's.

#include <QObject>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "simulator/hosts/qt/panel_scale.h"
#include "simulator/panel/host.h"

class QWidget;

namespace sim {

class QtHost : public QObject, public Host {
    Q_OBJECT
  public:
    explicit QtHost(QObject* parent = nullptr);
    ~QtHost() override;

    void SetTimer(int id, int periodMs, std::function<void()> onTick) override;
    void KillTimer(int id) override;
    void MessageBox(const std::string& text) override;
    void Beep(int frequencyHz, int durationMs) override;
    void RunModal(ModalWindow& window) override;
    LocalTime GetLocalTime() override;
    void SetLocalTime(const LocalTime& time) override;
    // Queued to the Qt event loop of the host's thread.
    void Post(std::function<void()> work) override;
    // The popup window screen in a ShowWindow over the main window.
    void ShowPopup(PopupWindow& popup) override;
    void HidePopup(PopupWindow& popup) override;
    class ShowWindow* OpenShowWindow() {
        return m_popup;
    }

    // The window message boxes belong to.
    void SetWindow(QWidget* window) { m_window = window; }
    // How the panel is shown in the window: the popup keyboards and the popup windows are shown at the
    // same scale, and a popup window where the panel's drawing puts it.
    void SetPanelScale(const PanelScale& scale) { m_panelScale = scale; }
    // Called with each modal dialog once it is shown (a window test clicks its keys there).
    std::function<void(class ModalDialog&)> onModalShown;
    // Runs after every timer tick (the window repaints the panel there).
    std::function<void()> afterTick;

  private:
    std::map<int, std::unique_ptr<QTimer>> m_timers;
    QWidget* m_window = nullptr;
    PanelScale m_panelScale;
    class ShowWindow* m_popup = nullptr;
    qint64 m_clockOffsetMs = 0;
    std::set<std::string> m_openMessages;  // the texts of the message boxes on screen
};

}  // namespace sim
