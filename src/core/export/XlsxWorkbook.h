// Writing one finished sheet as an .xlsx workbook: the cells, the sheet name, the time column,
// the thin frame and the white title row and first column, in one pass.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vrt {

// Cells joined into one, rows and columns from 0 (the last ones included).
struct ExcelMerge {
    int firstRow = 0, firstColumn = 0, lastRow = 0, lastColumn = 0;
};

// A sheet as it is written: the first `headingRows` rows are titles, every row a list of cell
// texts.
struct ExcelSheet {
    QString name;
    std::vector<QStringList> rows;
    int headingRows = 1;
    std::vector<ExcelMerge> merges; // heading cells shown as one, centred
    int timeColumn = -1;            // clock texts "hh:mm" become times shown "h:mm"; -1 for none
    int lastFramedColumn = -1; // thin lines around and inside A1 to this column of the last row

    int columns() const;
};

// A cell's text as the workbook holds it: line breaks as one line feed (shown on lines of their
// own), the other control characters and what XML cannot carry left out.
QString excelCellText(const QString& text);

// The most characters (UTF-16 code units, as Excel counts them) a cell holds in Excel; the
// program's own import refuses a longer text.
constexpr qsizetype ExcelCellMostCharacters = 32767;

// Writes the workbook at `path`: into a temporary folder first, checked that it opens as a
// package of well-formed parts, then over the file through the program's safe write, so a
// failure leaves an existing file as it was. A cell that is a plain decimal number is written as
// the number its text shows (8.37 holds 8.37), with the decimals of its text as its format; any
// other cell as its text, cut to ExcelCellMostCharacters on a whole character: `cutCells`, when
// given, names each cut cell with the length of its text ("第3行B列（40000 个字符）"). Nothing on
// success, else why it failed in the program's words.
std::optional<QString> writeExcelWorkbook(const QString& path, const ExcelSheet& sheet,
                                          QStringList* cutCells = nullptr);

// The closing message's lines on the cells cut ("" when none was): a longer text is not
// Excel's, and the engineer must know that the workbook lacks the rest.
QString cutCellsText(const QStringList& cutCells);

} // namespace vrt
