// Graphics move (type 27): its register reads, three consecutive values.

#include "simulator/parts/common/evaluate_part.h"
#include "simulator/parts/graphics_move/lines.h"
#include "simulator/parts/part_handlers.h"

namespace sim {

void ReadGraphicsMove(RegisterReads& reads) {
    ReadShapeValues(reads, GraphicsMoveLines::kValueGroup, GraphicsMoveLines::kValueWidth, 3);
}

}  // namespace sim
