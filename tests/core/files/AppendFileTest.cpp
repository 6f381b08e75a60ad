// Appending the readings of a data file: what lands in the open test, from each layout, and
// the files that are refused with the test left exactly as it was.
#include "core/files/AppendFile.h"
#include "core/files/DataFileFormats.h"
#include "core/files/OpenFile.h"
#include "support/FixtureFiles.h"

#include "core/model/AxisSteps.h"
#include "core/model/LevelSummary.h"
#include "core/model/LevelWalk.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <limits>
#include <memory>

using namespace vrt;

namespace {

const QString OpenTitle = QStringLiteral("打开文件");

QString clock(int minutes) {
    return QStringLiteral("%1:%2")
        .arg(minutes / 60 % 24, 2, 10, QChar('0'))
        .arg(minutes % 60, 2, 10, QChar('0'));
}

// Readings in levels of ten rows (a level start and nine readings), loads from `load` up by
// 100 a level, clock times from `minutes` on, gauges 1# to 4# rising with the row, oil
// pressure a hundredth of the load.
void fillReadings(RowTable& t, int readings, float load, int minutes) {
    for (int r = 0; r < readings; ++r) {
        RecordRow& row = t[r];
        const float levelLoad = load + 100.0f * float(r / 10);
        row.Values[Value::Load] = levelLoad;
        if (r % 10 == 0) {
            row.Time.setAscii(LevelStartMark);
            continue;
        }
        row.Time.setText(clock(minutes + r * 5));
        row.Values[Value::OilPressure] = levelLoad / 100.0f;
        for (int g = 0; g < 4; ++g) row.Values[Value::Gauge1 + g] = 0.01f * float(r) + 0.001f * g;
        row.Values[Value::Gauge1 + 11] = 7.5f; // gauge 12#
    }
    t[readings].Time.setAscii(ReadingEndMark);
}

// An open test of `readings` readings with its header, raw readings and status, recomputed.
std::unique_ptr<Session> openTest(int readings) {
    auto s = std::make_unique<Session>();
    validateSettings(s->options.SettingsTable);
    s->test.StandardCode = 5;
    s->test.ChannelEnabled = {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    s->CurrentFilePath = QStringLiteral("/data/S1.vrt");
    fillReadings(s->test.RecordTable, readings, 100, 8 * 60);
    for (int r = 0; r < RowTable::RowCount; ++r) {
        RecordRow& row = s->test.RecordTable[r];
        row.ItemA.setText(QStringLiteral("A%1").arg(r));
        row.ItemE.setText(QStringLiteral("E%1").arg(r));
        row.ItemD.setText(QStringLiteral("D%1").arg(r));
        row.Status.setText(QStringLiteral("S%1").arg(r));
        row.Values[Value::Spare] = float(r);
    }
    s->test.RecordTable[0].ItemC.setText(u"某某大厦桩基检测工程");
    s->test.RecordTable[69].ItemC.setText(u"5");
    s->test.ReadingCount = readings;
    walkLevels(*s);
    CalcLevelSummary(*s);
    chooseAxisSteps(*s);
    return s;
}

// A ".vrt" file as the program writes it: 73 records, readings first, then the end mark.
void writeVrt(const QString& path, const RowTable& t) {
    QByteArray bytes(73 * RecordRow::DiskSize, '\0');
    for (int r = 0; r < 73; ++r) t[r].pack(bytes.data() + r * RecordRow::DiskSize);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class AppendFileTest : public testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    QString copy(const char* fixture, const QString& as) {
        QFile::copy(Fixtures + QString::fromLatin1(fixture), path(as));
        return path(as);
    }
    QTemporaryDir dir;
};

TEST_F(AppendFileTest, FortyReadingsAndTwentyFive) {
    auto s = openTest(40);
    const Session before = (*s).duplicate();
    RowTable other;
    fillReadings(other, 25, 900, 14 * 60);
    other[3].Values[Value::OilPressure] = 9.25f;
    other[3].Status.setText(u"from the file");
    other[3].ItemA.setText(u"file header");
    writeVrt(path("more.vrt"), other);

    const CommandResult out = appendReadings(*s, path("more.vrt"));
    EXPECT_TRUE(out.changed());
    EXPECT_TRUE(out.message.isEmpty());
    EXPECT_TRUE(s->DataModified);
    EXPECT_EQ(s->test.ReadingCount, 65);
    EXPECT_TRUE(s->test.RecordTable[65].Time.is(ReadingEndMark));
    for (int i = 0; i < 25; ++i) {
        const RecordRow& got = s->test.RecordTable[40 + i];
        const RecordRow& was = before.test.RecordTable[40 + i];
        EXPECT_EQ(got.Time, other[i].Time) << i;
        for (int k = Value::Load; k <= Value::Gauge1 + 11; ++k)
            EXPECT_EQ(got.Values[k], other[i].Values[k]) << i << " value " << k;
        // Only the reading is taken: the rest of the row keeps what the open test held.
        EXPECT_EQ(got.Values[Value::Spare], was.Values[Value::Spare]);
        EXPECT_EQ(got.RawTime, was.RawTime);
        EXPECT_EQ(got.Raw, was.Raw);
        EXPECT_EQ(got.Status, was.Status);
    }
    EXPECT_EQ(s->test.RecordTable[43].Values[Value::OilPressure], 9.25f);
    for (int r = 0; r < RowTable::RowCount; ++r) {
        const RecordRow& got = s->test.RecordTable[r];
        const RecordRow& was = before.test.RecordTable[r];
        ASSERT_TRUE(got.ItemA == was.ItemA && got.ItemB == was.ItemB && got.ItemC == was.ItemC &&
                    got.ItemD == was.ItemD && got.ItemE == was.ItemE)
            << "header items of row " << r;
    }
    // The file starts with a level start: its three levels follow the open test's four.
    EXPECT_EQ(before.derived.LevelCount(), 3);
    ASSERT_EQ(s->derived.LevelCount(), 6);
    EXPECT_EQ(s->derived.LevelSummary[4].Load, 900);
    EXPECT_EQ(s->derived.LevelSummary[6].Load, 1100);
    EXPECT_GT(s->test.LsRowCount, before.test.LsRowCount);
    EXPECT_EQ(s->CurrentFilePath, before.CurrentFilePath);
    EXPECT_EQ(s->test.StandardCode, 5);
}

TEST_F(AppendFileTest, ReadingsOfTheOlderLayoutsComeWithoutOilPressure) {
    struct Case {
        const char* fixture;
        const char* as;
        int row; // a reading of the file
        const char* time;
        float load;
        float gauge1;
    };
    const Case cases[] = {
        {"old-format.vmk", "old.vmk", 1, "10:00", 500, 0.10f},
        {"integer-loads.vhn", "LOADS.VHN", 4, "07:10", 1200, 2.0f},
        {"integer-loads.vhn", "loads.Vhn", 5, "07:15", 1200, 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.as);
        auto s = openTest(40);
        const CommandResult out = appendReadings(*s, copy(c.fixture, QString::fromLatin1(c.as)));
        ASSERT_TRUE(out.changed());
        EXPECT_EQ(s->test.ReadingCount, 46); // six readings in each file
        const RecordRow& got = s->test.RecordTable[40 + c.row];
        EXPECT_EQ(got.Time.text(), QString::fromLatin1(c.time));
        EXPECT_EQ(got.Values[Value::Load], c.load);
        EXPECT_EQ(got.Values[Value::Gauge1], c.gauge1);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(s->test.RecordTable[40 + i].Values[Value::OilPressure], 0.0f) << i;
    }
}

TEST_F(AppendFileTest, FilesThatCannotBeAppendedChangeNothing) {
    RowTable readings;
    fillReadings(readings, 25, 900, 14 * 60);
    writeVrt(path("25.vrt"), readings);
    writeVrt(path("none.vrt"), RowTable()); // the end mark in the first record
    QFile::copy(path("25.vrt"), path("25.txt"));
    QFile::copy(path("25.vrt"), path("25.vwy"));
    QFile(path("empty.vrt")).open(QIODevice::WriteOnly);
    {
        QFile f(path("huge.vrt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(3302 * RecordRow::DiskSize, ' '));
    }
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.vrt")).constData(), 0600), 0);
    const QString empty = QStringLiteral("当前文件为空！");
    const QString tooLong = QStringLiteral("文件超长！");
    const QString unknown =
        QStringLiteral("不是试验数据文件（.vrt、.vmk、.vhn），当前数据未作改动。");
    struct Case {
        int readings; // of the open test
        const char* file;
        QString message;
        Icon icon;
    };
    const Case cases[] = {
        {40, "empty.vrt", empty, Icon::Exclamation},
        {40, "missing.vrt", empty, Icon::Exclamation},
        {40, "25.txt", unknown, Icon::Exclamation},
        {40, "25.vwy", unknown, Icon::Exclamation},
        {40, "none.vrt", QStringLiteral("无数据记录表！"), Icon::Exclamation},
        {40, "huge.vrt", tooLong, Icon::None},
        {40, "pipe.vrt", cannotReadText(path("pipe.vrt"), QStringLiteral("不是普通文件")),
         Icon::Exclamation},
        // 3276 + 25 readings would need row 3301 for the end mark.
        {3276, "25.vrt", tooLong, Icon::None},
        {3290, "25.vrt", tooLong, Icon::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.readings << " + " << c.file);
        auto s = openTest(c.readings);
        const Session before = (*s).duplicate();
        const CommandResult out = appendReadings(*s, path(QString::fromLatin1(c.file)));
        EXPECT_FALSE(out.changed());
        EXPECT_EQ(out.undo, UndoStep::None);
        EXPECT_EQ(out.message.text, c.message);
        EXPECT_EQ(out.message.title, u"提示");
        EXPECT_EQ(out.message.icon, c.icon);
        EXPECT_TRUE(s->test.RecordTable == before.test.RecordTable);
        EXPECT_EQ(s->test.ReadingCount, before.test.ReadingCount);
        EXPECT_EQ(s->test.LsRowCount, before.test.LsRowCount);
        EXPECT_EQ(s->derived.LevelCount(), before.derived.LevelCount());
        EXPECT_FALSE(s->DataModified);
    }
}

TEST_F(AppendFileTest, AFileCutOffInsideARecordAppendsItsWholeRecordsAndSaysSo) {
    RowTable readings;
    fillReadings(readings, 25, 900, 14 * 60);
    writeVrt(path("cut.vrt"), readings);
    ASSERT_TRUE(QFile::resize(path("cut.vrt"), 72 * RecordRow::DiskSize + 100));
    auto s = openTest(40);
    const CommandResult out = appendReadings(*s, path("cut.vrt"));
    ASSERT_TRUE(out.changed());
    EXPECT_EQ(s->test.ReadingCount, 65);
    EXPECT_EQ(out.message.text, partRecordLeftOutText(path("cut.vrt"), 100, 311, 72));
}

// The append judges a file as the open does: records unlike the kind are refused with the open's
// notice and nothing changes; a file the open opens with a notice of its readings is appended and
// the notice given.
TEST_F(AppendFileTest, AFileTheOpenDoubtsIsRefusedAndItsNoticesAreGiven) {
    QByteArray noise(30000, '\0');
    quint32 seed = 1000;
    for (char& c : noise) c = char((seed = seed * 1664525u + 1013904223u) >> 24);
    {
        QFile f(path("rand.vrt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(noise);
    }
    QFile::copy(Fixtures + QStringLiteral("horizontal-pairs.vwy"), path("g2.vrt"));
    QFile::copy(Fixtures + QStringLiteral("selfbalanced-311.zph"), path("z.vrt"));
    QFile::copy(Fixtures + QStringLiteral("old-format.vmk"), path("vmk.vrt"));
    Session reader;
    validateSettings(reader.options.SettingsTable);
    for (const char* name : {"rand.vrt", "g2.vrt", "z.vrt", "vmk.vrt"}) {
        SCOPED_TRACE(name);
        const QString file = path(QString::fromLatin1(name));
        const ReadOutcome opened = openRecordFile(file, reader, OpenEntry::ByName);
        ASSERT_EQ(opened.outcome, OpenOutcome::Opened);
        ASSERT_TRUE(opened.doubts.unlikeItsKind());
        auto s = openTest(40);
        const Session before = (*s).duplicate();
        const CommandResult out = appendReadings(*s, file);
        EXPECT_FALSE(out.changed());
        EXPECT_EQ(out.undo, UndoStep::None);
        EXPECT_TRUE(out.message.text.startsWith(opened.doubts.unlikeItsKindNotice()))
            << out.message.text.toStdString();
        EXPECT_TRUE(out.message.text.endsWith(u"没有追加，当前数据未作改动。"));
        EXPECT_TRUE(s->test.RecordTable == before.test.RecordTable);
        EXPECT_EQ(s->test.ReadingCount, 40);
        EXPECT_FALSE(s->DataModified);
    }

    // Readings that are no number are appended as they are, and named as the open names them.
    RowTable readings;
    fillReadings(readings, 25, 900, 14 * 60);
    readings[3].Values[Value::Gauge1 + 1] = std::numeric_limits<float>::quiet_NaN();
    writeVrt(path("nan.vrt"), readings);
    const ReadOutcome opened = openRecordFile(path("nan.vrt"), reader, OpenEntry::ByName);
    ASSERT_TRUE(opened.notice().contains(u"2# 位移")) << opened.notice().toStdString();
    auto s = openTest(40);
    const CommandResult out = appendReadings(*s, path("nan.vrt"));
    ASSERT_TRUE(out.changed());
    EXPECT_EQ(s->test.ReadingCount, 65);
    EXPECT_TRUE(out.message.text.startsWith(opened.notice())) << out.message.text.toStdString();
}

TEST_F(AppendFileTest, FillsTheTableToItsLastRow) {
    RowTable readings;
    fillReadings(readings, 25, 900, 14 * 60);
    writeVrt(path("25.vrt"), readings);
    auto s = openTest(3275);
    ASSERT_TRUE(appendReadings(*s, path("25.vrt")).changed());
    EXPECT_EQ(s->test.ReadingCount, 3300);
    EXPECT_EQ(s->test.RecordTable[3299].Time, readings[24].Time);
    EXPECT_TRUE(s->test.RecordTable[3300].Time.is(ReadingEndMark));
}

TEST_F(AppendFileTest, TheCommandAsksForTheFileOverAShownTest) {
    RowTable readings;
    fillReadings(readings, 25, 900, 14 * 60);
    writeVrt(path("25.vrt"), readings);
    auto s = openTest(40);
    ScriptedAsker asker; // fails on any question it does not expect
    EXPECT_FALSE(AppendDataFile(*s, asker, 2).changed());

    asker.expectFile(OpenTitle, QString()); // cancelled
    EXPECT_FALSE(AppendDataFile(*s, asker, 44).changed());
    EXPECT_EQ(s->test.ReadingCount, 40);
    EXPECT_FALSE(s->DataModified);

    asker.expectFile(OpenTitle, path("25.vrt"));
    EXPECT_TRUE(AppendDataFile(*s, asker, 44).changed());
    EXPECT_EQ(s->test.ReadingCount, 65);
    EXPECT_TRUE(asker.done());
}

} // namespace
