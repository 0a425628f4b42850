#pragma once
// Configuration lines of the flow pipe (type 79): a body "rect1" and pieces "pipe2" .. "pipe<3S+1>",
// three per segment, along which a highlight runs while the control bit is 1.

namespace sim {

struct FlowPipeLines {
    static constexpr int kLineCount = 60;  // configuration lines a part has
    static constexpr int kSegments = 10;   // S
    static constexpr int kSpeed = 12;      // 0 every refresh tick, 1 every third, 2 every fourth
    static constexpr int kFront = 13;      // a normal piece
    static constexpr int kHighFront = 14;  // a highlighted piece
    static constexpr int kControlGroup = 16;
    static constexpr int kDirection = 21;  // 0 towards the lower piece numbers, 1 towards the higher
    static constexpr int kBack = 22;
    static constexpr int kHighBack = 23;
};

}  // namespace sim
