// What differs between a chart on the screen and the same chart in the report: the shared stages
// compute the same points, ticks and labels for both and take text sizes and pens from here.
#pragma once

#include "core/platform/ChartCanvas.h"

namespace vrt {

struct ChartStyle {
    double textSize = 30;            // ordinary texts (level loads, axis labels)
    PenStyle broken = PenStyle::Dot; // the unloading branch and the guides of the marks
    bool thinMarks = true;           // marks drawn 1 wide rather than with the curve's pen
    bool firstMarkAsStored = false;  // level-load chart: the first mark shows its stored depth
};

inline constexpr ChartStyle ScreenChartStyle{};
inline constexpr ChartStyle ReportChartStyle{32, PenStyle::Dash, false, true};

// Tick lengths at i units along a linear axis of 1000 (i a multiple of 20): five steps (15 every
// 200, 12 at the odd hundreds, 9 elsewhere) or half steps (15 every 100, 9 elsewhere).
inline int fiveStepTickLength(int i) {
    return i % 200 == 0 ? 15 : i % 100 == 0 ? 12 : 9;
}
inline int halfStepTickLength(int i) {
    return i % 100 == 0 ? 15 : 9;
}

} // namespace vrt
