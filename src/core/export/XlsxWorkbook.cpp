// The .xlsx writer on libxlsxwriter: formats are made once per combination of fill, frame and
// number format, since every cell carries exactly one format.
#include "core/export/XlsxWorkbook.h"

#include "core/base/ClockText.h"
#include "core/base/NativePath.h"
#include "core/base/SafeWrite.h"
#include "core/base/XmlText.h"
#include "core/export/DeflatedPart.h"
#include "core/export/EndingSignals.h"
#include "core/export/OfficePackage.h"

#include <QFile>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cerrno>
#include <limits>
#include <map>
#include <tuple>
#include <xlsxwriter.h>
#include <zip.h>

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
    bool wrapped = false; // a text of several lines
    bool centred = false; // a merged heading
    QString numberFormat;
    bool operator<(const CellStyle& o) const {
        return std::tie(white, framed, wrapped, centred, numberFormat) <
               std::tie(o.white, o.framed, o.wrapped, o.centred, o.numberFormat);
    }
    bool plain() const {
        return !white && !framed && !wrapped && !centred && numberFormat.isEmpty();
    }
};

class Formats {
public:
    explicit Formats(lxw_workbook* book) : book_(book) {}
    lxw_format* of(const CellStyle& style) {
        if (style.plain()) return nullptr;
        auto it = made_.find(style);
        if (it != made_.end()) return it->second;
        lxw_format* f = workbook_add_format(book_);
        if (style.white) {
            format_set_bg_color(f, LXW_COLOR_WHITE);
            format_set_pattern(f, LXW_PATTERN_SOLID);
        }
        if (style.framed) format_set_border(f, LXW_BORDER_THIN);
        if (style.wrapped) format_set_text_wrap(f);
        if (style.centred) {
            format_set_align(f, LXW_ALIGN_CENTER);
            format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        }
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
    const std::optional<std::int32_t> minutes = clockMinutes(QStringView(text));
    if (!minutes) return std::nullopt;
    return *minutes / 1440.0;
}

QString numberFormatFor(int decimals) {
    return decimals == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(decimals, u'0');
}

QString writeError(lxw_error e) {
    return QStringLiteral("无法生成Excel文件：%1").arg(QString::fromUtf8(lxw_strerror(e)));
}

// Whether the library failed at writing its files (in the temporary folder) rather than at
// what the workbook holds.
bool writesFiles(lxw_error e) {
    switch (e) {
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_PARAMETER_ERROR:
    case LXW_ERROR_ZIP_BAD_ZIP_FILE:
    case LXW_ERROR_ZIP_INTERNAL_ERROR:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        return true;
    default:
        return false;
    }
}

// The cell's name in the sheet's XML ("B3").
QByteArray cellName(int row, int col) {
    char name[LXW_MAX_CELL_NAME_LENGTH];
    lxw_rowcol_to_cell(name, lxw_row_t(row), lxw_col_t(col));
    return QByteArray(name);
}

// Numbers as the cells hold them, by cell name: the shortest text that reads back as the same
// number. The library writes 16 significant digits, so a cell showing 8.37 held
// 8.369999999999999.
using CellNumbers = QHash<QByteArray, QByteArray>;

bool isMerged(const ExcelSheet& sheet, int row, int col) {
    return std::any_of(sheet.merges.begin(), sheet.merges.end(), [&](const ExcelMerge& m) {
        return row >= m.firstRow && row <= m.lastRow && col >= m.firstColumn && col <= m.lastColumn;
    });
}

std::optional<QString> writeCells(lxw_workbook* book, const ExcelSheet& sheet,
                                  CellNumbers& numbers) {
    lxw_worksheet* ws = workbook_add_worksheet(book, sheet.name.toUtf8().constData());
    if (!ws) return QStringLiteral("无法生成Excel文件：工作表名称无效");
    Formats formats(book);
    const int lastRow = int(sheet.rows.size()) - 1;
    const int cols = sheet.columns();
    std::map<std::pair<int, int>, CellStyle> headingStyles;
    for (int r = 0; r <= lastRow; ++r) {
        const QStringList& row = sheet.rows[size_t(r)];
        const bool heading = r < sheet.headingRows;
        for (int c = 0; c < cols; ++c) {
            const QString text = excelCellText(c < row.size() ? row[c] : QString());
            CellStyle style;
            style.white = heading || c == 0;
            style.framed = c <= sheet.lastFramedColumn;
            style.wrapped = text.contains(QLatin1Char('\n'));
            style.centred = heading && isMerged(sheet, r, c);
            const auto rr = lxw_row_t(r);
            const auto cc = lxw_col_t(c);
            lxw_error e = LXW_NO_ERROR;
            const bool timeCell = c == sheet.timeColumn && !heading;
            const auto time = timeCell ? clockFraction(text) : std::nullopt;
            const auto decimals = decimalsOfNumber(text);
            if (c == sheet.timeColumn) style.numberFormat = QStringLiteral("h:mm");
            std::optional<double> number;
            if (time) {
                number = *time;
            } else if (decimals && c != sheet.timeColumn) {
                style.numberFormat = numberFormatFor(*decimals);
                number = text.toDouble();
            }
            if (number) {
                e = worksheet_write_number(ws, rr, cc, *number, formats.of(style));
                numbers.insert(cellName(r, c),
                               QByteArray::number(*number, 'f', QLocale::FloatingPointShortest));
            } else if (!text.isEmpty()) {
                e = worksheet_write_string(ws, rr, cc, text.toUtf8().constData(),
                                           formats.of(style));
            } else if (lxw_format* f = formats.of(style)) {
                e = worksheet_write_blank(ws, rr, cc, f);
            }
            if (e != LXW_NO_ERROR) return writeError(e);
            if (heading) headingStyles[{r, c}] = style;
        }
    }
    for (const ExcelMerge& m : sheet.merges) {
        if (m.lastRow >= sheet.headingRows || m.lastRow > lastRow || m.lastColumn >= cols) continue;
        const QString text = excelCellText(sheet.rows[size_t(m.firstRow)].value(m.firstColumn));
        const lxw_error e = worksheet_merge_range(
            ws, lxw_row_t(m.firstRow), lxw_col_t(m.firstColumn), lxw_row_t(m.lastRow),
            lxw_col_t(m.lastColumn), text.toUtf8().constData(),
            formats.of(headingStyles[{m.firstRow, m.firstColumn}]));
        if (e != LXW_NO_ERROR) return writeError(e);
    }
    return std::nullopt;
}

// The sheet's XML with every number cell named in `numbers` holding that text.
QByteArray withCellNumbers(const QByteArray& xml, const CellNumbers& numbers) {
    const QByteArrayView all(xml);
    QByteArray out;
    out.reserve(xml.size());
    qsizetype copied = 0; // the XML before this offset is in `out`
    for (qsizetype at = xml.indexOf("<c "); at >= 0;) {
        const qsizetype tagEnd = xml.indexOf('>', at);
        if (tagEnd < 0) break;
        const QByteArrayView tag = all.sliced(at, tagEnd - at);
        const qsizetype nameAt = tag.indexOf("r=\"");
        const qsizetype nameEnd = nameAt < 0 ? -1 : tag.indexOf('"', nameAt + 3);
        const qsizetype valueEnd = xml.indexOf("</v>", tagEnd);
        // Only a number cell: no type (strings, booleans and formulas say theirs) and a value.
        if (nameEnd >= 0 && !tag.contains("t=\"") && !tag.endsWith('/') && valueEnd > tagEnd &&
            all.sliced(tagEnd + 1).startsWith("<v>")) {
            const auto number =
                numbers.constFind(tag.sliced(nameAt + 3, nameEnd - nameAt - 3).toByteArray());
            if (number != numbers.constEnd()) {
                const qsizetype valueAt = tagEnd + 1 + 3;
                out += all.sliced(copied, valueAt - copied);
                out += *number;
                copied = valueEnd;
            }
        }
        at = xml.indexOf("<c ", tagEnd);
    }
    out += all.sliced(copied);
    return out;
}

// Puts the numbers into the written package's sheet, deflated in the work file `deflatedSheet`;
// nothing on success, else what failed.
std::optional<QString> rewriteCellNumbers(const QString& package, const CellNumbers& numbers,
                                          const QString& deflatedSheet, const QString& target) {
    const char* const sheetPart = "xl/worksheets/sheet1.xml";
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(package).constData(), 0, &error);
    if (!zip) return QStringLiteral("无法生成Excel文件：临时文件无法打开");
    const auto failed = [zip, &target](const char* what) {
        const QString failure = zipFailureText(zip, target);
        zip_discard(zip);
        return QStringLiteral("%1（%2）").arg(failure, QString::fromUtf8(what));
    };
    const zip_int64_t index = zip_name_locate(zip, sheetPart, 0);
    zip_file_t* f = index < 0 ? nullptr : zip_fopen_index(zip, zip_uint64_t(index), 0);
    if (!f) return failed("工作表无法读出");
    QByteArray xml;
    char buffer[65536];
    zip_int64_t n = 0;
    while ((n = zip_fread(f, buffer, sizeof buffer)) > 0) xml.append(buffer, n);
    zip_fclose(f);
    if (n < 0) return failed("工作表无法读出");
    // Deflated once, at the Word export's level, into a work file that libzip copies as it is:
    // handing libzip the XML had it deflate the sheet at its strongest level, three quarters of
    // the export of a long record table. The other parts stay as libxlsxwriter deflated them.
    DeflatedPart sheet;
    const QByteArray rewritten = withCellNumbers(xml, numbers);
    xml.clear();
    if (!sheet.open(deflatedSheet) ||
        !sheet.write(rewritten.constData(), size_t(rewritten.size())) || !sheet.finish()) {
        zip_discard(zip);
        return workFolderFailureText(target, sheet.systemError(), sheet.errorText());
    }
    // The part stays alive until the zip is closed: libzip reads it only then.
    zip_source_t* source = sheet.source(zip);
    if (!source) return failed("工作表无法写入");
    if (zip_file_replace(zip, zip_uint64_t(index), source, ZIP_FL_ENC_UTF_8) < 0) {
        zip_source_free(source);
        return failed("工作表无法写入");
    }
    if (zip_close(zip) != 0) return failed("工作表无法写入");
    return std::nullopt;
}

} // namespace

