// The texts of a self-balanced test's printed record table: format one without the pile-top
// columns and with them, the fifteen-column table of the standards with their own layout, and
// format two (with the oil pressure) without and with the pile-top columns. The builders only
// read the session.
#pragma once

#include "core/report/RecordRows.h"

#include <array>

namespace vrt {

struct SessionParts;
struct StoredTest;

enum class SelfBalancedRecordForm {
    FormatOne,        // load, time, interval, gauges 1# to 4#, downward and upward means
    FormatOnePileTop, // the same and gauges 5# to 8# (columns 9 to 12) when one is in use
    OwnLayout,        // load, oil, time, interval, gauges 1# to 6#, both means, gauges 7#, 8#
    FormatTwo,        // load, oil, time, interval, gauges 1# to 4#, downward and upward means
    FormatTwoPileTop, // the same and gauges 5# to 8# (columns 10 to 13) when one is in use
};

// Whether the form is one of format two, whose page carries the oil pressure.
inline bool isFormatTwo(SelfBalancedRecordForm form) {
    return form == SelfBalancedRecordForm::FormatTwo ||
           form == SelfBalancedRecordForm::FormatTwoPileTop;
}
inline bool hasPileTopColumns(SelfBalancedRecordForm form) {
    return form == SelfBalancedRecordForm::FormatOnePileTop ||
           form == SelfBalancedRecordForm::FormatTwoPileTop;
}

// The gauge flags 1# to 8# the printed table goes by: the test's flags, re-read from the
// header's in-use items for a table of more than 34 readings, gauge 2# when none of 1# to 4# is
// on. Worked out for the table alone; the test keeps its own.
std::array<int, 8> selfBalancedPrintedGaugeFlags(const StoredTest& test);

// One row a reading up to the end mark, none without an open test. Columns: FormatOne 10 (the
// last one empty), FormatOnePileTop 14 with a pile-top gauge in use and 10 without (column 13,
// or 9 without, holds the first pile-top cell or nothing), OwnLayout 15 (the last one empty),
// FormatTwo 11 (the last one empty), FormatTwoPileTop 15 with a pile-top gauge in use and 11
// without (column 10 then the first pile-top cell).
PrintRows selfBalancedRecordRows(const SessionParts& s, SelfBalancedRecordForm form);

// The load of a row of its printed record and raw-data tables: 267-byte records with the
// decimals their maximum load allows, every other layout a whole number, halves to even.
QString selfBalancedPrintedLoad(const SessionParts& s, float stored);

// The downward and upward means of raw reading row `r`, grouped and weighted as the record
// table's; "--" for a group without a reading.
void selfBalancedRawMeans(const SessionParts& s, int r, QString& downward, QString& upward);
// The gauges 1# to n# of the downward and upward groups (6 when gauges 4# to 6# measure
// upwards, else 4), which the raw-data table shows beside their means.
int selfBalancedRawGauges(const SessionParts& s);

} // namespace vrt
