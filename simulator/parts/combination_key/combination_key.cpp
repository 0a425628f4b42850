// Combination key (type 78): its control bit read. Its actions come with its press handler.

#include "simulator/parts/combination_key/lines.h"
#include "simulator/parts/common/evaluate_part.h"
#include "simulator/parts/part_handlers.h"

namespace sim {

void ReadCombinationKey(RegisterReads& reads) {
    reads.Run({{CombinationKeyLines::kControlGroup, RegisterReads::kBitRead, kScratchControlA}});
}

}  // namespace sim
