// Multistate lamp (type 15) and the display side of the multistate switch (type 6): the value, clamped
// to the number of states, picks the one picture shown.

#include <cstring>

#include "simulator/parts/common/handler_steps.h"
#include "simulator/parts/common/multistate_lines.h"
#include "simulator/parts/common/multistate_pictures.h"

namespace sim {

namespace {

using Lines = MultistateLines;

std::int64_t StateValue(const PartConfig& config, const std::array<std::uint8_t, 4>& bytes) {
    switch (config.Number(Lines::kWordSize)) {
        case Lines::kWord16:
            return bytes[0] | (bytes[1] << 8);
        case Lines::kWord32: {
            std::int32_t value = 0;
            std::memcpy(&value, bytes.data(), sizeof value);  // little-endian, as the panel stores it
            return value;
        }
        default:
            return 0;
    }
}

// The picture for `value` among `states` pictures: clamped into 0..states-1; none (-1) without states.
int PictureFor(std::int64_t value, std::int32_t states) {
    if (states <= 0) return -1;
    if (value >= states) return states - 1;
    if (value < 0) return 0;
    return static_cast<int>(value);
}

}  // namespace

void ReadMultistateLamp(RegisterReads& reads) {
    reads.Run({{Lines::kStateGroup, Lines::kWordSize, kScratchValue}});
}


void RefreshMultistate(DisplayContext& context, engine::DrawObject& part) {
    LoadPart(context, part);
    EvaluateValue(context, part.TypeCode());
    if (!IsShown(context)) {
        HideAllPictures(part);
        return;
    }

    const PartConfig& config = context.current.config;
    const int shownPicture =
        PictureFor(StateValue(config, ValueBytes(context)), config.Number(Lines::kStateCount));
    for (int picture = 0; picture < kPictureCount; ++picture)
        ShowPicture(part, picture, picture == shownPicture);
}

}  // namespace sim
