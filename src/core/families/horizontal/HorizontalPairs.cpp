// Horizontal tests in the vertical record layouts: two 311-byte or 267-byte records a row (the
// loading readings in the first, the unloading ones in the second), or the readings of an
// instrument one a record, and the images a save writes back.
#include "core/families/horizontal/HorizontalFiles.h"

#include "core/base/VbNumber.h"
#include "core/files/ProjectInfo.h"
#include "core/files/ReadDoubts.h"
#include "core/files/RecordFileEnd.h"
#include "core/model/BlankRecords.h"
#include "core/model/DamagedHeaderTexts.h"
#include "core/model/RecordRow.h"
#include "core/model/RecordRowSP.h"
#include "core/model/RecordTable.h"
#include "core/model/SettingItems.h"
#include "core/model/Settings.h"
#include "core/model/StoredTest.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace vrt {

namespace {

// Rows 0 to 2999 hold readings; the row after the last keeps the empty-row mark.
constexpr int MostPairRows = 3000;
// The 267-byte image is 3000 records long whatever the test.
constexpr int OldPairRecords = 3000;
// Status byte 1: the instrument's flags; a manual reading has 0x40 without 0x20.
constexpr std::uint8_t ManualFlag = 0x40;
constexpr std::uint8_t PressureFlag = 0x20;

FixedText<10> widenedTime(const FixedText<5>& time) {
    FixedText<10> out;
    std::copy_n(time.bytes.begin(), 5, out.bytes.begin());
    return out;
}

FixedText<5> narrowedTime(const FixedText<10>& time) {
    FixedText<5> out;
    std::copy_n(time.bytes.begin(), 5, out.bytes.begin());
    return out;
}

// A time the reader of the 311-byte pairs takes for a mark of its own (the end of the readings
// or a level start) rather than a reading's: the row could not be read back as written.
bool isRecordMark(const FixedText<5>& time) {
    return time.is(ReadingEndMark) || time.is(LevelStartMark);
}

// The record the rows of 311-byte pairs begin with: the pairs a damaged block took at the start
// hold no row, and the rows begin with the first pair that holds a reading, in step.
int firstPairOfRows(const RowTable& t, int limit) {
    int r = 0;
    while (r + 1 < limit && isBlankRecord(t[r]) && isBlankRecord(t[r + 1])) r += 2;
    return r;
}

// A cycle number kept as a single, to the nearest whole number (halves to even); a value no
// 16-bit number holds reads as 0.
std::int16_t cycleOf(float value) {
    return toInt16(value).value_or(0);
}

bool isManualReading(const RecordRow& record) {
    const std::uint8_t flags = record.Status.byteAt(1);
    return (flags & ManualFlag) != 0 && (flags & PressureFlag) == 0;
}

// The cycle of an instrument's loading reading: gauge 12# or the spare value, whichever holds it
// (the spare 1000 means gauge 12# holds it); nothing when neither rule fits.
std::optional<std::int16_t> readingCycle(const RecordRow& record) {
    const float g12 = record.Values[Value::Gauge1 + 11];
    const float spare = record.Values[Value::Spare];
    if (g12 == 0 && spare != 0) return cycleOf(spare);
    if (g12 != 0 && (spare == 0 || spare == 1000)) return cycleOf(g12);
    return std::nullopt;
}

struct PendingLevel {
    bool pending = false;
    float load = 0;
    float oil = 0;
};

// The cycles of an instrument's readings: each level has its own level start, so a reading that
// carries no cycle is the first of its level after a level start and counts on from the reading
// before it otherwise. Readings before any level start carry none of it.
class ReadingCycles {
public:
    void levelStarts() { afterStart_ = true; }
    std::int16_t next(const RecordRow& record) {
        const std::optional<std::int16_t> own = readingCycle(record);
        if (own && *own >= 1)
            before_ = *own;
        else if (afterStart_)
            before_ = 1;
        else if (before_ > 0)
            before_ = std::int16_t(std::min(before_ + 1, MostReadingsOfALevel));
        afterStart_ = false;
        return before_;
    }

private:
    bool afterStart_ = false;
    std::int16_t before_ = 0;
};

// The load and oil pressure of a row: the level's, when a level start waits for its first
// reading, else the record's own.
void takeLoad(RecordRowSP& row, const RecordRow& record, PendingLevel& level) {
    if (level.pending) {
        row.Load = level.load;
        row.OilPressure = level.oil;
        level.pending = false;
    } else {
        row.Load = record.Values[Value::Load];
        row.OilPressure = record.Values[Value::OilPressure];
    }
}

void copyGauges(const std::array<float, 18>& values, RecordRowSP& row, int first) {
    for (int g = 0; g < 4; ++g)
        row.Gauges[std::size_t(first + g)] = values[std::size_t(Value::Gauge1 + g)];
}

// The header items an image of the vertical layouts carries for a horizontal test, row by row.
struct ImageItem {
    ItemPlace place;
    QString text;
    // The file's bytes of a text the open found damaged and the engineer left empty.
    std::optional<QByteArray> bytes = std::nullopt;
    // A number (or nothing): the field keeps its bytes when it holds that text already.
    bool number = false;
    // The text as the dialogs name it, for what a file cannot hold of it; numbers need none.
    QString name = {};
};

// `pairRows`: the 311-byte pairs, whose row 0 A marks their records as rows of pairs.
std::vector<ImageItem> imageItems(const StoredTest& test, bool pairRows) {
    const auto text = [&](ItemPlace place, int row, const QString& name) {
        return ImageItem{place, test.RecordTableSP[std::size_t(row)].Text2.text(),
                         savedRowText(test, row), false, name};
    };
    const auto info = [&](InfoRow row) { return projectInfoRowName(test, row); };
    std::vector<ImageItem> items{
        text(horizontalProjectNameItem(), 0, info(NameRow)),
        text(placeOf(HeaderItem::PileOrTestNumber), 1, info(NumberRow)),
        text(placeOf(HeaderItem::TestDate), 2, info(DateRow)),
        text(placeOf(HeaderItem::DiameterOrMaxLoad), 3, info(SizeRow)),
        text(placeOf(HeaderItem::LengthOrPlateArea), 4, info(LengthRow)),
        text(gaugeSpacingItem(), 5, info(SerialRow)),
        {placeOf(HeaderItem::LoadAxisStep), savedAxisStepText(test, true), std::nullopt, true},
        {placeOf(HeaderItem::SettlementAxisStep), savedAxisStepText(test, false), std::nullopt,
         true},
    };
    for (int mark = 0; mark < 2; ++mark) {
        const RecordRowSP& row = test.RecordTableSP[std::size_t(20 + mark)];
        items.push_back(
            {horizontalMarkPointItem(mark), singleText(row.Number), std::nullopt, true});
        items.push_back(text(horizontalMarkLabelItem(mark), 20 + mark,
                             mark == 0 ? QStringLiteral("第一拐点的标记内容")
                                       : QStringLiteral("第二拐点的标记内容")));
    }
    // Both layouts of pairs keep the gauges' flags, which their reader takes: written as the
    // test holds them, so that a gauge taken out of use stays out (the older pairs kept the flags
    // they were read with).
    for (int g = 0; g < 4; ++g)
        items.push_back({gaugeInUseItem(g), QString::number(test.ChannelEnabled[std::size_t(g)]),
                         std::nullopt, true});
    if (pairRows)
        items.push_back({horizontalPairRowsItem(), QStringLiteral("1"), std::nullopt, true});
    return items;
}

// Writes the items of row `row` into a record of either layout (the items lie in fields A and C,
// which both layouts have).
template <class Record>
void putItems(Record& record, int row, const std::vector<ImageItem>& items) {
    for (const ImageItem& item : items) {
        if (item.place.row != row) continue;
        const auto put = [&item](auto& field) {
            if (item.bytes)
                field.setBytes(*item.bytes);
            else if (item.number)
                field.setTextKeepingPadding(item.text);
            else
                field.setText(item.text);
        };
        if (item.place.field == Field::A) put(record.ItemA);
        if (item.place.field == Field::C) put(record.ItemC);
    }
}

// The text an item keeps in the field it is written in (fields A and C are as wide in both
// layouts).
QString keptText(const ImageItem& item) {
    RecordRowOld record;
    putItems(record, item.place.row, {item});
    return item.place.field == Field::A ? record.ItemA.text() : record.ItemC.text();
}

} // namespace

