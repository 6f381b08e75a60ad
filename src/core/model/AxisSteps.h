// Axis steps of the charts, chosen from the level summary unless the user fixed them.
#pragma once

#include <span>

namespace vrt {

struct TestDocument;

// Time step from the longest elapsed time; load and settlement steps from the largest load
// and the largest cumulative settlement, so that five steps always reach them.
void chooseAxisSteps(TestDocument& s);

// The base of the automatic settlement step for the largest settlement `largest` (mm, at least
// 1): the value of the band that holds it (0.5 below 3 mm, ... 60 from 300 to below 360 mm), or
// a fifth of largest / 1.2 from 360 mm up. The step is the base times 1.2.
double settlementStepBase(float largest);

// The settlement steps the automatic choice gives, from the smallest up (0.6 mm, five steps
// reaching 3 mm, to 72 mm, five steps reaching 360 mm); a larger settlement takes a fifth of
// itself.
std::span<const float> automaticSettlementSteps();

// The sizes of a step a chart draws with (kN, kPa or mm a step). A stored step of a size past
// them, which only a damaged file holds (7.8e-32, a denormal, 1e30), would be turned into counts
// past the int range and labels of 1e25; a chart draws it as it draws a step of 0, with the
// step's default.
inline constexpr double SmallestDrawnStep = 1e-6;
inline constexpr double LargestDrawnStep = 1e7;
// Whether `step` is a number of a drawn size, of either sign (a negative step keeps its labels
// and places no points).
bool isDrawnStep(double step);
// Whether a chart's axis can hold `value`: a number no larger than the largest step drawn. A
// reading past it (kilometres, which only a damaged file holds) is passed over by the choice of
// the axes, as one that is no number is, so that the axes stay as their steps give them.
bool isDrawnValue(double value);
// The one reading of a stored step by the charts: `step` when it is of a drawn size, `fallback`
// when it is a number of any other size; a step that is no number or infinite is kept, and the
// charts' guards give their axes alone for it.
float drawnStep(float step, float fallback);

// A number of steps (a value over a step, rounded as the caller needs) as an int: no number
// counts 0, and a count past any axis stops at MaxStepCount (or its negative). The one conversion
// of a chart's steps into a count.
inline constexpr int MaxStepCount = 1 << 24;
int stepCount(double steps);

} // namespace vrt
