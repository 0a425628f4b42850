#include "simulator/hosts/qt/online_warning.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <algorithm>

namespace sim {

namespace {

// The dialog's own size (167 x 69 dialog units at the usual 1.5 x 1.625 pixels per unit).
constexpr int kDialogWidth = 250, kDialogHeight = 112;

// A caption and its value in the grid; the value reads "Static" until the window is first shown. Both
// are kept in `serial`, hidden together over a network link.
QLabel* Field(QGridLayout* grid, const QString& caption, int row, int column, std::vector<QLabel*>& serial) {
    // A caption keeps a blank before its value, and one after the first keeps a gap from the value
    // before it, so the row reads as four settings ("Baud: 9600   Parity: E"), not as one word.
    constexpr int kFieldGap = 10, kBlank = 4;
    auto* label = new QLabel(caption);
    label->setContentsMargins(column > 1 ? kFieldGap : 0, 0, kBlank, 0);
    grid->addWidget(label, row, column);
    auto* value = new QLabel(QString::fromLatin1(OnlineWarningModel::kUnsetField));
    value->setMinimumWidth(40);
    grid->addWidget(value, row, column + 1);
    serial.insert(serial.end(), {label, value});
    return value;
}

// The states the online link names, for the translation tools; ShownLinkState translates them.
[[maybe_unused]] const char* const kLinkStates[] = {
    QT_TRANSLATE_NOOP("sim::OnlineWarning", "starting"),
    QT_TRANSLATE_NOOP("sim::OnlineWarning", "exchanging"),
    QT_TRANSLATE_NOOP("sim::OnlineWarning", "link down"),
    QT_TRANSLATE_NOOP("sim::OnlineWarning", "not started (a register of two stations)"),
};

}  // namespace

QString OnlineWarning::ShownLinkState(const std::string& state) {
    return tr(state.c_str());
}

OnlineWarning::OnlineWarning(QWidget* parent, const std::function<void(const std::string&)>& report,
                             const std::string& skinFolder)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint) {
    setModal(false);
    // The whole window is painted, whatever size it is placed at: no band of the desktop shows through.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(255, 244, 214));
    colours.setColor(QPalette::WindowText, QColor(60, 20, 0));
    setPalette(colours);
    setAutoFillBackground(true);
    resize(kDialogWidth, kDialogHeight);
    // The picture at the left, beside (never under) the text: the port and cause line over the four
    // settings.
    m_picture = new QLabel(this);
    m_picture->setAlignment(Qt::AlignCenter);
    m_line = new QLabel(tr("PLC link failure"), this);
    QFont bold = m_line->font();
    bold.setBold(true);
    m_line->setFont(bold);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);
    grid->addWidget(m_picture, 0, 0, 2, 1);
    grid->addWidget(m_line, 0, 1, 1, 8);
    // One row of settings, so that the window fits a narrow bezel.
    m_baud = Field(grid, tr("Baud:"), 1, 1, m_serial);
    m_parity = Field(grid, tr("Parity:"), 1, 3, m_serial);
    m_data = Field(grid, tr("Data:"), 1, 5, m_serial);
    m_stop = Field(grid, tr("Stop:"), 1, 7, m_serial);
    // A network link has no line settings: its address takes their row.
    m_address = new QLabel(this);
    m_address->hide();
    grid->addWidget(m_address, 1, 1, 1, 8);
    grid->setColumnStretch(8, 1);
    const std::string bitmap = skinFolder.empty() ? std::string(OnlineWarningModel::kBitmapPath)
                                                  : skinFolder + "/" + OnlineWarningModel::kBitmapPath;
    m_bitmap = QPixmap(QString::fromStdString(bitmap));
    if (m_bitmap.isNull()) {
        report("File Error");
    } else {
        setGeometry(0, 0, m_bitmap.width(), m_bitmap.height());
    }
}

void OnlineWarning::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (m_bitmap.isNull()) return;
    // The picture keeps its aspect in a square as high as the window.
    const int side = std::max(16, height() - 8);
    m_picture->setPixmap(m_bitmap.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_picture->setFixedWidth(side);
}

void OnlineWarning::Update(const OnlineWarningModel& model) {
    if (!model.Shown()) {
        hide();
        return;
    }
    m_baud->setText(QString::fromStdString(model.Baud()));
    m_parity->setText(QString::fromStdString(model.Parity()));
    m_data->setText(QString::fromStdString(model.DataBits()));
    m_stop->setText(QString::fromStdString(model.StopBits()));
    const LinkLine link = m_linkText ? m_linkText() : LinkLine{};
    const QString state = ShownLinkState(link.state);
    QString line;
    if (link.state.empty())
        line = tr("PLC link failure");
    else if (link.port.empty())
        line = tr("PLC %1").arg(state);
    else
        line = tr("PLC %1 on %2").arg(state, QString::fromStdString(link.port));
    // On a line of several stations, which do not answer (the others go on).
    if (!model.StationsDownText().empty())
        line += QStringLiteral(" \u2014 ") + QString::fromStdString(model.StationsDownText());
    // A press made meanwhile did not reach the PLC: the line names it, beside the cause.
    if (!model.NotSent().empty())
        line += QStringLiteral(" \u2014 ") + QString::fromStdString(model.NotSent());
    m_line->setText(line);
    const bool network = !link.address.empty();
    for (QLabel* label : m_serial) label->setVisible(!network);
    m_address->setText(network ? tr("Address: %1").arg(QString::fromStdString(link.address)) : QString());
    m_address->setVisible(network);
    const QRect bezel = m_place ? m_place() : QRect();
    const auto& place = model.Placement();
    if (!bezel.isEmpty())
        setGeometry(bezel);
    else if (place.width > 0)
        setGeometry(place.x, place.y, place.width, place.height);
    show();
}

void OnlineWarning::FollowPlace() {
    if (!isVisible() || !m_place) return;
    if (const QRect bezel = m_place(); !bezel.isEmpty()) setGeometry(bezel);
}

QString OnlineWarning::AddressText() const {
    return m_address->text();
}

QString OnlineWarning::LinkText() const {
    return m_line->text();
}

QString OnlineWarning::FieldText(int id) const {
    switch (id) {
        case kBaudField:
            return m_baud->text();
        case kDataField:
            return m_data->text();
        case kParityField:
            return m_parity->text();
        case kStopField:
            return m_stop->text();
        default:
            return {};
    }
}

void OnlineWarning::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace sim
