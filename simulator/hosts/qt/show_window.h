#pragma once
// ShowWindow: the Qt window of a popup window screen. A frameless dialog, modal for the panel alone (the
// host shows it non-modal and the panel refuses main-window touches while it is open), that draws its
// own frame and, when the screen has one, its caption, so that it has the documented outer size and
// place on any desktop and cannot be dragged by its caption. It is drawn at the panel's zoom, where the
// panel's drawing puts it. Presses on the view are the popup's touches, releases end momentary presses,
// Escape closes the popup, Enter is swallowed.

#include <QDialog>
#include <memory>

#include "engine/qt/engine_view.h"
#include "simulator/hosts/qt/panel_scale.h"

class QLabel;

namespace sim {

class Panel;
class PopupWindow;

class ShowWindow : public QDialog {
    Q_OBJECT
  public:
    // `scale` is how the panel is shown in its window, whose client area starts at `windowOnScreen`.
    ShowWindow(PopupWindow& popup, const PanelScale& scale, QPoint windowOnScreen, QWidget* parent = nullptr);
    ~ShowWindow() override;
    engine::EngineView* View() { return m_view; }
    // The popup has closed: the window hides and forwards nothing more; it is freed later, from the
    // event loop, and keeps the popup's view alive until then.
    void Release();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

  private:
    void LayOut(double scale);

    Panel& m_panel;
    PopupWindow* m_popup;  // nullptr once released
    std::shared_ptr<engine::View> m_shown;  // outlives the view widget (see ~ShowWindow)
    engine::EngineView* m_view;
    QLabel* m_caption = nullptr;
    double m_scale = 1.0;
};

}  // namespace sim
