// Reading the first sheet of .xls (libfreexl, in the reader program vrtxlsread) and .xlsx
// (libzip, QXmlStreamReader) workbooks as cell texts.
#include "core/files/WorkbookReader.h"

#include "core/base/NativePath.h"
#include "core/base/SafeWrite.h"
#include "core/export/WorkFolder.h"

#include "core/files/XlsReaderProtocol.h"

#include <QCoreApplication>
#include <QDate>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QXmlStreamReader>

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <tuple>
#include <unistd.h>

namespace vrt {

namespace {

// A workbook is outside input: whatever it claims, reading it stays within these bounds. A
// sheet of readings that fills the record table is far below every one of them.
constexpr qint64 MaxWorkbookBytes = 64 << 20;
constexpr qint64 MaxPartBytes = 16 << 20; // one part of an .xlsx, unpacked
constexpr qint64 MaxSheetCells = 1 << 20; // cells held, and the rows times columns of a sheet
constexpr int MaxSheetRows = 1 << 20;     // the sheet limits of the .xlsx format
constexpr int MaxSheetColumns = 1 << 14;
constexpr int MaxUsedRows = 1 << 16; // where a cell that holds something may stand
constexpr int MaxUsedColumns = 256;
constexpr qsizetype MaxCellChars = 32767; // the longest text Excel lets a cell hold
constexpr qsizetype MaxFormatChars = 255; // the longest number format Excel takes
constexpr int MaxXmlDepth = 64;           // a sheet nests its elements some seven deep

const QString NotFound = QStringLiteral("文件不存在");
const QString CannotOpen = QStringLiteral("文件无法打开");
const QString NotWorkbook = QStringLiteral("不是Excel工作簿（.xls、.xlsx）");
const QString Damaged = QStringLiteral("文件已损坏");
const QString Encrypted = QStringLiteral("工作簿有密码保护");
const QString TooLarge = QStringLiteral("工作表过大");
const QString PartTooLarge =
    QStringLiteral("工作簿的一个部件解压后超过%1MB").arg(MaxPartBytes >> 20);
const QString CellTooLong = QStringLiteral("单元格文字超过%1个字符").arg(MaxCellChars);
const QString FormatTooLong = QStringLiteral("数字格式超过%1个字符").arg(MaxFormatChars);
const QString TooDeep = QStringLiteral("工作簿的XML嵌套超过%1层").arg(MaxXmlDepth);
const QString TooManyRows = QStringLiteral("工作表超过%1行").arg(MaxUsedRows);
const QString TooManyColumns = QStringLiteral("工作表超过%1列").arg(MaxUsedColumns);
const QString NoSheet = QStringLiteral("工作簿中没有工作表");

// ---------------------------------------------------------------- cell texts

enum class CellFormat { Number, Date, Time, DateTime };

QString numberText(double value) {
    return QString::number(value, 'g', 15);
}

// Excel's serial day 0 stands before 1900-01-01, and 1900 counts a 29 February that never was.
QDate serialDate(qint64 day, bool date1904) {
    if (date1904) return QDate(1904, 1, 1).addDays(day);
    return QDate(1899, 12, day < 61 ? 31 : 30).addDays(day);
}

QString formattedNumber(double value, CellFormat format, bool date1904) {
    // Beyond 9999-12-31, or before the epoch, Excel shows no date or time either.
    if (format == CellFormat::Number || !(value >= 0 && value < 2958466)) return numberText(value);
    qint64 day = static_cast<qint64>(std::floor(value));
    qint64 seconds = std::llround((value - double(day)) * 86400);
    if (seconds >= 86400) {
        seconds -= 86400;
        ++day;
    }
    const QString clock = QStringLiteral("%1:%2:%3")
                              .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                              .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                              .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    if (format == CellFormat::Time) return clock;
    const QString date = serialDate(day, date1904).toString(QStringLiteral("yyyy-MM-dd"));
    return format == CellFormat::Date ? date : date + u' ' + clock;
}

// The built-in formats of times and dates, those of Chinese versions included.
CellFormat builtinFormat(int id) {
    static constexpr int times[] = {18, 19, 20, 21, 32, 33, 34, 35, 45, 46, 47, 55, 56};
    static constexpr int dates[] = {14, 15, 16, 17, 27, 28, 29, 30, 31,
                                    36, 50, 51, 52, 53, 54, 57, 58};
    if (id == 22) return CellFormat::DateTime;
    if (std::find(std::begin(times), std::end(times), id) != std::end(times))
        return CellFormat::Time;
    if (std::find(std::begin(dates), std::end(dates), id) != std::end(dates))
        return CellFormat::Date;
    return CellFormat::Number;
}

// What a format code shows a number as, from the letters of its first section outside quoted
// text, escapes and brackets ([h], [mm] and [ss] count as time).
CellFormat customFormat(const QString& code) {
    QString bare;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar ch = code[i];
        if (ch == u';') break;
        if (ch == u'"') {
            const qsizetype close = code.indexOf(u'"', i + 1);
            if (close < 0) break;
            i = close;
        } else if (ch == u'\\' || ch == u'_' || ch == u'*') {
            ++i; // the next character is shown or padded with, never a code
        } else if (ch == u'[') {
            const qsizetype close = code.indexOf(u']', i + 1);
            if (close < 0) break;
            const QString inner = code.mid(i + 1, close - i - 1).toLower();
            if (!inner.isEmpty() && inner.count(inner[0]) == inner.size() &&
                (inner[0] == u'h' || inner[0] == u'm' || inner[0] == u's'))
                bare += u'h';
            i = close;
        } else {
            bare += ch.toLower();
        }
    }
    bool date = bare.contains(u'y') || bare.contains(u'd');
    const bool time = bare.contains(u'h') || bare.contains(u's') || bare.contains(u"am/pm") ||
                      bare.contains(u"a/p");
    if (!date && !time && bare.contains(u'm')) date = true; // months alone
    if (date && time) return CellFormat::DateTime;
    if (time) return CellFormat::Time;
    return date ? CellFormat::Date : CellFormat::Number;
}

// Cells as a reader meets them, kept sparse until the used range is known, so that a stray cell
// far out is refused instead of filling memory.
class SheetCells {
public:
    // Why the cell cannot be taken: a text longer than a cell holds, a cell beyond the rows and
    // columns an import can use, more cells than a workbook is read with. Empty when taken.
    QString add(int row, int col, QString text) {
        if (text.isEmpty()) return {};
        if (QString why = take(row, col, text); !why.isEmpty()) return why;
        cells_.push_back({row, col, std::move(text)}); // a shared string stays shared
        return {};
    }
    // A formula whose result the workbook does not hold; `formula` without its "=".
    QString addFormulaWithoutResult(int row, int col, const QString& formula) {
        const QString shown = u'=' + formula;
        if (QString why = take(row, col, shown); !why.isEmpty()) return why;
        formulas_.push_back({row, col, shown});
        return {};
    }

