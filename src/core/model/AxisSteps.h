// Axis steps of the charts, chosen from the level summary unless the user fixed them.
#pragma once

namespace vrt {

struct TestDocument;

// Time step from the longest elapsed time; load and settlement steps from the largest load
// and the largest cumulative settlement, so that five steps always reach them.
void chooseAxisSteps(TestDocument& s);

} // namespace vrt
