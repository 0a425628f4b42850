#pragma once
// The key of a popup keyboard that a key typed on the PC keyboard presses: the key whose label is the
// typed character (letters in either case), or, for the editing keys, the key labelled "Back",
// "Enter" or "Clear". Escape is not a key of the page: it cancels the window.

#include <string>

namespace engine {
class DrawObject;
class Page;
}  // namespace engine

namespace sim {

// The label of the keyboard key that a PC key stands for: `typed` (the text the key types) in
// capitals, or the name of an editing key ("Backspace", "Return", "Enter", "Delete") mapped to its
// label. Empty when the key stands for none.
std::string KeyLabelFor(const std::string& editingKey, const std::string& typed);

// The top-level object of `page` labelled `label`; nothing when the page has no such key.
engine::DrawObject* FindKey(const engine::Page& page, const std::string& label);

}  // namespace sim