QStringList horizontalFileLeavesOut(const StoredTest& test) {
    const bool pairs = test.HorizontalFileLayout == HorizontalFileLayout::Pairs;
    const bool oldPairs = test.HorizontalFileLayout == HorizontalFileLayout::OldPairs;
    if (!pairs && !oldPairs) {
        // A file of rows keeps no gauge flags: its open takes every gauge as in use.
        static constexpr const char16_t* Gauges[] = {u"上表1", u"上表2", u"下表1", u"下表2"};
        QStringList off;
        for (int g = 0; g < 4; ++g)
            if (test.ChannelEnabled[std::size_t(g)] != 1) off << QString::fromUtf16(Gauges[g]);
        if (off.isEmpty()) return {};
        return {QStringLiteral("位移计的选择：%1 不使用（再次打开时四个位移计都按使用中读取）")
                    .arg(off.join(u'、'))};
    }
    QStringList parts;
    int oil = 0, longTimes = 0, firstLong = 0;
    const int n = std::clamp(test.RowCountSP, 0, MostPairRows);
    for (int k = 0; k < n; ++k) {
        const RecordRowSP& row = test.RecordTableSP[std::size_t(k)];
        if (oldPairs && row.OilPressure != 0) ++oil;
        if (narrowedTime(row.Time).text() != row.Time.text() && longTimes++ == 0) firstLong = k;
    }
    if (oil > 0) parts << QStringLiteral("油压（%1 行）").arg(oil);
    if (longTimes > 0)
        parts << QStringLiteral("超出 5 个字符的时间（%1 行，如第 %2 行的“%3”）")
                     .arg(longTimes)
                     .arg(firstLong + 1)
                     .arg(test.RecordTableSP[std::size_t(firstLong)].Time.text());
    for (const ImageItem& item : imageItems(test, pairs))
        if (const QString kept = keptText(item); !item.bytes && kept != item.text)
            parts << QStringLiteral("%1“%2”只能保存为“%3”")
                         .arg(item.name.isEmpty() ? QStringLiteral("表头文字") : item.name,
                              item.text, kept);
    return parts;
}

