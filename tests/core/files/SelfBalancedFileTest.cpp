// Self-balanced tests' ".zph" files: the record length from the file's length and the times of
// its first rows, the older records converted, the header checked, refusals that keep the open
// test, and saves that give the file's records back in the length it was read in.
#include "core/families/selfbalanced/SelfBalancedFiles.h"
#include "core/families/selfbalanced/SelfBalancedRecordParts.h"
#include "core/files/OpenFile.h"
#include "core/files/SaveFile.h"
#include "core/model/Session.h"

#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace vrt;

// Named apart from the other files built in the same unit.
namespace selfbalanced_file_tests {

namespace {

// The adjacent string literals are joined at compile time, so VRT_FIXTURES has to be a string
// literal itself. Names pass through Latin-1, which the plain ASCII fixture names fit.
QString fixture(const char* name) {
    return QStringLiteral(VRT_FIXTURES "/files/") + QString::fromLatin1(name);
}

// A file that can't be opened gives the same empty array as an empty file, so a bad path shows up
// in the caller's checks and not here.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE can stand only in a function returning void, and on failure it leaves this function
// alone; the caller runs on. The file is closed when `f` goes out of scope, so its bytes can be
// read back as soon as the call returns.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Rows count from 0, and the offset is worked out in qsizetype: row 2 begins at byte 622. There is
// no bounds check, so the caller must know that the array holds the whole record.
RecordRow rowOf(const QByteArray& file, int r) {
    return RecordRow::unpack(file.constData() + qsizetype(r) * RecordRow::DiskSize);
}

// data() detaches a shared array first, so copies taken before the call keep their old bytes.
void putRow(QByteArray& file, int r, const RecordRow& row) {
    row.pack(file.data() + qsizetype(r) * RecordRow::DiskSize);
}

RecordRowOld oldRowOf(const QByteArray& file, int r) {
    return RecordRowOld::unpack(file.constData() + qsizetype(r) * RecordRowOld::DiskSize,
                                OldLayout::Vmk);
}

// The layout has to be the one oldRowOf unpacks with, or a record read, changed and put back would
// land its values in other bytes.
void putOldRow(QByteArray& file, int r, const RecordRowOld& row) {
    row.pack(file.data() + qsizetype(r) * RecordRowOld::DiskSize, OldLayout::Vmk);
}

// Sets header item `row` `field` of a file of 311-byte records.
void setItem(QByteArray& file, int row, Field field, const QString& text) {
    // The whole record is unpacked and packed again for one item, so its other fields pass through
    // the same conversion and come back as they were read.
    RecordRow r = rowOf(file, row);
    switch (field) {
    case Field::A:
        r.ItemA.setText(text);
        break;
    case Field::B:
        r.ItemB.setText(text);
        break;
    case Field::C:
        r.ItemC.setText(text);
        break;
    case Field::D:
        r.ItemD.setText(text);
        break;
    case Field::E:
        r.ItemE.setText(text);
        break;
    }
    putRow(file, row, r);
}

// The file with its last record repeated up to `records` records (rows past the readings).
QByteArray lengthened(QByteArray file, int recordSize, int records) {
    // The record is copied before the loop because `file` grows under it. A file already long
    // enough is returned unchanged, and since it came by value the caller's array isn't touched.
    const QByteArray last = file.right(recordSize);
    while (file.size() < qsizetype(records) * recordSize) file += last;
    return file;
}

// As many bytes are replaced as are put in, without the terminating null, so the file keeps its
// length and later offsets stay valid.
void putAscii(QByteArray& file, qsizetype offset, const char* text) {
    file.replace(offset, qsizetype(std::strlen(text)), text);
}

// Each read starts from a fresh session. `settings` runs after validateSettings so that the values
// a test sets are the ones the open sees, not what validation would make of them.
ReadOutcome read(const QString& path, const std::function<void(SettingsRecords&)>& settings = {}) {
    Session previous;
    validateSettings(previous.options.SettingsTable);
    if (settings) settings(previous.options.SettingsTable);
    return openRecordFile(path, previous, OpenEntry::ByName);
}

// Uses EXPECT because an ASSERT can't be used in a function that returns a value. On a refusal the
// session comes back null, so callers assert the pointer before using it. The notice and panel are
// dropped here; tests that need them call read().
std::unique_ptr<Session> open(const QString& path,
                              const std::function<void(SettingsRecords&)>& settings = {}) {
    ReadOutcome out = read(path, settings);
    EXPECT_EQ(out.outcome, OpenOutcome::Opened)
        << path.toStdString() << " " << out.message.toStdString();
    return std::move(out.session);
}

// A file of `bytes` under `name` in `dir`.
QString fileWith(const QTemporaryDir& dir, const char* name, const QByteArray& bytes) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    // Opening for writing alone truncates, so a loop may use one name for each of its cases
    // without bytes of the longer case before it staying behind.
    writeBytes(path, bytes);
    return path;
}

// The file without the values the recompute derives from the readings (the gauge-group means,
// the load-settlement rows and their end mark), which the reader and the writer only carry.
QByteArray withoutDerivedValues(const QByteArray& file, int recordSize) {
    QByteArray out = file;
    // The division counts whole records; bytes of a cut record at the end stay in `out` as they
    // are. Rows are read from `file` and put into `out`, which detaches at the first put.
    for (int r = 0; r < file.size() / recordSize; ++r) {
        if (recordSize == RecordRow::DiskSize) {
            RecordRow row = rowOf(file, r);
            for (const int v : {10, 11, 12, Value::LsDisplacement, Value::LsLoad})
                row.Values[std::size_t(v)] = 0;
            row.LsTime.fillBlank();
            putRow(out, r, row);
        } else {
            RecordRowOld row = oldRowOf(file, r);
            // Slots 9 to 11 here match 10 to 12 of the longer record, which has the oil pressure
            // ahead of its gauges. Slots 13 and 14 are the load-settlement displacement and load.
            for (const int v : {9, 10, 11, 13, 14}) row.Values[std::size_t(v)] = 0;
            row.LsTime.fillBlank();
            putOldRow(out, r, row);
        }
    }
    return out;
}

// Where two files of records first differ: "record 3, byte 122", or nothing.
std::string firstDifference(const QByteArray& a, const QByteArray& b, int recordSize) {
    // Lengths are compared first, since the byte loop indexes both arrays with one counter.
    if (a.size() != b.size())
        return "lengths " + std::to_string(a.size()) + ", " + std::to_string(b.size());
    // The position is split by the record length: byte 1055 of a 311-byte file is 1055 / 311 = 3
    // and the remainder 122, with records and bytes both counted from 0.
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return "record " + std::to_string(i / recordSize) + ", byte " +
                   std::to_string(i % recordSize);
    return {};
}

} // namespace

