// What a curve drawer needs besides the open test: the state of the chart interaction (plot
// offsets, compared curves, the point being dragged). Drawing reads it and changes nothing.
#pragma once

namespace vrt {

struct ChartContext {
    double PlotOffsetX = 0; // the chart's scroll position, in logical units
    double PlotOffsetY = 0;

    // --- Q-s chart ---

    // --- s-lgt chart ---

    // --- s-lgQ chart ---
};

} // namespace vrt
