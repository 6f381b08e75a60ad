// The .xlsx writer: the decision of what each cell holds and the package written in one pass,
// each number written once as the shortest decimal of its value, each part deflated once.
#include "core/export/XlsxWorkbook.h"

#include "core/base/ClockText.h"
#include "core/base/NativePath.h"
#include "core/base/SafeWrite.h"
#include "core/base/XmlText.h"
#include "core/export/DeflatedPart.h"
#include "core/export/OfficePackage.h"
#include "core/export/WellFormedXml.h"
#include "core/export/WorkFolder.h"
#include "core/export/XlsxColumnWidths.h"
#include "core/export/XlsxParts.h"

#include <QFile>
#include <QRegularExpression>
#include <cerrno>
#include <limits>
#include <map>
#include <zip.h>

namespace vrt {

int ExcelSheet::columns() const {
    int n = 0;
    for (const QStringList& row : rows) n = std::max(n, int(row.size()));
    return std::max(n, lastFramedColumn + 1);
}

namespace {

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

// A name the spreadsheet programs take for a sheet: 1 to 31 characters, none of []:*?/\ and no
// apostrophe at either end.
bool validSheetName(const QString& name) {
    const qsizetype characters = name.toUcs4().size();
    if (characters == 0 || characters > 31) return false;
    if (name.startsWith(u'\'') || name.endsWith(u'\'')) return false;
    return !std::any_of(name.begin(), name.end(),
                        [](QChar c) { return QStringView(u"[]:*?/\\").contains(c); });
}

bool isMerged(const ExcelSheet& sheet, int row, int col) {
    return std::any_of(sheet.merges.begin(), sheet.merges.end(), [&](const ExcelMerge& m) {
        return row >= m.firstRow && row <= m.lastRow && col >= m.firstColumn && col <= m.lastColumn;
    });
}

// Whether the sheet joins the cells of `m`: heading cells within the sheet only.
bool writtenMerge(const ExcelSheet& sheet, const ExcelMerge& m, int cols) {
    return m.lastRow < sheet.headingRows && m.lastRow < int(sheet.rows.size()) &&
           m.lastColumn < cols && m.firstRow >= 0 && m.firstColumn >= 0 &&
           m.firstRow <= m.lastRow && m.firstColumn <= m.lastColumn;
}

// The joined cells (row, col) stands in: its text is shown over them all, or hidden under the
// first cell's; null for a cell of its own.
const ExcelMerge* mergeOf(const ExcelSheet& sheet, int row, int col, int cols) {
    for (const ExcelMerge& m : sheet.merges)
        if (row >= m.firstRow && row <= m.lastRow && col >= m.firstColumn && col <= m.lastColumn &&
            writtenMerge(sheet, m, cols))
            return &m;
    return nullptr;
}

// "第3行B列（40000 个字符）": a cell cut to the limit, with the length of its text.
QString cutCellName(int row, int column, qsizetype length) {
    const QByteArray name = xlsxCellName(row, column);
    qsizetype letters = 0;
    while (letters < name.size() && name[letters] >= 'A') ++letters;
    return QStringLiteral("第%1行%2列（%3 个字符）")
        .arg(row + 1)
        .arg(QString::fromLatin1(name.left(letters)))
        .arg(length);
}

// Cuts `text` to what a cell holds, on a whole character; true when it was longer.
bool cutToCell(QString& text) {
    if (text.size() <= ExcelCellMostCharacters) return false;
    qsizetype kept = ExcelCellMostCharacters;
    if (text[kept - 1].isHighSurrogate()) --kept;
    text.truncate(kept);
    return true;
}

void writeCells(XlsxParts& parts, const ExcelSheet& sheet, QStringList* cutCells) {
    const int lastRow = int(sheet.rows.size()) - 1;
    const int cols = sheet.columns();
    XlsxColumnWidths widths(cols);
    for (int r = 0; r <= lastRow; ++r) {
        const QStringList& row = sheet.rows[size_t(r)];
        const bool heading = r < sheet.headingRows;
        parts.startRow(r);
        for (int c = 0; c < cols; ++c) {
            QString text = excelCellText(c < row.size() ? row[c] : QString());
            const qsizetype length = text.size();
            if (cutToCell(text) && cutCells) *cutCells << cutCellName(r, c, length);
            XlsxCellStyle style;
            style.white = heading || c == 0;
            style.framed = c <= sheet.lastFramedColumn;
            style.wrapped = text.contains(QLatin1Char('\n'));
            style.centred = heading && isMerged(sheet, r, c);
            const bool timeCell = c == sheet.timeColumn && !heading;
            const auto time = timeCell ? clockFraction(text) : std::nullopt;
            if (c == sheet.timeColumn) style.numberFormat = QStringLiteral("h:mm");
            std::optional<double> number;
            if (time) {
                number = *time;
            } else if (c != sheet.timeColumn) {
                if (const auto decimals = decimalsOfNumber(text)) {
                    style.numberFormat = numberFormatFor(*decimals);
                    number = text.toDouble();
                }
            }
            // The column has room for the text shown: a number or time shows the digits of it.
            if (const ExcelMerge* m = mergeOf(sheet, r, c, cols)) {
                if (r == m->firstRow && c == m->firstColumn)
                    widths.across(m->firstColumn, m->lastColumn, text);
            } else {
                widths.cell(c, text);
            }
            if (number)
                parts.number(c, *number, style);
            else if (!text.isEmpty())
                parts.text(c, text, style);
            else if (style.white || style.framed || style.centred || !style.numberFormat.isEmpty())
                parts.blank(c, style);
        }
    }
    for (const ExcelMerge& m : sheet.merges) {
        if (!writtenMerge(sheet, m, cols)) continue;
        parts.merge(m.firstRow, m.firstColumn, m.lastRow, m.lastColumn);
    }
    parts.columnWidths(widths.widths());
}

// Writes the parts as a zip at `package`, each part checked as XML and deflated once at the Word
// export's level; nothing on success, else what failed for `target`.
std::optional<QString> writePackage(const QString& package,
                                    const std::vector<std::pair<const char*, QByteArray>>& parts,
                                    const QString& target) {
    QStringList checked;
    for (const auto& [name, xml] : parts) {
        WellFormedXml check;
        if (check.feed(xml.constData(), size_t(xml.size()))) check.finish();
        if (const auto& wrong = check.problem())
            return QStringLiteral("无法生成Excel文件：生成的工作簿有误（%1 第%2行第%3列：%4）")
                .arg(QString::fromUtf8(name))
                .arg(wrong->line)
                .arg(wrong->column)
                .arg(wrong->reason);
        checked << QString::fromUtf8(name);
    }
    int error = 0;
    errno = 0;
    zip_t* zip =
        zip_open(QFile::encodeName(package).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip) {
        return workFolderFailureText(target, errno, zipErrorReason(error));
    }
    for (const auto& [name, xml] : parts) {
        zip_source_t* source = zip_source_buffer(zip, xml.constData(), zip_uint64_t(xml.size()), 0);
        const zip_int64_t index = source ? zip_file_add(zip, name, source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (source) zip_source_free(source);
            const QString failure = zipFailureText(zip, target);
            zip_discard(zip);
            return failure;
        }
        zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_DEFLATE, DeflatedPart::Level);
    }
    // The parts' buffers stay until the zip is closed: libzip reads them only then.
    if (zip_close(zip) != 0) {
        const QString failure = zipFailureText(zip, target);
        zip_discard(zip);
        return failure;
    }
    // The zip opens again; its parts were checked above.
    if (const auto problem = officePackageProblem(package, checked))
        return QStringLiteral("无法生成Excel文件：生成的工作簿有误（%1）").arg(*problem);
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

QString cutCellsText(const QStringList& cutCells) {
    if (cutCells.isEmpty()) return {};
    // A message box holds a screen of lines; the rest are counted, as the batch counts its
    // pictures.
    constexpr qsizetype ShownLines = 20;
    QString text =
        QStringLiteral("以下单元格的文字超过 Excel 每格 %1 个字符的上限，只导出了前 %1 个"
                       "字符：\n")
            .arg(ExcelCellMostCharacters) +
        cutCells.mid(0, ShownLines).join(u'\n');
    if (cutCells.size() > ShownLines)
        text += QStringLiteral("\n  ……（其余 %1 个略）").arg(cutCells.size() - ShownLines);
    return text;
}

std::optional<QString> writeExcelWorkbook(const QString& path, const ExcelSheet& sheet,
                                          QStringList* cutCells) {
    if (cutCells) cutCells->clear();
    if (!validSheetName(sheet.name)) return QStringLiteral("无法生成Excel文件：工作表名称无效");
    XlsxParts parts;
    writeCells(parts, sheet, cutCells);
    const auto xml = parts.finish(sheet.name, sheet.columns());

    const WorkFolder folder("excel");
    if (!folder.isValid()) return workFolderFailureText(path, folder.error(), {});
    const QString temporary = folder.filePath(QStringLiteral("sheet.xlsx"));
    if (const auto failure = writePackage(temporary, xml, path)) return failure;

    const FileBytes written = readFileStart(temporary, std::numeric_limits<qint64>::max());
    if (!written.bytes)
        return workFolderFailureText(path, written.error, QStringLiteral("无法读出工作文件"));
    if (const auto failure = writeFileSafely(path, *written.bytes)) return failure->text();
    return std::nullopt;
}

} // namespace vrt
