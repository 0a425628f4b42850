// GIF display (type 25): runs through its frames ("rect1" .. "rectN"), one per GIF tick, while it is
// shown. Its list entry keeps the frame shown (valueA[100 + i]) and the number of frames (valueB).

#include <algorithm>

#include "simulator/parts/common/frame_steps.h"
#include "simulator/parts/common/handler_steps.h"
#include "simulator/parts/gif_display/lines.h"
#include "simulator/parts/gif_display/handlers.h"

namespace sim {

namespace {
constexpr int kGifDisplay = CodeOf(PartType::GifDisplay);
}

// A hidden GIF display is not listed, so it does not step.
void RefreshGifDisplay(DisplayContext& context, engine::DrawObject& part) {
    LoadPart(context, part);
    const std::int32_t count = context.current.config.Number(GifDisplayLines::kFrames);
    if (!IsShown(context)) {
        ShowFrame(part, 0, count);
        return;
    }
    if (const int entry = context.lists.RegisterPart(kGifDisplay, &part)) {
        PartList& list = context.lists.List(kGifDisplay);
        list.valueA[static_cast<std::size_t>(entry)] = 1;
        list.valueB[static_cast<std::size_t>(entry)] = count;
    }
}

void GifPass(DisplayContext& context) {
    PartList& list = context.lists.List(kGifDisplay);
    const int count = std::min(context.lists.SnapshotCount(kGifDisplay), PartList::kCapacity);
    for (int entry = 1; entry <= count; ++entry) {
        const auto at = static_cast<std::size_t>(entry);
        engine::DrawObject* part = list.parts[at];
        if (!part) continue;
        std::int32_t& shown = list.valueA[100 + at];
        if (++shown > list.valueB[at]) shown = 1;
        ShowFrame(*part, shown, list.valueB[at]);
    }
}

}  // namespace sim
