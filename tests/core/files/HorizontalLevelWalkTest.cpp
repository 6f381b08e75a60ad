// Horizontal tests written byte by byte in every record layout, with levels read three to seven
// times, with and without cycle numbers: the open, and a save and reopen, keep each level's
// readings its own in the level summary, the cyclic table, the ΔY0/ΔH points and the loads at
// 6 mm and 10 mm, as worked out from what was written.
#include "HorizontalLevelModel.h"
#include "support/DataFileBytes.h"
#include "support/GridTexts.h"
#include "support/MarkLoadChecks.h"

#include "core/families/horizontal/HorizontalCharts.h"
#include "core/files/OpenFile.h"
#include "core/files/SaveFile.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "core/platform/GridModel.h"
#include "core/platform/ToolStates.h"
#include "core/tables/DeleteRow.h"
#include "core/tables/TableViews.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace horizontal_level_walk_tests {

namespace {

using namespace vrt;
using namespace vrt::testsupport;
using namespace horizontal_level_model;

std::vector<int> times(int count, int readings) {
    return std::vector<int>(std::size_t(count), readings);
}

// How a file numbers its readings' cycles.
enum Numbers {
    Counted,     // each level's readings from 1 up
    NoCycles,    // every cycle 0
    OverAndOver, // 1 to 5 over and over from the first reading, as older saves wrote them back
};

std::vector<Level> numbered(std::vector<Level> levels, Numbers numbers) {
    if (numbers != OverAndOver) return levels;
    int r = 0;
    for (Level& level : levels)
        for (Reading& reading : level.readings) reading.cycle = r++ % 5 + 1;
    return levels;
}

// The open numbers the rows afresh from the loads where the file's numbers cannot tell its
// levels: without cycles the rows of every layout but an instrument's records, whose level
// starts tell them; numbered over and over, wherever a level but the last is not read five
// times.
bool renumberedByLoads(Numbers numbers, FileLayout layout, const std::vector<int>& counts) {
    if (numbers == NoCycles) return layout != FileLayout::InstrumentRecords;
    if (numbers == Counted) return false;
    return std::any_of(counts.begin(), counts.end() - 1, [](int count) { return count != 5; });
}

std::string levelLine(const QString& load, const QString& loading, const QString& unloading) {
    return (load + u' ' + loading + u' ' + unloading).toStdString();
}

std::vector<std::string> expectedLevelLines(const Plan& plan) {
    std::vector<std::string> out;
    for (const LevelEnd& end : expectedLevelEnds(plan))
        out.push_back(levelLine(QString::number(end.load), millimetres(end.lowerLoading),
                                millimetres(end.lowerUnloading)));
    return out;
}

std::vector<std::string> expectedCycleLines(const Plan& plan) {
    std::vector<std::string> out;
    for (const CycleRow& r : expectedCycleRows(plan))
        out.push_back(QStringList{QString::number(r.load), r.time, QString::number(r.cycle),
                                  millimetres(r.upperLoading), millimetres(r.lowerLoading),
                                  millimetres(r.upperUnloading), millimetres(r.lowerUnloading)}
                          .join(u' ')
                          .toStdString());
    return out;
}

// Everything the opened test shows of its levels, against the plan.
void expectLevelsOfPlan(Session& s, const Plan& plan) {
    std::vector<std::string> levels;
    for (const HorizontalLevelRow& level : s.derived.LevelSummarySP)
        levels.push_back(levelLine(QString::number(double(level.Load)), level.LowerLoading,
                                   level.LowerUnloading));
    EXPECT_EQ(levels, expectedLevelLines(plan)) << "level summary";

    GridModel grid;
    ToolStates tools;
    ASSERT_TRUE(showSummaryTable(s, {}, grid, tools).changed());
    EXPECT_EQ(gridLines(grid, {1, 3, 4}), expectedLevelLines(plan)) << "summary table";
    ASSERT_TRUE(showLoadSettlementTable(s, {}, grid, tools).changed());
    EXPECT_EQ(gridLines(grid, {1, 2, 3, 4, 5, 6, 7}), expectedCycleLines(plan)) << "cyclic table";

    const HorizontalScales scales = horizontalScales(s);
    const std::vector<HorizontalRatioPoint> points = horizontalRatioPoints(s, scales);
    const std::vector<double> increments = expectedIncrements(plan);
    EXPECT_EQ(points.size(), plan.levels.size()) << "ΔY0/ΔH points";
    for (std::size_t k = 0; k < std::min(points.size(), increments.size()); ++k) {
        SCOPED_TRACE("ΔY0/ΔH point of level " + std::to_string(k + 1));
        const double x = plan.levels[k].load * 1000.0 / (scales.levels * double(scales.loadStep));
        // Each increment over the level's own change of load (the load taken off at unloading),
        // on a full height of ratioFullScale mm a load step.
        const int loadBefore = k > 0 ? plan.levels[k - 1].load : 0;
        const double ratio = increments[k] / std::abs(plan.levels[k].load - loadBefore);
        double y = ratio * double(scales.loadStep) * 1000 / double(scales.ratioFullScale) + 50;
        if (k > 0) y = std::min(y, 1000.0); // only the first point may stand above the top
        EXPECT_NEAR(points[k].x, x, 0.01);
        EXPECT_NEAR(points[k].y, y, 0.01);
    }
    EXPECT_EQ(horizontalMarkablePoints(s), int(plan.levels.size()));

    const std::array<QString, 4> markLoads = horizontalMarkLoads(s);
    const std::vector<LevelEnd> ends = expectedLevelEnds(plan);
    expectMarkLoad(markLoads[0], expectedLoadAt(ends, 6), "load at 6 mm");
    expectMarkLoad(markLoads[1], expectedLoadAt(ends, 10), "load at 10 mm");
}

} // namespace

