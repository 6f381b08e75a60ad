// The displacement correction of one gauge column of an ordinary test: a fixed value added to,
// or a factor applied to, the readings of a range of rows in the main grid, then the copy into
// the test, the recompute and one undo step.
#pragma once

#include "core/app/CommandResult.h"

#include <QString>
#include <variant>
#include <vector>

namespace vrt {

struct Session;
class GridModel;

// The rows a correction reaches, counted from the grid's current row.
enum class CorrectionScope {
    None,      // no scope ticked: nothing is corrected
    Following, // the current row and every row below it
    Preceding, // the first data row down to the current row
    Whole,     // every data row of the column
    Level,     // the readings of the load level that holds the current row
};

struct DisplacementCorrection {
    bool multiply = false; // false: add `value`; true: multiply by it
    double value = 0;
    CorrectionScope scope = CorrectionScope::None;
};

inline constexpr const char16_t* CorrectionTitle = u"提示";

// The value box of the dialog as a number: text that is no number, or a factor of 0 (which
// would wipe the readings out), is refused with the message to show. A value no single holds
// is refused as well.
struct CorrectionValueError {
    QString title;
    QString text;
};
std::variant<double, CorrectionValueError> correctionValue(const QString& text, bool multiply);

// The grid rows of a scope other than the current level: the current row and the rows below it,
// the rows above it and it, or every data row, from `firstDataRow` to `lastRow`; none for no
// scope and for the level, whose rows each table finds its own way.
std::vector<int> correctionSpanRows(CorrectionScope scope, int current, int firstDataRow,
                                    int lastRow);

// The keys the value box takes: digits, the point and the minus sign (and backspace, which the
// box handles itself).
bool correctionKeyAccepted(QChar key);

// Corrects column `mouseColumn` of the grid, which shows the open test's record table (or the
// load-settlement table of a test without readings, whose displacement column is corrected
// whatever the column), around the grid's current row. Only numeric cells of an enabled gauge, or
// of the jack stroke where it is shown, change; each becomes the result rounded to the standard's
// precision (the stroke to its one decimal). The whole correction is checked before any cell
// changes: a result the column would not take when typed is refused with the field and its range
// named. A real change is copied into the test, recomputed (the average and the load-settlement
// rows follow), marked modified and is one undo step; a column that holds no gauge readings, no
// scope, a level without a start row, or a correction that changes no cell leaves the test as it
// was and the engineer is told. A family with a correction of its own takes it here. The value is
// taken as the single the dialog's box gives.
CommandResult correctDisplacements(Session& s, GridModel& grid, int mouseColumn,
                                   const DisplacementCorrection& correction);

} // namespace vrt
