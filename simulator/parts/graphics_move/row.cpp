// The graphics move's row.

#include "simulator/parts/common/part_row.h"
#include "simulator/parts/graphics_move/handlers.h"
#include "simulator/parts/graphics_move/lines.h"

namespace sim {

namespace {

constexpr TimedPass kPasses[] = {{kTimerMove, 100, MovePass}};

}  // namespace

const PartTypeRow rows::GraphicsMove{.type = PartType::GraphicsMove,
                                     .lineCount = GraphicsMoveLines::kLineCount,
                                     .reads = ReadGraphicsMove,
                                     .refresh = RefreshGraphicsMove,
                                     .passes = kPasses};

}  // namespace sim
