// Readings whose time is no clock time ("99:99") in the files of each family, as the engineer
// opens them: no duration is measured from them (the level's hold time comes from its other
// readings, or is "--"), the intervals of the record tables show "--", and the open's notice
// names them; sound files open without that notice.
#include "core/files/UntimedReadings.h"
#include "core/families/horizontal/HorizontalReportTables.h"
#include "core/model/Settings.h"
#include "core/platform/GridModel.h"
#include "core/report/RecordRows.h"
#include "core/tables/RawDataTable.h"
#include "support/DamagedFixture.h"

#include <QDir>
#include <gtest/gtest.h>

#include <vector>

using namespace vrt;

namespace {

const QString NoticeMark = QStringLiteral("的时间不是有效时刻");

// Column `col` of the grid's rows `first` to `last`.
QStringList column(const GridModel& grid, int col, int first, int last) {
    QStringList texts;
    for (int r = first; r <= last; ++r) texts << grid.text(r, col);
    return texts;
}

// What the notice says becomes of them, as each family measures its durations.
const QString OutOfDurations = QStringLiteral("不计入历时。");
const QString OutOfLevels = QStringLiteral("历时按读数时刻计算，这些读数不计入历时和荷载沉降表。");
const QString Counted = QStringLiteral("历时按读数时间表计算，这些读数照常计入。");

QString noticeLine(const QString& path, int count, const QString& named, const QString& ending) {
    return QStringLiteral("文件 %1 中有 %2 个读数的时间不是有效时刻（%3），%4")
        .arg(path)
        .arg(count)
        .arg(named, ending);
}

class UntimedFiles : public testing::Test {
protected:
    QTemporaryDir dir;
};

// A vertical test timed by the clock, its summary showing the loading minutes: level 2 reads
// 08:35, 08:40, 08:50, 09:05 after 08:30 at the end of level 1.
TEST_F(UntimedFiles, VerticalLevelsAreTimedByTheirOtherReadings) {
    const struct {
        const char* name;
        int record; // record table row whose time is damaged
        QStringList durations, cumulative, loading, intervals; // intervals of rows 6 to 9
    } cases[] = {
        // The level's first reading goes: the level runs from 08:40 to 09:05.
        {"first",
         6,
         {"30", "25", "60"},
         {"30", "55", "115"},
         {"0", "--", "5"},
         {"0", "--", "10", "15"}},
        {"middle",
         8,
         {"30", "30", "60"},
         {"30", "60", "120"},
         {"0", "5", "5"},
         {"0", "5", "--", "--"}},
    };
    for (const auto& c : cases) {
        const ReopenedFile opened = reopenedDamaged(
            dir, QStringLiteral("slow-test.vrt"),
            QString::fromLatin1(c.name) + QStringLiteral(".vrt"),
            [&](Session& s) {
                s.test.RecordTable[c.record].Time.setAscii("99:99");
                s.test.RecordTable[c.record].RawTime.setAscii("99:99");
            },
            [](SettingsRecords& settings) {
                settings.setText(Setting::ClockWalk, u"1");
                settings.setText(Setting::SummaryShowsLoadingTime, u"1");
            });
        ASSERT_TRUE(opened.session) << c.name;
        const Session& s = *opened.session;
        const GridModel summary = familyTable(s, 3);
        ASSERT_EQ(summary.rows(), 5) << c.name;
        EXPECT_EQ(column(summary, 4, 2, 4), c.durations) << c.name;
        EXPECT_EQ(column(summary, 5, 2, 4), c.cumulative) << c.name;
        EXPECT_EQ(column(summary, 6, 2, 4), c.loading) << c.name;
        // The settlements stay those of the levels' last readings.
        EXPECT_EQ(column(summary, 3, 2, 4), (QStringList{"0.73", "1.41", "1.20"})) << c.name;

        const PrintRows printed = recordRowsFormatTwo(s);
        QStringList intervals;
        for (int r = 6; r <= 9; ++r) intervals << printed.cell(4, r);
        EXPECT_EQ(intervals, c.intervals) << c.name;
        // The raw-data window measures the instrument's own times alike.
        GridModel raw;
        buildRawDataTable(s, raw);
        int rawInterval = 0;
        while (rawInterval < raw.cols() && !raw.text(0, rawInterval).startsWith(u"实际间隔"))
            ++rawInterval;
        EXPECT_EQ(column(raw, rawInterval, 2 + 6, 2 + 9), c.intervals) << c.name;

        // Walked by the clock, the reading is out of the load-settlement rows, not of the
        // durations alone.
        EXPECT_TRUE(opened.notice.contains(
            noticeLine(opened.path, 1, QStringLiteral("第 %1 条记录的“99:99”").arg(c.record + 1),
                       OutOfLevels)))
            << opened.notice.toStdString();
    }
}

// Walked by the reading schedule (the setting shipped), the reading takes its place in the
// schedule: the load-settlement rows and the summary are those of the sound file.
TEST_F(UntimedFiles, VerticalLevelsByTheScheduleCountThem) {
    const ReopenedFile sound =
        openWithSettings(QStringLiteral(VRT_FIXTURES "/files/slow-test.vrt"), {});
    ASSERT_TRUE(sound.session);
    const ReopenedFile opened = reopenedDamaged(dir, QStringLiteral("slow-test.vrt"),
                                                QStringLiteral("schedule.vrt"), [](Session& s) {
                                                    s.test.RecordTable[8].Time.setAscii("99:99");
                                                    s.test.RecordTable[8].RawTime.setAscii("99:99");
                                                });
    ASSERT_TRUE(opened.session);
    EXPECT_EQ(opened.session->test.LsRowCount, sound.session->test.LsRowCount);
    const GridModel summary = familyTable(*opened.session, 3);
    const GridModel soundSummary = familyTable(*sound.session, 3);
    ASSERT_EQ(summary.rows(), soundSummary.rows());
    for (int r = 2; r < summary.rows(); ++r)
        for (int c = 1; c < summary.cols(); ++c)
            EXPECT_EQ(summary.text(r, c), soundSummary.text(r, c)) << r << " " << c;
    EXPECT_TRUE(opened.notice.contains(
        noticeLine(opened.path, 1, QStringLiteral("第 9 条记录的“99:99”"), Counted)))
        << opened.notice.toStdString();
}

// A maintained horizontal test: five cycles a level, six minutes apart; level 2 is rows 5 to 9,
// 09:30 to 09:54, held 30 minutes.
TEST_F(UntimedFiles, HorizontalHoldTimesComeFromTheTimedCycles) {
    const struct {
        const char* name;
        std::vector<int> rows; // rows of level 2 whose time is damaged
        QString holdTime;      // level 2's, in the summary view and the printed summary
        QString named;         // of the notice
    } cases[] = {
        {"first", {5}, "24", QStringLiteral("第 6 条记录的“99:99”")},
        {"middle", {7}, "30", QStringLiteral("第 8 条记录的“99:99”")},
        {"whole level",
         {5, 6, 7, 8, 9},
         "--",
         QStringLiteral("第 6 条记录的“99:99”、第 7 条记录的“99:99”、第 8 条记录的“99:99” 等")},
    };
    for (const auto& c : cases) {
        const ReopenedFile opened =
            reopenedDamaged(dir, QStringLiteral("horizontal-maintained.vwy"),
                            QString::fromLatin1(c.name) + QStringLiteral(".vwy"), [&](Session& s) {
                                for (const int r : c.rows)
                                    s.test.RecordTableSP[std::size_t(r)].Time.setText(u"99:99");
                            });
        ASSERT_TRUE(opened.session) << c.name;
        const Session& s = *opened.session;
        const GridModel levels = familyTable(s, 3);
        ASSERT_GT(levels.rows(), 4) << c.name;
        EXPECT_EQ(column(levels, 2, 2, 4), (QStringList{"30", c.holdTime, "30"})) << c.name;
        const HorizontalReportRows printed =
            horizontalReportRows(s, HorizontalReportTable::Summary);
        ASSERT_GT(printed.size(), 2u) << c.name;
        EXPECT_EQ(printed[1][1], c.holdTime) << c.name;
        EXPECT_TRUE(opened.notice.contains(
            noticeLine(opened.path, int(c.rows.size()), c.named, OutOfDurations)))
            << opened.notice.toStdString();
    }
}

// A self-balanced test is timed by the reading schedule; its record table's intervals are
// measured from the clock: level 2 reads 09:35, 10:05, 10:35 (rows 5 to 7).
TEST_F(UntimedFiles, SelfBalancedIntervalsAreNotMeasuredFromThem) {
    const ReopenedFile sound =
        openWithSettings(QStringLiteral(VRT_FIXTURES "/files/selfbalanced-oil.zph"), {});
    ASSERT_TRUE(sound.session);
    const GridModel soundSummary = familyTable(*sound.session, 3);
    const struct {
        const char* name;
        int record;
        QStringList intervals; // rows 5 to 8 (8 the next level start)
    } cases[] = {
        {"first", 5, {"0", "--", "30", "--"}},
        {"middle", 6, {"0", "--", "--", "--"}},
    };
    for (const auto& c : cases) {
        const ReopenedFile opened =
            reopenedDamaged(dir, QStringLiteral("selfbalanced-oil.zph"),
                            QString::fromLatin1(c.name) + QStringLiteral(".zph"), [&](Session& s) {
                                s.test.RecordTable[c.record].Time.setAscii("99:99");
                            });
        ASSERT_TRUE(opened.session) << c.name;
        const GridModel record = familyTable(*opened.session, 1);
        EXPECT_EQ(record.text(1, 4), u"间隔(min)") << c.name;
        EXPECT_EQ(column(record, 4, 2 + 5, 2 + 8), c.intervals) << c.name;
        const GridModel summary = familyTable(*opened.session, 3);
        ASSERT_EQ(summary.rows(), soundSummary.rows()) << c.name;
        for (int r = 2; r < summary.rows(); ++r)
            EXPECT_EQ(column(summary, 2, r, r), column(soundSummary, 2, r, r)) << c.name << r;
        // Timed by the schedule, the reading counts as every other.
        EXPECT_TRUE(opened.notice.contains(noticeLine(
            opened.path, 1, QStringLiteral("第 %1 条记录的“99:99”").arg(c.record + 1), Counted)))
            << opened.notice.toStdString();
    }
}

// The records of a blank or damaged run have their notice of their own; the level starts and the
// end mark are marks, not times.
TEST(UntimedNotice, NamesTheTimesOutsideBlankRunsOnly) {
    StoredTest test;
    const char* times[] = {"--:--", "08:00", "", "", "--:--", "25:00", "08:3O", "11111", "ab"};
    for (int r = 0; r < 9; ++r) test.RecordTable[r].Time.setAscii(times[r]);
    test.ReadingCount = 9;
    UntimedReadings list;
    listOrdinaryUntimedReadings(test, {{3, 4}}, list);
    EXPECT_EQ(list.notice(QStringLiteral("a.vrt")),
              QStringLiteral("文件 a.vrt 中有 2 个读数的时间不是有效时刻（第 6 条记录的“25:00”、"
                             "第 7 条记录的“08:3O”），不计入历时。"));
    UntimedReadings all;
    listOrdinaryUntimedReadings(test, {}, all);
    EXPECT_EQ(all.count(), 4);
    EXPECT_TRUE(all.notice(QStringLiteral("a.vrt")).contains(u"第 3 条记录的空白时间"));
}

TEST(UntimedNotice, SoundFilesOpenWithoutIt) {
    const QDir fixtures(QStringLiteral(VRT_FIXTURES "/files"));
    int opened = 0;
    for (const QString& name :
         fixtures.entryList({"*.vrt", "*.vmk", "*.vhn", "*.vwy", "*.zph"}, QDir::Files)) {
        const ReopenedFile file = openWithSettings(fixtures.filePath(name), {});
        if (!file.session) continue;
        ++opened;
        EXPECT_FALSE(file.notice.contains(NoticeMark)) << name.toStdString();
    }
    EXPECT_GE(opened, 10);
}

} // namespace
