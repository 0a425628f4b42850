// The GIF display's row: its frames step on the GIF pass of each window.

#include "simulator/parts/common/part_row.h"
#include "simulator/parts/gif_display/gif_state.h"
#include "simulator/parts/gif_display/handlers.h"
#include "simulator/parts/gif_display/lines.h"

namespace sim {

namespace {

constexpr TimedPass kPasses[] = {{kTimerGif, 300, GifPass}};

}  // namespace

const PartTypeRow rows::GifDisplay{.type = PartType::GifDisplay,
                                   .lineCount = GifDisplayLines::kLineCount,
                                   .refresh = RefreshGifDisplay,
                                   .popup = PopupRule::OwnPasses,
                                   .passes = kPasses,
                                   .windowState = NewState<GifState>};

}  // namespace sim
