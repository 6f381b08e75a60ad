// The .xlsx writer on libxlsxwriter: formats are made once per combination of fill, frame and
// number format, since every cell carries exactly one format.
#include "core/export/XlsxWorkbook.h"

#include "core/base/SafeWrite.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>
#include <tuple>
#include <xlsxwriter.h>

namespace vrt {

int ExcelSheet::columns() const {
    int n = 0;
    for (const QStringList& row : rows) n = std::max(n, int(row.size()));
    return std::max(n, lastFramedColumn + 1);
}

namespace {

// What decides a cell's format; the cells that share it share one format of the workbook.
struct CellStyle {
    bool white = false;
    bool framed = false;
    QString numberFormat;
    bool operator<(const CellStyle& o) const {
        return std::tie(white, framed, numberFormat) < std::tie(o.white, o.framed, o.numberFormat);
    }
};

class Formats {
public:
    explicit Formats(lxw_workbook* book) : book_(book) {}
    lxw_format* of(const CellStyle& style) {
        if (!style.white && !style.framed && style.numberFormat.isEmpty()) return nullptr;
        auto it = made_.find(style);
        if (it != made_.end()) return it->second;
        lxw_format* f = workbook_add_format(book_);
        if (style.white) {
            format_set_bg_color(f, LXW_COLOR_WHITE);
            format_set_pattern(f, LXW_PATTERN_SOLID);
        }
        if (style.framed) format_set_border(f, LXW_BORDER_THIN);
        if (!style.numberFormat.isEmpty())
            format_set_num_format(f, style.numberFormat.toUtf8().constData());
        made_.emplace(style, f);
        return f;
    }

private:
    lxw_workbook* book_;
    std::map<CellStyle, lxw_format*> made_;
};

// A number as the tables show them: digits with an optional point and decimals, no exponent.
std::optional<int> decimalsOfNumber(const QString& text) {
    static const QRegularExpression plain(QStringLiteral("^-?[0-9]+(\\.([0-9]+))?$"));
    const auto m = plain.match(text);
    if (!m.hasMatch()) return std::nullopt;
    return int(m.capturedLength(2));
}

// A clock text "h:mm" or "hh:mm" of a valid time as a fraction of a day.
std::optional<double> clockFraction(const QString& text) {
    static const QRegularExpression clock(QStringLiteral("^([0-9]{1,2}):([0-9]{2})$"));
    const auto m = clock.match(text.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    const int h = m.captured(1).toInt(), mm = m.captured(2).toInt();
    if (h > 23 || mm > 59) return std::nullopt;
    return (h * 60 + mm) / 1440.0;
}

QString numberFormatFor(int decimals) {
    return decimals == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(decimals, u'0');
}

QString writeError(lxw_error e) {
    return QStringLiteral("无法生成Excel文件：%1").arg(QString::fromUtf8(lxw_strerror(e)));
}

std::optional<QString> writeCells(lxw_workbook* book, const ExcelSheet& sheet) {
    lxw_worksheet* ws = workbook_add_worksheet(book, sheet.name.toUtf8().constData());
    if (!ws) return QStringLiteral("无法生成Excel文件：工作表名称无效");
    Formats formats(book);
    const int lastRow = int(sheet.rows.size()) - 1;
    const int cols = sheet.columns();
    for (int r = 0; r <= lastRow; ++r) {
        const QStringList& row = sheet.rows[size_t(r)];
        for (int c = 0; c < cols; ++c) {
            const QString text = c < row.size() ? row[c] : QString();
            CellStyle style;
            style.white = r == 0 || c == 0;
            style.framed = c <= sheet.lastFramedColumn;
            const auto rr = lxw_row_t(r);
            const auto cc = lxw_col_t(c);
            lxw_error e = LXW_NO_ERROR;
            const auto time = c == sheet.timeColumn && r > 0 ? clockFraction(text) : std::nullopt;
            const auto decimals = decimalsOfNumber(text);
            if (c == sheet.timeColumn) style.numberFormat = QStringLiteral("h:mm");
            if (time) {
                e = worksheet_write_number(ws, rr, cc, *time, formats.of(style));
            } else if (decimals && c != sheet.timeColumn) {
                style.numberFormat = numberFormatFor(*decimals);
                e = worksheet_write_number(ws, rr, cc, text.toDouble(), formats.of(style));
            } else if (!text.isEmpty()) {
                e = worksheet_write_string(ws, rr, cc, text.toUtf8().constData(),
                                           formats.of(style));
            } else if (lxw_format* f = formats.of(style)) {
                e = worksheet_write_blank(ws, rr, cc, f);
            }
            if (e != LXW_NO_ERROR) return writeError(e);
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> writeExcelWorkbook(const QString& path, const ExcelSheet& sheet) {
    QTemporaryDir folder;
    if (!folder.isValid())
        return QStringLiteral("无法创建临时文件夹：%1").arg(folder.errorString());
    const QString temporary = folder.filePath(QStringLiteral("sheet.xlsx"));
    lxw_workbook* book = workbook_new(QFile::encodeName(temporary).constData());
    if (!book) return QStringLiteral("无法生成Excel文件：无法创建临时文件");
    std::optional<QString> failed = writeCells(book, sheet);
    // Closing writes the file and frees the workbook, also after a failed cell.
    const lxw_error closed = workbook_close(book);
    if (failed) return failed;
    if (closed != LXW_NO_ERROR) return writeError(closed);

    QFile written(temporary);
    if (!written.open(QIODevice::ReadOnly))
        return QStringLiteral("无法读取临时文件：%1").arg(written.errorString());
    const QByteArray bytes = written.readAll();
    if (const auto failure = writeFileSafely(path, bytes)) return failure->text();
    return std::nullopt;
}

} // namespace vrt
