/*
 * Main simulator window. A QLabel shows the skin bitmap scaled to the window, and an EngineView
 * sits over the skin's screen cut-out; LayOut places both from a PanelScale fitted to the window
 * size. An application-wide event filter turns left presses and releases on this window's widgets
 * into panel touches and handles Enter and Esc before the widgets see them. Until ApplySkin has
 * run, zoom requests are only stored and the window's place is neither restored nor saved.
 * m_forced keeps the size the user chose apart from a size imposed for the register window's sake.
 */
#include "simulator/hosts/qt/monitor_dlg.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QSettings>
#include <cmath>
#include <cstdio>

#include "engine/pnl/codepage.h"
#include "simulator/hosts/qt/panel_picture.h"
#include "simulator/hosts/qt/qt_host.h"
#include "simulator/hosts/qt/register_window.h"
#include "simulator/hosts/qt/show_window.h"
#include "simulator/panel/panel.h"
#include "simulator/panel/popup_window.h"
#include "simulator/session/watch_list.h"

namespace sim {

// m_view is built from m_look.view, which works because m_look is declared before m_view and so is
// initialised first.
MonitorDlg::MonitorDlg(Panel& panel, QtHost& host, QWidget* parent)
    : QWidget(parent),
      m_panel(panel),
      m_look{panel.View(), panel.PanelSkin()},
      m_screens(panel.Tables().screens),
      m_options(panel.Options()),
      m_host(host),
      m_skin(new QLabel(this)),
      m_view(new engine::EngineView(m_look.view, this)),
      m_watch(std::make_unique<WatchList>(panel)) {
    setWindowTitle(tr("HMI panel simulator"));
    // Around a panel whose aspect differs from the window's: the dark of the bezel, not a grey gap.
    QPalette dark = palette();
    dark.setColor(QPalette::Window, QColor(24, 24, 28));
    setPalette(dark);
    setAutoFillBackground(true);
    m_skin->setScaledContents(true);
    // m_natural still holds its 640 x 480 default here; ApplySkin later replaces it with the skin
    // bitmap's size.
    resize(m_natural);
    m_host.SetWindow(this);
    // The lambda captures this, which is why the destructor clears afterTick.
    m_host.afterTick = [this] { m_view->update(); };
    // F5 reloads the project, as the menu's entry does.
    auto* reload = new QAction(this);
    reload->setShortcut(QKeySequence(Qt::Key_F5));
    connect(reload, &QAction::triggered, this, [this] {
        if (m_reload) m_reload();
    });
    addAction(reload);
    // Presses anywhere in the window (skin, view, children) are touches: watch them before dispatch.
    qApp->installEventFilter(this);
    // This registers the window for Refreshed calls; the destructor undoes it.
    m_panel.AddActivity(*this);
}

MonitorDlg::~MonitorDlg() {
    qApp->removeEventFilter(this);
    m_panel.RemoveActivity(*this);
    m_host.afterTick = nullptr;
    m_host.SetWindow(nullptr);
}

void MonitorDlg::Refreshed() {
    // The link status and the watch values are read only while the register window exists and is
    // shown.
    if (!m_registers || !m_registers->isVisible()) return;
    // The link status is set before Refresh, so the status line shows it on this same refresh.
    if (m_linkStatus) m_watch->SetLinkStatus(m_linkStatus());
    m_watch->Refresh();
    m_registers->Refresh();
}

void MonitorDlg::ApplySkin() {
    const auto& skin = m_look.skin;
    if (!skin) return;  // an unknown model: template size, no skin, no drawing area
    QPixmap picture(QString::fromStdString(skin->bitmap));
    // If the bitmap fails to load, the label stays empty and the previous natural size stays, yet
    // the window still counts as skinned.
    if (!picture.isNull()) {
        m_skin->setPixmap(picture);
        m_natural = picture.size();
    }
    m_skinned = true;
    // This applies the stored zoom now that the window can be sized; a zoom of 0 picks the
    // starting size.
    SetZoom(m_zoom);
}

void MonitorDlg::SetZoom(int percent) {
    m_zoom = percent;
    m_forced.reset();
    ShowAtZoom(percent);
}

void MonitorDlg::ShowAtZoom(int percent) {
    // Before ApplySkin nothing is resized, and SetZoom has already stored the percent.
    if (!m_skinned) return;
    // The frame is not known before the window is shown: room for a title bar and borders.
    const QSize frame = isVisible() ? frameGeometry().size() - size() : QSize(16, 48);
    const QScreen* shown = screen();
    // A zoom of 0 asks StartingZoom for a fit. Any other value is capped: if LargestZoom allows
    // 150, a request of 200 becomes 150. Without a screen, 0 falls back to 100 and other values go
    // unchecked.
    if (percent == 0)
        percent = shown ? StartingZoom(m_natural, frame, shown->availableGeometry()) : 100;
    else if (shown)
        percent = std::min(percent, LargestZoom(m_natural, frame, shown->availableGeometry()));
    // An 800 x 600 skin at 125 % asks for 1000 x 750. LayOut then fits the panel into whatever
    // size the window actually gets.
    resize(m_natural * (percent / 100.0));
    LayOut();
}

void MonitorDlg::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOut();
    if (m_moved) m_moved();
}