    std::variant<Workbook, QString> finish() {
        if (static_cast<qint64>(rows_) * cols_ > MaxSheetCells) return TooLarge;
        Workbook book;
        book.columns = cols_;
        book.rows.assign(static_cast<std::size_t>(rows_), std::vector<QString>(cols_));
        for (Cell& c : cells_) book.rows[c.row][c.col] = std::move(c.text);
        for (Cell& f : formulas_) book.formulasWithoutResult[{f.row, f.col}] = std::move(f.text);
        return book;
    }

private:
    struct Cell {
        int row;
        int col;
        QString text;
    };

    // Why a cell of that text cannot be taken there; empty when it can, and then it counts.
    QString take(int row, int col, const QString& text) {
        if (text.size() > MaxCellChars) return CellTooLong;
        if (row >= MaxUsedRows) return TooManyRows;
        if (col >= MaxUsedColumns) return TooManyColumns;
        if (static_cast<qint64>(cells_.size() + formulas_.size()) >= MaxSheetCells) return TooLarge;
        rows_ = std::max(rows_, row + 1);
        cols_ = std::max(cols_, col + 1);
        return {};
    }

    std::vector<Cell> cells_;
    std::vector<Cell> formulas_;
    int rows_ = 0;
    int cols_ = 0;
};

// ---------------------------------------------------------------- .xls

// The reader program sends the cells as frames and its verdict as its exit code; one that does
// not finish in time, or sends more than a part may hold, is stopped.
constexpr int MaxReadMillis = 30000;

QString& readerOverride() {
    static QString path;
    return path;
}

template <typename T> T takeValue(const QByteArray& bytes, qsizetype& at) {
    T value;
    std::memcpy(&value, bytes.constData() + at, sizeof value);
    at += sizeof value;
    return value;
}

std::variant<Workbook, QString> readXlsCells(const QByteArray& bytes) {
    SheetCells cells;
    qsizetype at = 0;
    while (at < bytes.size()) {
        if (bytes.size() - at < xlsreader::FrameHeaderBytes) return Damaged;
        const auto row = takeValue<std::uint32_t>(bytes, at);
        const auto col = takeValue<std::uint16_t>(bytes, at);
        const auto type = takeValue<std::uint8_t>(bytes, at);
        const auto size = takeValue<std::uint32_t>(bytes, at);
        if (size > bytes.size() - at) return Damaged;
        if (row >= std::uint32_t(MaxSheetRows)) return TooManyRows;
        if (size > std::uint32_t(MaxCellChars) * 4) return CellTooLong; // UTF-8, before decoding
        QString text;
        if (type == xlsreader::Integer && size == sizeof(std::int32_t))
            text = QString::number(takeValue<std::int32_t>(bytes, at));
        else if (type == xlsreader::Double && size == sizeof(double))
            text = numberText(takeValue<double>(bytes, at));
        else {
            text = QString::fromUtf8(bytes.constData() + at, size);
            at += size;
        }
        if (QString why = cells.add(static_cast<int>(row), col, std::move(text)); !why.isEmpty())
            return why;
    }
    return cells.finish();
}

// The reader program missing is no fault of the workbook: it is named, and what to do.
QString readerMissing(const QString& program, const QString& why) {
    return QStringLiteral(
               "读取 .xls 工作簿的程序 %1 无法运行（%2）：请重新安装本程序，或用 Excel 或 "
               "WPS 把工作簿另存为 .xlsx 文件后再导入")
        .arg(QDir::toNativeSeparators(program), why);
}

std::variant<Workbook, QString> readXls(const QString& path) {
    const QDeadlineTimer deadline(MaxReadMillis);
    const QString program = xlsReaderProgram();
    if (::access(nativeBytesOfPath(program).constData(), X_OK) != 0)
        return readerMissing(program, fileErrorReason(errno));
    QProcess reader;
    reader.setProgram(program);
    reader.setArguments({path});
    reader.setStandardInputFile(QProcess::nullDevice());
    reader.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    reader.start(QIODevice::ReadOnly);
    if (!reader.waitForStarted(int(deadline.remainingTime())))
        return readerMissing(program, QStringLiteral("无法启动"));

    QByteArray sent;
    bool tooMuch = false, tooLate = false;
    for (;;) {
        // What a finished reader sent is all taken before the loop ends.
        const bool finished = reader.state() == QProcess::NotRunning;
        sent += reader.readAllStandardOutput();
        if (sent.size() > xlsreader::MaxOutputBytes) {
            tooMuch = true;
            break;
        }
        if (finished) break;
        if (deadline.hasExpired()) {
            tooLate = true;
            break;
        }
        // A reader that closed its output without ending is waited for, not polled.
        if (!reader.waitForReadyRead(int(deadline.remainingTime())) &&
            reader.state() != QProcess::NotRunning)
            reader.waitForFinished(int(deadline.remainingTime()));
    }
    if (tooMuch || tooLate) {
        reader.kill();
        reader.waitForFinished(-1);
    }
    if (tooMuch) return TooLarge;
    if (tooLate || reader.exitStatus() != QProcess::NormalExit) return Damaged;
    switch (reader.exitCode()) {
    case xlsreader::Read:
        return readXlsCells(sent);
    case xlsreader::CannotOpen:
        return CannotOpen;
    case xlsreader::NotWorkbook:
        return NotWorkbook;
    case xlsreader::Encrypted:
        return Encrypted;
    case xlsreader::NoSheet:
        return NoSheet;
    case xlsreader::TooLarge:
        return TooLarge;
    default:
        return Damaged;
    }
}

// ---------------------------------------------------------------- .xlsx

class ZipArchive {
public:
    explicit ZipArchive(const QByteArray& bytes) {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = zip_source_buffer_create(
            bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0, &error);
        if (source) {
            zip_ = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
            if (!zip_) zip_source_free(source);
        }
        zip_error_fini(&error);
    }
    ~ZipArchive() {
        if (zip_) zip_discard(zip_);
    }
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool isOpen() const { return zip_ != nullptr; }

