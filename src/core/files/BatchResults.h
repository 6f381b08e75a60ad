// The batch export's results row of the file just opened, and the report choices of its test.
#pragma once

#include <QVariant>

namespace vrt {

struct Session;
struct SessionParts;
struct BatchResultRow;

// Fills row BatchIndex of BatchResults from the opened test, in the single-pile layout when
// Setting::BatchPiles is 1 and in the foundation layout otherwise, and sets the test's
// report choices of the uplift and single-cycle horizontal curves. Reads the header items, the
// level summary and its results as the open left them; the last step of opening a batch file.
// A BatchIndex outside the table fills no row. Values that cannot be found stay as they were.
void fillBatchResultsRow(Session& s);

// Weight the reaction device must carry: 1.2 times the maximum load, rounded up to a whole
// number and then to the next ten, hundred or thousand for three, four or five digits.
double ReactionWeight(float maxLoad);

// The loading method named in the summary for a standard code; empty for the others.
QString batchMethodName(int standardCode);

// The value the summary prints in column 0 to 11 of a row of its layout; invalid when unset.
QVariant batchResultColumn(const BatchResultRow& row, int column);

// Whether the report draws the uplift curves, and the single-cycle horizontal curves: the open
// test's own choice when it has one, else the print settings (Setting::PrintUpliftCurves,
// Setting::PrintHorizontalSingleCycleCurves).
bool reportUpliftCurves(const SessionParts& s);
bool reportSingleCycleHorizontalCurves(const SessionParts& s);

} // namespace vrt
