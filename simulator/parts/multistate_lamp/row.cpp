// The multistate lamp's row: its state pictures are common/multistate_pictures.

#include "simulator/parts/common/multistate_pictures.h"
#include "simulator/parts/common/part_row.h"
#include "simulator/parts/multistate_lamp/lines.h"

namespace sim {

const PartTypeRow rows::MultistateLamp{.type = PartType::MultistateLamp,
                                       .lineCount = MultistateLampLines::kLineCount,
                                       .reads = ReadMultistateLamp,
                                       .refresh = RefreshMultistate};

}  // namespace sim
