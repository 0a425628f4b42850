#include "simulator/hosts/qt/modal_dialog.h"

#include <QKeyEvent>
#include <cmath>

#include "simulator/keyboards/modal_window.h"
#include "simulator/keyboards/typed_key.h"

namespace sim {

ModalDialog::ModalDialog(ModalWindow& window, double scale, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_window(window),
      m_view(new engine::EngineView(window.View(), this)) {
    setModal(true);
    window.View().SetViewScale(scale);
    const int width = static_cast<int>(std::lround(window.Width() * scale));
    const int height = static_cast<int>(std::lround(window.Height() * scale));
    setFixedSize(width, height);
    m_view->setGeometry(0, 0, width, height);
    connect(m_view, &engine::EngineView::clicked, this, [this] {
        m_window.OnClick();
        m_view->update();
        CloseWhenDone();
    });
}

void ModalDialog::CloseWhenDone() {
    if (m_window.Closed()) accept();
}

void ModalDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) return QDialog::keyPressEvent(event);  // arrives at reject()
    // A key typed on the PC keyboard presses the keyboard's key it stands for, as a click would.
    std::string editing;
    switch (event->key()) {
        case Qt::Key_Backspace:
            editing = "Backspace";
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            editing = "Enter";
            break;
        case Qt::Key_Delete:
            editing = "Delete";
            break;
        default:
            break;
    }
    // A key the keyboard does not have (and Enter, without one) does nothing.
    if (!PressTypedKey(m_window, editing, event->text().toStdString())) return;
    m_view->update();
    CloseWhenDone();
}

void ModalDialog::reject() {
    if (!m_window.Closed()) m_window.OnEscape();
    QDialog::reject();
}

}  // namespace sim
