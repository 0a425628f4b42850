#pragma once
// Configuration lines of the graphics move (type 27) that its register reads use.

namespace sim {

struct GraphicsMoveLines {
    static constexpr int kValueWidth = 523;  // 0 16-bit values, 1 32-bit values
    static constexpr int kValueGroup = 525;
};

}  // namespace sim
