#pragma once
// A window-free modal window, such as a popup keyboard: an engine view the host shows, and the
// handlers of a click on the view and of the Escape key. The host runs it until it is closed; the
// caller reads what it left in the shared state afterwards.

#include <string>

namespace engine {
class View;
}

namespace sim {

class ModalWindow {
  public:
    virtual ~ModalWindow() = default;

    virtual engine::View& View() = 0;
    // The window's size in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // The view's click event, after the click put the object under the pointer into the current
    // page's selection.
    virtual void OnClick() = 0;
    // The Escape key: the window cancels and closes.
    virtual void OnEscape() = 0;
    // The name of the window's key that a key typed on the PC keyboard presses: `typed` is the text it
    // types, `editingKey` names an editing key ("Backspace", "Enter", "Delete") or is empty. Empty
    // when the window has no key for it. Only keys are found this way, never the window's other texts.
    virtual std::string KeyForTyped(const std::string& editingKey, const std::string& typed) {
        (void)editingKey, (void)typed;
        return {};
    }
    // What the key named `key` (its object name in the drawing) says: the character it types, or the
    // word for what it does ("Enter", "Backspace", "Clear", "Cancel"; an ASCII page's page switch says
    // the other page, "123" or "ABC"). Scripts name keys by it. Empty for a name that is no key.
    virtual std::string KeySays(const std::string& key) const {
        (void)key;
        return {};
    }
    virtual bool Closed() const = 0;
};

// Whatever can show a modal window and wait until it has closed: the host, for the keyboards.
class ModalRunner {
  public:
    virtual ~ModalRunner() = default;
    // Shows `window` modally and returns when it has closed. Timers keep running.
    virtual void RunModal(ModalWindow& window) = 0;
};

}  // namespace sim
