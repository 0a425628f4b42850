#include "simulator/hosts/qt/online_warning.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>

namespace sim {

namespace {

// The dialog's own size (167 x 69 dialog units at the usual 1.5 x 1.625 pixels per unit).
constexpr int kDialogWidth = 250, kDialogHeight = 112;

QLabel* Field(QWidget* parent, const char* caption, int x, int y) {
    auto* label = new QLabel(QString::fromLatin1(caption), parent);
    label->move(x, y);
    auto* value = new QLabel(QString::fromLatin1(OnlineWarningModel::kUnsetField), parent);
    value->move(x + 50, y);
    value->setMinimumWidth(60);
    return value;
}

}  // namespace

OnlineWarning::OnlineWarning(QWidget* parent, const std::function<void(const std::string&)>& report)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint) {
    setModal(false);
    resize(kDialogWidth, kDialogHeight);
    m_picture = new QLabel(this);
    m_baud = Field(this, "Baud:", 22, 60);
    m_parity = Field(this, "Parity:", 22, 88);
    m_data = Field(this, "Data:", 134, 60);
    m_stop = Field(this, "Stop:", 134, 88);
    QPixmap bitmap(QString::fromLatin1(OnlineWarningModel::kBitmapPath));
    if (bitmap.isNull()) {
        report("File Error");
    } else {
        m_picture->setPixmap(bitmap);
        m_picture->resize(bitmap.size());
        setGeometry(0, 0, bitmap.width(), bitmap.height());
    }
    m_picture->lower();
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
    const auto& place = model.Placement();
    if (place.width > 0) setGeometry(place.x, place.y, place.width, place.height);
    show();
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
