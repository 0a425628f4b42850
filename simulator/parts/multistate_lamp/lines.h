#pragma once
// Configuration lines of the multistate lamp (type 15): the state lines it shares with the multistate
// switch (common/multistate_lines.h).

#include "simulator/parts/common/multistate_lines.h"

namespace sim {

struct MultistateLampLines : MultistateLines {
    static constexpr int kLineCount = 550;  // configuration lines a part has
};

}  // namespace sim
