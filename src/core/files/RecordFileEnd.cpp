// The end of a data file as its writers write it, and the line of a file that stops before it.
#include "core/files/RecordFileEnd.h"

#include "core/base/NativePath.h"
#include "core/base/VbNumber.h"
#include "core/model/Header.h"
#include "core/model/RecordTable.h"
#include "core/model/StoredTest.h"

#include <algorithm>
#include <cmath>

namespace vrt {

namespace {

// What a file lacks of its end, in the engineer's words.
const QString ReadingsEnd = QStringLiteral("读数的结尾");
const QString RawReadingsEnd = QStringLiteral("原始读数的结尾");
const QString PartOfTheHeader = QStringLiteral("表头的一部分");
const QString EndOfTheFile = QStringLiteral("文件的结尾");

// The whole number a header item holds, when it holds one.
std::optional<qint64> wholeHeaderItem(const RowTable& rows, qint64 records, HeaderItem item) {
    if (placeOf(item).row >= records) return std::nullopt;
    const std::optional<double> value = headerNumber(rows, item);
    if (!value || !std::isfinite(*value) || *value != std::trunc(*value) || std::fabs(*value) > 1e9)
        return std::nullopt;
    return static_cast<qint64>(*value);
}

// The rows that continue a long project name, when the header in rows 0 to `records` - 1 of
// `rows` names them and they lie past it.
void lackRestOfTheProjectName(MissingEnd& missing, const RowTable& rows, qint64 records) {
    if (placeOf(HeaderItem::LongProjectName).row >= records ||
        headerText(rows, HeaderItem::LongProjectName).trimmed() != u"1")
        return;
    if (const auto last = wholeHeaderItem(rows, records, HeaderItem::LongNameLastRow);
        last && *last >= records && *last < RowTable::RowCount) {
        missing.lacks << QStringLiteral("工程名称的后续部分");
        missing.projectNameRecords = static_cast<int>(*last + 1);
    }
}

// The records the header lies in, when the file holds fewer.
void lackHeaderRecords(MissingEnd& missing, qint64 records, int headerRecords) {
    if (records >= headerRecords) return;
    missing.lacks << PartOfTheHeader;
    missing.headerRecords = headerRecords;
}

// A file whose readings end at a mark and whose header lies in its first `headerRecords` records:
// what it lacks of the two.
MissingEnd missingMark(qint64 records, bool marked, int headerRecords) {
    MissingEnd missing;
    if (records <= 0) return missing;
    if (!marked) missing.lacks << ReadingsEnd;
    lackHeaderRecords(missing, records, headerRecords);
    if (!missing.lacks.isEmpty()) missing.records = records;
    return missing;
}

} // namespace

MissingEnd missingEndOfRecords(const RowTable& rows, qint64 records,
                               const std::vector<RecordRun>& blankRuns) {
    MissingEnd missing;
    if (records <= 0) return missing;
    const int limit = static_cast<int>(std::min<qint64>(records, RowTable::RowCount));
    const int readings = rows.findReadingEnd(limit);
    const std::optional<qint64> saved =
        wholeHeaderItem(rows, records, HeaderItem::SavedReadingCount);
    // Records that are all readings, as many as the header counts, are the whole file, whatever
    // writer made it: a split of 73 readings or more ends with its last reading, its end marks
    // (the raw readings' too, which are the same rows') in no record of their own. Fewer than the
    // header counts are a file cut short.
    const bool allCounted = readings == limit && saved && *saved == readings;
    // Runs are numbered from 1.
    const bool endBlank = !blankRuns.empty() && blankRuns.back().last >= records;
    if (readings >= limit && records <= RowTable::RowCount && !endBlank && !allCounted)
        missing.lacks << ReadingsEnd;
    // The raw readings end at a mark of their own, which may lie past the readings' one: a last
    // record that still holds a raw reading, without the mark before it, was cut among them.
    const FixedText<5>& lastRaw = rows[limit - 1].RawTime;
    const bool rawHeld = std::any_of(lastRaw.bytes.begin(), lastRaw.bytes.end(),
                                     [](char c) { return c != ' ' && c != '\0'; });
    if (rawHeld && records <= RowTable::RowCount && rows.findRawEnd(limit) >= limit && !endBlank &&
        !allCounted)
        missing.lacks << RawReadingsEnd;
    lackHeaderRecords(missing, records, RecordsOfTheHeader);
    lackRestOfTheProjectName(missing, rows, records);
    if (missing.lacks.isEmpty()) return missing;
    missing.records = records;
    missing.readingsRead = readings;
    if (saved && *saved > readings && *saved <= RowTable::RowCount)
        missing.readingsNamed = static_cast<int>(*saved);
    return missing;
}

MissingEnd missingEndOfRows(qint64 records, bool marked) {
    return missingMark(records, marked, RowsOfAHorizontalHeader);
}

MissingEnd missingEndOfOldPairs(qint64 records, bool marked) {
    return missingMark(records, marked, RowsOfAHorizontalHeader);
}

double settleSensorKind(RowTable& rows, qint64 records, QStringView fallback,
                        QStringView withoutOil) {
    if (placeOf(HeaderItem::SensorKind).row < records)
        return ensureHeaderNumber(rows, HeaderItem::SensorKind, fallback);
    const int limit = static_cast<int>(std::min<qint64>(records, RowTable::RowCount));
    bool oil = false;
    for (int r = 0; r < limit && !oil && !rows[r].Time.is(ReadingEndMark); ++r) {
        const float pressure = rows[r].Values[Value::OilPressure];
        oil = std::isfinite(pressure) && pressure != 0;
    }
    setHeaderText(rows, HeaderItem::SensorKind, oil ? u"1" : withoutOil);
    return oil ? 1 : headerNumber(rows, HeaderItem::SensorKind).value_or(0);
}

qint64 zeroPaddedFrom(const QString& path, int recordSize, qint64 records) {
    if (recordSize <= 0 || records <= 0) return records;
    const auto zeros = [recordSize](const char* record) {
        return std::all_of(record, record + recordSize, [](char c) { return c == '\0'; });
    };
    // Nearly every file's last record holds something: one record read tells it.
    const FileBytes last = readFileRange(path, (records - 1) * recordSize, recordSize);
    if (!last.bytes || last.bytes->size() != recordSize || !zeros(last.bytes->constData()))
        return records;
    const FileBytes whole = readFileRange(path, 0, records * recordSize);
    if (!whole.bytes || whole.bytes->size() != records * recordSize) return records;
    qint64 from = records - 1;
    while (from > 0 && zeros(whole.bytes->constData() + (from - 1) * recordSize)) --from;
    return from;
}

MissingEnd zeroPaddedEnd(const StoredTest& test, qint64 zeroedFrom, qint64 records,
                         std::vector<RecordRun>& blankRuns) {
    MissingEnd missing;
    missing.records = zeroedFrom;
    missing.zeroedTo = records;
    // The runs of blank records lie among the readings: one that reaches the zeros (numbered from
    // 1, they begin at record zeroedFrom + 1) is where the readings were cut, whatever record of
    // the last reading the cut fell in.
    std::optional<int> readingsRead;
    if (!blankRuns.empty() && blankRuns.back().last > zeroedFrom) {
        readingsRead = blankRuns.back().first - 1;
        blankRuns.pop_back();
        missing.lacks << ReadingsEnd;
    }
    const bool horizontalRows = test.DataKind == DataKindCode::Horizontal &&
                                test.HorizontalFileLayout != HorizontalFileLayout::Pairs;
    lackHeaderRecords(missing, zeroedFrom,
                      horizontalRows ? RowsOfAHorizontalHeader : RecordsOfTheHeader);
    // The header items below lie in the record table's rows where the file's records are its rows.
    if (!horizontalRows) {
        const RowTable& rows = test.RecordTable;
        lackRestOfTheProjectName(missing, rows, zeroedFrom);
        // A horizontal test's readings are rows of two records: the header counts rows.
        const std::optional<qint64> saved =
            wholeHeaderItem(rows, zeroedFrom, HeaderItem::SavedReadingCount);
        if (readingsRead && test.DataKind != DataKindCode::Horizontal && saved &&
            *saved > *readingsRead && *saved <= RowTable::RowCount) {
            missing.readingsNamed = static_cast<int>(*saved);
            missing.readingsRead = *readingsRead;
        }
    }
    if (missing.lacks.isEmpty()) missing.lacks << EndOfTheFile;
    return missing;
}

QString missingEndText(const QString& path, const MissingEnd& missing) {
    QStringList notes;
    if (missing.readingsNamed > 0)
        notes << QStringLiteral("文件保存时有 %1 条读数，读入的只有 %2 条")
                     .arg(missing.readingsNamed)
                     .arg(missing.readingsRead);
    if (missing.headerRecords > 0) notes << QStringLiteral("缺少的表头项目按默认值读入");
    if (missing.projectNameRecords > 0)
        notes << QStringLiteral("工程名称原到第 %1 条记录为止").arg(missing.projectNameRecords);
    QString lacks = missing.lacks.join(u'、');
    if (!notes.isEmpty()) lacks += u'（' + notes.join(u'；') + u'）';
    // The records follow, for whoever checks the file.
    const QString header =
        missing.headerRecords > 0
            ? QStringLiteral("（表头在前 %1 条记录中）").arg(missing.headerRecords)
            : QString();
    if (missing.zeroedTo > 0)
        return QStringLiteral("文件 %1 不完整，缺少%2。文件的第 %3 至 %4 条记录全是零%5，原有的内容"
                              "已丢失，复制或保存被中断的文件常常如此。请检查文件是否完好，或换用"
                              "完好的副本；保存时只能保存读入的部分。")
            .arg(path, lacks, QString::number(missing.records + 1),
                 QString::number(missing.zeroedTo), header);
    return QStringLiteral("文件 %1 不完整，缺少%2。文件在第 %3 条记录之后就结束了%4，其后的部分"
                          "已丢失。请检查文件是否完好；保存时只能保存读入的部分。")
        .arg(path, lacks, QString::number(missing.records), header);
}

} // namespace vrt
