// The graphics move's row: each window keeps where its parts started from, taken when it shows a
// screen.

#include "simulator/parts/common/part_row.h"
#include "simulator/parts/graphics_move/handlers.h"
#include "simulator/parts/graphics_move/lines.h"
#include "simulator/parts/graphics_move/move_state.h"

namespace sim {

namespace {

constexpr TimedPass kPasses[] = {{kTimerMove, 100, MovePass}};

}  // namespace

const PartTypeRow rows::GraphicsMove{.type = PartType::GraphicsMove,
                                     .lineCount = GraphicsMoveLines::kLineCount,
                                     .reads = ReadGraphicsMove,
                                     .refresh = RefreshGraphicsMove,
                                     .passes = kPasses,
                                     .screenShown = TakeHomePositions,
                                     .windowState = NewState<MoveState>};

}  // namespace sim
