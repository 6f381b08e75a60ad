// Column widths from the texts a sheet shows, measured in digits of its font, as the
// spreadsheet programs measure a column.
#include "core/export/XlsxColumnWidths.h"

#include <QByteArrayView>

#include <algorithm>
#include <cmath>

namespace vrt {

namespace {

// Excel's padding of a column: 5 pixels of a digit's 7.
constexpr double ColumnPadding = 5.0 / 7.0;

// Characters shown two digits wide: the East Asian wide and full-width forms, and the letter-like
// and enclosed signs ("℃", "①") the East Asian fonts draw at their full width.
bool wideCharacter(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2100 && c <= 0x214F) ||
           (c >= 0x2460 && c <= 0x24FF) || (c >= 0x2E80 && c <= 0x303E) ||
           (c >= 0x3041 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) ||
           (c >= 0x20000 && c <= 0x3FFFD);
}

// A character's width in digits of Calibri; the narrow letters and signs count as a digit, so
// that a font a little broader than Calibri still shows them whole.
double characterWidth(char32_t c) {
    if (wideCharacter(c)) return 2;
    if (c < 0x80 && QByteArrayView("mwMW%@").contains(char(c))) return 1.8;
    if (c >= U'A' && c <= U'Z') return 1.3;
    return 1;
}

// A width in digits as the workbook stores it: with the padding, rounded up to Excel's 1/256.
double storedWidth(double digits) {
    return std::ceil((digits + ColumnPadding) * 256) / 256;
}

} // namespace

double excelLineWidth(QStringView line) {
    double width = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        char32_t c = line[i].unicode();
        if (line[i].isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(line[i], line[i + 1]);
            ++i;
        }
        width += characterWidth(c);
    }
    return width;
}

double excelTextWidth(const QString& text) {
    double widest = 0;
    for (const QStringView line : QStringView(text).split(u'\n'))
        widest = std::max(widest, excelLineWidth(line));
    return widest;
}

XlsxColumnWidths::XlsxColumnWidths(int columns) : text_(size_t(std::max(columns, 0)), 0.0) {}

void XlsxColumnWidths::cell(int column, const QString& text) {
    if (column < 0 || size_t(column) >= text_.size() || text.isEmpty()) return;
    text_[size_t(column)] = std::max(text_[size_t(column)], excelTextWidth(text));
}

void XlsxColumnWidths::across(int firstColumn, int lastColumn, const QString& text) {
    firstColumn = std::max(firstColumn, 0);
    lastColumn = std::min(lastColumn, int(text_.size()) - 1);
    if (firstColumn > lastColumn || text.isEmpty()) return;
    if (firstColumn == lastColumn) return cell(firstColumn, text);
    across_.push_back({firstColumn, lastColumn, excelTextWidth(text)});
}

std::vector<double> XlsxColumnWidths::widths() const {
    std::vector<double> stored(text_.size());
    for (size_t c = 0; c < text_.size(); ++c)
        stored[c] = std::max(ExcelDefaultColumnWidth, storedWidth(text_[c]));
    // A joined text shares out evenly what its columns lack together; the padding of every
    // column but one is room for the text too.
    for (const Across& a : across_) {
        double room = 0;
        for (int c = a.first; c <= a.last; ++c) room += stored[size_t(c)];
        const double lacking = storedWidth(a.width) - room;
        if (lacking <= 0) continue;
        const double each = lacking / (a.last - a.first + 1);
        for (int c = a.first; c <= a.last; ++c)
            stored[size_t(c)] = std::ceil((stored[size_t(c)] + each) * 256) / 256;
    }
    for (double& w : stored) w = std::min(w, ExcelWidestColumn);
    return stored;
}

} // namespace vrt
