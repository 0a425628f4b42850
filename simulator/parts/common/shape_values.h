#pragma once
// The consecutive values the dynamic shapes and the graphics move read: each 2 bytes (16-bit unsigned)
// or 4 bytes (32-bit signed) wide from ValueScratch offset 1, by the part's width line.

#include <cstdint>

#include "simulator/parts/common/display_context.h"

namespace sim {

class RegisterReads;

// Names `count` consecutive values of width 2 (width line 0) or 4 (width line 1): types 23, 24, 27.
void ReadShapeValues(RegisterReads& reads, int group, int widthLine, int count);

// Value `index` (0-based) of the loaded part; a width other than 0 or 1 gives 0.
std::int32_t ShapeValue(DisplayContext& context, int width, int index);

// Unlocks an object before the program moves it, and locks it again after.
void UnlockShape(engine::DrawObject& object);
void LockShape(engine::DrawObject& object);

}  // namespace sim