QString excelCellText(const QString& text) {
    QString kept = xmlCharactersOnly(text);
    // A carriage return is written as "_x000D_", which shows as such; the line feed alone
    // breaks the line.
    kept.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), '\n');
    kept.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\n' && c != u'\t'; });
    return kept;
}

std::optional<QString> writeExcelWorkbook(const QString& path, const ExcelSheet& sheet) {
    errno = 0;
    QTemporaryDir folder;
    if (!folder.isValid()) return workFolderFailureText(path, errno, folder.errorString());
    const RemovedOnEndingSignal removedOnSignal(folder.path());
    const QString temporary = folder.filePath(QStringLiteral("sheet.xlsx"));
    lxw_workbook* book = workbook_new(QFile::encodeName(temporary).constData());
    if (!book) return QStringLiteral("无法生成Excel文件：无法创建临时文件");
    CellNumbers numbers;
    std::optional<QString> failed = writeCells(book, sheet, numbers);
    // Closing writes the file and frees the workbook, also after a failed cell.
    errno = 0;
    const lxw_error closed = workbook_close(book);
    const int systemError = errno;
    if (failed) return failed;
    if (closed != LXW_NO_ERROR) {
        if (!writesFiles(closed)) return writeError(closed);
        return workFolderFailureText(path, systemError, QString::fromUtf8(lxw_strerror(closed)));
    }
    if (const auto failure = rewriteCellNumbers(
            temporary, numbers, folder.filePath(QStringLiteral("sheet1.xml")), path))
        return failure;
    // A workbook that would not open is a failed export: the file chosen is not touched.
    if (const auto problem = officePackageProblem(temporary))
        return QStringLiteral("无法生成Excel文件：生成的工作簿有误（%1）").arg(*problem);

    const FileBytes written = readFileStart(temporary, std::numeric_limits<qint64>::max());
    if (!written.bytes) return workFolderFailureText(path, written.error, QString());
    if (const auto failure = writeFileSafely(path, *written.bytes)) return failure->text();
    return std::nullopt;
}

} // namespace vrt
