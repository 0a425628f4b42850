#pragma once
// The trend chart (type 31) and the XY chart (type 30): a plot area "er" the samples are drawn over and
// the design-time pen lines "L1".."L8" the refresh hides.

#include <memory>
#include <string>
#include <vector>

#include "tools/projectbuilder/parts.h"

namespace projectbuilder {

struct ChartPenOptions {
    std::string minimum = "0", maximum = "100";  // samples are clamped to them
    int color = Rgb(200, 30, 30);
};

struct ChartOptions {
    PartFrame frame{};
    bool xy = false;   // an XY chart: each pen reads an X and a Y value
    Address values{};  // the pens' values, consecutive
    int dataType = 0;
    Address enable{};                              // sampling runs while this bit is 1
    Address clear{};                               // a rising edge starts the curves again
    std::vector<ChartPenOptions> pens{};           // 1 to 8
    int points = 60;                               // the width holds this many steps (at most 1000)
    int period = 1;                                // seconds between samples
    bool fromRight = false;                        // trend chart: new samples enter at the right edge
    std::string minimum = "0", maximum = "100";    // trend chart: the value range; XY chart: Y
    std::string xMinimum = "0", xMaximum = "100";  // XY chart: the X range
    int backColor = Rgb(250, 250, 250);
    int verticalMajor = 6, verticalMinor = 2;  // grid divisions, 0: none
    int horizontalMajor = 4, horizontalMinor = 2;
    int gridColor = Rgb(200, 204, 210);
};

// Options the chart cannot hold (no pens or more than 8, no points or more than 1000) are refused with
// std::invalid_argument.
std::unique_ptr<engine::DrawObject> Chart(const ChartOptions& options);

}  // namespace projectbuilder