TEST(HorizontalLevelWalk, EveryLayoutKeepsEachLevelsReadingsWhateverTheirCount) {
    struct Case {
        const char* name;
        FileLayout layout;
        int code;
        std::vector<int> loads;
        std::vector<int> counts;
        Numbers numbers;
        bool unloading;
        bool blankSecondTimes = false;
        float loadScatter = 0;
    };
    const std::vector<int> rising6 = {40, 80, 120, 160, 200, 240};
    // Loads and readings a level; with cycle numbers; with unloading readings (a cyclic test).
    // clang-format off
    const Case cases[] = {
        {"311 pairs, code 62, five readings", FileLayout::ProgramPairs, 62,
         rising6, times(6, 5), Counted, true},
        {"311 pairs, code 93, five to seven readings", FileLayout::ProgramPairs, 93,
         {30, 60, 90, 120, 150, 180}, {5, 5, 6, 6, 7, 7}, Counted, false},
        {"311 pairs, code 93, four readings, no cycles, ending at 0 kN", FileLayout::ProgramPairs, 93,
         {30, 60, 90, 120, 150, 180, 90, 0}, times(8, 4), NoCycles, false},
        {"311 instrument, code 62, three and four readings", FileLayout::InstrumentRecords, 62,
         {50, 100, 150, 200, 250}, {3, 3, 4, 4, 3}, Counted, true},
        {"311 instrument, code 93, six and seven readings, no cycles, ending at 0 kN",
         FileLayout::InstrumentRecords, 93,
         {40, 80, 120, 160, 200, 0}, {6, 7, 6, 7, 6, 4}, NoCycles, false},
        {"311 instrument, code 93, five readings", FileLayout::InstrumentRecords, 93,
         rising6, times(6, 5), Counted, false},
        {"267 pairs, six and seven readings", FileLayout::OldPairs, 62,
         {40, 80, 120, 160, 200}, {6, 7, 6, 7, 5}, Counted, true},
        {"267 pairs, four readings, no cycles, ending at 0 kN", FileLayout::OldPairs, 62,
         {40, 80, 120, 160, 200, 0}, times(6, 4), NoCycles, false},
        // The second record's time is not read: a blank one is as sound as the first's.
        {"267 pairs, five readings, blank second times", FileLayout::OldPairs, 62,
         rising6, times(6, 5), Counted, true, true},
        {"112 rows, three to seven readings", FileLayout::OldRows, 62,
         {40, 80, 120, 160, 200}, {3, 4, 5, 6, 7}, Counted, true},
        {"112 rows, seven to three readings, no cycles", FileLayout::OldRows, 62,
         {40, 80, 120, 160, 200}, {7, 6, 5, 4, 3}, NoCycles, false},
        {"116 rows, four readings", FileLayout::Rows, 62,
         rising6, times(6, 4), Counted, true},
        {"116 rows, four readings, no cycles, ten levels ending at 0 kN", FileLayout::Rows, 62,
         {30, 60, 90, 120, 150, 180, 210, 240, 150, 0}, times(10, 4), NoCycles, false},
        {"116 rows, five readings, no cycles", FileLayout::Rows, 62,
         rising6, times(6, 5), NoCycles, true},
        // Loads an instrument read vary a little within a level; its level starts tell the
        // levels apart, and each level takes its level start's load.
        {"311 instrument, code 93, six and seven readings, no cycles, loads as read",
         FileLayout::InstrumentRecords, 93,
         {30, 60, 90, 120, 150, 180}, {6, 7, 6, 7, 6, 7}, NoCycles, false, false, 0.3f},
        {"311 instrument, code 62, four readings, no cycles, loads as read",
         FileLayout::InstrumentRecords, 62, rising6, times(6, 4), NoCycles, true, false, 0.3f},
        {"116 rows, four readings, no cycles, loads as read, ending at 0 kN", FileLayout::Rows, 62,
         {30, 60, 90, 120, 150, 180, 0}, times(7, 4), NoCycles, false, false, 0.3f},
        // One reading a level, every load its own.
        {"311 pairs, one reading a level, no cycles", FileLayout::ProgramPairs, 62,
         {30, 60, 90, 120, 150, 180, 210, 240}, times(8, 1), NoCycles, false},
        {"116 rows, one reading a level, no cycles", FileLayout::Rows, 93,
         {30, 60, 90, 120, 150, 180, 210, 240}, times(8, 1), NoCycles, false},
        // 1 to 5 over and over, which older saves wrote whatever the levels.
        {"116 rows, six readings numbered over and over", FileLayout::Rows, 62,
         {30, 60, 90, 120, 150}, times(5, 6), OverAndOver, false},
        {"311 pairs, code 93, six and seven readings numbered over and over",
         FileLayout::ProgramPairs, 93,
         {30, 60, 90, 120, 150, 180}, {6, 7, 6, 7, 6, 7}, OverAndOver, false},
        {"267 pairs, four readings numbered over and over", FileLayout::OldPairs, 62,
         rising6, times(6, 4), OverAndOver, true},
        {"116 rows, five readings but one of four numbered over and over", FileLayout::Rows, 93,
         {40, 80, 120, 160, 200}, {5, 5, 4, 5, 5}, OverAndOver, false},
        {"112 rows, five readings numbered over and over", FileLayout::OldRows, 62,
         rising6, times(6, 5), OverAndOver, true},
    };
    // clang-format on
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int n = 0;
    // A case that cannot be opened or saved ends there, and the next one runs.
    const auto walk = [&](const Case& c) {
        Plan plan;
        plan.layout = c.layout;
        plan.standardCode = c.code;
        plan.blankSecondTimes = c.blankSecondTimes;
        plan.loadScatter = c.loadScatter;
        plan.levels = numbered(plannedLevels(c.loads, c.counts, c.numbers != NoCycles, c.unloading),
                               c.numbers);
        const QString path = dir.filePath(QStringLiteral("walk%1.vwy").arg(++n));
        ReadOutcome read = openDataFileByName(writeDataFileBytes(path, fileBytes(plan)));
        ASSERT_EQ(read.outcome, OpenOutcome::Opened);
        ASSERT_TRUE(read.session);
        // The open tells of cycles it numbered afresh, and of nothing else.
        if (renumberedByLoads(c.numbers, c.layout, c.counts)) {
            EXPECT_EQ(read.notice().count(u'\n'), 0) << read.notice().toStdString();
            EXPECT_TRUE(read.notice().contains(u"按荷载的变化")) << read.notice().toStdString();
        } else {
            EXPECT_EQ(read.notice(), QString());
        }
        {
            SCOPED_TRACE("as opened");
            expectLevelsOfPlan(*read.session, plan);
        }

        const QString saved = dir.filePath(QStringLiteral("saved%1.vwy").arg(n));
        ASSERT_EQ(saveTestAs(*read.session, saved), std::nullopt);
        ReadOutcome again = openDataFileByName(saved);
        ASSERT_EQ(again.outcome, OpenOutcome::Opened);
        ASSERT_TRUE(again.session);
        SCOPED_TRACE("saved and opened again");
        EXPECT_EQ(again.notice(), QString()); // the numbers are the program's own
        expectLevelsOfPlan(*again.session, plan);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        walk(c);
    }
}