// Checks how the open chooses between the two record lengths. The length alone can't settle it:
// 267 * 311 = 83037 bytes divide evenly by both, so "both.zph" hangs on its first three times.
TEST(SelfBalancedFile, RecordLengthFromTheFileLengthAndTheFirstTimes) {
    QTemporaryDir dir;
    const QByteArray current = lengthened(bytesOf(fixture("selfbalanced-311.zph")), 311, 100);
    // Row 2 of the 311-byte reading without its colon; the 267-byte reading's rows 0 to 2
    // (bytes 0, 267 and 534) read as times, or do not.
    QByteArray badTime = current;
    // A record's time starts at its first byte, so byte 622 is the time of row 2 in the 311-byte
    // reading. Without the colon that reading fails, while rows 0 and 1 still read.
    putAscii(badTime, 2 * 311, "0900 ");
    QByteArray olderTimes = badTime;
    // Bytes 267 and 534 lie inside rows 0 and 1 of the 311-byte reading, away from their times, so
    // these two writes make the 267-byte reading hold without mending the other one.
    putAscii(olderTimes, 267, "08:30");
    putAscii(olderTimes, 534, "08:40");
    struct Case {
        const char* name;
        QByteArray bytes;
        int layout;
        bool file311;
        int fileRows;
        int readings;
        bool notice; // the file is told as cut, inside a record or before its end
    };
    // "older.zph" has 100 * 311 = 31100 bytes, which is 116 records of 267 with 128 bytes over:
    // hence 116 rows and the notice, and with no end mark found all of them count as readings.
    // Files holding fewer than 73 records, such as the 40 of "short.zph", still give a row count
    // of 73.
    const Case cases[] = {
        {"both.zph", lengthened(bytesOf(fixture("selfbalanced-old.zph")), 267, 311), Layout::Vmk,
         false, 311, 25, false},
        {"colons.zph", current, Layout::Vrt, true, 100, 25, false},
        {"older.zph", olderTimes, Layout::Vmk, true, 116, 116, true},
        {"short.zph", bytesOf(fixture("selfbalanced-311.zph")).left(40 * 311), Layout::Vrt, true,
         73, 25, true},
        // A length of neither record: cut off inside a record, its whole records are read in
        // the length whose times read right, and the rest is told.
        {"cut.zph", current + "12345", Layout::Vrt, true, 100, 25, true},
        {"old-cut.zph", bytesOf(fixture("selfbalanced-old.zph")).left(50 * 267 + 100), Layout::Vmk,
         false, 73, 25, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed assert in the loop ends the whole test, so the cases after it don't run; the
        // trace names the one that stopped it.
        const auto s = open(fileWith(dir, c.name, c.bytes));
        ASSERT_TRUE(s);
        EXPECT_EQ(s->test.DataKind, DataKindCode::SelfBalanced);
        EXPECT_EQ(s->test.RecordLayout, c.layout);
        EXPECT_EQ(s->test.SelfBalancedFile311, c.file311);
        EXPECT_EQ(s->test.FileRowCount, c.fileRows);
        EXPECT_EQ(s->test.ReadingCount, c.readings);
        // The file is read a second time because open() hands back the session without the notice.
        EXPECT_EQ(!read(dir.filePath(QString::fromLatin1(c.name))).notice().isEmpty(), c.notice);
        // Even a file told as cut opens unmodified; the notice alone doesn't make it a test with
        // unsaved changes.
        EXPECT_FALSE(s->DataModified);
    }

    // Times that neither reading makes sense of, whole records or not, and less than a record.
    const std::pair<const char*, QByteArray> refused[] = {
        {"times.zph", badTime},
        {"cut-times.zph", badTime + "12345"},
        {"part.zph", current.left(200)},
    };
    // The 200 bytes of "part.zph" are less than one record of either length, so there is no full
    // row to take times from. It gets the same refusal as unreadable times, and no session.
    for (const auto& [name, bytes] : refused) {
        SCOPED_TRACE(name);
        const ReadOutcome out = read(fileWith(dir, name, bytes));
        EXPECT_EQ(out.outcome, OpenOutcome::Unreadable);
        EXPECT_FALSE(out.session);
        EXPECT_TRUE(out.message.contains(u"不是自平衡试验数据文件")) << out.message.toStdString();
        EXPECT_TRUE(out.message.endsWith(u"当前数据未作改动。")) << out.message.toStdString();
    }
}

// The limit is 3301 rows, the end mark included. "long.zph" exceeds it by its record count alone,
// though it has few readings; "full.zph" fits by count, but its 3301 readings leave no row for the
// mark.
TEST(SelfBalancedFile, MoreRowsThanTheTableHoldsAreRefused) {
    QTemporaryDir dir;
    const QByteArray file = bytesOf(fixture("selfbalanced-311.zph"));
    // 3302 records; 3301 records of readings with no end mark for the row after them.
    const QByteArray readings = lengthened(file.mid(311, 311), 311, 3301);
    const std::pair<const char*, QByteArray> cases[] = {
        {"long.zph", lengthened(file, 311, 3302)},
        {"full.zph", readings},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        const ReadOutcome out = read(fileWith(dir, name, bytes));
        EXPECT_EQ(out.outcome, OpenOutcome::TooLong);
        EXPECT_FALSE(out.session);
    }
}

// Kinds 1 and 2 bring the oil pressure layout and kind 3 the plain one. A blank kind takes the
// plain layout and is stored as 0, so the table holds a number afterwards.
TEST(SelfBalancedFile, OilPressureColumnFromTheSensorKind) {
    QTemporaryDir dir;
    const std::tuple<const char*, int, const char*> cases[] = {
        {"2", Layout::VrtOil, "2"},
        {"1", Layout::VrtOil, "1"},
        {"3", Layout::Vrt, "3"},
        {"", Layout::Vrt, "0"},
    };
    for (const auto& [kind, layout, stored] : cases) {
        SCOPED_TRACE(kind);
        // The fixture is read afresh for each case, so no kind set earlier carries over.
        QByteArray file = bytesOf(fixture("selfbalanced-311.zph"));
        setItem(file, 12, Field::C, QString::fromLatin1(kind));
        const auto s = open(fileWith(dir, "kind.zph", file));
        ASSERT_TRUE(s);
        EXPECT_EQ(s->test.RecordLayout, layout);
        EXPECT_EQ(headerText(s->test.RecordTable, HeaderItem::SensorKind),
                  QString::fromLatin1(stored));
    }
}

TEST(SelfBalancedFile, OlderRecordsTakeTheirPlacesInTheRecordTable) {
    // The conversion: gauges and raw gauges move past the oil pressure, the load-settlement load
    // becomes a whole number, halves to the even one.
    RecordRowOld old;
    // Each slot gets a value of its own, k + 0.5 and 100 + k, so a value moved to the wrong place
    // can't pass for the right one.
    for (int k = 0; k < 13; ++k) {
        old.Values[std::size_t(k)] = 0.5f + float(k);
        old.Raw[std::size_t(k)] = 100.0f + float(k);
    }
    old.Values[13] = 3.25f;
    // 12.5 tells rounding to even from rounding half up, which would give 13; 13.5 tells it from
    // cutting off the fraction, which would give 13 as well.
    for (const auto& [lsLoad, whole] :
         {std::pair{12.5f, 12.0f}, std::pair{13.5f, 14.0f}, std::pair{12.4f, 12.0f}}) {
        old.Values[14] = lsLoad;
        EXPECT_EQ(selfBalancedRowOfOldRecord(old).Values[Value::LsLoad], whole) << lsLoad;
    }
    const RecordRow converted = selfBalancedRowOfOldRecord(old);
    EXPECT_EQ(converted.Values[Value::Load], 0.5f);
    EXPECT_EQ(converted.Values[Value::OilPressure], 0.0f);
    EXPECT_EQ(converted.Values[Value::LsDisplacement], 3.25f);
    // Gauge g comes from old slot 1 + g, hence 0.5 + 1 + g, and its raw value moves from slot 1 +
    // g to 2 + g. Raw slot 1 has no counterpart in the old record and must be 0.
    for (int g = 0; g < 12; ++g) {
        EXPECT_EQ(converted.Values[std::size_t(Value::Gauge1 + g)], 1.5f + float(g)) << g;
        EXPECT_EQ(converted.Raw[std::size_t(2 + g)], 101.0f + float(g)) << g;
    }
    EXPECT_EQ(converted.Raw[0], 100.0f);
    EXPECT_EQ(converted.Raw[1], 0.0f);

    // A file of them: every reading with its raw values and status.
    const QByteArray file = bytesOf(fixture("selfbalanced-old.zph"));
    const auto s = open(fixture("selfbalanced-old.zph"));
    ASSERT_TRUE(s);
    const RowTable& t = s->test.RecordTable;
    const RecordRowOld read = oldRowOf(file, 10);
    const RecordRow& row = t[10];
    EXPECT_EQ(row.Time.text(), u"11:10");
    EXPECT_EQ(row.Values[Value::Load], 2400.0f);
    EXPECT_EQ(row.Values[Value::OilPressure], 0.0f);
    // The expected values are unpacked straight from the file's bytes, not taken through the
    // conversion. Eight gauges are compared because the slots after them hold derived group means.
    for (int g = 0; g < 8; ++g) {
        EXPECT_EQ(row.Values[std::size_t(Value::Gauge1 + g)], read.Values[std::size_t(1 + g)]) << g;
        EXPECT_EQ(row.Raw[std::size_t(2 + g)], read.Raw[std::size_t(1 + g)]) << g;
    }
    EXPECT_EQ(row.Raw[0], 2403.0f);
    EXPECT_EQ(row.RawTime.text(), u"11:10");
    EXPECT_EQ(row.Status.byteAt(1), 0x40);
    const std::array<int, 8> inUse{1, 1, 1, 1, 1, 1, 0, 0};
    for (int g = 0; g < 8; ++g) EXPECT_EQ(s->test.ChannelEnabled[std::size_t(g)], inUse[g]) << g;
    EXPECT_EQ(s->test.StandardCode, 80);
    EXPECT_EQ(headerText(t, HeaderItem::TestName), u"自平衡试验");
}

TEST(SelfBalancedFile, HeaderItemsThatAreNoNumberTakeTheirDefaults) {
    QTemporaryDir dir;
    QByteArray file = bytesOf(fixture("selfbalanced-311.zph"));
    // The flags of all eight gauges are blanked, four in rows 31 to 34 and four in rows 21 to 24.
    // Blank means in use, unlike the standard code in row 69, where blank becomes 0.
    for (int g = 0; g < 4; ++g) {
        setItem(file, 31 + g, Field::A, QString());
        setItem(file, 21 + g, Field::B, QString());
    }
    setItem(file, 69, Field::C, QString());
    setItem(file, 3, Field::B, QStringLiteral("abc"));
    setItem(file, 13, Field::A, QStringLiteral("竖向抗压"));
    setItem(file, 36, Field::A, QStringLiteral("--"));
    const auto s = open(fileWith(dir, "header.zph", file));
    ASSERT_TRUE(s);
    const RowTable& t = s->test.RecordTable;
    // The default has to reach both the session's flag and the header text, or a save would write
    // back something other than what the test is using.
    for (int g = 0; g < 8; ++g) {
        EXPECT_EQ(s->test.ChannelEnabled[std::size_t(g)], 1) << g;
        EXPECT_EQ(headerText(t, gaugeInUseItem(g)), u"1") << g;
    }
    EXPECT_EQ(s->test.StandardCode, 0);
    EXPECT_EQ(headerText(t, HeaderItem::StandardCode), u"0");
    EXPECT_EQ(headerText(t, HeaderItem::PlateArea), u"1");
    EXPECT_EQ(s->test.PlateArea, 1.0f);
    // Row 13 was given the name of another kind of test, yet the name comes out as the
    // self-balanced one.
    EXPECT_EQ(headerText(t, HeaderItem::TestName), u"自平衡试验");
    EXPECT_EQ(s->test.TestTypeCode, 2);
}

TEST(SelfBalancedFile, ProjectNameFromTheSerialNumberOrItsLongRows) {
    QTemporaryDir dir;
    QByteArray serial = bytesOf(fixture("selfbalanced-311.zph"));
    // With row 0 C blank, the text in the serial number's place, row 7 C, is taken as the project
    // name. It is moved, not copied: the serial number ends up empty in the table and in the
    // caption.
    setItem(serial, 0, Field::C, QString());
    setItem(serial, 7, Field::C, QStringLiteral("跨江大桥工程"));
    auto s = open(fileWith(dir, "serial.zph", serial));
    ASSERT_TRUE(s);
    EXPECT_EQ(headerText(s->test.RecordTable, HeaderItem::ProjectName), u"跨江大桥工程");
    EXPECT_EQ(headerText(s->test.RecordTable, HeaderItem::SerialNumber), u"");
    ReadOutcome out = read(dir.filePath(QStringLiteral("serial.zph")));
    EXPECT_EQ(out.panel.captions[0], u"工程名称: 跨江大桥工程");
    EXPECT_EQ(out.panel.captions[2], u"流水号: ");

    // The pieces of a long name in rows 80 and 81: read, shown, and saved with the test.
    QByteArray longName = lengthened(bytesOf(fixture("selfbalanced-311.zph")), 311, 90);
    setItem(longName, 23, Field::E, QStringLiteral("1"));
    // Rows 24 and 25 E give the numbers of the records that carry the further pieces, and the file
    // is lengthened to 90 records so that rows 80 and 81 exist.
    setItem(longName, 24, Field::E, QStringLiteral("80"));
    setItem(longName, 25, Field::E, QStringLiteral("81"));
    setItem(longName, 80, Field::C, QStringLiteral("第二标段"));
    setItem(longName, 81, Field::C, QStringLiteral("三号墩"));
    const QString path = fileWith(dir, "long.zph", longName);
    out = read(path);
    ASSERT_TRUE(out.session);
    EXPECT_EQ(out.session->test.ProjectNameFull, u"自平衡试桩工程第二标段三号墩");
    EXPECT_EQ(out.panel.captions[0], u"工程名称: 自平衡试桩工程第二标段三号墩");
    EXPECT_EQ(out.panel.toolTip, u"自平衡试桩工程第二标段三号墩");
    QString refusal;
    const QByteArray saved = selfBalancedFileBytes(out.session->test, refusal);
    // The file written ends with the last row the name needs, row 81, so it has 82 records and the
    // padding rows 82 to 89 are dropped.
    EXPECT_EQ(saved.size(), 82 * 311);
    EXPECT_EQ(rowOf(saved, 81).ItemC.text(), u"三号墩");
}

// Steps count as the engineer's when automatic axes are switched off in the settings and the file
// gives usable steps; a settlement step of 0 is enough to go back to automatic.
TEST(SelfBalancedFile, AxisStepsFixedByTheEngineer) {
    QTemporaryDir dir;
    struct Case {
        const char* automatic; // settings 70 A
        const char* load;      // 38 C
        const char* settlement;
        bool manual;
    };
    const Case cases[] = {
        {"0", "200", "2.5", true},
        {"1", "200", "2.5", false},
        {"0", "200", "0", false},
        {"0", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.automatic) + " " + c.load + " " + c.settlement);
        QByteArray file = bytesOf(fixture("selfbalanced-311.zph"));
        setItem(file, 38, Field::C, QString::fromLatin1(c.load));
        setItem(file, 39, Field::C, QString::fromLatin1(c.settlement));
        const auto s = open(fileWith(dir, "axes.zph", file), [&](SettingsRecords& settings) {
            settings.setText(Setting::AutomaticAxes, QString::fromLatin1(c.automatic));
        });
        ASSERT_TRUE(s);
        EXPECT_EQ(s->test.ManualAxes, c.manual);
        QString refusal;
        // In the second case the file held 200 and 2.5 but the setting is automatic, so both items
        // are written blank: the save follows ManualAxes, not what was read.
        const QByteArray saved = selfBalancedFileBytes(s->test, refusal);
        // The steps go back into the file while they are the engineer's, else nothing.
        EXPECT_EQ(rowOf(saved, 38).ItemC.text(), c.manual ? u"200" : u"");
        EXPECT_EQ(rowOf(saved, 39).ItemC.text(), c.manual ? u"2.5" : u"");
        if (c.manual) {
            EXPECT_EQ(s->test.AxisStepLoad, 200.0f);
            EXPECT_EQ(s->test.AxisStepSettlement, 2.5f);
        }
    }
}

