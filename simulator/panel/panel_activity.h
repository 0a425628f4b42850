#pragma once
// What the panel does, for an observer that keeps statistics (the coverage report). Every call comes
// on the window thread; a panel without an observer pays one pointer test per event.

namespace sim {

class PanelActivity {
  public:
    virtual ~PanelActivity() = default;
    // The main window shows `page`, or (popup) the popup window opened on `page`; -1 when it closed.
    virtual void ScreenShown(int page, bool popup) = 0;
    // The refresh tick of a window ran the redraw handler of object `object` of page `page`.
    virtual void PartRefreshed(int page, int object) = 0;
    // A touch operated object `object` of page `page` (its press handler is about to run).
    virtual void PartTouched(int page, int object) = 0;
};

}  // namespace sim
