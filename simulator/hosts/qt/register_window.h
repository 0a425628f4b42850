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

    QTableWidget* Table();
    QLineEdit* Entry() { return m_entry; }
    QComboBox* Link() { return m_link; }
    QLabel* Status() { return m_status; }
    // The last refusal of an add or an edit; empty when the last one succeeded.
    const QString& Problem() const { return m_problem; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Rebuild();
    void Commit(int row, int column);
    void Save();
    void ShowStatus();

    WatchList& m_model;
    std::string m_file;
    WatchTable* m_table;
    QLineEdit* m_entry;
    QComboBox* m_link;
    QPushButton* m_add;
    QPushButton* m_fill;
    QLabel* m_status;
    QString m_problem;
    bool m_filling = false;  // cells are being written by the window, not edited
};

}  // namespace sim
