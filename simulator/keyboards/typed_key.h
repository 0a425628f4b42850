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

// The object name of the key a script names: a character as the PC key of that character presses it
// (a letter in either case; on an ASCII page a character of the other page presses the page switch,
// and the other page types it as it opens), else the key that says `name` (ModalWindow::KeySays:
// "Enter", "00", "123"), else the object of the drawing named `name`. Empty when none is found.
std::string FindKey(ModalWindow& window, const std::string& name);

// Clicks the object `key` of the window's page, as a click on it would; false when there is none.
bool PressKey(ModalWindow& window, const std::string& key);

}  // namespace sim
