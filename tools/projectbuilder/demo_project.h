#pragma once
// Projects read from a screen table: a JSON file a designer can edit, which lists the screens in page
// order and the objects of each screen in drawing order, each a part with its builder's options or a
// text, box, line, title bar, caption or recipe table. demo/demo-screens.json is the demo project's
// table; docs/demo.md describes the form.

#include <memory>
#include <string>
#include <string_view>

#include "engine/model/drawing.h"

namespace projectbuilder {

// The project of the screen table `text`. A table that is no JSON, a missing or misspelt key, a value of
// the wrong form or one a builder refuses is a std::runtime_error or std::invalid_argument naming the
// screen and object.
std::unique_ptr<engine::Drawing> ProjectFromTable(std::string_view text);

// The project of the screen table in the file `tablePath` (errors name the file too).
std::unique_ptr<engine::Drawing> DemoProject(const std::string& tablePath);

}  // namespace projectbuilder
