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
    const int raws = test.RawRowCount;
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
    // No instrument gave them. Before a raw reading, a pasted reading is its own raw reading, so
    // that the raw readings still line up with the readings and a restore keeps it as pasted;
    // after the last raw reading (or in a test without any) it gets none.
    const bool withinRaw = first < raws;
    if (!withinRaw && test.RawRowCount != raws) {
        test.RawRowCount = raws;
        test.RecordTable[raws].RawTime.setAscii(ReadingEndMark);
    }
    for (int r = first; r < first + count; ++r) {
        RecordRow& row = test.RecordTable[r];
        row.Raw.fill(0);
        if (withinRaw) {
            row.RawTime = row.Time;
            std::copy_n(row.Values.begin(), Value::Gauge1 + 8, row.Raw.begin());
        } else if (r != raws) {
            row.RawTime.fillBlank();
        }
    }
}

} // namespace vrt
