#pragma once
// The register window: a thin table over the WatchList model. Each row shows link, register, address,
// data format and value; the value cell is edited in place (Enter starts and commits, Esc drops the
// edit), Delete removes the selected row. A line edit with a link box and Add adds a typed register,
// Fill adds the shown screen's registers, the status line sits at the bottom. Every change of the rows
// is saved to the window's file at once.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <string>

#include "simulator/hosts/qt/value_base.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace sim {

class WatchList;
class WatchTable;

constexpr QSize kRegisterWindowSize(480, 360);

// Where a window of `size` goes beside the main window's frame `main` on `screen` (both in screen
// coordinates): right of it where it fits, else left of it, else against the screen's right edge; its
// top level with the main window's, moved up as far as needed to stay on the screen.
QPoint PlaceBeside(const QRect& main, QSize size, const QRect& screen);

// The panel window as the register window's placement sees it.
struct PanelWindowShape {
    QPoint topLeft;  // the frame's top-left corner on the screen
    QSize border;    // the frame's size less the client area's (title bar and borders)
    QSize natural;   // the panel's own size (its skin)
    QRect drawing;   // the drawing area inside the skin, in the panel's own pixels
};

// Where the register window goes, and the panel's zoom and place that leave it room.
struct RegisterPlace {
    int percent;      // the panel's zoom
    QPoint panelAt;   // the panel window's frame's top-left corner
    QRect registers;  // the register window's frame
};

// The smallest the register window is made to fit under the panel.
constexpr int kMinRegisterHeight = 180;
// The panel is not made smaller than this to make room, when any place can be found at it.
constexpr int kRoomyZoomPercent = 75;

// Places the register window (`size` at most) on `screen` beside the panel at its zoom `percent`, else
// under it (at least kMinRegisterHeight high); else at 75 % (the panel moved to the screen's corner)
// beside or under the panel, else under the drawing area over the skin's lower bezel; only when none of
// these has room is the panel made smaller than 75 %, until the register window fits beside it.
RegisterPlace PlaceRegisters(const PanelWindowShape& panel, int percent, QSize size, const QRect& screen);

class RegisterWindow : public QWidget {
    Q_OBJECT
  public:
    // `file` is where the rows are saved; empty: not saved.
    RegisterWindow(WatchList& model, std::string file, QWidget* parent = nullptr);

    // Rebuilds the value cells and the status line from the model (after each refresh tick).
    void Refresh();
    // Adds the register typed in the line edit on the chosen link; a refusal shows in the status line.
    void AddTyped();
    void Fill();
    void RemoveSelected();
    // Flips bit `bit` (0 the lowest) of row `row`'s value and writes it the way an edit does; a bit row
    // flips between 0 and 1. The table's context menu offers it for each bit of the row's word.
    void ToggleBit(int row, int bit);

    QTableWidget* Table();
    QLineEdit* Entry() { return m_entry; }
    QComboBox* Link() { return m_link; }
    // The base the integer values are shown in (the box beside Fill): decimal, hex or binary.
    QComboBox* Base() { return m_base; }
    QLabel* Status() { return m_status; }
    // The last refusal of an add or an edit; empty when the last one succeeded.
    const QString& Problem() const { return m_problem; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Keeps room for the whole status text at the label's width (two lines at least).
    void FitStatus();
    void Rebuild();
    void ShowBitMenu(const QPoint& at);
    void Commit(int row, int column);
    void Save();
    void ShowStatus();
    ValueBase ShownBase() const;
    QString ShownValue(std::size_t row) const;

    WatchList& m_model;
    std::string m_file;
    WatchTable* m_table;
    QLineEdit* m_entry;
    QComboBox* m_link;
    QPushButton* m_add;
    QPushButton* m_fill;
    QComboBox* m_base;
    QLabel* m_status;
    QString m_problem;
    bool m_filling = false;  // cells are being written by the window, not edited
};

}  // namespace sim
