#pragma once
// A large project for measuring start-up, memory, screen switches and the refresh tick: `screens`
// screens of `parts` parts each, made from the demo's part types in turn, every part reading and
// writing registers of its own, so that the project check finds nothing in it. Written page by page, so
// a project of hundreds of megabytes is never held whole.

#include <string>

namespace projectbuilder {

// The part types the project cycles through, one after the other on every screen.
inline constexpr int kScalePartTypes = 17;

// Writes the project to `path`. Throws std::invalid_argument for counts below 1, more than 200
// screens or more registers than the panel memory holds; false with `error` set when the file
// cannot be written.
bool WriteScaleProject(int screens, int parts, const std::string& path, std::string& error);

}  // namespace projectbuilder
