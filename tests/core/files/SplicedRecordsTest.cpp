// Records of another test spliced into a file: a run of readings whose clock leaves its level's by
// hours and comes back, and loads far beyond the test's maximum, are named by the open, the
// append, the curve comparison and the batch export alike. Sound files stay silent: a test resumed
// the next day, a clock past midnight, a pause, loads a little over the maximum, unloading levels,
// the repository's files and every new test the program makes.
#include "core/files/SplicedRecords.h"
#include "core/base/ClockText.h"
#include "core/charts/CurveCompare.h"
#include "core/export/BatchComposition.h"
#include "core/family/Family.h"
#include "core/files/AppendFile.h"
#include "core/files/DataFileFormats.h"
#include "core/files/ExcelImport.h"
#include "core/files/NewTestForm.h"
#include "core/files/NewTestRecords.h"
#include "core/files/OpenFile.h"
#include "core/files/SaveFile.h"
#include "core/files/SplitRecords.h"
#include "core/files/WorkbookReader.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "core/platform/ReportDocument.h"
#include "core/standards/StandardCatalogue.h"
#include "support/DamagedFixture.h"
#include "support/DataFileBytes.h"
#include "support/FixtureFiles.h"
#include "support/QtPrinters.h"
#include "support/ScriptedRandom.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace vrt;

