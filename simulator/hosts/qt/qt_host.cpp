#include "simulator/hosts/qt/qt_host.h"

#include <QApplication>
#include <QDateTime>
#include <QMessageBox>
#include <QRegularExpression>
#include <cstdio>

#include "engine/pnl/codepage.h"
#include "simulator/hosts/qt/modal_dialog.h"
#include "simulator/hosts/qt/show_window.h"
#include "simulator/hosts/ui_text/message_text.h"
#include "simulator/keyboards/modal_window.h"

namespace sim {

namespace {

// `message` with every word that names a command-line option ("--project", "-h") kept whole on its line,
// as rich text: a box that wraps its text would otherwise break "--project" after a hyphen. The text
// itself is unchanged. Empty when the message names no option (it is shown as plain text then).
QString KeptWhole(const QString& message) {
    static const QRegularExpression option(QStringLiteral("(^|[\\s\\[(])(--?[A-Za-z][A-Za-z0-9-]*)"));
    if (!option.match(message).hasMatch()) return {};
    QString html = message.toHtmlEscaped();
    html.replace(option, QStringLiteral("\\1<nobr>\\2</nobr>"));
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return html;
}

}  // namespace

QtHost::QtHost(QObject* parent) : QObject(parent) {}

QtHost::~QtHost() = default;

void QtHost::SetTimer(int id, int periodMs, std::function<void()> onTick) {
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(std::max(1, periodMs));
    connect(timer.get(), &QTimer::timeout, this, [this, onTick = std::move(onTick)] {
        // Ticks go on while a message box is open; a message that recurs on every tick finds its box
        // already on screen and is not raised again (MessageBox).
        onTick();
        if (afterTick) afterTick();
        if (m_popup) m_popup->View()->update();
    });
    timer->start();
    // Re-arming from inside a tick replaces the timer after its tick has finished.
    if (auto old = m_timers.find(id); old != m_timers.end()) old->second.release()->deleteLater();
    m_timers[id] = std::move(timer);
}

void QtHost::KillTimer(int id) {
    if (auto it = m_timers.find(id); it != m_timers.end()) {
        it->second->stop();
        it->second.release()->deleteLater();
        m_timers.erase(it);
    }
}

void QtHost::MessageBox(const std::string& text) {
    QString message = QString::fromStdString(ShownMessage(engine::CodePageToUtf8(text)));
    // The same message already on screen is not raised again: one box per message, however often it
    // recurs while the box is open.
    if (!m_openMessages.insert(text).second) return;
    std::fprintf(stderr, "message box: %s\n", message.toUtf8().constData());
    // Every box the panel raises reports something that went wrong (a file, a library, the port).
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(MessageBoxTitle()), message, QMessageBox::Ok,
                    m_window);
    // Plain text unless an option is kept whole: a path or a PLC's text is never read as markup.
    box.setTextFormat(Qt::PlainText);
    if (const QString whole = KeptWhole(message); !whole.isEmpty()) {
        box.setTextFormat(Qt::RichText);
        box.setText(whole);
    }
    box.exec();
    m_openMessages.erase(text);
}

void QtHost::Post(std::function<void()> work) {
    QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

void QtHost::RunModal(ModalWindow& window) {
    if (window.Closed()) return;  // a keyboard that could not open shows no empty dialog
    ModalDialog dialog(window, m_panelScale.scale, m_window);
    if (onModalShown) QTimer::singleShot(0, &dialog, [this, &dialog] { onModalShown(dialog); });
    dialog.exec();
    if (!window.Closed()) window.OnEscape();
}

void QtHost::ShowPopup(PopupWindow& popup) {
    // Placed from where the window is now, however it moved since the last press.
    const QPoint windowOnScreen = m_window ? m_window->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
    m_popup = new ShowWindow(popup, m_panelScale, windowOnScreen, m_window);
    // Modal for the panel alone: the panel takes no touch of the main window while a popup is open, and
    // the simulator's own tools (the main window's menu, the register window) go on working.
    m_popup->setWindowModality(Qt::NonModal);
    m_popup->show();
}

void QtHost::HidePopup(PopupWindow&) {
    if (!m_popup) return;
    m_popup->Release();
    // The popup may be closing from inside one of the window's own event handlers.
    m_popup->deleteLater();
    m_popup = nullptr;
}

void QtHost::Beep(int frequencyHz, int durationMs) {
    // Qt has no tone generator: the system bell rings where the desktop has one, and the log tells.
    QApplication::beep();
    if (qEnvironmentVariableIsSet("HMISIM_TRACE"))
        std::fprintf(stderr, "beep %d Hz %d ms\n", frequencyHz, durationMs);
}

LocalTime QtHost::GetLocalTime() {
    QDateTime now = QDateTime::currentDateTime().addMSecs(m_clockOffsetMs);
    QDate d = now.date();
    QTime t = now.time();
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec(), d.dayOfWeek() % 7};
}

void QtHost::SetLocalTime(const LocalTime& time) {
    QDateTime target(QDate(time.year, time.month, time.day), QTime(time.hour, time.minute, time.second));
    if (!target.isValid()) return;  // a date the calendar does not have leaves the clock alone
    m_clockOffsetMs = QDateTime::currentDateTime().msecsTo(target);
}

}  // namespace sim
