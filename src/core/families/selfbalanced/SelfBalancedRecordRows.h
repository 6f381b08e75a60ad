// The texts of a self-balanced test's printed record table in format one: without the pile-top
// columns, with them, and the fifteen-column table of the standards with their own layout. The
// builders only read the session.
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
};

// The gauge flags 1# to 8# the printed table goes by: the test's flags, re-read from the
// header's in-use items for a table of more than 34 readings, gauge 2# when none of 1# to 4# is
// on. Worked out for the table alone; the test keeps its own.
std::array<int, 8> selfBalancedPrintedGaugeFlags(const StoredTest& test);

// One row a reading up to the end mark, none without an open test. Columns: FormatOne 10 (the
// last one empty), FormatOnePileTop 14 with a pile-top gauge in use and 10 without (column 13,
// or 9 without, holds the first pile-top cell or nothing), OwnLayout 15 (the last one empty).
PrintRows selfBalancedRecordRows(const SessionParts& s, SelfBalancedRecordForm form);

} // namespace vrt
