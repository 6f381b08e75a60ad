// The record table of the open test as the rows of its data-file layout, for commands that
// rearrange rows and write them as file records without touching the open test.
#pragma once

#include "core/model/RecordTable.h"

#include <vector>

namespace vrt {

struct SessionParts;

// Rows 0 to 3300 of the record table in one file layout. The image is a value of its own:
// building it never overwrites the compared file held in Session::CompareTable.
struct DataFileImage {
    int RecordLayout = 2;              // the layout the image was built for
    std::vector<RecordRowOld> OldRows; // ".vhn" (layout 0) or ".vmk" (layout 1): 3301 rows
    RowTable VrtRows;                  // ".vrt" (any other layout)
};

// Builds the image of the whole record table, every row whatever the counts say, end marks
// and rows past them included. In the ".vhn" image the load, the load-settlement load and the
// raw load are whole numbers (halves to even); one that does not fit a 32-bit integer stays 0.
DataFileImage buildDataFileImage(const SessionParts& s);

} // namespace vrt