    // The unpacked part, nothing when the archive has no such part; `why` is set when the part
    // is there but cannot be read within the bounds.
    std::optional<QByteArray> read(const QString& name, QString& why) const {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (name.isEmpty() || zip_stat(zip_, name.toUtf8().constData(), ZIP_FL_NOCASE, &stat) != 0)
            return std::nullopt;
        if ((stat.valid & ZIP_STAT_SIZE) && stat.size > zip_uint64_t(MaxPartBytes)) {
            why = PartTooLarge;
            return std::nullopt;
        }
        zip_file_t* file = zip_fopen_index(zip_, stat.index, 0);
        if (!file) {
            why = Damaged;
            return std::nullopt;
        }
        QByteArray data;
        char chunk[65536];
        for (;;) {
            const zip_int64_t n = zip_fread(file, chunk, sizeof chunk);
            if (n < 0) why = Damaged; // a broken stream or a checksum that does not match
            if (n <= 0) break;
            // The stored size may lie; the bytes unpacked decide.
            if (data.size() + n > MaxPartBytes) {
                why = PartTooLarge;
                break;
            }
            data.append(chunk, static_cast<qsizetype>(n));
        }
        zip_fclose(file);
        if (!why.isEmpty()) return std::nullopt;
        return data;
    }

private:
    zip_t* zip_ = nullptr;
};

// The part a relationship points to, from the folder of the part that holds the relationship.
QString resolvePart(const QString& folder, const QString& target) {
    if (target.isEmpty()) return {};
    const QString joined = target.startsWith(u'/')
                               ? target.mid(1)
                               : (folder.isEmpty() ? target : folder + u'/' + target);
    const QString clean = QDir::cleanPath(joined);
    return clean.startsWith(u"../") || clean == u".." ? QString() : clean;
}

QString folderOf(const QString& part) {
    const qsizetype slash = part.lastIndexOf(u'/');
    return slash < 0 ? QString() : part.left(slash);
}

QString relationshipsOf(const QString& part) {
    const QString folder = folderOf(part);
    const QString name = part.mid(folder.isEmpty() ? 0 : folder.size() + 1);
    return (folder.isEmpty() ? QString() : folder + u'/') + QStringLiteral("_rels/") + name +
           QStringLiteral(".rels");
}

struct Relationship {
    QString type;
    QString target;
};

// One part's XML read token by token. Elements nested deeper than a workbook needs, or a text
// longer than a cell holds, stop the read there, so that neither is built up in memory.
class PartXml {
public:
    using Token = QXmlStreamReader::TokenType;

