// GIF display (type 25): runs through its frames ("rect1" .. "rectN"), one per GIF tick, while it is
// shown. The window's GIF state keeps, per list entry, the frame shown and the number of frames.

#include <algorithm>

#include "simulator/parts/common/frame_steps.h"
#include "simulator/parts/common/handler_steps.h"
#include "simulator/parts/gif_display/gif_state.h"
#include "simulator/parts/gif_display/handlers.h"
#include "simulator/parts/gif_display/lines.h"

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
    const int entry = context.lists.RegisterPart(kGifDisplay, &part);
    GifState* state = context.WindowState<GifState>(PartType::GifDisplay);
    if (GifState::Entry* record = state ? state->entries.At(entry) : nullptr) record->count = count;
}

void GifPass(DisplayContext& context) {
    GifState* state = context.WindowState<GifState>(PartType::GifDisplay);
    if (!state) return;
    PartList& list = context.lists.List(kGifDisplay);
    const int count = std::min(context.lists.SnapshotCount(kGifDisplay), PartList::kCapacity);
    for (int entry = 1; entry <= count; ++entry) {
        const auto at = static_cast<std::size_t>(entry);
        engine::DrawObject* part = list.parts[at];
        if (!part) continue;
        GifState::Entry& record = *state->entries.At(entry);
        if (++record.shown > record.count) record.shown = 1;
        ShowFrame(*part, record.shown, record.count);
    }
}

}  // namespace sim
