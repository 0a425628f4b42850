// The rows of the dynamic circle (type 23) and the dynamic rectangle (type 24).

#include "simulator/parts/common/part_row.h"
#include "simulator/parts/dynamic_shape/handlers.h"
#include "simulator/parts/dynamic_shape/lines.h"

namespace sim {

// The circle reads three consecutive values from the value group: centre x, centre y and radius.
const PartTypeRow rows::DynamicShape{.type = PartType::DynamicShape,
                                     .lineCount = DynamicShapeLines::kLineCount,
                                     .reads = ReadDynamicShape,
                                     .refresh = RefreshDynamicCircle};

// The rectangle reads a fourth value, so left, top, width and height all come from registers.
const PartTypeRow rows::DynamicShapeSized{.type = PartType::DynamicShapeSized,
                                          .lineCount = DynamicShapeLines::kLineCount,
                                          .reads = ReadDynamicShapeSized,
                                          .refresh = RefreshDynamicRectangle};

}  // namespace sim