std::vector<bool> manualReadingsLeftOut(const StoredTest& test, int records,
                                        const SettingsRecords& settings) {
    const int limit = std::clamp(records, 0, RowTable::RowCount);
    std::vector<bool> out(std::size_t(limit), false);
    // Setting 60 A at 0 leaves the manual readings out; any other value, or none, keeps them.
    if (settings.number(Setting::DrawManualReadings, 1) != 0) return out;
    for (int r = 0; r < limit; ++r) out[std::size_t(r)] = isManualReading(test.RecordTable[r]);
    return out;
}

PairReading readRowsFromRecords(StoredTest& test, int records, const SettingsRecords& settings) {
    return readRowsFromRecords(test, records, manualReadingsLeftOut(test, records, settings));
}

PairReading readRowsFromRecords(StoredTest& test, int records, const std::vector<bool>& leftOut) {
    const RowTable& t = test.RecordTable;
    const bool pairs = headerText(t, horizontalPairRowsItem()) == u"1";
    PairReading out;
    PendingLevel level;
    ReadingCycles cycles;
    int k = 0;
    int parity = 0;              // even: the next reading is a loading reading
    bool loadingDropped = false; // the loading reading of the row under way was left out
    const int limit = std::min(records, RowTable::RowCount);
    int r = 0;
    // Pairs begin with the first that holds a reading. An instrument's readings begin with the
    // first level's start: records the block took before the first reading held are passed over,
    // and that reading, a loading one, starts the first level at its own load.
    if (pairs) {
        r = firstPairOfRows(t, limit);
    } else {
        while (r < limit && isBlankRecord(t[r])) ++r;
        if (r > 0 && r < limit && !t[r].Time.is(LevelStartMark) && !t[r].Time.is(ReadingEndMark)) {
            out.firstLevelLoad = t[r].Values[Value::Load];
            out.levelsSeen = 1;
            cycles.levelStarts();
        }
    }
    for (; r < limit && k < MostPairRows;) {
        const RecordRow& record = t[r];
        if (record.Time.is(ReadingEndMark)) break;
        if (record.Time.is(LevelStartMark)) {
            level = {true, record.Values[Value::Load], record.Values[Value::OilPressure]};
            if (!pairs) {
                test.RecordTableSP[std::size_t(k)].Load = level.load;
                if (out.levelsSeen == 0) out.firstLevelLoad = level.load;
                if (out.levelsSeen == 1) out.secondLevelLoad = level.load;
                ++out.levelsSeen;
                if (parity % 2 == 1) ++parity; // an unpaired loading reading is read again
                loadingDropped = false;
                cycles.levelStarts();
            }
            ++r;
            continue;
        }
        RecordRowSP& row = test.RecordTableSP[std::size_t(k)];
        if (pairs) {
            const bool held = !isBlankRecord(record);
            row.Time = widenedTime(record.Time);
            row.Cycle = cycleOf(record.Values[Value::Gauge1 + 11]);
            if (held) {
                takeLoad(row, record, level);
            } else { // a level start waiting for its first reading waits for the next one held
                row.Load = record.Values[Value::Load];
                row.OilPressure = record.Values[Value::OilPressure];
            }
            copyGauges(record.Values, row, 0);
            if (RowTable::isRow(r + 1)) copyGauges(t[r + 1].Values, row, 4);
            // A row whose loading record a damaged block took has lost the reading's time and
            // load, and its unloading half is no reading without them: it keeps those values only
            // where its erased time leaves it a row that holds nothing, so the levels pass it over.
            if (!held && !isBlankRecord(row))
                std::fill(row.Gauges.begin() + 4, row.Gauges.end(), 0.0f);
            ++k;
            r += 2;
            continue;
        }
        // A reading left out keeps its place in the alternation, so that the readings after it
        // keep their parts: the unloading partner of a loading reading left out goes with it,
        // and a row whose unloading reading was left out keeps no unloading values.
        const bool dropped = std::size_t(r) < leftOut.size() && leftOut[std::size_t(r)];
        ++r;
        if (parity % 2 == 1) {
            if (!loadingDropped) {
                if (!dropped) copyGauges(record.Values, row, 4);
                ++k;
            }
        } else {
            loadingDropped = dropped;
            if (!dropped) {
                row.Time = widenedTime(record.Time);
                row.Cycle = cycles.next(record);
                takeLoad(row, record, level);
                copyGauges(record.Values, row, 0);
            }
        }
        ++parity;
    }
    test.RowCountSP = k;
    out.levelPending = level.pending;
    // The row after the last holds nothing, whatever a level start or a loading reading without
    // its unloading partner left in it.
    test.RecordTableSP[std::size_t(k)] = RecordRowSP::emptyRow();
    return out;
}