namespace spliced_records {

namespace {

using Splice = std::function<void(Session&)>;

const QString Anchor = QStringLiteral("anchor-cycles.vrt"); // 50 to 300 kN
const QString Long = QStringLiteral("long-test.vrt");       // 400 to 4000 kN, 8 readings a level

// The records of `fixture` numbered from `first` (from 0), as read.
std::vector<RecordRow> recordsOf(const QString& fixture, int first, int count) {
    const ReopenedFile f = openWithSettings(QStringLiteral(VRT_FIXTURES "/files/") + fixture, {});
    std::vector<RecordRow> out;
    for (int k = 0; f.session && k < count; ++k)
        out.push_back(f.session->test.RecordTable[first + k]);
    return out;
}

// Records `rows` put in place of `fixture`'s from record `at` (from 0) on.
Splice splicedIn(std::vector<RecordRow> rows, int at) {
    return [rows, at](Session& s) {
        for (std::size_t k = 0; k < rows.size(); ++k) {
            RecordRow& row = s.test.RecordTable[at + int(k)];
            row.Time = rows[k].Time;
            row.Values = rows[k].Values;
        }
    };
}

// The times of records `first` to `last` (from 0) set to `times`.
Splice timed(int first, std::vector<const char*> times) {
    return [first, times](Session& s) {
        for (std::size_t k = 0; k < times.size(); ++k)
            s.test.RecordTable[first + int(k)].Time.setAscii(times[k]);
    };
}

// Every clock time of the readings moved on by `minutes` from record `from` (from 0) on.
Splice shifted(int from, int minutes) {
    return [from, minutes](Session& s) {
        for (int r = from; r < s.test.ReadingCount; ++r) {
            RecordRow& row = s.test.RecordTable[r];
            if (const auto clock = clockMinutes(row.Time.trimmedBytes()))
                row.Time.setAscii(MinutesToTime(*clock + minutes).toStdString());
        }
    };
}

// The loads of records `first` to `last` (from 0) set to `load`.
Splice loaded(int first, int last, float load) {
    return [first, last, load](Session& s) {
        for (int r = first; r <= last; ++r) s.test.RecordTable[r].Values[Value::Load] = load;
    };
}

Splice both(Splice a, Splice b) {
    return [a, b](Session& s) {
        a(s);
        b(s);
    };
}

// What each path that reads a data file says of it: the open, the append onto a sound test, the
// curve comparison and the batch export.
struct Said {
    QString open, append, compare, batch;
};

Said saidOf(const QString& path) {
    Said said;
    Session previous;
    validateSettings(previous.options.SettingsTable);
    const ReadOutcome read = openRecordFile(path, previous, OpenEntry::ByName);
    EXPECT_EQ(read.outcome, OpenOutcome::Opened) << path.toStdString();
    said.open = read.notice();
    ReopenedFile target = openWithSettings(QStringLiteral(VRT_FIXTURES "/files/slow-test.vrt"), {});
    if (target.session) {
        said.append = appendReadings(*target.session, path).message.text;
        ComparedCurve curve;
        if (const auto refused = readComparedCurve(*target.session, path, curve))
            said.compare = refused->text;
        else
            said.compare = curve.notice;
    }
    ReportDocument doc;
    said.batch = composeBatchDocument(doc, previous, {path}).notices.join(u'\n');
    return said;
}

class SplicedFiles : public testing::Test {
protected:
    ReopenedFile spliced(const QString& fixture, const Splice& splice) {
        return reopenedDamaged(dir, fixture, QStringLiteral("spliced-%1-").arg(++n) + fixture,
                               splice);
    }
    QTemporaryDir dir;
    int n = 0;
};

const QString Ending = QStringLiteral("（这些记录可能是另一个试验的记录）：这些记录按原样读入。"
                                      "请检查文件是否完好。");

// Runs of readings whose clock leaves its level's by hours, each named with the readings around
// it, on every path; and the loads of a 1600-kN test in a 50-300 kN anchor test, whether as
// readings inside a level or as a level of their own. A self-balanced test's records (its
// family's file, which only the open reads) and a plate test's loads in kPa are judged alike.
TEST_F(SplicedFiles, AreNamedOnEveryPath) {
    const struct {
        const char* what;
        QString fixture;
        Splice splice;
        QString line; // the path stands for the spliced file's
    } cases[] = {
        {"three readings of level 1200 three hours early", Long,
         timed(21, {"09:55", "10:10", "10:25"}),
         "文件 %1 中有 1 段读数的时间与所在级的前后读数不相接（第 22 至 24 条记录的时间 09:55 至 "
         "10:25 比其前的第 21 条记录（12:45）早 2 小时 50 分，其后的第 25 条记录（13:40）又接着第 "
         "21 条记录；这些记录可能是另一个试验的记录）：这些记录按原样读入。请检查文件是否完好。"},
        {"three readings of level 1200 three hours late", Long,
         timed(21, {"15:55", "16:10", "16:25"}),
         "文件 %1 中有 1 段读数的时间与所在级的前后读数不相接（第 22 至 24 条记录的时间 15:55 至 "
         "16:25 比其后的第 25 条记录（13:40）晚 2 小时 45 分，而第 25 条记录接着其前的第 21 条记录"
         "（12:45）；这些记录可能是另一个试验的记录）：这些记录按原样读入。请检查文件是否完好。"},
        {"one reading back past midnight", Long, both(shifted(0, 11 * 60), timed(22, {"21:25"})),
         "文件 %1 中有 1 段读数的时间与所在级的前后读数不相接（第 23 条记录的时间 21:25 比其前的第 "
         "22 条记录（23:55）早 2 小时 30 分，其后的第 24 条记录（00:25）又接着第 22 "
         "条记录；这些记录"
         "可能是另一个试验的记录）：这些记录按原样读入。请检查文件是否完好。"},
        {"four readings of 1600 kN inside level 150", Anchor, loaded(16, 19, 1600),
         "文件 %1 的第 17、18、19 等 4 条记录的荷载（1600、1600、1600、…）超过此试验各级最大荷载 "
         "300 的 3 倍（这些记录可能是另一个试验的记录）：这些记录按原样读入。请检查文件是否完好。"},
        {"a level of 1280 kN in place of level 150", Anchor, loaded(15, 19, 1280),
         "文件 %1 的第 16、17、18 等 5 条记录的荷载（1280、1280、1280、…）超过此试验各级最大荷载 "
         "300 的 3 倍（这些记录可能是另一个试验的记录）：这些记录按原样读入。请检查文件是否完好。"},
        {"self-balanced readings of level 2400 early", QStringLiteral("selfbalanced-converted.zph"),
         timed(10, {"08:10", "08:40"}),
         "文件 %1 中有 1 段读数的时间与所在级的前后读数不相接（第 11 至 12 条记录的时间 08:10 至 "
         "08:40 比其前的第 10 条记录（10:40）早 2 小时 30 分，其后的第 13 条记录（12:10）又接着第 "
         "10 条记录；这些记录可能是另一个试验的记录）：这些记录按原样读入。请检查文件是否完好。"},
        {"self-balanced readings of 12800 kN", QStringLiteral("selfbalanced-converted.zph"),
         loaded(14, 16, 12800),
         "文件 %1 的第 15、16、17 条记录的荷载（12800、12800、12800）超过此试验各级最大荷载 3200 "
         "的 "
         "3 倍（这些记录可能是另一个试验的记录）：这些记录按原样读入。请检查文件是否完好。"},
        {"plate readings of 3000 kPa", QStringLiteral("plate-rebound.vrt"), loaded(6, 7, 3000),
         "文件 %1 的第 7、8 条记录的荷载（3000、3000）超过此试验各级最大荷载 800 的 3 倍（这些记录"
         "可能是另一个试验的记录）：这些记录按原样读入。请检查文件是否完好。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ReopenedFile opened = spliced(c.fixture, c.splice);
        ASSERT_TRUE(opened.session);
        const QString line = c.line.arg(opened.path);
        EXPECT_EQ(opened.notice, line);
        // A family's own file is only opened: neither appended, compared nor composed.
        if (!formatOfPath(opened.path)->isOrdinaryRecordFile()) continue;
        const Said said = saidOf(opened.path);
        EXPECT_EQ(said.open, line);
        EXPECT_TRUE(said.append.startsWith(line)) << said.append.toStdString();
        EXPECT_EQ(said.compare, line);
        EXPECT_EQ(said.batch, opened.path + u'：' + line);
    }
}

// A family whose record table's rows are no records of the file names them as the table's rows.
TEST(SplicedRecordsLines, NameTheRecordTablesRowsWhereTheyAreNoRecords) {
    vrt::SplicedRecords found;
    found.tableRows = true;
    ClockJump jump;
    jump.run = {12, 13};
    jump.behind = false;
    jump.from = 14;
    jump.to = 11;
    jump.minutes = 185;
    jump.runTimes = QStringLiteral("13:30 至 13:36");
    jump.fromTime = QStringLiteral("10:30");
    jump.toTime = QStringLiteral("10:24");
    found.jumps = {jump};
    found.farLoads = {40, {12, 13}, {960, 960}, 2};
    EXPECT_EQ(
        splicedRecordsLines(QStringLiteral("/d/h.vwy"), found),
        (QStringList{
            "文件 /d/h.vwy 中有 1 段读数的时间与所在级的前后读数不相接（数据表第 12 至 13 行的时间 "
            "13:30 至 13:36 比其后的第 14 行（10:30）晚 3 小时 5 分，而第 14 行接着其前的第 11 "
            "行（10:"
            "24）；这些记录可能是另一个试验的记录）：这些记录按原样读入。请检查文件是否完好。",
            "文件 /d/h.vwy 的数据表第 12、13 行的荷载（960、960）超过此试验各级最大荷载 40 的 3 "
            "倍（这些记录可能是另一个试验的记录）：这些记录按原样读入。请检查文件是否完好。"}));
}

// Five records of the 1600-kN test (its level of 1600 kN, read from 14:45 on) in place of the
// readings of level 150 of the 50-300 kN anchor test and the level start after them (09:45 on):
// both the clock and the loads give them away.
TEST_F(SplicedFiles, FiveRecordsOfAnotherTestAreNamedByTheirClockAndTheirLoads) {
    const ReopenedFile opened = spliced(Anchor, splicedIn(recordsOf(Long, 28, 5), 16));
    ASSERT_TRUE(opened.session);
    const QStringList lines = opened.notice.split(u'\n');
    ASSERT_EQ(lines.size(), 2) << opened.notice.toStdString();
    EXPECT_EQ(
        lines[0],
        QStringLiteral("文件 %1 中有 1 段读数的时间与所在级的前后读数不相接（第 17 至 21 条记录"
                       "的时间 14:45 至 15:30 比其后的第 22 条记录（10:20）晚 5 小时 10 分，而"
                       "第 22 条记录接着其前的第 15 条记录（09:40）")
                .arg(opened.path) +
            u'；' + Ending.mid(1));
    EXPECT_EQ(lines[1], QStringLiteral("文件 %1 的第 17、18、19 等 5 条记录的荷载（1600、1600、"
                                       "1600、…）超过此试验各级最大荷载 300 的 3 倍")
                                .arg(opened.path) +
                            Ending);
}

// A horizontal test's rows are judged as readings of their levels, each level from its cycle 1:
// named by the record table's rows where a row is a pair of records, by the file's records where
// a row is one.
TEST_F(SplicedFiles, AHorizontalTestsRowsAreNamedByTheirClockAndTheirLoads) {
    const Splice rows = [](Session& s) {
        s.test.RecordTableSP[9].Time.setText(QStringLiteral("06:54"));
        s.test.RecordTableSP[10].Time.setText(QStringLiteral("07:00"));
        s.test.RecordTableSP[6].Load = s.test.RecordTableSP[7].Load = 1600;
    };
    for (const auto& [fixture, place] :
         {std::pair{QStringLiteral("horizontal-pairs.vwy"), QStringLiteral("数据表第")},
          std::pair{QStringLiteral("horizontal-rows.vwy"), QStringLiteral("第")}}) {
        SCOPED_TRACE(fixture.toStdString());
        const ReopenedFile opened = spliced(fixture, rows);
        ASSERT_TRUE(opened.session);
        EXPECT_TRUE(opened.notice.contains(
            QStringLiteral("文件 %1 中有 1 段读数的时间与所在级的前后读数不相接（%2 10 至 11 ")
                .arg(opened.path, place)))
            << opened.notice.toStdString();
        EXPECT_TRUE(opened.notice.contains(QStringLiteral("文件 %1 的%2 7、8 ").arg(opened.path, place)))
            << opened.notice.toStdString();
        const ReopenedFile sound = openWithSettings(QStringLiteral(VRT_FIXTURES "/files/") + fixture, {});
        EXPECT_EQ(sound.notice, QString());
    }
}

// What a sound test does with its clock and its loads says nothing: readings resumed the next
// morning inside a level (earlier in the day than they stopped) or at a level start, a level read
// across midnight, a pause of hours, loads over the level's by a fifth, and every level of the
// test read again after a pause.
TEST_F(SplicedFiles, SoundClocksAndLoadsAreSilent) {
    const struct {
        const char* what;
        QString fixture;
        Splice change;
    } cases[] = {
        {"resumed the next morning inside level 1200", Long, shifted(23, 18 * 60 + 35)},
        {"resumed the next morning at level 1600", Long, shifted(28, 16 * 60)},
        {"resumed the next morning at hourly readings", Long,
         both(shifted(27, -70), timed(23, {"11:00", "11:30", "12:30", "13:30"}))},
        {"read across midnight", Long, shifted(0, 11 * 60 + 10)},
        {"paused for three hours inside level 1200", Long, shifted(23, 3 * 60)},
        {"paused for eleven hours inside level 1200", Long, shifted(23, 11 * 60)},
        {"the top level loaded a fifth over", Anchor, loaded(46, 49, 360)},
        {"the first readings loaded a fifth over", Long, loaded(1, 3, 480)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ReopenedFile opened = spliced(c.fixture, c.change);
        ASSERT_TRUE(opened.session);
        EXPECT_EQ(opened.notice, QString());
    }
}

// The repository's files, each saved in every layout of the ordinary files and appended to a test,
// the Excel import's test, splits by pile, and every new test the new-test dialog makes: each
// family under each standard it lists, with and without unloading, started in the morning and late
// in the evening (its readings run past midnight), saved and opened again.
TEST_F(SplicedFiles, NoFileOfTheRepositoryNorNewTestLooksSpliced) {
    const QString root = QStringLiteral(VRT_FIXTURES "/../../");
    int files = 0;
    for (const char* folder : {"tests", "samples"}) {
        QDirIterator it(root + QString::fromLatin1(folder), QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const DataFileFormat* format = formatOfPath(path);
            if (!format || (!format->read && !familyFileRecords(*format))) continue;
            SCOPED_TRACE(path.toStdString());
            Session previous;
            validateSettings(previous.options.SettingsTable);
            const ReadOutcome read = openRecordFile(path, previous, OpenEntry::ByName);
            if (read.outcome != OpenOutcome::Opened) continue;
            ++files;
            EXPECT_EQ(splicedRecordsNotice(path, read.session->test), QStringList());
            // Saved in every layout of the ordinary files, and appended to another test.
            if (!format->isOrdinaryRecordFile()) continue;
            std::vector<QString> written;
            for (const DataFileFormat& as : dataFileFormats()) {
                if (!as.isOrdinaryRecordFile() || !as.write) continue;
                written.push_back(
                    dir.filePath(QStringLiteral("as-%1%2").arg(files).arg(as.extension)));
                EXPECT_EQ(saveTestAs(*read.session, written.back()), std::nullopt);
            }
            ReopenedFile target = openWithSettings(Fixtures + QStringLiteral("slow-test.vrt"), {});
            ASSERT_TRUE(target.session);
            if (appendReadings(*target.session, path).changed()) {
                written.push_back(dir.filePath(QStringLiteral("appended-%1.vrt").arg(files)));
                EXPECT_EQ(saveTestAs(*target.session, written.back()), std::nullopt);
            }
            for (const QString& saved : written) {
                SCOPED_TRACE(saved.toStdString());
                const ReadOutcome again = openRecordFile(saved, previous, OpenEntry::ByName);
                ASSERT_EQ(again.outcome, OpenOutcome::Opened);
                EXPECT_EQ(splicedRecordsNotice(saved, again.session->test), QStringList());
                QFile::remove(saved);
            }
        }
    }
    EXPECT_GT(files, 30);

    // The Excel import's test, and splits by pile of a long test, as written.
    std::vector<QString> written;
    const auto book = readWorkbook(Fixtures + QStringLiteral("readings-sheetjs.xls"));
    ASSERT_TRUE(std::holds_alternative<Workbook>(book));
    Session imported;
    validateSettings(imported.options.SettingsTable);
    ASSERT_EQ(importWorkbook(imported, std::get<Workbook>(book), dir.filePath("book.xls")),
              std::nullopt);
    written.push_back(dir.filePath(QStringLiteral("imported.vrt")));
    ASSERT_EQ(saveTestAs(imported, written.back()), std::nullopt);
    const ReopenedFile whole = openWithSettings(Fixtures + Long, {});
    ASSERT_TRUE(whole.session);
    for (const auto& [first, last] : {std::pair{1, 2}, {1, 73}, {20, 94}, {30, 119}}) {
        written.push_back(dir.filePath(QStringLiteral("split-%1-%2.vrt").arg(first).arg(last)));
        vrt::testsupport::writeDataFileBytes(written.back(),
                                             splitRecordBytes(*whole.session, first, last));
    }
    for (const QString& path : written) {
        SCOPED_TRACE(path.toStdString());
        const ReadOutcome read = vrt::testsupport::openDataFileByName(path);
        ASSERT_EQ(read.outcome, OpenOutcome::Opened);
        EXPECT_EQ(splicedRecordsNotice(path, read.session->test), QStringList());
    }

    Session open;
    validateSettings(open.options.SettingsTable);
    vrt::testsupport::SeededUniform random(11);
    int tests = 0;
    for (const Family* family : families()) {
        for (const bool unloading : {true, false})
            for (const int startHour : {8, 22}) {
                NewTestForm first(open, StandardCatalogue::shipped());
                first.chooseKind(family->id);
                const int positions = int(first.view().list.size());
                for (int p = 0; p < positions; ++p) {
                    NewTestForm d(open, StandardCatalogue::shipped());
                    d.chooseKind(family->id);
                    d.selectPosition(p);
                    d.setIncludeUnloading(unloading);
                    d.setStartTime(QDateTime(QDate(2026, 5, 6), QTime(startHour, 30)));
                    ScriptedAsker asker;
                    NewTestOutcome made = d.ok(asker, newTestRecordGenerator(random));
                    if (!made.test) continue;
                    ++tests;
                    const QString path = dir.filePath(QStringLiteral("new-%1%2")
                                                          .arg(tests)
                                                          .arg(formatOfTest(*made.test).extension));
                    SCOPED_TRACE(QStringLiteral("%1, position %2, %3, %4:30, %5")
                                     .arg(QString::fromUtf16(family->name))
                                     .arg(p)
                                     .arg(unloading ? u"unloading" : u"no unloading")
                                     .arg(startHour)
                                     .arg(path)
                                     .toStdString());
                    ASSERT_EQ(saveTestAs(*made.test, path), std::nullopt);
                    const ReadOutcome read = openRecordFile(path, open, OpenEntry::ByName);
                    ASSERT_EQ(read.outcome, OpenOutcome::Opened);
                    EXPECT_EQ(splicedRecordsNotice(path, read.session->test), QStringList());
                    QFile::remove(path);
                }
            }
    }
    EXPECT_GT(tests, 600);
}

} // namespace

} // namespace spliced_records
