#pragma once
// Configuration lines of the GIF display (type 25). Its frames are the children "rect1" .. "rect32".

namespace sim {

struct GifDisplayLines {
    static constexpr int kLineCount = 20;  // configuration lines a part has
    static constexpr int kFrames = 11;  // number of frames N
};

}  // namespace sim