void MonitorDlg::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (m_moved) m_moved();
}

void MonitorDlg::LayOut() {
    // This is recomputed on every layout. The touch coordinates in eventFilter and the zoom check
    // marks in the context menu read this same m_fit.
    m_fit = FitPanel(m_natural, size());
    // The host is told the fit on every layout, so it holds the current one.
    m_host.SetPanelScale(m_fit);
    m_skin->setGeometry(m_fit.ToWindow(QRect(QPoint(0, 0), m_natural)));
    // The view is placed only over a skin's cut-out. Without a skin it keeps its previous geometry
    // and scale.
    if (const auto& skin = m_look.skin; skin && m_skinned) {
        m_view->setGeometry(m_fit.ToWindow(QRect(skin->x, skin->y, skin->width, skin->height)));
        m_look.view.SetViewScale(m_fit.scale);
    }
    m_view->update();
}

bool MonitorDlg::RaisePopup() {
    ShowWindow* popup = m_host.OpenShowWindow();
    // The press is swallowed only when the host has a show window and the panel reports an open
    // popup.
    if (!popup || !m_panel.OpenPopup()) return false;
    popup->raise();
    popup->activateWindow();
    return true;
}

bool MonitorDlg::IsOurs(QObject* watched) const {
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only the main window's own widgets: a keyboard dialog is a child window with its own clicks.
    return widget && widget->window() == this;
}

bool MonitorDlg::eventFilter(QObject* watched, QEvent* event) {
    // Returning false hands the event on to normal dispatch.
    if (!IsOurs(watched)) return false;
    switch (event->type()) {
        // A second press within the double-click interval comes as a double-click: it is a touch too.
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Presses of other buttons pass through, so a right press can still bring up the
            // context menu.
            if (mouse->button() != Qt::LeftButton) return false;
            // The panel takes no touch while its popup is open: the press brings the popup forward.
            if (RaisePopup()) return true;
            QWidget* widget = static_cast<QWidget*>(watched);
            // The touch lands where the panel's own pixel under the pointer is, whatever the zoom, taken
            // to the drawing's coordinates from where the drawing sits in the skin.
            const QPoint drawing = m_fit.ToPanel(widget->mapTo(this, mouse->position())) -
                                   QPoint(m_look.OffsetX(), m_look.OffsetY());
            // mapTo puts the position in this window's space, ToPanel undoes the zoom and
            // centring, and the skin offset is then subtracted. A press on skin pixel (150, 90),
            // with the drawing at offset (100, 60), touches (50, 30).
            m_panel.Touch(drawing.x(), drawing.y());
            m_view->update();
            return true;  // the touch is the whole effect of a press
        }
        case QEvent::MouseButtonRelease: {
            if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
            // The release is sent even when the press only raised a popup rather than touching.
            m_panel.Release();
            m_view->update();
            return true;
        }
        case QEvent::KeyPress: {
            int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;  // Enter never closes the panel
            if (key == Qt::Key_Escape) {
                // Meant for the popup the panel waits on; the program ends only from the panel itself.
                if (PopupWindow* popup = m_panel.OpenPopup()) {
                    popup->OnEscape();
                    return true;
                }
                close();
                return true;
            }
            // Other keys go on to the focused widget.
            return false;
        }
        default:
            return false;
    }
}

