// The column map of the record table and the stages of its build, shared by the files that
// fill the frame and reading rows and the one that finishes the table.
#pragma once

#include "core/model/Settings.h"
#include "core/platform/GridModel.h"
#include "core/tables/RecordTableView.h"
#include "core/tables/TableSettings.h"

#include <optional>

namespace vrt {

struct SessionParts;

namespace recordtable {

// Where each content stands; the oil-pressure column, when present, moves everything from the
// time on one place to the right.
struct RecordColumns {
    int shift = 0;         // 1 with the oil-pressure column
    int extraGauges = 0;   // gauges among 5# to 12# in use: above 0, all eight get columns
    bool strokeOn = false; // the jack-stroke column is shown

    static constexpr int Number = 0;
    static constexpr int Load = 1;
    int oil() const { return shift ? 2 : -1; }
    int time() const { return 2 + shift; }
    // Gauge k (1 to 12); gauges 5# to 12# stand after the average.
    int gauge(int k) const { return k <= 4 ? 2 + shift + k : 3 + shift + k; }
    int average() const { return 7 + shift; }
    bool twelveGauges() const { return extraGauges > 0; }
    int stroke() const { return strokeOn ? (twelveGauges() ? 16 : 8) + shift : -1; }
    int count() const { return 8 + shift + (twelveGauges() ? 8 : 0) + (strokeOn ? 1 : 0); }
};

// The oil pressure of a reading that has none; the record table shows it as "--".
inline constexpr float NoOilPressure = -100;

// The first data row of the grid; grid row FirstDataRow + r shows table row r (reading r + 1).
inline constexpr int FirstDataRow = 2;

// After the row loop, which showed the first `shown` readings: the final row count, the end of
// the table in view, row colours, manual readings and the dragged point.
void finishRecordTable(const SessionParts& s, const TableContext& context, const RecordColumns& cols,
                       int shown, GridModel& grid, RecordTableResult& result);

} // namespace recordtable
} // namespace vrt
