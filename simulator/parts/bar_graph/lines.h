#pragma once
// Configuration lines of the bar graph (type 28) that its register read uses.

namespace sim {

struct BarGraphLines {
    static constexpr int kDataType = 11;
    static constexpr int kValueGroup = 12;
};

}  // namespace sim
