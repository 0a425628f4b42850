#pragma once
// A popup window screen, window-free: its own engine view on the project drawing showing screen s, and
// its own ScreenWindow (refresh and blink timers, part lists, text cells, pass counters) over the
// runtime all windows share. The panel opens at most one; a host shows it (ShowWindow in the Qt host,
// the second window of a headless run) and forwards its touches, releases and Escape.

#include <memory>
#include <string>

#include "engine/model/view.h"
#include "simulator/panel/screen_window.h"
#include "simulator/project/screen_table.h"

namespace sim {

class Panel;
class PanelRuntime;

// Where a popup window goes over the panel and how large it is, frame and caption included, in the
// panel's own pixels from its top-left corner (the skin's): the host shows it at the panel's zoom from
// where the panel is on the screen now.
struct PopupPlacement {
    bool moved = false;  // false: a position mode that leaves the window where the host puts it
    int x = 0, y = 0;
    int width = 0, height = 0;
};

// The caption adds 23 pixels of height, a window without one 6; the frame adds 5 to the width.
inline constexpr int kPopupCaptionHeight = 23, kPopupBareHeight = 6, kPopupFrameWidth = 5;

// The placement of popup screen `record` over a panel whose drawing lies at (offsetX, offsetY) in it,
// `areaWidth` x `areaHeight` large: centred on the drawing (10 pixels higher) in position mode 0, at
// the record's x, y over the drawing in mode 1.
PopupPlacement PlacePopup(const ScreenRecord& record, int offsetX, int offsetY, int areaWidth, int areaHeight);

class PopupWindow {
  public:
    // `timerBase` offsets the ids of the popup's window timers; the panel gives each popup a base no
    // other live window has, so that freeing a replaced popup never stops its successor's timers.
    PopupWindow(Panel& panel, int screen, int timerBase);
    ~PopupWindow();
    PopupWindow(const PopupWindow&) = delete;
    PopupWindow& operator=(const PopupWindow&) = delete;

    // Opens the project drawing in the popup's own view on its screen, locks and shows its objects,
    // makes its text cells and arms its timers. False (with the reason) when the drawing cannot be read.
    bool Open(const std::string& projectPath, std::string* error);

    int Screen() const { return m_screen; }
    Panel& Owner() { return m_panel; }
    const ScreenRecord& Record() const { return m_record; }
    bool HasTitle() const { return m_record.showTitle == 1; }
    const std::string& Title() const { return m_record.title; }
    int Width() const { return m_record.popupWidth; }
    int Height() const { return m_record.popupHeight; }
    engine::View& View() { return *m_view; }
    // The view, for a host window that may outlive the popup: a window freed later than its popup (Qt
    // deletes it from the event loop) still has the view it shows.
    std::shared_ptr<engine::View> SharedView() { return m_view; }
    ScreenWindow& Window() { return *m_window; }
    // Where the popup goes over the panel (see PlacePopup).
    PopupPlacement Placement() const;

    // A touch at drawing point (x, y) of the popup, a release, and the keys the popup's window gets:
    // Escape closes it, Enter is swallowed.
    void Touch(int x, int y);
    void Release();
    void OnEscape();
    bool Closed() const { return m_closed; }

    // Stops the timers and marks the window closed (the panel calls it; see Panel::ClosePopup).
    void Shut();

  private:
    Panel& m_panel;
    PanelRuntime& m_runtime;
    const int m_screen;
    const int m_timerBase;
    ScreenRecord m_record;
    std::shared_ptr<engine::View> m_view = std::make_shared<engine::View>();
    std::unique_ptr<ScreenWindow> m_window;
    bool m_closed = false;
};

}  // namespace sim