void MonitorDlg::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* about = menu.addAction(tr("关于(&A)"));
    QAction* registers = menu.addAction(tr("寄存器(&R)"));
    QMenu* zoom = menu.addMenu(tr("缩放(&Z)"));
    // The entry matching the current fit is checked, so after a resize to 110 % no entry is
    // checked.
    const int shown = static_cast<int>(std::lround(m_fit.scale * 100));
    for (int percent : {50, 75, 100, 125, 150, 200}) {
        QAction* step = zoom->addAction(QStringLiteral("%1 %").arg(percent));
        step->setCheckable(true);
        step->setChecked(percent == shown);
        // The percent stored in data marks this as a zoom entry for the dispatch below.
        step->setData(percent);
    }
    FillScreenMenu(*menu.addMenu(tr("转到画面(&G)")));
    QAction* reload = menu.addAction(tr("重新载入项目(&L)"));
    reload->setShortcut(QKeySequence(Qt::Key_F5));
    // A disabled entry cannot be chosen, so the m_reload call below runs only when a reload
    // handler is set.
    reload->setEnabled(static_cast<bool>(m_reload));
    QAction* screenshot = menu.addAction(tr("保存截图(&S)..."));
    QAction* checkpoint = m_checkpoint ? CheckpointEntry(menu) : nullptr;
    menu.addSeparator();
    // Last, away from where the menu opens under the pointer.
    QAction* exit = menu.addAction(tr("退出(&Q)"));
    QAction* chosen = menu.exec(event->globalPos());
    if (!chosen) return;
    // Screen entries carry a "screen" property and zoom entries carry data. The remaining actions
    // have neither and are matched by pointer below.
    if (chosen->property("screen").isValid()) {
        m_panel.JumpToScreen(2, chosen->property("screen").toInt());
        m_view->update();
    } else if (chosen->data().isValid()) {
        SetZoom(chosen->data().toInt());
    }
    if (chosen == exit) close();
    if (chosen == about) ShowAbout();
    if (chosen == registers) OpenRegisterWindow();
    if (chosen == reload) m_reload();
    if (chosen == screenshot) SaveScreenshot();
    if (checkpoint && chosen == checkpoint) m_checkpoint();
}

void MonitorDlg::FillScreenMenu(QMenu& menu) {
    const engine::View& view = m_look.view;
    const ScreenTable& table = m_screens;
    for (int page = 0; page < view.PageCount(); ++page) {
        // Pages beyond the screen table's count are listed by number alone.
        const std::string name =
            page < table.count ? engine::CodePageToUtf8(table.records[static_cast<size_t>(page)].name) : "";
        QAction* go = menu.addAction(QStringLiteral("%1  %2").arg(page).arg(QString::fromStdString(name)));
        go->setProperty("screen", page);
        go->setCheckable(true);
        go->setChecked(page == m_panel.CurrentScreen());
    }
    // The whole submenu is disabled before the panel starts or when the drawing has no pages.
    menu.setEnabled(m_panel.Started() && view.PageCount() > 0);
}

void MonitorDlg::SaveScreenshot() {
    // The suggested name uses the current screen number, as in screen-3.png.
    const QString suggested = QStringLiteral("screen-%1.png").arg(m_panel.CurrentScreen());
    const QString path = QFileDialog::getSaveFileName(this, tr("保存截图"), suggested, tr("PNG 图片 (*.png)"));
    if (path.isEmpty()) return;
    // A cancelled dialog has already returned with an empty path; a failed save is reported
    // through the host's message box.
    if (!RenderPanel(m_look).save(path, "PNG")) m_host.MessageBox((path + QStringLiteral(": cannot write the image")).toStdString());
}

void MonitorDlg::RestorePlace() {
    // The organisation and application names match SavePlace, so both use one settings store.
    const QSettings settings(QStringLiteral("hmisim"), QStringLiteral("hmisim"));
    const QScreen* shown = screen();
    // Without a screen to check against, or before the skin is applied, the stored place is
    // ignored.
    if (!shown || !m_skinned) return;
    const QRect available = shown->availableGeometry();
    const QPoint place = settings.value(QStringLiteral("window/place")).toPoint();
    const QSize size = settings.value(QStringLiteral("window/size")).toSize();
    // The saved size applies only when no zoom was asked for. It is cut to the screen's available
    // size less the frame, so a size saved on a larger screen still fits.
    if (m_zoom == 0 && size.isValid())
        resize(size.boundedTo(available.size() - (frameGeometry().size() - this->size())));
    // The place is used only if that point lies in the current screen's available area.
    if (settings.contains(QStringLiteral("window/place")) && available.contains(place)) move(place);
}

// Suppose the panel was 1000 x 750 and the register window forced it to 800 x 600. While the size
// stays 800 x 600, 1000 x 750 is returned; once the user resizes the window, the current size
// wins.
QSize MonitorDlg::ChosenSize() const {
    // A window the user resized after the register window made it smaller is the user's size again.
    return m_forced && m_forced->first == size() ? m_forced->second : size();
}

void MonitorDlg::SavePlace() {
    if (!m_skinned) return;
    QSettings settings(QStringLiteral("hmisim"), QStringLiteral("hmisim"));
    const QSize kept = ChosenSize();
    settings.setValue(QStringLiteral("window/place"), pos());
    settings.setValue(QStringLiteral("window/size"), kept);
    // The stored zoom comes from the kept size, not from m_zoom, so a hand-resized window is
    // reflected. If FitPanel yields a scale of 1.25, 125 is stored.
    settings.setValue(QStringLiteral("window/zoom"), static_cast<int>(std::lround(FitPanel(m_natural, kept).scale * 100)));
}