void readRowsFromOldRecords(StoredTest& test, int records) {
    const StagingRows& rows = test.RecordTableVmk;
    int k = 0;
    // The second record of a pair holds the end mark; a file ending without one ends with its
    // last whole pair.
    for (int r = 0; r + 1 < records && RowTable::isRow(r + 1) && k < MostPairRows; r += 2) {
        const RecordRowOld& first = rows[std::size_t(r)];
        const RecordRowOld& second = rows[std::size_t(r + 1)];
        if (second.Time.is(ReadingEndMark)) break;
        RecordRowSP& row = test.RecordTableSP[std::size_t(k)];
        // A pair whose first record a damaged block took has lost the reading's time, load and
        // cycle: the row holds nothing, so that the levels pass over it (its unloading half is
        // no reading without them).
        if (isBlankRecord(first)) {
            row.Time = FixedText<10>();
            row.Load = row.OilPressure = 0;
            row.Gauges.fill(0);
            row.Cycle = 0;
            ++k;
            continue;
        }
        row.Time = widenedTime(first.Time);
        row.Load = first.Values[0];
        for (int g = 0; g < 4; ++g) {
            row.Gauges[std::size_t(g)] = first.Values[std::size_t(1 + g)];
            row.Gauges[std::size_t(4 + g)] = second.Values[std::size_t(1 + g)];
        }
        row.Cycle = cycleOf(static_cast<float>(double(first.Values[12]) + 1));
        ++k;
    }
    test.RowCountSP = k;
    test.RecordTableSP[std::size_t(k)] = RecordRowSP::emptyRow();
}

