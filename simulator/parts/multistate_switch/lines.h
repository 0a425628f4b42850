#pragma once
// Configuration lines of the multistate switch (type 6): the state lines of the multistate lamp, the
// word it writes and its touch condition.

#include "simulator/parts/common/condition_lines.h"
#include "simulator/parts/common/multistate_lines.h"

namespace sim {

struct MultistateSwitchLines : MultistateLines {
    static constexpr int kLineCount = 570;  // configuration lines a part has
    static constexpr int kWriteGroup = 531;
    static constexpr TouchLines kTouch{536, 538, 539, 540, 542, 541, 537, 547};
};

}  // namespace sim
