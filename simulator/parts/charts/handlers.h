#pragma once
// The handlers of charts/, as its row and its tests name them.

namespace engine {
class DrawObject;
}  // namespace engine

namespace sim {

struct DisplayContext;
struct Preparation;
class RegisterReads;

void ReadXyChart(RegisterReads& reads);
void ReadTrendChart(RegisterReads& reads);
void PrepareXyChart(Preparation& preparation, engine::DrawObject& part);
void RefreshXyChart(DisplayContext& context, engine::DrawObject& part);
void RefreshTrendChart(DisplayContext& context, engine::DrawObject& part);
// The sampling pass of a 1000 ms tick: trend charts, then XY charts, each on its period.
void TrendPass(DisplayContext& context);
void PrepareTrendChart(Preparation& preparation, engine::DrawObject& part);

}  // namespace sim
