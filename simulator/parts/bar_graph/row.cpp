// The bar graph's row.

#include "simulator/parts/bar_graph/handlers.h"
#include "simulator/parts/bar_graph/lines.h"
#include "simulator/parts/common/part_row.h"

namespace sim {

// Only reads and refresh are set: reads fetches the value in its configured data type, and refresh
// then sizes and colours the bar from it.
const PartTypeRow rows::BarGraph{.type = PartType::BarGraph,
                                 .lineCount = BarGraphLines::kLineCount,
                                 .reads = ReadBarGraph,
                                 .refresh = RefreshBarGraph};

}  // namespace sim
