#pragma once
// Configuration lines of the XY chart (type 30) and the trend chart (type 31). Most lines are shared;
// the grid and range lines differ by type.

namespace sim {

struct ChartLines {
    static constexpr int kLineCount = 100;  // configuration lines a part has
    // Pen k (1..8): minimum, maximum (decimal fractions; samples are clamped to them) and colour.
    static constexpr int kPenMinimum = 10, kPenMaximum = 11, kPenColour = 13, kPenStride = 4;
    static constexpr int kDataType = 44;
    static constexpr int kEnableGroup = 45;   // sampling runs while this bit is 1
    static constexpr int kValueGroup = 50;    // the pens' values, consecutive
    static constexpr int kPenCount = 55;      // N, 0..8
    static constexpr int kPointsPerPen = 56;  // M: the chart's width holds M steps
    static constexpr int kScrolling = 57;     // trend chart: 0 new samples enter at the left, 1 at the right
    static constexpr int kBackColour = 60;
    static constexpr int kPeriod = 61;  // seconds between samples
    static constexpr int kClearGroup = 62;
    static constexpr int kVerticalGrid = 68;  // 1: vertical grid lines
    static constexpr int kHorizontalGridColour = 70;
    static constexpr int kVerticalMajor = 71, kVerticalMinor = 72;  // divisions, minor per major
    static constexpr int kMaxPens = 8;
};

struct TrendChartLines : ChartLines {
    static constexpr int kHorizontalGrid = 76;
    static constexpr int kVerticalGridColour = 78;
    static constexpr int kHorizontalMajor = 79, kHorizontalMinor = 80;
    static constexpr int kRangeMinimum = 83, kRangeMaximum = 84;
};

struct XyChartLines : ChartLines {
    static constexpr int kXMinimum = 75, kXMaximum = 76;
    static constexpr int kHorizontalGrid = 80;
    static constexpr int kVerticalGridColour = 82;
    static constexpr int kHorizontalMajor = 83, kHorizontalMinor = 84;
    static constexpr int kYMinimum = 87, kYMaximum = 88;
};

}  // namespace sim
