// XY chart (type 30) and trend chart (type 31): the sampling-enable and clear bits and the pens'
// values, and the page lists the trend pass finds its charts in.

#include <algorithm>

#include "simulator/parts/charts/lines.h"
#include "simulator/parts/common/evaluate_part.h"
#include "simulator/parts/common/part_preparation.h"
#include "simulator/parts/part_handlers.h"

namespace sim {

namespace {

// N pen values (XY charts: an X and a Y per pen) between the enable and the clear bit.
void ReadChart(RegisterReads& reads, std::int32_t enable, std::int32_t clear, std::int32_t values,
               int perPen) {
    reads.Run({{ChartLines::kEnableGroup, RegisterReads::kBitRead, enable}});
    const int pens = std::clamp(reads.Line(ChartLines::kPenCount), 0, ChartLines::kMaxPens);
    reads.Consecutive(ChartLines::kValueGroup, reads.Line(ChartLines::kDataType), values, pens * perPen);
    reads.Run({{ChartLines::kClearGroup, RegisterReads::kBitRead, clear}});
}

}  // namespace

void ReadXyChart(RegisterReads& reads) {
    ReadChart(reads, kScratchXyEnable, kScratchXyClear, kScratchXyValues, 2);
}

void ReadTrendChart(RegisterReads& reads) {
    ReadChart(reads, kScratchTrendEnable, kScratchTrendClear, kScratchTrendValues, 1);
}

void PrepareXyChart(Preparation& preparation, engine::DrawObject&) {
    preparation.prepared.xyPages.Add(preparation.page);
}

void PrepareTrendChart(Preparation& preparation, engine::DrawObject&) {
    preparation.prepared.trendPages.Add(preparation.page);
}

}  // namespace sim