void MonitorDlg::SetWatchFile(const std::string& path) {
    m_watchFile = path;
    std::string error;
    // A missing file is not an error: the list starts empty. A failed Load prints its error, and a
    // successful one may still report, through error, rows it left out.
    if (QFileInfo::exists(QString::fromStdString(path)) && !m_watch->Load(path, &error))
        std::fprintf(stderr, "hmisim: %s\n", error.c_str());
    else if (!error.empty())
        std::fprintf(stderr, "hmisim: %s: left out %s\n", path.c_str(), error.c_str());
}

void MonitorDlg::OpenRegisterWindow() {
    if (!m_registers) {
        // The register window is created once as a child of this window and placed only at this
        // first opening. Later calls only refresh and raise it.
        m_registers = new RegisterWindow(*m_watch, m_watchFile, this);
        // Beside or under the panel, so that neither hides the other's screen; the window stays where the
        // user moves it.
        if (const QScreen* shown = screen()) PlaceRegisterWindow(shown->availableGeometry());
    }
    m_registers->Refresh();
    m_registers->show();
    m_registers->raise();
    m_registers->activateWindow();
}

void MonitorDlg::PlaceRegisterWindow(const QRect& screen) {
    const QSize size = m_registers->frameGeometry().size();
    const auto& skin = m_look.skin;
    // Without a skin there is no zoom to trade, so the register window simply goes beside the main
    // window's frame.
    if (!m_skinned || !skin) {
        m_registers->move(PlaceBeside(frameGeometry(), size, screen));
        return;
    }
    const PanelWindowShape shape{frameGeometry().topLeft(), frameGeometry().size() - this->size(), m_natural,
                                 QRect(skin->x, skin->y, skin->width, skin->height)};
    const int percent = static_cast<int>(std::lround(m_fit.scale * 100));
    const RegisterPlace place = PlaceRegisters(shape, percent, size, screen);
    if (place.percent != percent) {
        // Made smaller for the register window's sake: the user's zoom and size stay what is kept.
        const QSize before = ChosenSize();
        ShowAtZoom(place.percent);
        // The forced size is recorded together with the user's, so ChosenSize can give back the
        // user's size while the forced one stands.
        m_forced = {this->size(), before};
    }
    if (place.panelAt != frameGeometry().topLeft()) move(place.panelAt);
    // place.registers is a frame rectangle, so the border, measured from the frame size taken
    // before any resize, is subtracted to get the client size.
    const QSize border = size - m_registers->size();
    m_registers->resize(place.registers.size() - border);
    m_registers->move(place.registers.topLeft());
}

QRect MonitorDlg::StatusRoom() const {
    constexpr int kMinHeight = 40;  // the cause line over one row of settings
    constexpr int kMargin = 4;
    const auto& skin = m_look.skin;
    if (!skin || !m_skinned) return {};
    // This is the bezel height under the cut-out in natural pixels. A 600-high skin whose cut-out
    // starts at y 40 and is 480 high leaves 80.
    const int below = m_natural.height() - skin->y - skin->height;
    const QRect bezel = m_fit.ToWindow(QRect(skin->x, skin->y + skin->height, skin->width, below))
                            .adjusted(0, kMargin, 0, -kMargin);
    // The margins are taken after scaling. At 50 % that 80 becomes 40, less 8 for the margins is
    // 32, which is under the minimum, so no room is offered.
    if (bezel.height() < kMinHeight) return {};
    // The room is capped at 64 pixels high. Only the top-left corner is mapped to global
    // coordinates, since the size is the same in both.
    return QRect(mapToGlobal(bezel.topLeft()), QSize(bezel.width(), std::min(bezel.height(), 64)));
}

void MonitorDlg::SetAbout(std::string version, std::string project) {
    m_version = std::move(version);
    m_project = std::move(project);
    // With no project the title keeps the constructor's text; otherwise only the project's file
    // name, not its path, goes into the title.
    if (!m_project.empty())
        setWindowTitle(tr("%1 - HMI panel simulator").arg(QFileInfo(QString::fromStdString(m_project)).fileName()));
}

QString MonitorDlg::AboutText() const {
    const QString version = m_version.empty() ? tr("unknown") : QString::fromStdString(m_version);
    QString text = tr("Monitor: operator-panel simulator, version %1").arg(version) + QLatin1Char('\n');
    if (m_project.empty()) return text + tr("No project loaded.");
    return text + tr("Project: %1\nModel %2, %3")
                      .arg(QString::fromStdString(m_project))
                      .arg(m_options.model)
                      .arg(m_options.online ? tr("online") : tr("offline"));
}

void MonitorDlg::ShowAbout() {
    QMessageBox::about(this, tr("关于 Monitor"), AboutText());
}

void MonitorDlg::closeEvent(QCloseEvent* event) {
    // The place is saved first, while the window still has its final size and position. The close
    // is then always accepted.
    SavePlace();
    m_panel.Stop();
    event->accept();
}

}  // namespace sim
