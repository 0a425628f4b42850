#pragma once
// Configuration lines of the dynamic shapes (types 23 and 24) that their register reads use.

namespace sim {

struct DynamicShapeLines {
    static constexpr int kValueWidth = 12;  // 0 16-bit values, 1 32-bit values
    static constexpr int kValueGroup = 13;  // the first of the consecutive values
};

}  // namespace sim
