#pragma once
// The refresh the character display (type 17) and the character entry (type 13) share: a run of
// register bytes from ValueScratch byte 0 shown as the text of "SHAPE0.txt1".

#include "simulator/parts/common/display_context.h"

namespace sim {

// The lines a type reads: text length in bytes, byte order, and (entry only) the monitor flag.
struct TextLines {
    int length, byteOrder, monitor;  // monitor kNoLine: the text is always shown
};

// Loads and evaluates `part`, then shows its text or hides it by its condition. The bytes of the text
// are cleared first, so a register that copies nothing shows no text; an entry without monitoring
// keeps the text it shows.
void RefreshTextPart(DisplayContext& context, engine::DrawObject& part, const TextLines& lines);

}  // namespace sim