TEST(SelfBalancedFile, RefusedFilesLeaveTheOpenTest) {
    QTemporaryDir dir;
    Session session;
    validateSettings(session.options.SettingsTable);
    // The path and the count of 7 are marks that no file opened here could bring, so finding them
    // at the end shows that neither refusal touched the session.
    session.CurrentFilePath = QStringLiteral("/tests/before.vrt");
    session.test.ReadingCount = 7;
    const QString empty = fileWith(dir, "empty.zph", {});
    // 500 blanks are enough for one whole record of either length, so the refusal comes from the
    // times and not from an empty file.
    const QString odd = fileWith(dir, "odd.zph", QByteArray(500, ' '));

    ScriptedAsker asker;
    asker.expect(QStringLiteral("当前文件为空！"));
    OpenContext context{session, asker, nullptr, nullptr};
    EXPECT_EQ(FileOpenByName(context, empty).outcome, OpenOutcome::Empty);
    EXPECT_EQ(asker.log.last(), u"系统提示！: 当前文件为空！");
    EXPECT_EQ(asker.lastIcon, Icon::None);

    asker.expect(QStringLiteral("无法读取文件 %1：前三条记录的时间按 311 字节记录和按 267 "
                                "字节记录都读不出，不是自平衡试验数据文件。当前数据未作改动。")
                     .arg(odd));
    EXPECT_EQ(FileOpenByName(context, odd).outcome, OpenOutcome::Unreadable);
    // Checked after both opens, so each expected message must really have been shown.
    EXPECT_TRUE(asker.done());
    EXPECT_EQ(session.CurrentFilePath, u"/tests/before.vrt");
    EXPECT_EQ(session.test.ReadingCount, 7);
}

