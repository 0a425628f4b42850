#pragma once
// Configuration lines of the meter (type 19) that its register read uses.

namespace sim {

struct MeterLines {
    static constexpr int kDataType = 15;
    static constexpr int kValueGroup = 18;
};

}  // namespace sim
