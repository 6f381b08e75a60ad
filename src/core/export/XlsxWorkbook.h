// Writing one finished sheet as an .xlsx workbook: the cells, the sheet name, the time column,
// the thin frame and the white title row and first column, in one pass.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vrt {

// A sheet as it is written: row 0 is the title row, every row a list of cell texts.
struct ExcelSheet {
    QString name;
    std::vector<QStringList> rows;
    int timeColumn = -1;       // clock texts "hh:mm" become times shown "h:mm"; -1 for none
    int lastFramedColumn = -1; // thin lines around and inside A1 to this column of the last row

    int columns() const;
};

// Writes the workbook at `path`: into a temporary folder first, then over the file through the
// program's safe write, so a failure leaves an existing file as it was. A cell that is a plain
// decimal number is written as a number shown with the decimals of its text; any other cell as
// its text. Nothing on success, else why it failed in the program's words.
std::optional<QString> writeExcelWorkbook(const QString& path, const ExcelSheet& sheet);

} // namespace vrt
