// How wide the workbook sets each column of its sheet: room for the widest line of the column's
// heading and cells, so that Excel and LibreOffice show them whole.
#pragma once

#include <QString>
#include <QStringView>
#include <vector>

namespace vrt {

// Widths in Excel's unit: the width of a digit of the sheet's font (Calibri 11, 7 pixels).
// The column Excel makes when the sheet sets none: 8.43 digits and its padding.
constexpr double ExcelDefaultColumnWidth = 9.140625;
// The widest column set: a longer text runs over its empty neighbours or is cut, as it would
// be at any width a screen shows.
constexpr double ExcelWidestColumn = 60;

// The width of one line of text in digit widths of the sheet's font: a wide East Asian
// character takes two digits, a broad Latin letter more than one.
double excelLineWidth(QStringView line);

// The widths of a sheet's columns, from the texts they show.
class XlsxColumnWidths {
public:
    explicit XlsxColumnWidths(int columns);

    // A cell's text as shown in its column; its widest line counts.
    void cell(int column, const QString& text);
    // A text shown over cells joined across the columns from `firstColumn` to `lastColumn`:
    // the columns together give it room, none of them alone.
    void across(int firstColumn, int lastColumn, const QString& text);

    // Each column's width with its padding, never below the default nor above the widest.
    std::vector<double> widths() const;

private:
    struct Across {
        int first, last;
        double width;
    };
    std::vector<double> text_; // the widest line of each column, in digits
    std::vector<Across> across_;
};

// The widest line of `text` in digit widths.
double excelTextWidth(const QString& text);

} // namespace vrt
