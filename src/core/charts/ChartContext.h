// What a curve drawer needs besides the open test: the state of the chart interaction (plot
// offsets, compared curves, the point being dragged). Drawing reads it and changes nothing.
#pragma once

#include "core/charts/ChartPointer.h"
#include "core/charts/ChartScales.h"
#include "core/charts/PointDrag.h"
#include "core/model/LevelSummary.h"
#include "core/platform/GridModel.h" // Colour

#include <array>
#include <vector>

namespace vrt {

struct ChartContext {
    double PlotOffsetX = 0; // the chart's scroll position, in logical units
    double PlotOffsetY = 0;

    // --- Q-s chart ---
    // The compared files, each one point per level (Load, CumulativeSettlement); the number of
    // curves shown and their names (CompareCount, CompareSlotNames) belong to the session.
    bool CompareActive = false;  // the first compared file is shown
    bool CompareActive2 = false; // the second compared file is shown
    // First and second compared files and the last of their rows that is drawn.
    std::vector<LevelSummaryRow> LevelSummaryDown;
    std::vector<LevelSummaryRow> LevelSummaryUp;
    int CompareLastRow1 = -1;
    int CompareLastRow2 = -1;
    // Largest level load of the first and the second compared file.
    float CompareMaxLoad = 0;
    float CompareMaxLoad2 = 0;
    // Third and later compared files: slot j (1 to 17) at index j - 1; at most 200 points of
    // a slot are drawn.
    std::array<std::vector<LevelSummaryRow>, 17> ComparePoints;
    std::array<float, 21> CompareSlotMaxLoads{}; // element j + 2: largest load of slot j
    // Colours of the curves, as set at start-up; slot j is drawn in element j - 1.
    std::array<Colour, 21> CurveColours{
        {{128, 128, 0}, {0, 128, 0},   {0, 128, 128}, {255, 255, 0}, {128, 0, 128}, {0, 0, 255},
         {0, 255, 0},   {0, 255, 255}, {255, 0, 0},   {255, 0, 255}, {61, 89, 171}, {255, 127, 80},
         {8, 46, 84},   {128, 42, 42}, {227, 23, 13}, {11, 23, 70},  {255, 215, 0}, {106, 90, 205},
         {3, 168, 158}, {135, 38, 87}, {138, 54, 15}}};

    // --- the pointer ---
    HoverState Hover; // what the last pointer move found
    DragState Drag;   // the point being dragged
    ScaleBars Bars;   // the scale bars on the chart

    // --- s-lgt chart ---

    // --- s-lgQ chart ---
};

} // namespace vrt
