/*
 * Sets each child "rectN" visible only when N equals the shown frame, and never touches frames
 * past 32.
 */
#include "simulator/parts/common/frame_steps.h"

#include <algorithm>
#include <string>

namespace sim {

void ShowFrame(engine::DrawObject& part, int shown, int count) {
    const int last = std::min(count, kFrameCount);
    for (int frame = 1; frame <= last; ++frame)
        part.SetProperty("rect" + std::to_string(frame) + ".visible", frame == shown);
}

}  // namespace sim
