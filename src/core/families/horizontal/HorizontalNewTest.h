// A new multi-cycle horizontal test made from its generated readings, so that it stands as an
// opened ".vwy" file does.
#pragma once

namespace vrt {

struct NewTestLayout;
struct Session;

// Pairs each reading under load of the record table (up to ReadingCount) with the reading at zero
// load after it into one row of the horizontal record table, the first of a level with the
// level's load; then the load step from the first two level loads, the gauge spacing of the
// layout, the oil-pressure column by the sensor kind, the file of two 311-byte records a row,
// the category and name of a horizontal test, and ReadingCount as the rows. The recompute is the
// caller's.
void horizontalRecordsFromReadings(Session& n, const NewTestLayout& layout);

} // namespace vrt