TEST(SelfBalancedFile, SavedBackInTheRecordsItWasReadIn) {
    QTemporaryDir dir;
    for (const char* name : {"selfbalanced-311.zph", "selfbalanced-oil.zph",
                             "selfbalanced-code61.zph", "selfbalanced-old.zph"}) {
        SCOPED_TRACE(name);
        const QByteArray original = bytesOf(fixture(name));
        const auto s = open(fileWith(dir, name, original));
        ASSERT_TRUE(s);
        // Set by hand so that the check after the save shows the save clearing it; a freshly
        // opened test is already unmodified.
        s->DataModified = true;
        const QString copy = dir.filePath(QStringLiteral("copy.zph"));
        ASSERT_EQ(saveTestAs(*s, copy), std::nullopt);
        EXPECT_FALSE(s->DataModified);
        EXPECT_EQ(s->CurrentFilePath, copy);
        // The length follows SelfBalancedFile311 and not RecordLayout, which can name the older
        // layout for a file that is still written in 311-byte records.
        const int size = s->test.SelfBalancedFile311 ? RecordRow::DiskSize : RecordRowOld::DiskSize;
        EXPECT_EQ(firstDifference(withoutDerivedValues(bytesOf(copy), size),
                                  withoutDerivedValues(original, size), size),
                  "");
    }

    // A 311-byte length read as 267-byte records is written in 311-byte records.
    QByteArray olderTimes = lengthened(bytesOf(fixture("selfbalanced-311.zph")), 311, 100);
    putAscii(olderTimes, 2 * 311, "0900 ");
    putAscii(olderTimes, 267, "08:30");
    putAscii(olderTimes, 534, "08:40");
    const auto s = open(fileWith(dir, "older.zph", olderTimes));
    ASSERT_TRUE(s);
    ASSERT_EQ(s->test.RecordLayout, Layout::Vmk);
    QString refusal;
    const QByteArray saved = selfBalancedFileBytes(s->test, refusal);
    // The 116 readings and the end mark make 117 records. Record 116 therefore holds the mark
    // "11111" in place of a time.
    EXPECT_EQ(saved.size(), 117 * 311);
    EXPECT_EQ(rowOf(saved, 1).Time.text(), u"08:30");
    EXPECT_EQ(rowOf(saved, 116).Time.text(), u"11111");
}

