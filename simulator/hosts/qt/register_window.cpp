#include "simulator/hosts/qt/register_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "simulator/panel/watch_list.h"

namespace sim {
namespace {

enum Column { kLink, kRegister, kAddress, kFormat, kValue, kColumns };

}  // namespace

// The table, telling whether a value is being edited: the delegate's editor is no index widget, so the
// view's state is the one place that knows.
class WatchTable : public QTableWidget {
  public:
    using QTableWidget::QTableWidget;
    bool Editing() const { return state() == EditingState; }
};

namespace {

QTableWidgetItem* FixedItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

}  // namespace

QPoint PlaceBeside(const QRect& main, QSize size, const QRect& screen) {
    constexpr int kGap = 8;
    const int top =
        std::clamp(main.top(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - size.height()));
    if (main.right() + kGap + size.width() <= screen.right() + 1) return {main.right() + 1 + kGap, top};
    if (main.left() - kGap - size.width() >= screen.left()) return {main.left() - kGap - size.width(), top};
    // Neither side has room: against the screen's right edge, over the panel's right part.
    return {std::max(screen.left(), screen.right() + 1 - size.width()), top};
}

RegisterWindow::RegisterWindow(WatchList& model, std::string file, QWidget* parent)
    : QWidget(parent, Qt::Window), m_model(model), m_file(std::move(file)) {
    setWindowTitle(tr("寄存器"));
    m_table = new WatchTable(0, kColumns, this);
    m_table->setHorizontalHeaderLabels({tr("Link"), tr("Register"), tr("Address"), tr("Format"), tr("Value")});
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    m_table->verticalHeader()->hide();
    // Fixed widths (not fitted to the contents, which would measure every cell at every tick); the
    // value takes what is left.
    for (auto [column, width] : {std::pair{kLink, 50}, {kRegister, 90}, {kAddress, 90}, {kFormat, 60}})
        m_table->setColumnWidth(column, width);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->installEventFilter(this);
    m_entry = new QLineEdit(this);
    m_entry->setPlaceholderText(QStringLiteral("LW 100  ·  4x 7 s32 @2"));
    m_link = new QComboBox(this);
    m_link->addItems({tr("0 panel"), tr("1 PLC"), tr("2 PLC")});
    m_add = new QPushButton(tr("Add"), this);
    m_fill = new QPushButton(tr("Fill"), this);
    m_status = new QLabel(this);
    // A long status or refusal wraps instead of widening the window past the screen.
    m_status->setWordWrap(true);

    auto* row = new QHBoxLayout;
    row->addWidget(m_link);
    row->addWidget(m_entry, 1);
    row->addWidget(m_add);
    row->addWidget(m_fill);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_status);

    // Tab goes from the register being typed to the table, where Enter edits the selected value.
    setTabOrder(m_link, m_entry);
    setTabOrder(m_entry, m_table);
    setTabOrder(m_table, m_add);
    setTabOrder(m_add, m_fill);
    m_entry->setFocus();

    connect(m_add, &QPushButton::clicked, this, &RegisterWindow::AddTyped);
    connect(m_entry, &QLineEdit::returnPressed, this, &RegisterWindow::AddTyped);
    connect(m_fill, &QPushButton::clicked, this, &RegisterWindow::Fill);
    connect(m_table, &QTableWidget::cellChanged, this, &RegisterWindow::Commit);
    resize(kRegisterWindowSize);
    Rebuild();
}

QTableWidget* RegisterWindow::Table() {
    return m_table;
}

void RegisterWindow::Rebuild() {
    m_filling = true;
    const auto& rows = m_model.Rows();
    m_table->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const WatchRow& r = rows[static_cast<std::size_t>(i)];
        // A PLC register shows its station beside the link, as it is typed: "1 @2".
        const QString link = r.group.link == 0
                                 ? QStringLiteral("0")
                                 : QStringLiteral("%1 @%2").arg(r.group.link).arg(r.group.station);
        m_table->setItem(i, kLink, FixedItem(link));
        m_table->setItem(i, kRegister, FixedItem(QString::fromStdString(r.group.registerName)));
        m_table->setItem(i, kAddress, FixedItem(QString::fromStdString(r.group.addressText)));
        m_table->setItem(i, kFormat, FixedItem(QString::fromLatin1(WatchList::FormatName(r.format))));
        m_table->setItem(i, kValue, new QTableWidgetItem(QString::fromStdString(r.value)));
    }
    m_filling = false;
    ShowStatus();
}

