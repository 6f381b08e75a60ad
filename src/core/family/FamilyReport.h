// A family's report: the pieces of the printed report and its Word export that it plans or words
// in its own way.
#pragma once

namespace vrt {

struct FamilyReport {
    // The record table of its report is the printed table of ordinary reading records.
    bool printsRecordTable = true;
};

} // namespace vrt
