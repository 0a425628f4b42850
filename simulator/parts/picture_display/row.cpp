// The picture display's row: a popup window shows picture v for the value v, clamped to 1..N.

#include "simulator/parts/common/part_row.h"
#include "simulator/parts/picture_display/handlers.h"
#include "simulator/parts/picture_display/lines.h"
#include "simulator/parts/picture_display/picture_state.h"

namespace sim {

namespace {

constexpr TimedPass kPasses[] = {{kTimerPicture, 200, PicturePass}};

}  // namespace

const PartTypeRow rows::PictureDisplay{.type = PartType::PictureDisplay,
                                       .lineCount = PictureDisplayLines::kLineCount,
                                       .reads = ReadPictureDisplay,
                                       .refresh = RefreshPictureDisplay,
                                       .popupRefresh = RefreshPictureDisplayPopup,
                                       .popup = PopupRule::ClampPicture,
                                       .passes = kPasses,
                                       .windowState = NewState<PictureState>};

}  // namespace sim
