#pragma once
// Configuration lines of the XY chart (type 30) and the trend chart (type 31) that their reads use.

namespace sim {

struct ChartLines {
    static constexpr int kDataType = 44;
    static constexpr int kEnableGroup = 45;  // sampling runs while this bit is 1
    static constexpr int kValueGroup = 50;   // the pens' values, consecutive
    static constexpr int kPenCount = 55;     // 0..8
    static constexpr int kClearGroup = 62;
    static constexpr int kMaxPens = 8;
};

}  // namespace sim