    explicit PartXml(const QByteArray& xml) : x_(xml) {}

    bool atEnd() const { return x_.atEnd(); }
    Token next() {
        const Token token = x_.readNext();
        if (token == Token::StartElement && ++depth_ > MaxXmlDepth)
            stop(TooDeep);
        else if (token == Token::EndElement)
            --depth_;
        return x_.tokenType();
    }
    bool isStart(QStringView name) const {
        return x_.tokenType() == Token::StartElement && x_.name() == name;
    }
    QStringView name() const { return x_.name(); }
    QXmlStreamAttributes attributes() const { return x_.attributes(); }
    int depth() const { return depth_; }

    // The text of the element the reader stands on, up to its end, at most `room` characters.
    QString elementText(qsizetype room) {
        QString text;
        const int depth = depth_;
        while (!atEnd()) {
            const Token token = next();
            if (token == Token::Characters) {
                if (x_.text().size() > room - text.size()) {
                    stop(CellTooLong);
                    break;
                }
                text += x_.text();
            } else if (token == Token::EndElement && depth_ < depth) {
                break;
            }
        }
        return text;
    }

    void stop(const QString& why) {
        if (bound_.isEmpty()) bound_ = why;
        x_.raiseError(why);
    }
    // The bound the read stopped at; empty when it stopped at none.
    const QString& bound() const { return bound_; }
    // Why the part could not be read: a bound, or a damaged part. Empty when it was read.
    QString failure() const {
        if (!bound_.isEmpty()) return bound_;
        return x_.hasError() ? Damaged : QString();
    }

private:
    QXmlStreamReader x_;
    int depth_ = 0;
    QString bound_;
};

// Relationships by id; external targets are no parts of the archive and are left out. A part
// that breaks off gives the relationships before; one past a bound gives `why`.
QHash<QString, Relationship> readRelationships(const QByteArray& xml, const QString& folder,
                                               QString& why) {
    QHash<QString, Relationship> out;
    PartXml x(xml);
    while (!x.atEnd()) {
        if (x.next() != PartXml::Token::StartElement || x.name() != u"Relationship") continue;
        const auto a = x.attributes();
        if (a.value(QLatin1String("TargetMode")).compare(u"External", Qt::CaseInsensitive) == 0)
            continue;
        out.insert(a.value(QLatin1String("Id")).toString(),
                   {a.value(QLatin1String("Type")).toString(),
                    resolvePart(folder, a.value(QLatin1String("Target")).toString())});
    }
    if (why.isEmpty()) why = x.bound();
    return out;
}

QString partOfType(const QHash<QString, Relationship>& rels, QStringView typeEnd) {
    for (const Relationship& r : rels)
        if (r.type.endsWith(typeEnd)) return r.target;
    return {};
}

// An attribute in any namespace, such as the relationship id "r:id".
QString namespacedAttribute(const QXmlStreamAttributes& attributes, QStringView name) {
    for (const QXmlStreamAttribute& a : attributes)
        if (a.name() == name && !a.namespaceUri().isEmpty()) return a.value().toString();
    return {};
}

bool isTrue(QStringView value) {
    return value == u"1" || value == u"true";
}

struct WorkbookPart {
    QString firstSheetId;
    bool date1904 = false;
    QString failure; // empty when the part was read
};

WorkbookPart readWorkbookPart(const QByteArray& xml) {
    WorkbookPart out;
    PartXml x(xml);
    while (!x.atEnd()) {
        if (x.next() != PartXml::Token::StartElement) continue;
        if (x.name() == u"workbookPr")
            out.date1904 = isTrue(x.attributes().value(QLatin1String("date1904")));
        if (x.name() == u"sheet" && out.firstSheetId.isEmpty())
            out.firstSheetId = namespacedAttribute(x.attributes(), u"id");
    }
    out.failure = x.failure();
    return out;
}

// The text of the <t> elements of a string item (<si> or <is>), without phonetic runs; the
// reader stands on the item's start and ends on its end.
QString readStringItem(PartXml& x) {
    QString text;
    const int depth = x.depth();
    int phonetic = 0;
    while (!x.atEnd()) {
        const auto token = x.next();
        if (token == PartXml::Token::StartElement) {
            if (x.name() == u"rPh")
                ++phonetic;
            else if (x.name() == u"t" && phonetic == 0)
                text += x.elementText(MaxCellChars - text.size());
        } else if (token == PartXml::Token::EndElement) {
            if (x.depth() < depth) break;
            if (x.name() == u"rPh") --phonetic;
        }
    }
    return text;
}

std::variant<std::vector<QString>, QString> readSharedStrings(const QByteArray& xml) {
    std::vector<QString> out;
    PartXml x(xml);
    while (!x.atEnd()) {
        if (x.next() != PartXml::Token::StartElement || x.name() != u"si") continue;
        if (static_cast<qint64>(out.size()) >= MaxSheetCells) return TooLarge;
        out.push_back(readStringItem(x));
    }
    if (!x.failure().isEmpty()) return x.failure();
    return out;
}

// The format of each cell style (the index a cell's "s" gives).
std::variant<std::vector<CellFormat>, QString> readStyles(const QByteArray& xml) {
    QHash<int, CellFormat> custom;
    std::vector<CellFormat> out;
    bool inCellStyles = false;
    PartXml x(xml);
    while (!x.atEnd()) {
        const auto token = x.next();
        if (token == PartXml::Token::EndElement && x.name() == u"cellXfs") inCellStyles = false;
        if (token != PartXml::Token::StartElement) continue;
        const auto a = x.attributes();
        if (x.name() == u"numFmt") {
            const QStringView code = a.value(QLatin1String("formatCode"));
            if (code.size() > MaxFormatChars) return FormatTooLong;
            custom.insert(a.value(QLatin1String("numFmtId")).toInt(),
                          customFormat(code.toString()));
        } else if (x.name() == u"cellXfs") {
            inCellStyles = true;
        } else if (x.name() == u"xf" && inCellStyles) {
            if (static_cast<qint64>(out.size()) >= MaxSheetCells) return TooLarge;
            const int id = a.value(QLatin1String("numFmtId")).toInt();
            out.push_back(custom.contains(id) ? custom.value(id) : builtinFormat(id));
        }
    }
    if (!x.failure().isEmpty()) return x.failure();
    return out;
}

// "C7" as column 2, row 6; nothing for a reference outside the sheet limits.
std::optional<std::pair<int, int>> cellReference(QStringView ref) {
    qsizetype i = 0;
    qint64 col = 0, row = 0;
    for (; i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128; ++i) {
        col = col * 26 + (ref[i].toUpper().unicode() - u'A' + 1);
        if (col > MaxSheetColumns) return std::nullopt;
    }
    if (i == 0 || i == ref.size()) return std::nullopt;
    for (; i < ref.size(); ++i) {
        if (ref[i] < u'0' || ref[i] > u'9') return std::nullopt;
        row = row * 10 + (ref[i].unicode() - u'0');
        if (row > MaxSheetRows) return std::nullopt;
    }
    if (row < 1) return std::nullopt;
    return std::pair{static_cast<int>(row - 1), static_cast<int>(col - 1)};
}

struct SheetContext {
    const std::vector<QString>& sharedStrings;
    const std::vector<CellFormat>& styles;
    bool date1904;
};

// The text of a cell of type `type` and style `style` holding `value` (or the inline string).
std::optional<QString> cellText(const QString& type, int style, const QString& value,
                                const QString& inlineText, const SheetContext& context) {
    if (type == u"s") {
        bool ok = false;
        const qint64 index = value.trimmed().toLongLong(&ok);
        if (!ok || index < 0 || index >= static_cast<qint64>(context.sharedStrings.size()))
            return std::nullopt;
        return context.sharedStrings[static_cast<std::size_t>(index)];
    }
    if (type == u"inlineStr") return inlineText;
    if (type == u"b")
        return isTrue(value.trimmed()) ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    if (type == u"str" || type == u"e" || type == u"d") return value;
    bool ok = false;
    const double number = value.trimmed().toDouble(&ok);
    if (!ok) return value;
    const CellFormat format = style >= 0 && style < static_cast<int>(context.styles.size())
                                  ? context.styles[static_cast<std::size_t>(style)]
                                  : CellFormat::Number;
    return formattedNumber(number, format, context.date1904);
}

// One cell as read: its text, or the formula whose result the cell does not hold.
struct ReadCell {
    QString text;
    std::optional<QString> formulaWithoutResult; // without its "="
};

// The text of one cell; the reader stands on <c> and ends on its end. Nothing when the cell
// points to a shared string that is not there. A shared string is the one the list holds,
// never a copy of it.
std::optional<ReadCell> readCell(PartXml& x, const SheetContext& context) {
    const auto a = x.attributes();
    const QString type = a.value(QLatin1String("t")).toString();
    const int style = a.value(QLatin1String("s")).toInt();
    const int depth = x.depth();
    QString value, inlineText, formula;
    bool hasValue = false, hasFormula = false;
    while (!x.atEnd()) {
        const auto token = x.next();
        if (token == PartXml::Token::StartElement) {
            if (x.name() == u"v") {
                value = x.elementText(MaxCellChars);
                hasValue = true;
            } else if (x.name() == u"is") {
                inlineText = readStringItem(x);
                hasValue = true;
            } else if (x.name() == u"f") {
                formula = x.elementText(MaxCellChars);
                hasFormula = true;
            }
        } else if (token == PartXml::Token::EndElement && x.depth() < depth) {
            break;
        }
    }
    // A program that writes formulas without computing them leaves their results out.
    if (hasFormula && !hasValue) return ReadCell{QString(), formula};
    const std::optional<QString> text = cellText(type, style, value, inlineText, context);
    if (!text) return std::nullopt;
    return ReadCell{*text, std::nullopt};
}

std::variant<Workbook, QString> readSheet(const QByteArray& xml, const SheetContext& context) {
    SheetCells cells;
    PartXml x(xml);
    int row = -1, col = -1;
    while (!x.atEnd()) {
        if (x.next() != PartXml::Token::StartElement) continue;
        if (x.name() == u"row") {
            // A row or cell without its reference follows the one before.
            bool ok = false;
            const int number = x.attributes().value(QLatin1String("r")).toInt(&ok);
            if (ok && (number < 1 || number > MaxSheetRows)) return Damaged;
            row = ok ? number - 1 : row + 1;
            col = -1;
        } else if (x.name() == u"c") {
            const QXmlStreamAttributes attributes = x.attributes();
            const QStringView ref = attributes.value(QLatin1String("r"));
            if (!ref.isEmpty()) {
                const auto at = cellReference(ref);
                if (!at) return Damaged;
                std::tie(row, col) = *at;
            } else {
                row = std::max(row, 0);
                ++col;
            }
            if (row >= MaxSheetRows || col >= MaxSheetColumns) return Damaged;
            const int cellRow = row, cellCol = col;
            std::optional<ReadCell> cell = readCell(x, context);
            if (!x.bound().isEmpty()) return x.bound();
            if (!cell) return Damaged;
            const QString why =
                cell->formulaWithoutResult
                    ? cells.addFormulaWithoutResult(cellRow, cellCol, *cell->formulaWithoutResult)
                    : cells.add(cellRow, cellCol, std::move(cell->text));
            if (!why.isEmpty()) return why;
        }
    }
    if (!x.failure().isEmpty()) return x.failure();
    return cells.finish();
}

std::variant<Workbook, QString> readXlsx(const QByteArray& bytes) {
    const ZipArchive zip(bytes);
    if (!zip.isOpen()) return Damaged;
    QString why;
    auto part = [&](const QString& name) { return zip.read(name, why); };

    QString workbookName = QStringLiteral("xl/workbook.xml");
    if (const auto rels = part(QStringLiteral("_rels/.rels"))) {
        const QString named = partOfType(readRelationships(*rels, {}, why), u"/officeDocument");
        if (!named.isEmpty()) workbookName = named;
    }
    if (!why.isEmpty()) return why;
    const auto workbookXml = part(workbookName);
    if (!why.isEmpty()) return why;
    if (!workbookXml) return NotWorkbook; // a zip archive, but no workbook in it
    const WorkbookPart workbook = readWorkbookPart(*workbookXml);
    if (!workbook.failure.isEmpty()) return workbook.failure;

    const QString folder = folderOf(workbookName);
    QHash<QString, Relationship> rels;
    if (const auto xml = part(relationshipsOf(workbookName)))
        rels = readRelationships(*xml, folder, why);
    if (!why.isEmpty()) return why;
    auto named = [&](const QString& found, const char* fallback) {
        return rels.isEmpty() ? resolvePart(folder, QString::fromLatin1(fallback)) : found;
    };
    const QString sheetName =
        named(rels.value(workbook.firstSheetId).target, "worksheets/sheet1.xml");
    const QString stringsName = named(partOfType(rels, u"/sharedStrings"), "sharedStrings.xml");
    const QString stylesName = named(partOfType(rels, u"/styles"), "styles.xml");

    std::vector<QString> strings;
    if (const auto xml = part(stringsName)) {
        auto read = readSharedStrings(*xml);
        if (const QString* failed = std::get_if<QString>(&read)) return *failed;
        strings = std::move(std::get<std::vector<QString>>(read));
    }
    if (!why.isEmpty()) return why;
    std::vector<CellFormat> styles;
    if (const auto xml = part(stylesName)) {
        auto read = readStyles(*xml);
        if (const QString* failed = std::get_if<QString>(&read)) return *failed;
        styles = std::move(std::get<std::vector<CellFormat>>(read));
    }
    if (!why.isEmpty()) return why;
    const auto sheetXml = part(sheetName);
    if (!why.isEmpty()) return why;
    if (!sheetXml) return NoSheet;
    return readSheet(*sheetXml, {strings, styles, workbook.date1904});
}

// The copy of a workbook whose name the reader program cannot take could not be made.
QString copyFailure(const QString& why) {
    return QStringLiteral("无法在临时文件夹 %1 中复制工作簿（%2）")
        .arg(QDir::toNativeSeparators(QDir::tempPath()), why);
}

} // namespace

