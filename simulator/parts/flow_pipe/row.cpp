// The flow pipe's row.

#include "simulator/parts/common/part_row.h"
#include "simulator/parts/flow_pipe/flow_state.h"
#include "simulator/parts/flow_pipe/handlers.h"
#include "simulator/parts/flow_pipe/lines.h"

namespace sim {

// FlowPass runs after each refresh tick has registered the pipes. NewState gives each window its
// own counters and per-entry speeds and phases.
const PartTypeRow rows::FlowPipe{.type = PartType::FlowPipe,
                                 .lineCount = FlowPipeLines::kLineCount,
                                 .refresh = RefreshFlowPipe,
                                 .afterRefresh = FlowPass,
                                 .windowState = NewState<FlowState>};

}  // namespace sim
