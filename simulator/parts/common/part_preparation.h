#pragma once
// The start-up pass over every part of the project: every object is locked against editing and shown,
// and the types with a preparation row do their one-time start work (lamp reference, chart page lists,
// hidden timer child, the text cells of the alarm display) in their state slots. A popup window's own
// copy of its page gets the same locks and its types' popup preparation.

namespace engine {
class DrawObject;
class View;
}  // namespace engine

namespace sim {

class StateSlots;
struct ScreenTable;

// What a type's preparation row works with: the view, the screen table, the run's state slots and those
// of the window the pages are prepared for, and the page of the part being prepared.
struct Preparation {
    engine::View& view;
    const ScreenTable& screens;
    StateSlots& run;
    StateSlots& window;
    int page = 0;
};

// Lock settings that keep the run-time view from moving or editing an object.
inline constexpr int kLockMask = 1023;
inline constexpr int kLockLevel = 1;

// Walks every page and every object of the view in order. Every object gets LockMask 1023, LockLevel 1
// and Visible true, then its type's preparation row runs. Objects created by the pass are not walked.
void PrepareParts(engine::View& view, const ScreenTable& screens, StateSlots& run, StateSlots& window);

// The same for the popup window's page `page` of its own view, with the types' popup preparation rows.
void PreparePopupPage(engine::View& view, const ScreenTable& screens, int page, StateSlots& run,
                      StateSlots& window);

}  // namespace sim