TEST(HorizontalLevelWalk, ARowDeletedInsideALevelLeavesAFileThatOpensAsSaved) {
    // The fourth reading of the second level goes: its level counts 1, 2, 3, 5, 6, 7.
    const std::vector<int> counts = {6, 7, 6};
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const FileLayout layout : {FileLayout::ProgramPairs, FileLayout::OldPairs,
                                    FileLayout::Rows, FileLayout::InstrumentRecords}) {
        SCOPED_TRACE(int(layout));
        Plan plan;
        plan.layout = layout;
        plan.levels = plannedLevels({40, 80, 120}, counts, true, true);
        const QString path = dir.filePath(QStringLiteral("gap.vwy"));
        ReadOutcome read = openDataFileByName(writeDataFileBytes(path, fileBytes(plan)));
        ASSERT_EQ(read.outcome, OpenOutcome::Opened);
        Session& s = *read.session;
        GridModel grid;
        ToolStates tools;
        ASSERT_TRUE(showRecordTable(s, {}, grid, tools).changed());
        grid.setCurrent(2 + 6 + 3, 1); // grid rows start at 2
        ScriptedAsker asker;           // a reading inside a level goes without a question
        deleteRowCommand(s, grid, asker);
        ASSERT_EQ(s.test.RowCountSP, 18);

        const QString saved = dir.filePath(QStringLiteral("gap-saved.vwy"));
        ASSERT_EQ(saveTestAs(s, saved), std::nullopt);
        ReadOutcome again = openDataFileByName(saved);
        ASSERT_EQ(again.outcome, OpenOutcome::Opened);
        EXPECT_EQ(again.notice(), QString());
        std::vector<int> opened;
        for (int r = 0; r < again.session->test.RowCountSP; ++r)
            opened.push_back(again.session->test.RecordTableSP[std::size_t(r)].Cycle);
        EXPECT_EQ(opened, (std::vector<int>{1, 2, 3, 4, 5, 6, 1, 2, 3, 5, 6, 7, 1, 2, 3, 4, 5, 6}));
        std::vector<float> loads;
        for (const HorizontalLevelRow& level : again.session->derived.LevelSummarySP)
            loads.push_back(level.Load);
        EXPECT_EQ(loads, (std::vector<float>{40, 80, 120}));
    }
}

} // namespace horizontal_level_walk_tests