TEST(SelfBalancedFile, RecordsWrittenFromTheCounts) {
    auto s = open(fixture("selfbalanced-311.zph"));
    ASSERT_TRUE(s);
    StoredTest& test = s->test;
    struct Case {
        int readings, loadSettlement, raw;
        int records; // 0: refused
    };
    // The file needs one row more than the largest of the three counts, and at least 74: 80
    // load-settlement rows give 81, and 50 readings still give 74. 3301 readings would need 3302
    // rows, over the limit, so no bytes come back and the refusal is filled in.
    const Case cases[] = {
        {50, 10, 50, 74},   {25, 80, 20, 81}, {25, 20, 3000, 3001},
        {3300, 0, 0, 3301}, {3301, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.readings);
        // The counts are set directly, without readings behind them, and all three are set for
        // each case since the test object is shared.
        test.ReadingCount = c.readings;
        test.LsRowCount = c.loadSettlement;
        test.RawRowCount = c.raw;
        QString refusal;
        const QByteArray bytes = selfBalancedFileBytes(test, refusal);
        EXPECT_EQ(bytes.size(), qsizetype(c.records) * 311);
        EXPECT_EQ(refusal.startsWith(u"文件超长！"), c.records == 0) << refusal.toStdString();
        if (c.records > 0) {
            // Row 31 B is written from the current count, not carried over from the 25 the file
            // was read with.
            EXPECT_EQ(rowOf(bytes, 31).ItemB.text(), QString::number(c.readings));
        }
    }
}

