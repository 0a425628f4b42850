#pragma once
// The frames of the picture and GIF displays: children "rect1" .. "rect32", one shown at a time.

#include "engine/model/draw_object.h"

namespace sim {

inline constexpr int kFrameCount = 32;

// Frames 1..`count` (at most 32): frame `shown` visible, every other one hidden. A `shown` outside
// 1..count hides them all.
void ShowFrame(engine::DrawObject& part, int shown, int count = kFrameCount);

}  // namespace sim
