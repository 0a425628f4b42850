#include "simulator/hosts/qt/show_window.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

#include "engine/pnl/codepage.h"
#include "simulator/panel/panel.h"
#include "simulator/panel/popup_window.h"

namespace sim {
namespace {

// The frame at the panel's own size: 2 pixels left and top, 3 right and bottom; the caption fills the
// rest of the extra height.
constexpr int kLeftBorder = 2, kTopBorder = 2, kBottomBorder = 3;
constexpr int kCaptionFontPixels = 12;

int Scaled(double length, double scale) {
    return static_cast<int>(std::lround(length * scale));
}

}  // namespace

ShowWindow::ShowWindow(PopupWindow& popup, const PanelScale& scale, QPoint windowOnScreen, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_panel(popup.Owner()),
      m_popup(&popup),
      m_shown(popup.SharedView()),
      m_view(new engine::EngineView(*m_shown, this)),
      m_scale(scale.scale > 0 ? scale.scale : 1.0) {
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setStyleSheet(
        QStringLiteral("ShowWindow { background: rgb(212, 208, 200); border: 1px solid rgb(64, 64, 64); }"));
    if (popup.HasTitle()) {
        m_caption = new QLabel(QString::fromStdString(engine::CodePageToUtf8(popup.Title())), this);
        m_caption->setStyleSheet(
            QStringLiteral("background: rgb(10, 36, 106); color: white; padding-left: 3px;"));
        setWindowTitle(m_caption->text());
    }
    LayOut(m_scale);
    m_view->installEventFilter(this);
    // The placement is in the panel's own pixels: at the panel's zoom from where the panel is now.
    if (const PopupPlacement place = popup.Placement(); place.moved)
        move(windowOnScreen + scale.ToWindow(QRect(place.x, place.y, place.width, place.height)).topLeft());
}

ShowWindow::~ShowWindow() {
    // The view widget lets go of the view it shows as it goes: it goes first, while the view is alive.
    delete m_view;
}

void ShowWindow::LayOut(double scale) {
    PopupWindow& popup = *m_popup;
    const int w = popup.Width(), h = popup.Height();
    const int extra = popup.HasTitle() ? kPopupCaptionHeight : kPopupBareHeight;
    setFixedSize(Scaled(w + kPopupFrameWidth, scale), Scaled(h + extra, scale));
    const int viewLeft = Scaled(kLeftBorder, scale), viewTop = Scaled(extra - kBottomBorder, scale);
    if (m_caption) {
        const int top = Scaled(kTopBorder, scale);
        m_caption->setGeometry(viewLeft, top, Scaled(w + 1, scale), viewTop - top);
        QFont font = m_caption->font();
        font.setPixelSize(std::max(6, Scaled(kCaptionFontPixels, scale)));
        m_caption->setFont(font);
    }
    m_shown->SetViewScale(scale);
    m_view->setGeometry(viewLeft, viewTop, Scaled(w, scale), Scaled(h, scale));
}

void ShowWindow::Release() {
    m_popup = nullptr;
    hide();
}

bool ShowWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_view) return false;
    // A second press within the double-click interval comes as a double-click: it is a touch too.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !m_popup) return false;
        // The touch lands on the popup's own pixel under the pointer, whatever the zoom.
        const QPoint at = PanelScale{m_scale, {}}.ToPanel(mouse->position());
        m_popup->Touch(at.x(), at.y());
        m_view->update();
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
        // Also after a press closed the popup: the release ends what that press left pending.
        m_panel.Release();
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
    if (m_popup) m_popup->OnEscape();
}

}  // namespace sim
