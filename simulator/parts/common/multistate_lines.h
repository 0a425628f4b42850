#pragma once
// The state lines the multistate lamp (type 15) and the multistate switch (type 6) share: both show the
// picture of their state on them.

namespace sim {

struct MultistateLines {
    static constexpr int kStateCount = 522;  // N pictures, state 0 .. N-1
    static constexpr int kWordSize = 523;    // see WordSize
    static constexpr int kStateGroup = 525;  // the word whose value picks the picture

    enum WordSize { kWord16 = 0, kWord32 = 1 };
};

}  // namespace sim
