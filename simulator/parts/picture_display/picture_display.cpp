// Picture display (type 26): its register read, a bit or a value that picks the picture.

#include "simulator/parts/common/evaluate_part.h"
#include "simulator/parts/part_handlers.h"
#include "simulator/parts/picture_display/lines.h"

namespace sim {

void ReadPictureDisplay(RegisterReads& reads) {
    reads.BitOrValue(PictureDisplayLines::kValueGroup, PictureDisplayLines::kSelector, kScratchValue);
}

}  // namespace sim
