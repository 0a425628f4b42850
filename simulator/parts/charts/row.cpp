// The rows of the XY chart (type 30) and the trend chart (type 31): the start-up pass lists the pages
// that hold them, and each type keeps its curves for the run.

#include "simulator/parts/charts/chart_state.h"
#include "simulator/parts/charts/handlers.h"
#include "simulator/parts/charts/lines.h"
#include "simulator/parts/common/part_row.h"

namespace sim {

namespace {

// One pass samples both chart types (trend charts first); the trend chart's row lists it.
constexpr TimedPass kPasses[] = {{kTimerTrend, 1000, TrendPass}};

}  // namespace

const PartTypeRow rows::XyChart{.type = PartType::XyChart,
                                .lineCount = ChartLines::kLineCount,
                                .reads = ReadXyChart,
                                .refresh = RefreshXyChart,
                                .prepare = PrepareXyChart,
                                .popup = PopupRule::OwnPasses,
                                .windowState = NewState<ChartEntries>,
                                .runState = NewState<ChartKind>};

const PartTypeRow rows::TrendChart{.type = PartType::TrendChart,
                                   .lineCount = ChartLines::kLineCount,
                                   .reads = ReadTrendChart,
                                   .refresh = RefreshTrendChart,
                                   .prepare = PrepareTrendChart,
                                   .popup = PopupRule::OwnPasses,
                                   .passes = kPasses,
                                   .windowState = NewState<ChartEntries>,
                                   .runState = NewState<ChartKind>};

}  // namespace sim