std::vector<RecordRun> blankRunsOfPairs(const RowTable& rows, int records) {
    const int limit = std::clamp(records, 0, RowTable::RowCount);
    const int end = rows.findReadingEnd(limit);
    // The second records whose first holds a reading, paired as readRowsFromRecords pairs them:
    // a level start takes one record, a row two.
    std::vector<bool> partner(std::size_t(limit), false);
    int r = firstPairOfRows(rows, limit);
    for (int k = 0; r < end && k < MostPairRows;) {
        if (rows[r].Time.is(LevelStartMark)) {
            ++r;
            continue;
        }
        if (r + 1 < limit && !isBlankRecord(rows[r])) partner[std::size_t(r + 1)] = true;
        r += 2;
        ++k;
    }
    return recordRuns(end,
                      [&](int r) { return !partner[std::size_t(r)] && isBlankRecord(rows[r]); });
}

std::vector<RecordRun> blankRunsOfOldPairs(const StoredTest& test) {
    const StagingRows& rows = test.RecordTableVmk;
    return recordRuns(2 * test.RowCountSP, [&rows](int r) {
        if (r % 2 == 0) return isBlankRecord(rows[std::size_t(r)]);
        if (!isBlankRecord(rows[std::size_t(r - 1)])) return false;
        // Beside a first record that holds nothing, the second is judged by what it holds. Its
        // time is not read (an erased one loses nothing), and a test without unloading readings
        // leaves its values 0: it is blank only where a time was not written either and its
        // values hold nothing.
        RecordRowOld second = rows[std::size_t(r)];
        const auto& time = second.Time.bytes;
        if (std::any_of(time.begin(), time.end(),
                        [](char c) { return c != ' ' && c != '\0' && c != '\xff'; }))
            return false;
        second.Time.setAscii("    ");
        return isBlankRecord(second);
    });
}

QString savedAxisStepText(const StoredTest& test, bool loadAxis) {
    if (!test.ManualAxes) return QString();
    return singleText(loadAxis ? test.AxisStepLoad : test.AxisStepSettlement);
}

