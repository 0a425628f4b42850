#pragma once
// A key typed on the PC keyboard pressed on a popup keyboard, as a click on the key it stands for
// would press it: the window names the key (ModalWindow::KeyForTyped), so a typed digit presses the
// digit key and never a text that happens to read the same (a limit, the entry so far). Escape is not
// a key of the page: it cancels the window.

#include <string>

namespace sim {

class ModalWindow;

// The PC key's character as the keyboards' keys are laid out: one printable character, letters in
// capitals (the letter keys type capitals); 0 for anything else.
char TypedCharacter(const std::string& typed);

// Presses the key of `window` that the PC key stands for, through the window's click handler with the
// key selected. False when the window has no key for it (nothing happens then).
bool PressTypedKey(ModalWindow& window, const std::string& editingKey, const std::string& typed);

}  // namespace sim
