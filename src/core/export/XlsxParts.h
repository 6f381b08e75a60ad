// The XML parts of an .xlsx workbook of one sheet, made as the cells are given: each number is
// written once, as the shortest decimal that reads back as the same double, and texts go to the
// shared strings.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <map>
#include <tuple>
#include <vector>

namespace vrt {

// What decides a cell's format; the cells that share it share one format of the workbook.
struct XlsxCellStyle {
    bool white = false;
    bool framed = false;
    bool wrapped = false; // a text of several lines
    bool centred = false; // a merged heading
    QString numberFormat;
    bool operator<(const XlsxCellStyle& o) const {
        return std::tie(white, framed, wrapped, centred, numberFormat) <
               std::tie(o.white, o.framed, o.wrapped, o.centred, o.numberFormat);
    }
};

// The sheet written row by row, cells in order of their columns, rows in order.
class XlsxParts {
public:
    XlsxParts();

    void startRow(int row);
    void number(int column, double value, const XlsxCellStyle& style);
    void text(int column, const QString& text, const XlsxCellStyle& style);
    // A cell with a format and no value (a frame or fill over an empty cell).
    void blank(int column, const XlsxCellStyle& style);
    void merge(int firstRow, int firstColumn, int lastRow, int lastColumn);
    // The width of each column from the first, in Excel's unit (digits of the sheet's font).
    void columnWidths(std::vector<double> widths);

    // The parts, by name in the package, once every cell is given.
    std::vector<std::pair<const char*, QByteArray>> finish(const QString& sheetName, int columns);

private:
    int styleIndex(const XlsxCellStyle& style);
    void cellStart(int column, const XlsxCellStyle& style);
    QByteArray stylesXml() const;
    QByteArray sharedStringsXml() const;

    QByteArray sheet_; // the cells' rows so far
    int row_ = -1, rows_ = 0;
    std::map<XlsxCellStyle, int> styles_;
    std::vector<const XlsxCellStyle*> styleOrder_; // by index in the workbook, from 1
    QHash<QString, int> stringIndex_;
    std::vector<QString> strings_;
    int stringUses_ = 0;
    QByteArray merges_;
    int mergeCount_ = 0;
    std::vector<double> widths_;
};

// The cell's name in the sheet's XML ("B3"), rows and columns from 0.
QByteArray xlsxCellName(int row, int column);

} // namespace vrt