void RegisterWindow::Refresh() {
    m_filling = true;
    const auto& rows = m_model.Rows();
    for (int i = 0; i < static_cast<int>(rows.size()) && i < m_table->rowCount(); ++i) {
        QTableWidgetItem* item = m_table->item(i, kValue);
        // The cell being edited keeps what the user is typing: a new text would reset its editor.
        if (item && !(m_table->Editing() && i == m_table->currentRow()))
            item->setText(QString::fromStdString(rows[static_cast<std::size_t>(i)].value));
    }
    m_filling = false;
    ShowStatus();
}

void RegisterWindow::AddTyped() {
    std::string error;
    if (m_model.Add(m_link->currentIndex(), m_entry->text().toStdString(), &error)) {
        m_problem.clear();
        m_entry->clear();
        Save();
        Rebuild();
        // The new row is the one to edit next.
        m_table->setCurrentCell(m_table->rowCount() - 1, kValue);
    } else {
        m_problem = QString::fromStdString(error);
        ShowStatus();
    }
}

void RegisterWindow::Fill() {
    m_problem.clear();
    const int before = m_table->rowCount();
    const int added = m_model.FillFromScreen();
    if (added > 0) Save();
    Rebuild();
    if (added == 0) return;
    // The added rows come last: show them, the first of them on top and selected.
    m_table->scrollToItem(m_table->item(m_table->rowCount() - 1, kRegister));
    m_table->scrollToItem(m_table->item(before, kRegister), QAbstractItemView::PositionAtTop);
    m_table->setCurrentCell(before, kValue);
}

void RegisterWindow::RemoveSelected() {
    const int row = m_table->currentRow();
    if (row < 0) return;
    m_model.Remove(static_cast<std::size_t>(row));
    m_problem.clear();  // an old refusal is no news once something else has worked
    Save();
    Rebuild();
    if (m_table->rowCount() > 0) m_table->selectRow(std::min(row, m_table->rowCount() - 1));
}

void RegisterWindow::Commit(int row, int column) {
    if (m_filling || column != kValue) return;
    std::string error;
    const bool written = m_model.Write(static_cast<std::size_t>(row),
                                       m_table->item(row, column)->text().toStdString(), &error);
    m_problem = written ? QString() : QString::fromStdString(error);
    // The cell shows what memory holds now: the value written, or the old one after a refusal.
    Refresh();
}

void RegisterWindow::Save() {
    if (m_file.empty()) return;
    std::string error;
    if (!m_model.Save(m_file, &error)) m_problem = QString::fromStdString(error);
}

void RegisterWindow::ShowStatus() {
    const StatusWords words{tr("online").toStdString(), tr("offline").toStdString(), tr("last pass").toStdString(),
                            tr("queue").toStdString(), tr("refresh").toStdString()};
    QString line = QString::fromStdString(m_model.StatusLine(words));
    if (!m_problem.isEmpty()) line = m_problem + QStringLiteral(" | ") + line;
    m_status->setText(line);
}

bool RegisterWindow::eventFilter(QObject* watched, QEvent* event) {
    // While a value is edited its editor has the keys; the table sees them only between edits.
    if (watched == m_table && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete) {
            RemoveSelected();
            return true;
        }
        // Enter starts editing the selected row's value; while editing, the editor commits on Enter (the
        // key then reaches the table too, and is left alone).
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !m_table->Editing() &&
            m_table->currentRow() >= 0) {
            QTableWidgetItem* item = m_table->item(m_table->currentRow(), kValue);
            m_table->setCurrentItem(item);
            m_table->editItem(item);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace sim