std::optional<QByteArray> pairRecordBytes(const StoredTest& test, QString& refusal) {
    const int n = test.RowCountSP;
    // Two records a row and ten end marks; never fewer records than the header, the long
    // project name, the raw readings or the file read hold, so that a save loses none of them.
    const int count = std::max({2 * n + 10, RecordsOfTheHeader, test.FileRowCount, test.RawRowCount,
                                test.ProjectNameRows + 1, test.ProjectNameLastRow + 1});
    if (count > RowTable::RowCount) {
        refusal =
            QStringLiteral("文件超长！此水平试验有 %1 行数据，这种 .vwy 文件最多容纳 %2 行。"
                           "文件未保存。")
                .arg(n)
                .arg((RowTable::RowCount - 10) / 2);
        return std::nullopt;
    }
    // The reader ends the readings, or starts a level, at a first record holding its mark: a
    // reading timed so would lose every reading after it.
    for (int k = 0; k < n; ++k)
        if (const FixedText<5> time = narrowedTime(test.RecordTableSP[std::size_t(k)].Time);
            isRecordMark(time)) {
            refusal = QStringLiteral("第 %1 行的时间“%2”在读回时会被当作读数的结尾或一级的开始，"
                                     "其后的数据将丢失。请改正该行的时间后再保存。文件未保存。")
                          .arg(k + 1)
                          .arg(time.text());
            return std::nullopt;
        }
    const std::vector<ImageItem> items = imageItems(test, true);
    QByteArray bytes(qsizetype(count) * RecordRow::DiskSize, '\0');
    for (int r = 0; r < count; ++r) {
        RecordRow record = savedRecordRow(test, r);
        if (r < 2 * n) {
            const RecordRowSP& row = test.RecordTableSP[std::size_t(r / 2)];
            const bool loading = r % 2 == 0;
            record.Time = narrowedTime(row.Time);
            record.Values[Value::Load] = row.Load;
            if (loading) record.Values[Value::OilPressure] = row.OilPressure;
            for (int g = 0; g < 4; ++g)
                record.Values[std::size_t(Value::Gauge1 + g)] =
                    row.Gauges[std::size_t((loading ? 0 : 4) + g)];
            record.Values[Value::Gauge1 + 11] = row.Cycle;
        } else if (r == 2 * n && test.PlannedMaxLoadSP > 0) {
            // The readings end as the next level began: the level start the file was read
            // with, so that the file opened again reaches the planned maximum load (7 B).
            record.Time.setAscii(LevelStartMark);
        } else {
            record.Time.setAscii(ReadingEndMark);
        }
        putItems(record, r, items);
        record.pack(bytes.data() + qsizetype(r) * RecordRow::DiskSize);
    }
    return bytes;
}

std::optional<QByteArray> oldPairRecordBytes(const StoredTest& test, QString& refusal) {
    const int n = test.RowCountSP;
    // The end mark stands in the second record of the pair after the last: 1499 rows leave room
    // for it; 1500 fill the file, which then ends with its last pair.
    if (2 * n > OldPairRecords) {
        refusal =
            QStringLiteral("文件超长！此水平试验有 %1 行数据，这种 .vwy 文件最多容纳 %2 行。"
                           "文件未保存。")
                .arg(n)
                .arg(OldPairRecords / 2);
        return std::nullopt;
    }
    const std::vector<ImageItem> items = imageItems(test, false);
    QByteArray bytes(qsizetype(OldPairRecords) * RecordRowOld::DiskSize, '\0');
    for (int r = 0; r < OldPairRecords; ++r) {
        RecordRowOld record = test.RecordTableVmk[std::size_t(r)];
        if (r < 2 * n) {
            const RecordRowSP& row = test.RecordTableSP[std::size_t(r / 2)];
            const bool loading = r % 2 == 0;
            record.Time = narrowedTime(row.Time);
            // The second record's time is not read, but its end mark ends the rows: a reading
            // timed as the mark keeps its time in the first record only.
            if (!loading && record.Time.is(ReadingEndMark)) record.Time.setAscii("");
            if (loading) {
                record.Values[0] = row.Load;
                // A row that holds nothing is written as nothing, so that it reads back so.
                record.Values[12] =
                    isBlankRecord(row) ? 0 : static_cast<float>(double(row.Cycle) - 1);
            }
            for (int g = 0; g < 4; ++g)
                record.Values[std::size_t(1 + g)] = row.Gauges[std::size_t((loading ? 0 : 4) + g)];
        } else if (r > 2 * n) {
            record.Time.setAscii(ReadingEndMark);
        }
        putItems(record, r, items);
        record.pack(bytes.data() + qsizetype(r) * RecordRowOld::DiskSize, OldLayout::Vmk);
    }
    return bytes;
}

} // namespace vrt
