#pragma once
// The message boxes the simulator raises carry fixed texts; they are translated in one place, where a
// host shows or reports them, so the code that raises them keeps the fixed text. The translations come
// from the language resource library loaded at start (see simulator/app/ui_language.h); without one a
// message shows as it is.
//
// Texts composed from a template and the parts of one case ("/x/plant.pnl: cannot open the file") are
// translated by their template ("%1: cannot open the file"): the parts are put into the translated
// template, so that the translation files hold each template once.

#include <span>
#include <string>

namespace sim {

// The translation context of the message boxes' texts and title in the .ts files.
inline constexpr const char* kMessageBoxContext = "MessageBox";

// `text` (UTF-8) as the chosen language shows it, line by line: a line the translation knows whole is
// translated whole; else the first of `templates` (texts with %1..%9 standing for parts) that the line
// matches is translated and the line's parts put into it; else the line stays as it is.
std::string ShownText(const char* context, const std::string& text, std::span<const char* const> templates);

// `text` (UTF-8) as the chosen language shows it: its translation, or `text` itself.
std::string ShownMessage(const std::string& text);

// The title of the message boxes.
std::string MessageBoxTitle();

}  // namespace sim
