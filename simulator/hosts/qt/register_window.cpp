#include "simulator/hosts/qt/register_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "simulator/hosts/qt/panel_scale.h"
#include "simulator/hosts/ui_text/message_text.h"
#include "simulator/session/watch_list.h"

namespace sim {
namespace {

enum Column { kLink, kRegister, kAddress, kFormat, kValue, kColumns };

// The watch list's refusals, each part a %N, so that a refusal is shown in the chosen language.
constexpr const char* kRefusals[] = {
    QT_TRANSLATE_NOOP("sim::WatchList", "\"%1\" is no station (@0 to @255)"),
    QT_TRANSLATE_NOOP("sim::WatchList",
                      "type a register as NAME ADDRESS [FORMAT] [@STATION], e.g. \"LW 100\" or \"4x 7 s32 @2\""),
    QT_TRANSLATE_NOOP("sim::WatchList", "unknown data format \"%1\" (u16, s16, u32, s32, bcd16, bcd32, float, bit)"),
    QT_TRANSLATE_NOOP("sim::WatchList", "link %1 does not exist (0 panel, 1 and 2 PLC)"),
    QT_TRANSLATE_NOOP("sim::WatchList", "\"%1\" is no decimal address"),
    QT_TRANSLATE_NOOP("sim::WatchList", "\"%1\" on link %2 names no register"),
    QT_TRANSLATE_NOOP("sim::WatchList", "\"%1\" on link %2 is a bit; watch it as bit"),
    QT_TRANSLATE_NOOP("sim::WatchList", "\"%1\" on link %2 is a word; bit needs a bit register"),
    QT_TRANSLATE_NOOP("sim::WatchList", "\"%1\" on link %2 lies outside %3 (0..%4)"),
    QT_TRANSLATE_NOOP("sim::WatchList", "\"%1\" on link %2 is watched already (row %3)"),
    QT_TRANSLATE_NOOP("sim::WatchList", "\"%1\" on link %2 is read from station %3 by the project's parts; the "
                                        "panel keeps one value per register"),
    QT_TRANSLATE_NOOP("sim::WatchList", "no such row"),
    QT_TRANSLATE_NOOP("sim::WatchList", "\"%1\" is no number"),
    QT_TRANSLATE_NOOP("sim::WatchList", "a bit takes 0 or 1"),
    QT_TRANSLATE_NOOP("sim::WatchList", "\"%1\" lies outside %2 (%3..%4)"),
    QT_TRANSLATE_NOOP("sim::WatchList", "cannot write %1"),
    QT_TRANSLATE_NOOP("sim::WatchList", "cannot read %1"),
    QT_TRANSLATE_NOOP("sim::WatchList", "%1 is no watch table"),
    QT_TRANSLATE_NOOP("sim::WatchList", "%1 is no watch table (%2)"),
};

// A refusal of the watch list as the chosen language says it.
QString Refusal(const std::string& error) {
    return QString::fromStdString(ShownText("sim::WatchList", error, kRefusals));
}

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

namespace {

constexpr int kGap = 8;

QRect FrameAt(const PanelWindowShape& panel, QPoint at, int percent) {
    return QRect(at, panel.natural * (percent / 100.0) + panel.border);
}

bool FitsBeside(const QRect& frame, QSize size, const QRect& screen) {
    return frame.right() + kGap + size.width() <= screen.right() + 1 ||
           frame.left() - kGap - size.width() >= screen.left();
}

// Under `bottom` (the last row taken), as high as there is room for, up to `size`; nothing when there is
// not room for the smallest register window.
std::optional<QRect> Under(int left, int bottom, QSize size, const QRect& screen) {
    const int room = screen.bottom() - bottom - kGap;
    if (room < kMinRegisterHeight) return std::nullopt;
    const int x = std::clamp(left, screen.left(), std::max(screen.left(), screen.right() + 1 - size.width()));
    return QRect(x, bottom + 1 + kGap, size.width(), std::min(size.height(), room));
}

}  // namespace

RegisterPlace PlaceRegisters(const PanelWindowShape& panel, int percent, QSize size, const QRect& screen) {
    // At the zoom the panel has, where it is; then at 75 % in the screen's corner.
    std::vector<std::pair<int, QPoint>> tries{{percent, panel.topLeft}};
    if (percent > kRoomyZoomPercent) tries.push_back({kRoomyZoomPercent, screen.topLeft()});
    for (const auto& [zoom, at] : tries) {
        const QRect frame = FrameAt(panel, at, zoom);
        if (FitsBeside(frame, size, screen)) return {zoom, at, QRect(PlaceBeside(frame, size, screen), size)};
        if (auto under = Under(frame.left(), frame.bottom(), size, screen)) return {zoom, at, *under};
    }
    // Over the skin's lower bezel, under the drawing: the panel's screen stays in view.
    const auto& [zoom, at] = tries.back();
    const int titleBar = panel.border.height() - panel.border.width() / 2;
    const int drawingBottom = at.y() + titleBar +
                              static_cast<int>(std::ceil((panel.drawing.bottom() + 1) * zoom / 100.0)) - 1;
    if (auto under = Under(at.x(), drawingBottom, size, screen)) return {zoom, at, *under};
    // No room at 75 %: smaller, until the register window fits beside the panel.
    const int width = screen.width() - size.width() - kGap - panel.border.width();
    const int smaller = std::clamp(static_cast<int>(std::floor(100.0 * width / panel.natural.width())),
                                   kMinZoomPercent, zoom);
    const QRect frame = FrameAt(panel, screen.topLeft(), smaller);
    return {smaller, screen.topLeft(), QRect(PlaceBeside(frame, size, screen), size)};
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
    m_base = new QComboBox(this);
    m_base->addItems({tr("Dec"), tr("Hex"), tr("Bin")});
    m_status = new QLabel(this);
    // A long status or refusal wraps instead of widening the window past the screen. Room for two lines
    // at least, its text from the top: a label given less than its text needs shows the middle of it.
    m_status->setWordWrap(true);
    m_status->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* row = new QHBoxLayout;
    row->addWidget(m_link);
    row->addWidget(m_entry, 1);
    row->addWidget(m_add);
    row->addWidget(m_fill);
    row->addWidget(m_base);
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
    connect(m_base, &QComboBox::currentIndexChanged, this, &RegisterWindow::Rebuild);
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_table, &QWidget::customContextMenuRequested, this, &RegisterWindow::ShowBitMenu);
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
        m_table->setItem(i, kValue, new QTableWidgetItem(ShownValue(static_cast<std::size_t>(i))));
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
            item->setText(ShownValue(static_cast<std::size_t>(i)));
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
        m_problem = Refusal(error);
        ShowStatus();
        // The refused text stays, selected, so that what is typed next replaces it.
        m_entry->selectAll();
        m_entry->setFocus();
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
    const auto index = static_cast<std::size_t>(row);
    const std::string typed = m_table->item(row, column)->text().trimmed().toStdString();
    const bool written = m_model.Write(index, FromBase(typed, m_model.Rows()[index].format), &error);
    m_problem = written ? QString() : Refusal(error);
    // The cell shows what memory holds now: the value written, or the old one after a refusal.
    Refresh();
}

void RegisterWindow::ToggleBit(int row, int bit) {
    if (row < 0 || row >= m_table->rowCount()) return;
    const WatchRow& r = m_model.Rows()[static_cast<std::size_t>(row)];
    std::string error;
    const bool written =
        m_model.Write(static_cast<std::size_t>(row), WithBitFlipped(r.value, r.format, bit), &error);
    m_problem = written ? QString() : Refusal(error);
    Refresh();
}

void RegisterWindow::ShowBitMenu(const QPoint& at) {
    const int row = m_table->rowAt(at.y());
    if (row < 0) return;
    const WatchRow& r = m_model.Rows()[static_cast<std::size_t>(row)];
    const int bits = ToggleableBits(r.format);
    if (bits == 0) return;
    // Each bit with the state it has now; the highest first, as the binary display reads.
    const std::string binary = bits == 1 ? r.value : InBase(r.value, r.format, ValueBase::Binary);
    std::string digits;
    for (char c : binary.substr(bits == 1 ? 0 : 2))
        if (c == '0' || c == '1') digits += c;
    QMenu menu(this);
    for (int bit = bits - 1; bit >= 0; --bit) {
        const char state = static_cast<std::size_t>(bits - 1 - bit) < digits.size() ? digits[bits - 1 - bit] : '?';
        QAction* toggle = menu.addAction(tr("Toggle bit %1 (now %2)").arg(bit).arg(QLatin1Char(state)));
        toggle->setData(bit);
    }
    if (QAction* chosen = menu.exec(m_table->viewport()->mapToGlobal(at))) ToggleBit(row, chosen->data().toInt());
}

ValueBase RegisterWindow::ShownBase() const {
    return static_cast<ValueBase>(m_base->currentIndex());
}

QString RegisterWindow::ShownValue(std::size_t row) const {
    const WatchRow& r = m_model.Rows()[row];
    return QString::fromStdString(InBase(r.value, r.format, ShownBase()));
}

void RegisterWindow::Save() {
    if (m_file.empty()) return;
    std::string error;
    if (!m_model.Save(m_file, &error)) m_problem = Refusal(error);
}

void RegisterWindow::ShowStatus() {
    const StatusWords words{tr("online").toStdString(), tr("offline").toStdString(), tr("last pass").toStdString(),
                            tr("queue").toStdString(), tr("refresh").toStdString()};
    QString line = QString::fromStdString(m_model.StatusLine(words));
    if (!m_problem.isEmpty()) line = m_problem + QStringLiteral(" | ") + line;
    m_status->setText(line);
    FitStatus();
}

void RegisterWindow::FitStatus() {
    const int lines = 2 * m_status->fontMetrics().lineSpacing();
    const int height = std::max(lines, m_status->heightForWidth(std::max(1, m_status->width())));
    if (m_status->minimumHeight() != height) m_status->setMinimumHeight(height);
}

void RegisterWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitStatus();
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
