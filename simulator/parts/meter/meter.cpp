// Meter (type 19): its register read. The needle is drawn by the meter's refresh handler.

#include "simulator/parts/common/evaluate_part.h"
#include "simulator/parts/meter/lines.h"
#include "simulator/parts/part_handlers.h"

namespace sim {

void ReadMeter(RegisterReads& reads) {
    reads.Run({{MeterLines::kValueGroup, MeterLines::kDataType, kScratchValue}});
}

}  // namespace sim
