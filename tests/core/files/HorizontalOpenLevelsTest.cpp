// The levels a horizontal test opens with: files whose cycle numbers cannot tell the levels apart
// are numbered afresh and the status bar says so; a transfer that ended on a level start keeps
// the planned maximum load as the top of its load axis, through edits, the restore and a save.
#include "core/app/CoreCommands.h"
#include "core/files/OpenFile.h"
#include "core/files/SaveFile.h"
#include "core/model/Recompute.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "core/tables/RecordCommands.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace vrt;

namespace horizontal_open_levels_tests {

namespace {

QString levelsFixture(const char* name) {
    return QStringLiteral(VRT_FIXTURES "/files/") + QString::fromLatin1(name);
}

ReadOutcome readLevelsFixture(const QString& path) {
    Session previous;
    validateSettings(previous.options.SettingsTable);
    ReadOutcome read = openRecordFile(path, previous, OpenEntry::ByName);
    EXPECT_EQ(read.outcome, OpenOutcome::Opened) << path.toStdString();
    return read;
}

std::vector<int> cyclesOfRows(const StoredTest& test) {
    std::vector<int> out;
    for (int r = 0; r < test.RowCountSP; ++r)
        out.push_back(test.RecordTableSP[std::size_t(r)].Cycle);
    return out;
}

std::vector<float> levelLoads(const Session& s) {
    std::vector<float> out;
    for (const HorizontalLevelRow& level : s.derived.LevelSummarySP) out.push_back(level.Load);
    return out;
}

std::vector<int> numberedOneToFive(int rows) {
    std::vector<int> out;
    for (int r = 0; r < rows; ++r) out.push_back(r % 5 + 1);
    return out;
}

} // namespace

TEST(HorizontalOpenLevels, CyclesTheFileCannotTellLevelsByAreNumberedAndTheStatusBarSaysSo) {
    struct Case {
        const char* file;
        std::vector<int> cycles;
        std::vector<float> levels;
        bool numbered;
    };
    const Case cases[] = {
        // 116-byte rows whose cycles are all 0.
        {"horizontal-rows-no-cycles.vwy", numberedOneToFive(20), {40, 80, 120, 160}, true},
        // An instrument's readings without a cycle in gauge 12# or the spare value: each level
        // counts from its level start.
        {"horizontal-instrument-no-cycles.vwy", numberedOneToFive(20), {40, 80, 120, 160}, false},
        // Cycles of 1 to 5 that start a level with 1 are the file's, levels of 3 cycles too.
        {"horizontal-rows.vwy", {1, 2, 3, 4, 5, 1, 2, 3, 1, 2, 3, 4, 5}, {40, 80, 120}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ReadOutcome read = readLevelsFixture(levelsFixture(c.file));
        ASSERT_TRUE(read.session);
        const Session& s = *read.session;
        EXPECT_EQ(cyclesOfRows(s.test), c.cycles);
        EXPECT_EQ(levelLoads(s), c.levels);
        EXPECT_FALSE(s.DataModified); // the file is as it was; a save would write the numbers
        EXPECT_EQ(read.notice().isEmpty(), !c.numbered) << read.notice().toStdString();
        if (c.numbered) {
            EXPECT_TRUE(read.notice().contains(u"循环数")) << read.notice().toStdString();
        }
    }
}

TEST(HorizontalOpenLevels, AnOpenNoteGoesToTheStatusBarUnlessANoticeIsDue) {
    OpenReport report;
    report.outcome = OpenOutcome::Opened;
    report.note = QStringLiteral("循环数已重新编号");
    CommandResult opened = openResult(report);
    EXPECT_EQ(opened.message.place, CommandMessage::Place::StatusBar);
    EXPECT_EQ(opened.message.text, report.note);
    // With a notice the box says both, the notice first.
    report.notice = QStringLiteral("末尾不完整");
    opened = openResult(report);
    EXPECT_EQ(opened.message.place, CommandMessage::Place::Box);
    EXPECT_EQ(opened.message.text, QStringLiteral("末尾不完整\n循环数已重新编号"));
}

TEST(HorizontalOpenLevels, ATransferEndingOnALevelStartKeepsThePlannedMaximumLoad) {
    ReadOutcome read = readLevelsFixture(levelsFixture("horizontal-instrument-next-level.vwy"));
    ASSERT_TRUE(read.session);
    Session& s = *read.session;
    ASSERT_EQ(s.test.RowCountSP, 6);
    EXPECT_EQ(s.test.LoadStep, 50);
    EXPECT_EQ(s.derived.MaxLoad, 900);
    EXPECT_EQ(s.derived.LoadAxisTopSP, 900);
    EXPECT_EQ(s.derived.LoadStepsSP, 18);

    // A change of the rows recomputes the axis, which keeps the planned top.
    s.test.RecordTableSP[1].Gauges[2] += 0.01f;
    recompute(s);
    EXPECT_EQ(s.derived.MaxLoad, 900);
    EXPECT_EQ(s.derived.LoadAxisTopSP, 900);
    EXPECT_EQ(s.derived.LoadStepsSP, 18);

    // Restored from the readings as transferred, the same.
    ScriptedAsker yes;
    yes.expect(QStringLiteral("确定要用原始数据恢复数据记录表吗?"), Answer::Yes);
    restoreFromRawReadings(s, yes);
    EXPECT_TRUE(yes.done());
    EXPECT_EQ(s.test.RowCountSP, 6);
    EXPECT_EQ(s.derived.MaxLoad, 900);
    EXPECT_EQ(s.derived.LoadAxisTopSP, 900);
    EXPECT_EQ(s.derived.LoadStepsSP, 18);

    // Saved and opened again, the test still ends on the level start.
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("saved.vwy"));
    ASSERT_EQ(saveTestAs(s, saved), std::nullopt);
    ReadOutcome again = readLevelsFixture(saved);
    ASSERT_TRUE(again.session);
    EXPECT_EQ(again.session->test.RowCountSP, 6);
    EXPECT_EQ(again.session->derived.MaxLoad, 900);
    EXPECT_EQ(again.session->derived.LoadStepsSP, 18);
}

TEST(HorizontalOpenLevels, ALevelStartWithoutAPlannedMaximumAboveTheLevelsLeavesTheAxis) {
    // The planned maximum is a floor for the axis: never below the level loads or ten steps.
    ReadOutcome read = readLevelsFixture(levelsFixture("horizontal-instrument-next-level.vwy"));
    ASSERT_TRUE(read.session);
    Session& s = *read.session;
    // The test's maximum load is the largest level load, or the planned one above it.
    const struct {
        const char* planned;
        float maxLoad;
    } cases[] = {{"", 100}, {"abc", 100}, {"120", 120}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.planned);
        setHeaderText(s.test.RecordTable, HeaderItem::MaxTestLoad, QString::fromUtf8(c.planned));
        ScriptedAsker yes;
        yes.expect(QStringLiteral("确定要用原始数据恢复数据记录表吗?"), Answer::Yes);
        restoreFromRawReadings(s, yes);
        EXPECT_EQ(s.derived.MaxLoad, c.maxLoad);
        EXPECT_EQ(s.derived.LoadAxisTopSP, 500);
        EXPECT_EQ(s.derived.LoadStepsSP, 10);
    }
}

