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

// Where a popup window goes on the screen and how large it is, frame and caption included.
struct PopupPlacement {
    bool moved = false;  // false: a position mode that leaves the window where the host puts it
    int x = 0, y = 0;
    int width = 0, height = 0;
};

// The caption adds 23 pixels of height, a window without one 6; the frame adds 5 to the width.
inline constexpr int kPopupCaptionHeight = 23, kPopupBareHeight = 6, kPopupFrameWidth = 5;

// The placement of popup screen `record` for a main window whose client area starts at (mainLeft,
// mainTop) on the screen, with the drawing at (offsetX, offsetY) in it and `areaWidth` x `areaHeight`
// large: centred on the drawing (10 pixels higher) in position mode 0, at the record's x, y over the
// drawing in mode 1.
PopupPlacement PlacePopup(const ScreenRecord& record, int mainLeft, int mainTop, int offsetX, int offsetY,
                          int areaWidth, int areaHeight);

class PopupWindow {
  public:
    // The popup's timer ids are its window timers offset by this base.
    static constexpr int kTimerBase = 100;

    PopupWindow(Panel& panel, int screen);
    ~PopupWindow();
    PopupWindow(const PopupWindow&) = delete;
    PopupWindow& operator=(const PopupWindow&) = delete;

    // Opens the project drawing in the popup's own view on its screen, locks and shows its objects,
    // makes its text cells and arms its timers. False (with the reason) when the drawing cannot be read.
    bool Open(const std::string& projectPath, std::string* error);

    int Screen() const { return m_screen; }
    const ScreenRecord& Record() const { return m_record; }
    bool HasTitle() const { return m_record.showTitle == 1; }
    const std::string& Title() const { return m_record.title; }
    int Width() const { return m_record.popupWidth; }
    int Height() const { return m_record.popupHeight; }
    engine::View& View() { return m_view; }
    ScreenWindow& Window() { return *m_window; }
    // Where the popup goes on the screen, from the main window's place (see PlacePopup).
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
    ScreenRecord m_record;
    engine::View m_view;
    std::unique_ptr<ScreenWindow> m_window;
    bool m_closed = false;
};

}  // namespace sim
