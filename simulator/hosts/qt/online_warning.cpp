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

// A caption and its value in the grid; the value reads "Static" until the window is first shown.
QLabel* Field(QGridLayout* grid, const char* caption, int row, int column) {
    grid->addWidget(new QLabel(QString::fromLatin1(caption)), row, column);
    auto* value = new QLabel(QString::fromLatin1(OnlineWarningModel::kUnsetField));
    value->setMinimumWidth(40);
    grid->addWidget(value, row, column + 1);
    return value;
}

}  // namespace

OnlineWarning::OnlineWarning(QWidget* parent, const std::function<void(const std::string&)>& report)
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
    m_line = new QLabel(QStringLiteral("PLC link failure"), this);
    QFont bold = m_line->font();
    bold.setBold(true);
    m_line->setFont(bold);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);
    grid->addWidget(m_picture, 0, 0, 2, 1);
    grid->addWidget(m_line, 0, 1, 1, 8);
    // One row of settings, so that the window fits a narrow bezel.
    m_baud = Field(grid, "Baud:", 1, 1);
    m_parity = Field(grid, "Parity:", 1, 3);
    m_data = Field(grid, "Data:", 1, 5);
    m_stop = Field(grid, "Stop:", 1, 7);
    grid->setColumnStretch(8, 1);
    m_bitmap = QPixmap(QString::fromLatin1(OnlineWarningModel::kBitmapPath));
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
    const std::string link = m_linkText ? m_linkText() : "";
    m_line->setText(link.empty() ? QStringLiteral("PLC link failure") : QString::fromStdString(link));
    const QRect bezel = m_place ? m_place() : QRect();
    const auto& place = model.Placement();
    if (!bezel.isEmpty())
        setGeometry(bezel);
    else if (place.width > 0)
        setGeometry(place.x, place.y, place.width, place.height);
    show();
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