TEST(HorizontalOpenLevels, NumbersTheLoadsContradictGiveWayAndTheMarksKeepTheirLoads) {
    // Levels of three readings at 40, 80, 120 and 160 kN (the last read four times) numbered
    // 1 to 5 over and over, as an older save left them: the numbers make levels of 40, 80 and
    // 160 kN; the marks stand on the second and third, whose first rows are 5 and 10.
    ReadOutcome read = readLevelsFixture(levelsFixture("horizontal-rows.vwy"));
    ASSERT_TRUE(read.session);
    Session& s = *read.session;
    ASSERT_EQ(s.test.RowCountSP, 13);
    for (int r = 0; r < 13; ++r) {
        RecordRowSP& row = s.test.RecordTableSP[std::size_t(r)];
        row.Load = float(40 * (std::min(r, 11) / 3 + 1));
        row.Cycle = std::int16_t(r % 5 + 1);
    }
    s.test.RecordTableSP[20].Number = 1;
    s.test.RecordTableSP[21].Number = 2;
    recompute(s);
    ASSERT_EQ(levelLoads(s), (std::vector<float>{40, 80, 160}));
    QTemporaryDir dir;
    for (const int layout : {HorizontalFileLayout::Rows, HorizontalFileLayout::OldPairs,
                             HorizontalFileLayout::Pairs}) {
        SCOPED_TRACE(layout);
        s.test.HorizontalFileLayout = layout;
        const QString path = dir.filePath(QStringLiteral("old-numbers-%1.vwy").arg(layout));
        ASSERT_EQ(saveTestAs(s, path), std::nullopt);
        ReadOutcome again = readLevelsFixture(path);
        ASSERT_TRUE(again.session);
        const Session& opened = *again.session;
        EXPECT_EQ(levelLoads(opened), (std::vector<float>{40, 80, 120, 160}));
        EXPECT_EQ(cyclesOfRows(opened.test),
                  (std::vector<int>{1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 4}));
        EXPECT_TRUE(again.notice().contains(u"分为 4 级")) << again.notice().toStdString();
        // Row 5 lies in the level of 80 kN, row 10 in that of 160 kN: each mark at its load.
        EXPECT_EQ(opened.test.RecordTableSP[20].Number, 1);
        EXPECT_EQ(opened.test.RecordTableSP[21].Number, 3);
        EXPECT_FALSE(opened.DataModified);
    }
    // A mark past the file's levels stands on no point, and stays past the levels made: it took
    // the fourth level's point by its old place.
    s.test.RecordTableSP[21].Number = 3;
    const QString path = dir.filePath(QStringLiteral("mark-past-the-levels.vwy"));
    ASSERT_EQ(saveTestAs(s, path), std::nullopt);
    ReadOutcome again = readLevelsFixture(path);
    ASSERT_TRUE(again.session);
    EXPECT_EQ(again.session->test.RecordTableSP[21].Number, 4);

    // The first level read at 40, 40.2 and 40.3 kN with the numbers starting another at 40.3 kN
    // that goes on at 80 kN, where the next begins: the loads make the 40.3-kN level part of
    // the first, which carries no mark. The mark set on it is cleared and the open says so; the
    // other keeps its load.
    const float loads[] = {40, 40.2f, 40.3f, 80, 80, 80, 80, 120, 120, 120, 160, 160, 160};
    const std::int16_t cycles[] = {1, 2, 1, 2, 3, 1, 2, 1, 2, 3, 1, 2, 3};
    for (int r = 0; r < 13; ++r) {
        s.test.RecordTableSP[std::size_t(r)].Load = loads[r];
        s.test.RecordTableSP[std::size_t(r)].Cycle = cycles[r];
    }
    s.test.RecordTableSP[20].Number = 1;
    s.test.RecordTableSP[21].Number = 3;
    const QString joined = dir.filePath(QStringLiteral("mark-on-the-first-level.vwy"));
    ASSERT_EQ(saveTestAs(s, joined), std::nullopt);
    again = readLevelsFixture(joined);
    ASSERT_TRUE(again.session);
    EXPECT_EQ(levelLoads(*again.session), (std::vector<float>{40, 80, 120, 160}));
    EXPECT_EQ(again.session->test.RecordTableSP[20].Number, 0);
    EXPECT_EQ(again.session->test.RecordTableSP[21].Number, 2);
    EXPECT_TRUE(again.notice().contains(
        u"第一拐点所在的级已并入第 1 级（第 1 级不能标记），该标记已清除，请重新标记。"))
        << again.notice().toStdString();

    // Numbers that make no levels, none at all or a count over the whole test: the marks had no
    // levels to point at but the ones the loads make, and keep their places among them.
    for (const bool counted : {false, true}) {
        SCOPED_TRACE(counted ? "a count over the test" : "no numbers");
        for (int r = 0; r < 13; ++r) {
            s.test.RecordTableSP[std::size_t(r)].Load = float(40 * (std::min(r, 11) / 3 + 1));
            s.test.RecordTableSP[std::size_t(r)].Cycle = std::int16_t(counted ? r + 1 : 0);
        }
        s.test.RecordTableSP[20].Number = 1;
        s.test.RecordTableSP[21].Number = 3;
        const QString unnumbered = dir.filePath(QStringLiteral("unnumbered-%1.vwy").arg(counted));
        ASSERT_EQ(saveTestAs(s, unnumbered), std::nullopt);
        again = readLevelsFixture(unnumbered);
        ASSERT_TRUE(again.session);
        EXPECT_EQ(levelLoads(*again.session), (std::vector<float>{40, 80, 120, 160}));
        EXPECT_EQ(again.session->test.RecordTableSP[20].Number, 1);
        EXPECT_EQ(again.session->test.RecordTableSP[21].Number, 3);
        EXPECT_FALSE(again.notice().contains(u"标记")) << again.notice().toStdString();
    }
}

} // namespace horizontal_open_levels_tests
