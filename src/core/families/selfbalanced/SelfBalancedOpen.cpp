// Opening a self-balanced test's ".zph" file: the record length from the file's length and the
// times of its first rows, the records, the end marks and counts, the header checks, then the
// recompute and the header panel.
#include "core/families/selfbalanced/SelfBalancedFiles.h"
#include "core/families/selfbalanced/SelfBalancedRecordParts.h"

#include "core/base/NativePath.h"
#include "core/base/SafeWrite.h"
#include "core/base/VbNumber.h"
#include "core/files/DataFileFormats.h"
#include "core/files/HeaderPanel.h"
#include "core/files/LayoutPlausibility.h"
#include "core/files/RecordFileEnd.h"
#include "core/model/BlankRecords.h"
#include "core/model/Header.h"
#include "core/model/Recompute.h"
#include "core/model/Session.h"
#include "core/model/SettingItems.h"
#include "core/standards/StandardFacts.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <string_view>
#include <utility>

namespace vrt {

namespace {

const QString SelfBalancedTestName = QStringLiteral("自平衡试验");

// How the records of a file are read: 267-byte records (the length is a multiple of 267, or a
// 311-byte reading made no sense of the times), or 311-byte records.
struct ZphReading {
    bool oldRecords = false;
    qint64 records = 0;
    qint64 droppedBytes = 0; // the part of a record after the whole ones
    bool file311 = true;     // the length is of 311-byte records: a save writes them
    int recordSize() const { return oldRecords ? RecordRowOld::DiskSize : RecordRow::DiskSize; }
};

// The times of the first three rows as the records of `recordSize` give them (every layout
// starts with the time), up to the end mark: the last row looked at decides, by a colon as its
// third byte ("08:30", "--:--"). A file whose first row is the end mark passes. A time a damaged
// block erased tells nothing: the rows after it are looked at instead.
bool firstTimesReadRight(const QByteArray& bytes, int recordSize, qint64 records) {
    bool right = true;
    for (qint64 r = 0, looked = 0; looked < 3 && r < records; ++r) {
        FixedText<5> time;
        std::copy_n(bytes.constData() + r * recordSize, 5, time.bytes.data());
        if (isErasedField(std::string_view(time.bytes.data(), time.bytes.size()))) continue;
        if (time.is(ReadingEndMark)) break;
        right = time.bytes[2] == ':';
        ++looked;
    }
    return right;
}

bool timesReadRight(const QByteArray& bytes, const ZphReading& reading) {
    return reading.records > 0 && firstTimesReadRight(bytes, reading.recordSize(), reading.records);
}

// The signs that the records of `reading` are a self-balanced test's in that record length.
LayoutSigns signsOf(const QByteArray& bytes, const ZphReading& reading) {
    const int records = static_cast<int>(std::min<qint64>(reading.records, RowTable::RowCount));
    const std::unique_ptr<RowTable> rows = rowsOfRecords(bytes, reading.recordSize(), records);
    return countRecordSigns(*rows, records, reading.droppedBytes, DataFileKind::SelfBalanced);
}

// The reading of a file of `bytes`, or the reason it is no self-balanced file. The length
// decides first: a multiple of 267 is read as 267-byte records; a multiple of 311 as 311-byte
// records when their first times read right, else as 267-byte ones when theirs do; a length of
// neither (a file cut off inside a record) as the whole records of the first length whose times
// read right, 267 bytes first. When the records of that reading do not look like a self-balanced
// test's, the other record length is taken if its times read right and its records look like
// one and fit better; else the reading stands and `foreign` says so. Times that no reading makes
// sense of, or not one whole record, are no self-balanced file.
std::optional<ZphReading> readingOf(const QByteArray& bytes, QString& why, bool& foreign) {
    const qint64 length = bytes.size();
    const ZphReading old{true, length / RecordRowOld::DiskSize, length % RecordRowOld::DiskSize,
                         false};
    const ZphReading current{false, length / RecordRow::DiskSize, length % RecordRow::DiskSize,
                             true};
    std::optional<ZphReading> reading;
    if (old.records == 0 && current.records == 0) {
        why =
            QStringLiteral("文件不足一条完整的记录（%1 字节），不是自平衡试验数据文件").arg(length);
        return std::nullopt;
    }
    if (old.droppedBytes == 0) {
        reading = old;
    } else if (current.droppedBytes == 0) {
        // Written in 267-byte records after all: the whole ones are read, the rest left out.
        if (timesReadRight(bytes, current))
            reading = current;
        else if (timesReadRight(bytes, old))
            reading = ZphReading{true, old.records, old.droppedBytes, true};
    } else if (timesReadRight(bytes, old)) {
        reading = old;
    } else if (timesReadRight(bytes, current)) {
        reading = current;
    }
    if (!reading) {
        why = QStringLiteral("前三条记录的时间按 311 字节记录和按 267 字节记录都读不出，"
                             "不是自平衡试验数据文件");
        return std::nullopt;
    }
    const LayoutSigns signs = signsOf(bytes, *reading);
    foreign = signs.plainlyForeign();
    if (!foreign) return reading;
    ZphReading other = reading->oldRecords ? current : old;
    // 267-byte records of a length of 311-byte ones are saved in 311-byte records, as above.
    if (other.oldRecords) other.file311 = current.droppedBytes == 0;
    if (timesReadRight(bytes, other)) {
        const LayoutSigns otherSigns = signsOf(bytes, other);
        // Taken only when it fits better: a header alone gives either length few signs.
        if (!otherSigns.plainlyForeign() && otherSigns.margin() > signs.margin()) {
            foreign = false;
            return other;
        }
    }
    return reading;
}

// The older records into the staging rows and, converted, into the record table.
void readOldRecords(StoredTest& test, const QByteArray& bytes, int records) {
    StagingRows& staging = test.RecordTableVmk;
    resetStagingRows(staging);
    for (int r = 0; r < records; ++r) {
        RecordRowOld& old = staging[std::size_t(r)];
        old = RecordRowOld::unpack(bytes.constData() + qsizetype(r) * RecordRowOld::DiskSize,
                                   OldLayout::Vmk);
        test.RecordTable[r] = selfBalancedRowOfOldRecord(old);
    }
}

void readCurrentRecords(StoredTest& test, const QByteArray& bytes, int records) {
    for (int r = 0; r < records; ++r)
        test.RecordTable[r] =
            RecordRow::unpack(bytes.constData() + qsizetype(r) * RecordRow::DiskSize);
}

// The row after the last record carries the three end marks; the counts are the first marks
// up to it. False when a count lies past the table (no mark within its 3301 rows).
bool markEnds(StoredTest& test, int records) {
    RowTable& t = test.RecordTable;
    if (RowTable::isRow(records)) {
        RecordRow& end = t[records];
        end.Time.setAscii(ReadingEndMark);
        end.RawTime.setAscii(ReadingEndMark);
        end.LsTime.setAscii(LsEndMark);
    }
    const int limit = std::min(records + 1, RowTable::RowCount);
    test.ReadingCount = t.findReadingEnd(limit);
    test.RawRowCount = t.findRawEnd(limit);
    test.LsRowCount = t.findLsEnd(limit);
    return std::max({test.ReadingCount, test.RawRowCount, test.LsRowCount}) < RowTable::RowCount;
}

// The header items the test is read by; an item that is no number gets its default.
void checkHeader(StoredTest& test) {
    RowTable& t = test.RecordTable;
    ensureHeaderNumber(t, HeaderItem::LoadAxisStep, u"0");
    ensureHeaderNumber(t, HeaderItem::SettlementAxisStep, u"0");
    test.StandardCode = toInt32(ensureHeaderNumber(t, HeaderItem::StandardCode, u"0")).value_or(0);
    // A category that is no number is the family's own, written back like the defaults above: left
    // blank, the standard dialog's default of "1" named a compression pile in the file saved next.
    const QString ownCategory = QString::number(TestType::SelfBalanced);
    test.TestTypeCode = toInt32(ensureHeaderNumber(t, HeaderItem::TestCategory, ownCategory))
                            .value_or(TestType::SelfBalanced);
    for (int g = 0; g < SelfBalancedGauges; ++g) {
        const double flag = ensureHeaderNumber(t, gaugeInUseItem(g), u"1");
        test.ChannelEnabled[std::size_t(g)] = toInt32(flag).value_or(1) != 0 ? 1 : 0;
    }
    test.PlateArea = static_cast<float>(ensureHeaderNumber(t, HeaderItem::PlateArea, u"1"));
    test.LoadInKn = true;
    for (const HeaderItem item : {HeaderItem::JackCount, HeaderItem::SpareNumber1,
                                  HeaderItem::SpareNumber2, HeaderItem::SpareNumber3})
        ensureHeaderNumber(t, item, u"1");
}

// The axis steps kept in the file, when the engineer fixed them and the settings do not ask for
// automatic axes.
void settleSelfBalancedAxes(Session& s) {
    StoredTest& test = s.test;
    test.ManualAxes = false;
    if (s.options.SettingsTable.number(Setting::AutomaticAxes, 1) == 1) return;
    const double load = headerNumber(test.RecordTable, HeaderItem::LoadAxisStep).value_or(0);
    const double settlement =
        headerNumber(test.RecordTable, HeaderItem::SettlementAxisStep).value_or(0);
    if (load > 0 && settlement > 0) {
        test.AxisStepLoad = static_cast<float>(load);
        test.AxisStepSettlement = static_cast<float>(settlement);
        test.ManualAxes = true;
    }
}

// The equipment of the open test waits in the staging rows for the next new test.
void keepSelfBalancedEquipment(StoredTest& test) {
    for (const HeaderItem item : EquipmentItems) {
        const auto [row, field] = placeOf(item);
        RecordRowOld& target = test.RecordTableVmk[std::size_t(row)];
        if (field == Field::A) target.ItemA = test.RecordTable[row].ItemA;
        if (field == Field::C) target.ItemC = test.RecordTable[row].ItemC;
    }
}

} // namespace

RecordRow selfBalancedRowOfOldRecord(const RecordRowOld& old) {
    RecordRow row = old.toRecordRow();
    float& lsLoad = row.Values[Value::LsLoad];
    if (std::isfinite(lsLoad)) lsLoad = static_cast<float>(roundHalfEven(lsLoad));
    return row;
}

ReadResult openSelfBalancedFile(Session& s, const QString& path, HeaderPanel& panel) {
    const PathFacts facts = factsOfPath(path);
    if (!facts.exists()) return {ReadStatus::Unreadable, 0, fileErrorReason(facts.error), 0};
    if (facts.size == 0) return {ReadStatus::Unreadable, 0, QStringLiteral("文件为空"), 0};
    // More records than the table has rows in either length: read no further.
    if (facts.size > qint64(RowTable::RowCount + 1) * RecordRow::DiskSize)
        return {ReadStatus::TooLong, 0, {}, 0};
    const FileBytes read = readFileStart(path, facts.size);
    if (!read.bytes || read.bytes->size() != facts.size)
        return {ReadStatus::Unreadable, 0, fileErrorReason(read.error ? read.error : EIO), 0};
    QString why;
    bool foreign = false;
    const std::optional<ZphReading> reading = readingOf(*read.bytes, why, foreign);
    if (!reading) return {ReadStatus::Unreadable, 0, why, 0};
    if (reading->records > RowTable::RowCount) return {ReadStatus::TooLong, 0, {}, 0};

    StoredTest& test = s.test;
    test.DataKind = DataKindCode::SelfBalanced;
    const int records = static_cast<int>(reading->records);
    test.FileRowCount = std::max(records, SelfBalancedHeaderRows);
    if (reading->oldRecords) {
        readOldRecords(test, *read.bytes, records);
        test.RecordLayout = Layout::Vmk;
    } else {
        readCurrentRecords(test, *read.bytes, records);
        const double sensor = settleSensorKind(test.RecordTable, records, u"0", u"0");
        test.RecordLayout = sensor == 1 || sensor == 2 ? Layout::VrtOil : Layout::Vrt;
    }
    test.SelfBalancedFile311 = reading->file311;
    // Judged on the records as read, where they look like a self-balanced test's.
    std::vector<RecordRun> blankRuns;
    MissingEnd missingEnd;
    if (!foreign) {
        blankRuns = blankReadingRuns(test.RecordTable, records);
        // A file cut inside a record is named so; one cut between records lacks its end.
        if (reading->droppedBytes == 0)
            missingEnd = missingEndOfRecords(test.RecordTable, records, blankRuns);
    }
    if (!markEnds(test, records)) return {ReadStatus::TooLong, 0, {}, 0};

    checkHeader(test);
    prepareHeaderPanel(s);
    settleSelfBalancedAxes(s);
    keepSelfBalancedEquipment(test);
    setHeaderText(test.RecordTable, HeaderItem::TestName, SelfBalancedTestName);

    s.view.TableView = 1;
    s.view.CurveView = 1;
    s.view.RecalcOilPressure = false;
    recompute(s);
    panel = finishHeaderPanel(s);
    s.DataModified = false;
    return {ReadStatus::Read,
            reading->droppedBytes,
            {},
            foreign ? reading->recordSize() : 0,
            reading->recordSize(),
            reading->records,
            {},
            std::move(blankRuns),
            {},
            std::move(missingEnd)};
}

} // namespace vrt
