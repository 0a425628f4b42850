#pragma once
// ShowWindow: the Qt window of a popup window screen. A frameless modal dialog that draws its own
// frame and, when the screen has one, its caption, so that it has the documented outer size and place
// on any desktop and cannot be dragged by its caption. Presses on the view are the popup's touches,
// releases end momentary presses, Escape closes the popup, Enter is swallowed.

#include <QDialog>

#include "engine/qt/engine_view.h"

class QLabel;

namespace sim {

class PopupWindow;

class ShowWindow : public QDialog {
    Q_OBJECT
  public:
    ShowWindow(PopupWindow& popup, QWidget* parent = nullptr);
    engine::EngineView* View() { return m_view; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

  private:
    PopupWindow& m_popup;
    engine::EngineView* m_view;
    QLabel* m_caption = nullptr;
};

}  // namespace sim
