#pragma once
// What the panel does, for observers that keep statistics or a record of the session (the coverage
// report, the session recorder). Every call comes on the window thread; a panel without observers pays
// one empty loop per event. Each event has an empty default, so an observer overrides what it uses.

#include <string>

namespace sim {

class PanelActivity {
  public:
    virtual ~PanelActivity() = default;
    // The main window shows `page`, or (popup) the popup window opened on `page`; -1 when it closed.
    virtual void ScreenShown(int page, bool popup) { (void)page, (void)popup; }
    // The refresh tick of a window ran the redraw handler of object `object` of page `page`.
    virtual void PartRefreshed(int page, int object) { (void)page, (void)object; }
    // A touch operated object `object` of page `page` (its press handler is about to run).
    virtual void PartTouched(int page, int object) { (void)page, (void)object; }
    // A touch landed at drawing point (x, y) of the main window or of the open popup, before it is
    // handled; touches outside the drawing are not told.
    virtual void TouchedAt(int x, int y, bool popup) { (void)x, (void)y, (void)popup; }
    // The pointer let go (after the release handlers ran).
    virtual void Released() {}
    // A key of the open popup keyboard was clicked ("Escape" for the Escape key), before it is handled.
    virtual void KeyPressed(const std::string& name) { (void)name; }
};

}  // namespace sim