TEST(SelfBalancedFile, StandardCodeZeroIsSavedAsItIsWithAWarning) {
    QTemporaryDir dir;
    const QString path = fileWith(dir, "zero.zph", bytesOf(fixture("selfbalanced-311.zph")));
    auto s = open(path);
    ASSERT_TRUE(s);
    s->test.StandardCode = 0;
    s->DataModified = true;
    ScriptedAsker asker;
    // The warning doesn't hold up the save: it comes back in the result, for the status bar, and
    // the file on disk already has the 0.
    const CommandResult out = FileSave(*s, asker);
    EXPECT_TRUE(out.changed());
    EXPECT_EQ(out.message.place, CommandMessage::Place::StatusBar);
    EXPECT_TRUE(out.message.text.contains(u"标准代码为 0")) << out.message.text.toStdString();
    EXPECT_EQ(s->test.StandardCode, 0);
    EXPECT_FALSE(s->DataModified);
    EXPECT_EQ(rowOf(bytesOf(path), 69).ItemC.text(), u"0");

    // A test with a standard is saved without a word.
    s->test.StandardCode = 80;
    // The first save cleared the flag, so it is set again to give the second one a change to save.
    s->DataModified = true;
    EXPECT_TRUE(FileSave(*s, asker).message.isEmpty());
    EXPECT_EQ(rowOf(bytesOf(path), 69).ItemC.text(), u"80");
}

