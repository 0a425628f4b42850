#include "simulator/hosts/qt/show_window.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

#include "engine/pnl/codepage.h"
#include "simulator/panel/popup_window.h"

namespace sim {
namespace {

// The frame: 2 pixels left and top, 3 right and bottom; the caption fills the rest of the extra height.
constexpr int kLeftBorder = 2, kTopBorder = 2, kBottomBorder = 3;

}  // namespace

ShowWindow::ShowWindow(PopupWindow& popup, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_popup(popup),
      m_view(new engine::EngineView(popup.View(), this)) {
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose, false);
    const int w = popup.Width(), h = popup.Height();
    const int extra = popup.HasTitle() ? kPopupCaptionHeight : kPopupBareHeight;
    setFixedSize(w + kPopupFrameWidth, h + extra);
    setStyleSheet(
        QStringLiteral("ShowWindow { background: rgb(212, 208, 200); border: 1px solid rgb(64, 64, 64); }"));
    const int viewTop = extra - kBottomBorder;
    if (popup.HasTitle()) {
        m_caption = new QLabel(QString::fromStdString(engine::CodePageToUtf8(popup.Title())), this);
        m_caption->setGeometry(kLeftBorder, kTopBorder, w + 1, viewTop - kTopBorder);
        m_caption->setStyleSheet(
            QStringLiteral("background: rgb(10, 36, 106); color: white; padding-left: 3px;"));
        setWindowTitle(m_caption->text());
    }
    m_view->setGeometry(kLeftBorder, viewTop, w, h);
    m_view->installEventFilter(this);
    if (const PopupPlacement place = popup.Placement(); place.moved) move(place.x, place.y);
}

bool ShowWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_view) return false;
    // A second press within the double-click interval comes as a double-click: it is a touch too.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) return false;
        const QPoint at = mouse->position().toPoint();
        m_popup.Touch(at.x(), at.y());
        m_view->update();
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
        m_popup.Release();
        m_view->update();
        return true;
    }
    return false;
}

void ShowWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;  // swallowed
    QDialog::keyPressEvent(event);  // Escape arrives at reject()
}

void ShowWindow::reject() {
    // The panel closes the popup and asks the host to hide this window.
    m_popup.OnEscape();
}

}  // namespace sim
