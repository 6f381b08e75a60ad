// Axis steps of the charts, chosen from the level summary unless the user fixed them.
#pragma once

#include <span>

namespace vrt {

struct TestDocument;

// Time step from the longest elapsed time; load and settlement steps from the largest load
// and the largest cumulative settlement, so that five steps always reach them.
void chooseAxisSteps(TestDocument& s);

// The settlement steps the automatic choice gives, from the smallest up (0.6 mm, five steps
// reaching 3 mm, to 72 mm, five steps reaching 360 mm); a larger settlement takes a fifth of
// itself.
std::span<const float> automaticSettlementSteps();

} // namespace vrt