TEST(SelfBalancedFile, AFailedSaveLeavesTheOldFileWhole) {
    QTemporaryDir dir;
    const QString path = fileWith(dir, "pile.zph", bytesOf(fixture("selfbalanced-311.zph")));
    auto s = open(path);
    ASSERT_TRUE(s);
    const QByteArray old = bytesOf(path);
    // The changed reading makes the new bytes differ from the old, so the comparison after the
    // save would show a file that had been written over.
    s->test.RecordTable[1].Values[Value::Gauge1] = 9.5f;
    s->DataModified = true;
    ScriptedAsker asker;
    // 4096 bytes hold 13 whole records of 311 (4043 bytes), far fewer than the file has, so
    // writing breaks off part way.
    const CommandResult out =
        ::testsupport::underFileSizeLimit(4096, [&] { return FileSave(*s, asker); });
    EXPECT_FALSE(out.changed());
    EXPECT_FALSE(out.message.isEmpty());
    // The test must stay modified, because the change exists in memory alone.
    EXPECT_TRUE(s->DataModified);
    EXPECT_EQ(bytesOf(path), old);
    // Listing the folder shows that the broken-off save leaves no half-written file next to the
    // old one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"pile.zph"});
}

TEST(SelfBalancedFile, ListedWithItsReadingsAndItsThreeSeries) {
    const auto s = open(fixture("selfbalanced-oil.zph"));
    ASSERT_TRUE(s);
    QString text;
    QTextStream out(&text);
    dumpSelfBalancedRecords(*s, out);
    out.flush();
    EXPECT_TRUE(text.startsWith(u"[self-balanced]\nfile records\t311\trecord layout\t3\tstandard\t"
                                u"15\ttest type\t2\nreadings\t25\traw rows\t25\t"))
        << text.toStdString();
    // The last two gauges are out of use, which is why their columns read "--" in the rows below.
    EXPECT_TRUE(text.contains(u"gauges in use\t1\t1\t1\t1\t1\t1\t0\t0\tmanual axes\t0\t"));
    // The level start shows its load and oil pressure only; a reading its gauges in use.
    EXPECT_TRUE(text.contains(u"\n0\t--:--\t800\t5.00\t--\t--\t--\t--\t--\t--\t--\t--\n"));
    // The group means can be checked from this row: 0.40 and 0.44 give 0.42, 0.30 and 0.32 give
    // 0.31, 0.05 and 0.07 give 0.06, the three values of the load-settlement row at minute 0.
    EXPECT_TRUE(
        text.contains(u"\n1\t08:30\t800\t5.00\t0.40\t0.44\t0.30\t0.32\t0.05\t0.07\t--\t--\n"));
    // A load-settlement row carries its minutes, its load and the three group means.
    EXPECT_TRUE(text.contains(u"[self-balanced load-settlement]\n0\t0\t800\t0.42\t0.31\t0.06\n"
                              u"1\t5\t800\t0.55\t0.40\t0.08\n"));
    // For the three level series only the headings are looked for, so a change to their rows would
    // not fail here.
    for (const char16_t* series :
         {u"[self-balanced downward levels]\n", u"[self-balanced upward levels]\n",
          u"[self-balanced pile-top levels]\n"})
        EXPECT_TRUE(text.contains(series));
}

} // namespace selfbalanced_file_tests
