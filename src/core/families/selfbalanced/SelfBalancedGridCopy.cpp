// Copying the self-balanced record grid back into the test's record rows.
#include "core/families/selfbalanced/SelfBalancedGridCopy.h"

#include "core/base/VbNumber.h"
#include "core/families/selfbalanced/SelfBalancedColumns.h"
#include "core/model/Session.h"
#include "core/platform/GridModel.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace vrt {

namespace selfbalancedgridcopy {

constexpr int FirstGridRow = 2; // the rows above hold the headings
// The last record row holds the end mark after the last reading the table can keep.
constexpr int MostReadings = RowTable::RowCount - 1;

// An edited number cell into its field. "--", a text that is no number and a value no single
// holds leave the field as it is: "--" marks a cell without a reading (a level start, a gauge
// out of use), never a reading of 0.
void storeEditedNumber(const GridModel& grid, int g, int col, float& field) {
    if (col < 0 || !grid.edited(g, col)) return;
    const std::optional<double> v = toNumber(grid.text(g, col));
    if (v && std::fabs(*v) <= double(FLT_MAX)) field = static_cast<float>(*v);
}

} // namespace selfbalancedgridcopy

void storeSelfBalancedGrid(Session& s, const GridModel& grid) {
    using namespace selfbalancedgridcopy;
    StoredTest& test = s.test;
    const SelfBalancedColumns& cols = selfBalancedColumns(test);
    const int readings = std::clamp(grid.rows() - FirstGridRow, 0, MostReadings);
    for (int r = 0; r < readings; ++r) {
        const int g = FirstGridRow + r;
        RecordRow& row = test.RecordTable[r];
        storeEditedNumber(grid, g, cols.load, row.Values[Value::Load]);
        storeEditedNumber(grid, g, cols.oil, row.Values[Value::OilPressure]);
        // Times are shown as stored: a row whose time stands unchanged keeps its bytes, and a row
        // that still holds an end mark (or the time of another reading) takes the one shown.
        // A time a command moved keeps the reading's status; one typed is its own from now on.
        const QString time = grid.text(g, cols.time).left(5);
        // A time the table shows as "--" (no readable text) keeps its bytes unless typed over.
        const bool shownAsStored = time == shownTimeText(row.Time) && !grid.edited(g, cols.time);
        if (!shownAsStored && time != row.Time.text().trimmed()) {
            if (grid.moved(g, cols.time))
                setMovedTime(row, time);
            else
                setTypedTime(row, time);
        }
        for (int k = 0; k < 8; ++k)
            storeEditedNumber(grid, g, cols.gauges[std::size_t(k)], row.Values[Value::Gauge1 + k]);
    }
    test.ReadingCount = readings;
    test.RecordTable[readings].Time.setAscii(ReadingEndMark);
    if (readings == 0) {
        // No readings: no load-settlement rows and no levels either.
        test.LsRowCount = 0;
        test.RecordTable[0].LsTime.setAscii(LsEndMark);
        s.derived.LevelSummary.clear();
        s.derived.ReadingPoints.clear();
        s.derived.UpwardLevelSummary.clear();
        s.derived.UpwardReadingPoints.clear();
        s.derived.PileTopLevelSummary.clear();
    }
}

} // namespace vrt
