#pragma once
// The message boxes the simulator raises carry fixed texts; they are translated in one place, where a
// host shows or reports them, so the code that raises them keeps the fixed text. The translations come
// from the language resource library loaded at start (see simulator/app/ui_language.h); without one a
// message shows as it is.

#include <string>

namespace sim {

// The translation context of the message boxes' texts and title in the .ts files.
inline constexpr const char* kMessageBoxContext = "MessageBox";

// `text` (UTF-8) as the chosen language shows it: its translation, or `text` itself.
std::string ShownMessage(const std::string& text);

// The title of the message boxes.
std::string MessageBoxTitle();

}  // namespace sim
