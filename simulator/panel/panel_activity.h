#pragma once
// What the panel does, for everything outside it that follows the run: the coverage report, the
// session recorder, the register window, the online link's poll list, the alarm log. This is the one
// channel the panel tells what happens; observers are added and removed with Panel::AddActivity and
// RemoveActivity. Every call comes on the window thread; a panel without observers pays one empty loop
// per event. Each event has an empty default, so an observer overrides what it uses.

#include <string>

namespace sim {

struct AlarmEvent;

class PanelActivity {
  public:
    virtual ~PanelActivity() = default;
    // The main window shows `page`, or (popup) the popup window opened on `page`; -1 when it closed.
    virtual void ScreenShown(int page, bool popup) { (void)page, (void)popup; }
    // The refresh tick of a window ran the redraw handler of object `object` of page `page`.
    virtual void PartRefreshed(int page, int object) { (void)page, (void)object; }
    // A touch operated object `object` of page `page` (its press handler is about to run; the part is
    // Panel::TouchedPart meanwhile).
    virtual void PartTouched(int page, int object) { (void)page, (void)object; }
    // A touch landed at drawing point (x, y) of the main window or of the open popup, before it is
    // handled; touches outside the drawing are not told.
    virtual void TouchedAt(int x, int y, bool popup) { (void)x, (void)y, (void)popup; }
    // The touch told by TouchedAt has been handled: its press handler returned, after any keyboard it
    // opened had closed.
    virtual void TouchHandled() {}
    // The pointer let go (after the release handlers ran).
    virtual void Released() {}
    // A key of the open popup keyboard was clicked, before it is handled: `name` is its object in the
    // keyboard drawing, `says` what it says (ModalWindow::KeySays; empty when it says nothing). Both are
    // "Escape" for the Escape key.
    virtual void KeyPressed(const std::string& name, const std::string& says) { (void)name, (void)says; }
    // What is shown changed, `page` being the main window's page now: a screen switch, a combination
    // key's jump, a popup opening or closing, the PLC's screen request, the register window's rows. Told
    // once the change is complete (after the ScreenShown calls it made); online, the poll list is rebuilt
    // here.
    virtual void ShownChanged(int page) { (void)page; }
    // A refresh tick ended (every part of the main window, or of the open popup, redrawn); the register
    // window reads its values.
    virtual void Refreshed() {}
    // An alarm started or ended, as the run's alarm records noted it (the alarm log).
    virtual void AlarmChanged(const AlarmEvent& event) { (void)event; }
};

}  // namespace sim
