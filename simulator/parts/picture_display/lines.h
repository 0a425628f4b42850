#pragma once
// Configuration lines of the picture display (type 26) that its register read uses.

namespace sim {

struct PictureDisplayLines {
    static constexpr int kSelector = 10;  // 0: a bit picks the picture, otherwise a value's data format
    static constexpr int kValueGroup = 15;
};

}  // namespace sim
