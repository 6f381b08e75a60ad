// The first sheet of an Excel workbook (.xls or .xlsx) as cell texts. A workbook is outside
// input: reading it is bounded in size and time, and never brings the program down.
#pragma once

#include <QString>
#include <map>
#include <utility>
#include <variant>
#include <vector>

namespace vrt {

// The first sheet of a workbook as texts: row 0 is the sheet's first row, column 0 its column
// A, every row `columns` wide; rows and columns reach the last cell that holds anything. A
// number gives its decimal text (at most 15 significant digits), a number formatted as a time
// "hh:mm:ss" of its fraction of a day (to the nearest second), as a date "yyyy-mm-dd", as both
// the date, a blank and the time; a text cell its text; an empty cell the empty text. A cell
// holding a formula whose result the workbook does not hold (a workbook written by a program
// that does not compute it) gives the empty text too, and its formula is kept apart.
struct Workbook {
    int columns = 0;
    std::vector<std::vector<QString>> rows;
    // The formulas without a result, by row and column: "=E3+0.09" (only "=" for a formula the
    // cell shares with others).
    std::map<std::pair<int, int>, QString> formulasWithoutResult;

    QString text(int row, int col) const;
    // The cell's formula when it holds one without its result; empty otherwise.
    QString formulaWithoutResult(int row, int col) const;
};

// Reads the first sheet of the workbook at `path`, an .xls (BIFF) or an .xlsx file told apart by
// its content. Returns the sheet, or why it could not be read.
std::variant<Workbook, QString> readWorkbook(const QString& path);

// The ".xls" reader program, "vrtxlsread" beside the running program unless set otherwise;
// an empty path goes back to that. Without it (not there, not runnable) an ".xls" is refused
// with the reader named and what to do; the workbook itself is not said to be at fault.
QString xlsReaderProgram();
void setXlsReaderProgram(const QString& path);

} // namespace vrt
