// Whole rows of a self-balanced test's record table through the clipboard: the rows cut go out
// of the test whole, and the rows pasted go in through the copy of the grid into the records.
#include "core/families/selfbalanced/SelfBalancedGridCopy.h"
#include "core/families/selfbalanced/SelfBalancedRecordParts.h"
#include "core/families/selfbalanced/SelfBalancedRows.h"

#include "core/model/Session.h"

#include <algorithm>

namespace vrt {

void removeSelfBalancedRows(Session& s, int first, int count) {
    // With their raw readings and status, as the row delete takes them.
    selfbalancedrows::removeRows(s.test, first, count);
}

void storePastedSelfBalancedRows(Session& s, const GridModel& grid, int first, int count,
                                 bool inserted) {
    StoredTest& test = s.test;
    if (inserted) {
        // New readings: nothing of the rows they stand before stays in them, so a cell pasted
        // as "--" holds no reading of another row.
        selfbalancedrows::openRows(test, first, count);
        for (int r = first; r < first + count; ++r) {
            RecordRow& row = test.RecordTable[r];
            row.Time.fillBlank();
            for (int v = Value::Load; v <= Value::Stroke; ++v) row.Values[std::size_t(v)] = 0;
            row.Status.fillBlank();
        }
    }
    storeSelfBalancedGrid(s, grid);
    if (!inserted) return;
    // No instrument gave them: within the raw readings, a pasted reading is its own raw
    // reading, so that a restore keeps it as it was pasted and the raw readings still line up
    // with the readings.
    const int raws = std::min(test.RawRowCount, first + count);
    for (int r = first; r < raws; ++r) {
        RecordRow& row = test.RecordTable[r];
        row.RawTime = row.Time;
        row.Raw.fill(0);
        std::copy_n(row.Values.begin(), Value::Gauge1 + 8, row.Raw.begin());
    }
}

} // namespace vrt
