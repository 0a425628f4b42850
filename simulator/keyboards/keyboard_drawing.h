#pragma once
// The keyboard drawing, indexed once per process: a keyboard that opens gets a drawing reopened from
// that index, whose page is copied from the page as first read instead of read and parsed from the file
// again (a value entry opens a keyboard every time). A drawing written since it was indexed is indexed
// anew.

#include <memory>
#include <string>

#include "engine/model/drawing.h"

namespace sim {

// The drawing at `path` with every page unread; nullptr with `error` when it cannot be opened.
std::unique_ptr<engine::Drawing> OpenKeyboardDrawing(const std::string& path, std::string& error);

}  // namespace sim
