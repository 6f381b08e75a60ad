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

} // namespace vrt
