#pragma once
// Configuration lines of the dynamic shapes: the circle (type 23: centre x, y and radius) and the
// rectangle (type 24: left, top, width and height).

namespace sim {

struct DynamicShapeLines {
    static constexpr int kLineCount = 40;  // configuration lines a part has
    static constexpr int kPosition = 10;     // 1: the values place the shape
    static constexpr int kSize = 11;         // 1: the values size the shape
    static constexpr int kValueWidth = 12;   // 0 16-bit values, 1 32-bit values
    static constexpr int kValueGroup = 13;   // the first of the consecutive values
    static constexpr int kFixedCorner = 22;  // rectangle sized only: 0 top-left, 1 top-right,
                                             // 2 bottom-left, 3 bottom-right stays
};

}  // namespace sim
