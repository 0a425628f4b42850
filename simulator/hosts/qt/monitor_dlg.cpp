#include "simulator/hosts/qt/monitor_dlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

#include "simulator/hosts/qt/qt_host.h"
#include "simulator/hosts/qt/register_window.h"
#include "simulator/panel/panel.h"
#include "simulator/panel/watch_list.h"

namespace sim {

MonitorDlg::MonitorDlg(Panel& panel, QtHost& host, QWidget* parent)
    : QWidget(parent),
      m_panel(panel),
      m_host(host),
      m_skin(new QLabel(this)),
      m_view(new engine::EngineView(panel.View(), this)),
      m_watch(std::make_unique<WatchList>(panel)) {
    setWindowTitle(QStringLiteral("Monitor"));
    resize(640, 480);
    m_host.SetWindow(this);
    m_host.afterTick = [this] { m_view->update(); };
    // Presses anywhere in the window (skin, view, children) are touches: watch them before dispatch.
    qApp->installEventFilter(this);
    // The register window's values follow the main window's refresh tick while it is shown.
    m_panel.SetRefreshObserver([this] {
        if (!m_registers || !m_registers->isVisible()) return;
        if (m_linkStatus) m_watch->SetLinkStatus(m_linkStatus());
        m_watch->Refresh();
        m_registers->Refresh();
    });
}

MonitorDlg::~MonitorDlg() {
    qApp->removeEventFilter(this);
    m_panel.SetRefreshObserver(nullptr);
    m_host.afterTick = nullptr;
    m_host.SetWindow(nullptr);
}

void MonitorDlg::ApplySkin() {
    const auto& skin = m_panel.PanelSkin();
    if (!skin) return;  // an unknown model: template size, no skin, no drawing area
    QPixmap picture(QString::fromStdString(skin->bitmap));
    if (!picture.isNull()) {
        m_skin->setPixmap(picture);
        m_skin->setGeometry(0, 0, picture.width(), picture.height());
        setFixedSize(picture.size());
    }
    m_view->setGeometry(skin->x, skin->y, skin->width, skin->height);
}

bool MonitorDlg::IsOurs(QObject* watched) const {
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only the main window's own widgets: a keyboard dialog is a child window with its own clicks.
    return widget && widget->window() == this;
}

bool MonitorDlg::eventFilter(QObject* watched, QEvent* event) {
    if (!IsOurs(watched)) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) return false;
            QWidget* widget = static_cast<QWidget*>(watched);
            m_host.SetCursor(widget->mapTo(this, mouse->position().toPoint()));
            // Popups are placed from where the main window's client area is now.
            const QPoint origin = mapToGlobal(QPoint(0, 0));
            m_panel.SetMainWindowOrigin(origin.x(), origin.y());
            m_panel.Touch();
            m_view->update();
            return true;  // the touch is the whole effect of a press
        }
        case QEvent::MouseButtonRelease: {
            if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
            m_panel.Release();
            m_view->update();
            return true;
        }
        case QEvent::KeyPress: {
            int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;  // Enter never closes the panel
            if (key == Qt::Key_Escape) {
                close();
                return true;
            }
            return false;
        }
        default:
            return false;
    }
}

void MonitorDlg::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* exit = menu.addAction(QStringLiteral("退出(&Q)"));
    menu.addSeparator();
    QAction* about = menu.addAction(QStringLiteral("关于(&A)"));
    QAction* registers = menu.addAction(QStringLiteral("寄存器(&R)"));
    QAction* chosen = menu.exec(event->globalPos());
    if (chosen == exit) close();
    if (chosen == about) ShowAbout();
    if (chosen == registers) OpenRegisterWindow();
}

void MonitorDlg::SetWatchFile(const std::string& path) {
    m_watchFile = path;
    std::string error;
    if (QFileInfo::exists(QString::fromStdString(path)) && !m_watch->Load(path, &error))
        std::fprintf(stderr, "hmisim: %s\n", error.c_str());
    else if (!error.empty())
        std::fprintf(stderr, "hmisim: %s: left out %s\n", path.c_str(), error.c_str());
}

void MonitorDlg::OpenRegisterWindow() {
    if (!m_registers) {
        m_registers = new RegisterWindow(*m_watch, m_watchFile, this);
        // Beside the panel, so that neither hides the other; the window stays where the user moves it.
        const QScreen* shown = screen();
        if (shown)
            m_registers->move(PlaceBeside(frameGeometry(), m_registers->size(), shown->availableGeometry()));
    }
    m_registers->Refresh();
    m_registers->show();
    m_registers->raise();
    m_registers->activateWindow();
}

void MonitorDlg::ShowAbout() {
    QMessageBox::about(
        this, QStringLiteral("关于 Monitor"),
        QStringLiteral("Monitor: operator-panel simulator\nRuns panel projects offline or online."));
}

void MonitorDlg::closeEvent(QCloseEvent* event) {
    m_panel.Stop();
    event->accept();
}

}  // namespace sim
