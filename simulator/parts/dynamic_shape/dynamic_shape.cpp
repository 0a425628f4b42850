// Dynamic shapes (types 23 and 24): their register reads, consecutive values of one width.

#include "simulator/parts/common/evaluate_part.h"
#include "simulator/parts/dynamic_shape/lines.h"
#include "simulator/parts/part_handlers.h"

namespace sim {

// Any width line other than 0 or 1 reads nothing.
void ReadShapeValues(RegisterReads& reads, int group, int widthLine, int count) {
    const int width = reads.Line(widthLine);
    if (width != 0 && width != 1) return;
    const DataFormat format = width == 0 ? DataFormat::Unsigned16 : DataFormat::Signed32;
    reads.Consecutive(group, CodeOf(format), kScratchValue, count);
}

void ReadDynamicShape(RegisterReads& reads) {
    ReadShapeValues(reads, DynamicShapeLines::kValueGroup, DynamicShapeLines::kValueWidth, 3);
}

void ReadDynamicShapeSized(RegisterReads& reads) {
    ReadShapeValues(reads, DynamicShapeLines::kValueGroup, DynamicShapeLines::kValueWidth, 4);
}

}  // namespace sim