QString xlsReaderProgram() {
    if (!readerOverride().isEmpty()) return readerOverride();
    // Beside the running program; without an application object (a test) the same folder is
    // found through the running executable.
    const QString folder =
        QCoreApplication::instance()
            ? QCoreApplication::applicationDirPath()
            : QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath())
                  .absolutePath();
    return QDir(folder).filePath(QString::fromLatin1(xlsreader::ProgramName));
}

void setXlsReaderProgram(const QString& path) {
    readerOverride() = path;
}

QString Workbook::text(int row, int col) const {
    if (row < 0 || row >= static_cast<int>(rows.size()) || col < 0 || col >= columns) return {};
    return rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

QString Workbook::formulaWithoutResult(int row, int col) const {
    if (formulasWithoutResult.empty()) return {};
    const auto at = formulasWithoutResult.find({row, col});
    return at == formulasWithoutResult.end() ? QString() : at->second;
}

std::variant<Workbook, QString> readWorkbook(const QString& path) {
    const PathFacts info = factsOfPath(path);
    if (!info.exists()) return NotFound;
    if (info.kind != PathFacts::Kind::RegularFile) return NotWorkbook;
    if (info.size > MaxWorkbookBytes) return TooLarge;
    const FileBytes read = readFileStart(path, MaxWorkbookBytes + 1);
    if (!read.bytes) return CannotOpen + QStringLiteral("（%1）").arg(fileErrorReason(read.error));
    const QByteArray& bytes = *read.bytes;
    if (bytes.size() > MaxWorkbookBytes) return TooLarge;
    static const QByteArray compoundFile("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    if (bytes.startsWith(compoundFile)) {
        // The reader takes a name as text: a name that is no UTF-8 is handed over as a copy.
        if (nativeBytesOfPath(path) == path.toUtf8()) return readXls(path);
        // The copy failing is the temporary folder's fault, never the workbook's.
        const WorkFolder copy("import");
        if (!copy.isValid()) return copyFailure(fileErrorReason(copy.error()));
        const QString named = copy.filePath(QStringLiteral("workbook.xls"));
        if (const auto failed = writeFileSafely(named, bytes)) return copyFailure(failed->reason);
        return readXls(named);
    }
    if (bytes.startsWith("PK\x03\x04")) return readXlsx(bytes);
    return NotWorkbook;
}

} // namespace vrt
