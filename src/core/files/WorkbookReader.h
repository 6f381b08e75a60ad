// The first sheet of an Excel workbook (.xls or .xlsx) as cell texts. A workbook is outside
// input: reading it is bounded in size and time, and never brings the program down.
#pragma once

#include <QString>
#include <variant>
#include <vector>

namespace vrt {

// The first sheet of a workbook as texts: row 0 is the sheet's first row, column 0 its column
// A, every row `columns` wide; rows and columns reach the last cell that holds anything. A
// number gives its decimal text (at most 15 significant digits), a number formatted as a time
// "hh:mm:ss" of its fraction of a day (to the nearest second), as a date "yyyy-mm-dd", as both
// the date, a blank and the time; a text cell its text; an empty cell the empty text.
struct Workbook {
    int columns = 0;
    std::vector<std::vector<QString>> rows;

    QString text(int row, int col) const;
};

// Reads the first sheet of the workbook at `path`, an .xls (BIFF) or an .xlsx file told apart by
// its content. Returns the sheet, or why it could not be read.
std::variant<Workbook, QString> readWorkbook(const QString& path);

// The ".xls" reader program, "vrtxlsread" beside the running program unless set otherwise;
// an empty path goes back to that.
QString xlsReaderProgram();
void setXlsReaderProgram(const QString& path);

} // namespace vrt
