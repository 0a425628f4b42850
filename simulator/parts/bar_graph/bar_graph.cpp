// Bar graph (type 28): its register read.

#include "simulator/parts/bar_graph/lines.h"
#include "simulator/parts/common/evaluate_part.h"
#include "simulator/parts/part_handlers.h"

namespace sim {

void ReadBarGraph(RegisterReads& reads) {
    reads.Run({{BarGraphLines::kValueGroup, BarGraphLines::kDataType, kScratchValue}});
}

}  // namespace sim
