// Editing a horizontal test in its record grid: what an edit stores and recomputes, the
// re-timing of a level whose first time was typed, and deleting a level.
#include "core/families/horizontal/HorizontalFiles.h"
#include "support/AgreeingAsker.h"
#include "core/model/HorizontalSummary.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "core/platform/GridModel.h"
#include "core/platform/ToolStates.h"
#include "core/tables/AfterEdit.h"
#include "core/tables/DeleteLevel.h"
#include "core/tables/DeleteRow.h"
#include "core/tables/InsertLevel.h"
#include "core/tables/InsertRow.h"
#include "core/tables/TableViews.h"

#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>


using namespace vrt;

namespace horizontal_editing_tests {

namespace {

struct Reading {
    const char* time;
    float load;
    int cycle;
    float gauge = 1;
};

std::unique_ptr<Session> horizontalTest(const std::vector<Reading>& rows) {
    auto s = std::make_unique<Session>();
    s->CurrentFilePath = QStringLiteral("/data/H1.vwy");
    s->test.DataKind = DataKindCode::Horizontal;
    s->test.LoadStep = 40;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        RecordRowSP& r = s->test.RecordTableSP.at(i);
        r.Time.setText(QString::fromLatin1(rows[i].time));
        r.Load = rows[i].load;
        r.Cycle = static_cast<std::int16_t>(rows[i].cycle);
        r.Gauges.fill(rows[i].gauge);
    }
    s->test.RowCountSP = static_cast<int>(rows.size());
    s->test.RecordTableSP.at(rows.size()).Load = RecordRowSP::EmptyLoad;
    recomputeHorizontal(*s);
    return s;
}

GridModel recordGrid(Session& s) {
    GridModel grid;
    ToolStates tools;
    showRecordTable(s, {}, grid, tools);
    return grid;
}

CommandResult type(Session& s, GridModel& grid, int row, int col, const char* text) {
    grid.setEditedText(row, col, QString::fromLatin1(text));
    return afterCellEdit(s, grid, row, col, agreeingAsker());
}

QStringList times(const GridModel& grid, int col = 2) {
    QStringList out;
    for (int r = 2; r < grid.rows(); ++r) out << grid.text(r, col);
    return out;
}

} // namespace

TEST(HorizontalCellEdit, StoresTheTypedCellAndKeepsTheOthersAtFullPrecision) {
    auto s = horizontalTest({{"09:00", 40, 1, 1.2451f}, {"09:06", 40, 2, 2}, {"09:12", 80, 1, 3}});
    GridModel grid = recordGrid(*s);
    ASSERT_EQ(grid.text(2, 4), QStringLiteral("1.25")); // shown rounded
    EXPECT_TRUE(cellEditingBuilt(*s));
    const CommandResult result = type(*s, grid, 3, 5, "2.5");
    EXPECT_EQ(result.change, Change::Test);
    EXPECT_EQ(result.undo, UndoStep::Push);
    EXPECT_TRUE(s->DataModified);
    EXPECT_EQ(grid.text(3, 5), QStringLiteral("2.50"));
    EXPECT_FLOAT_EQ(s->test.RecordTableSP[1].Gauges[1], 2.5f);
    EXPECT_FLOAT_EQ(s->test.RecordTableSP[0].Gauges[0], 1.2451f); // not the 1.25 shown
    EXPECT_EQ(s->test.RowCountSP, 3);
    EXPECT_TRUE(s->test.RecordTableSP[3].isEmpty());
    // The averages follow: the upper pair of row 1 is now (2 + 2.5) / 2.
    EXPECT_FLOAT_EQ(s->test.AvgRecordTableSP[1].Gauges[0], 2.25f);
}

TEST(HorizontalCellEdit, ACycleNumberMakesANewLevelAndTheLoadStepFollows) {
    auto s = horizontalTest({{"09:00", 40, 1}, {"09:06", 40, 2}, {"09:12", 100, 2}});
    ASSERT_EQ(s->derived.LevelSummarySP.size(), 1u);
    GridModel grid = recordGrid(*s);
    type(*s, grid, 4, 3, "1");
    EXPECT_EQ(s->test.RecordTableSP[2].Cycle, 1);
    EXPECT_EQ(s->derived.LevelSummarySP.size(), 2u);
    EXPECT_FLOAT_EQ(s->test.LoadStep, 60); // 100 less 40
}

TEST(HorizontalCellEdit, NothingIsStoredWithoutANumberOrOutsideTheRecordTable) {
    auto s = horizontalTest({{"09:00", 40, 1}, {"09:06", 40, 2}});
    GridModel grid = recordGrid(*s);
    const StoredTest before = s->test;
    for (const char* text : {"abc", "1e39"}) {
        const CommandResult result = type(*s, grid, 2, 4, text);
        EXPECT_FALSE(result.changed()) << text;
        EXPECT_EQ(result.undo, UndoStep::None);
        EXPECT_TRUE(result.refresh.testFlag(Refresh::Table));
    }
    EXPECT_FALSE(s->DataModified);
    s->view.TableView = 3;
    EXPECT_FALSE(cellEditingBuilt(*s));
    EXPECT_FALSE(type(*s, grid, 2, 4, "5").changed());
    EXPECT_TRUE(s->test.RecordTableSP[0] == before.RecordTableSP[0]);
}

TEST(HorizontalRetime, TheModesMoveTheLevelAndTheLaterReadings) {
    const std::vector<Reading> rows = {{"08:00", 40, 1}, {"08:06", 40, 2}, {"08:12", 40, 3},
                                       {"08:30", 80, 1}, {"08:36", 80, 2}, {"--:--", 80, 3},
                                       {"", 80, 4}};
    struct Case {
        int mode;
        const char* typed;
        QStringList expected;
    } cases[] = {
        {0, "08:10", {"08:10", "08:06", "08:12", "08:30", "08:36", "--:--", ""}},
        {1, "08:10", {"08:10", "08:16", "08:22", "08:30", "08:36", "--:--", ""}},
        {1, "23:55", {"23:55", "00:01", "00:07", "08:30", "08:36", "--:--", ""}},
        // The later readings move by the ten minutes the level's last time moved; the rows
        // without a time are given none.
        {2, "08:10", {"08:10", "08:16", "08:22", "08:40", "08:46", "--:--", ""}},
        // Every later level from its own first time.
        {3, "08:10", {"08:10", "08:16", "08:22", "08:30", "08:36", "08:42", "08:48"}},
    };
    for (const Case& c : cases) {
        auto s = horizontalTest(rows);
        s->options.SettingsTable.setText(60, Field::B, QString::number(c.mode));
        GridModel grid = recordGrid(*s);
        type(*s, grid, 2, 2, c.typed);
        EXPECT_EQ(times(grid), c.expected) << "mode " << c.mode << " " << c.typed;
        for (int r = 0; r < 7; ++r)
            EXPECT_EQ(s->test.RecordTableSP[std::size_t(r)].Time.text().trimmed(), c.expected[r])
                << "mode " << c.mode << " row " << r;
    }
}

// From the eighth re-timed row of a level on, mode 2 steps by the last loading interval.
TEST(HorizontalRetime, LongLevelsTakeTheLastLoadingIntervalInMode2) {
    std::vector<Reading> rows;
    for (int c = 0; c < 10; ++c) rows.push_back({"08:00", 40, c == 0 ? 1 : 2});
    for (const int mode : {1, 2}) {
        auto s = horizontalTest(rows);
        s->test.LoadReadIntervals[6] = 30;
        s->options.SettingsTable.setText(60, Field::B, QString::number(mode));
        GridModel grid = recordGrid(*s);
        type(*s, grid, 2, 2, "10:00");
        const QStringList t = times(grid);
        EXPECT_EQ(t[7], QStringLiteral("10:42")) << mode;
        EXPECT_EQ(t[8], mode == 2 ? QStringLiteral("11:12") : QStringLiteral("10:48"));
        EXPECT_EQ(t[9], mode == 2 ? QStringLiteral("11:42") : QStringLiteral("10:54"));
    }
}

// A time-edit mode that is no number ends the edit of a level's first time: nothing is stored
// or recomputed and the table shows the test again; a mode that is a number other than 1 to 3
// re-times nothing. A later cycle's time needs no mode and is stored whatever the setting.
TEST(HorizontalRetime, AModeThatIsNoNumberEndsTheEditOfALevelsFirstTime) {
    const std::vector<Reading> rows = {{"08:00", 40, 1}, {"08:06", 40, 2}, {"08:12", 40, 3}};
    for (const char* mode : {"", "abc", " "}) {
        auto s = horizontalTest(rows);
        s->options.SettingsTable.setText(60, Field::B, QString::fromLatin1(mode));
        GridModel grid = recordGrid(*s);
        const CommandResult result = type(*s, grid, 2, 2, "08:10");
        EXPECT_FALSE(result.changed()) << '"' << mode << '"';
        EXPECT_EQ(result.undo, UndoStep::None);
        EXPECT_TRUE(result.refresh.testFlag(Refresh::Table));
        EXPECT_FALSE(s->DataModified);
        EXPECT_EQ(s->test.RecordTableSP[0].Time.text().trimmed(), QStringLiteral("08:00"));
        EXPECT_FALSE(result.message.isEmpty()); // the status bar says why

        grid = recordGrid(*s); // as the window shows the table again
        EXPECT_EQ(grid.text(2, 2), QStringLiteral("08:00"));
        const CommandResult later = type(*s, grid, 3, 2, "08:07");
        EXPECT_EQ(later.undo, UndoStep::Push) << '"' << mode << '"';
        EXPECT_EQ(s->test.RecordTableSP[1].Time.text().trimmed(), QStringLiteral("08:07"));
    }
    for (const char* mode : {"1.5", "4", "-1"}) {
        auto s = horizontalTest(rows);
        s->options.SettingsTable.setText(60, Field::B, QString::fromLatin1(mode));
        GridModel grid = recordGrid(*s);
        EXPECT_EQ(type(*s, grid, 2, 2, "08:10").undo, UndoStep::Push) << mode;
        EXPECT_EQ(times(grid), (QStringList{"08:10", "08:06", "08:12"})) << mode;
    }
}

TEST(HorizontalCellEdit, ALoadWithTheOilColumnTakesItsForm) {
    auto s = horizontalTest({{"09:00", 40, 1}, {"09:06", 40, 2}});
    s->test.RecordLayout = Layout::VrtOil;
    GridModel grid = recordGrid(*s);
    ASSERT_EQ(grid.cols(), 13);
    type(*s, grid, 2, 1, "42.5");
    EXPECT_EQ(grid.text(2, 1), QStringLiteral("42")); // no load had a fraction: halves to even
    EXPECT_FLOAT_EQ(s->test.RecordTableSP[0].Load, 42);
    type(*s, grid, 3, 5, "0.123");
    EXPECT_FLOAT_EQ(s->test.RecordTableSP[1].Gauges[0], 0.12f);
    EXPECT_EQ(s->test.RecordTableSP[1].Time.text(), QStringLiteral("09:06"));
}

TEST(HorizontalRetime, ARowOfALaterCycleRetimesNothing) {
    auto s = horizontalTest({{"08:00", 40, 1}, {"08:06", 40, 2}, {"08:12", 40, 3}});
    s->options.SettingsTable.setText(60, Field::B, u"1");
    GridModel grid = recordGrid(*s);
    type(*s, grid, 3, 2, "09:00");
    EXPECT_EQ(times(grid), (QStringList{"08:00", "09:00", "08:12"}));
}

TEST(HorizontalDeleteLevel, TakesTheLevelOutOfTheTestAsOneStep) {
    const std::vector<Reading> rows = {{"08:00", 40, 1, 1.2451f}, {"08:06", 40, 2},
                                       {"08:12", 80, 1},          {"08:18", 80, 2},
                                       {"08:24", 80, 3},          {"08:30", 120, 1}};
    struct Case {
        int currentRow; // grid row
        std::vector<float> loadsLeft;
    } cases[] = {
        {5, {40, 40, 120}}, {4, {40, 40, 120}}, {7, {40, 40, 80, 80, 80}}, {2, {80, 80, 80, 120}}};
    for (const Case& c : cases) {
        auto s = horizontalTest(rows);
        GridModel grid = recordGrid(*s);
        grid.setCurrent(c.currentRow, 4);
        ScriptedAsker asker;
        // On a level's first row the question says the whole level goes.
        asker.expect(c.currentRow != 5 ? QStringLiteral("将要删除本级数据，确认要删除吗？")
                                       : QStringLiteral("确定要删除本级数据吗?"),
                     Answer::Yes);
        const CommandResult result = deleteLevelCommand(*s, grid, asker);
        EXPECT_TRUE(asker.done()) << c.currentRow;
        EXPECT_EQ(result.undo, UndoStep::Push) << c.currentRow;
        EXPECT_TRUE(s->DataModified);
        ASSERT_EQ(s->test.RowCountSP, int(c.loadsLeft.size())) << c.currentRow;
        for (std::size_t r = 0; r < c.loadsLeft.size(); ++r)
            EXPECT_FLOAT_EQ(s->test.RecordTableSP[r].Load, c.loadsLeft[r]) << c.currentRow;
        EXPECT_TRUE(s->test.RecordTableSP[c.loadsLeft.size()].isEmpty());
        if (c.loadsLeft[0] == 40) {
            EXPECT_FLOAT_EQ(s->test.RecordTableSP[0].Gauges[0], 1.2451f);
        }
    }
}

TEST(HorizontalDeleteLevel, ADeclinedQuestionChangesNothing) {
    auto s = horizontalTest({{"08:00", 40, 1}, {"08:06", 40, 2}, {"08:12", 80, 1}});
    GridModel grid = recordGrid(*s);
    grid.setCurrent(3, 4);
    const int shownRows = grid.rows();
    const StoredTest before = s->test;
    ScriptedAsker asker;
    asker.expect(QStringLiteral("确定要删除本级数据吗?"), Answer::No);
    const CommandResult result = deleteLevelCommand(*s, grid, asker);
    EXPECT_FALSE(result.changed());
    EXPECT_EQ(result.undo, UndoStep::None);
    EXPECT_FALSE(s->DataModified);
    EXPECT_EQ(s->test.RowCountSP, before.RowCountSP);
    EXPECT_EQ(grid.rows(), shownRows);
}

TEST(HorizontalLoadAxis, ReachesTheLargestLevelLoadAndAtLeastTenSteps) {
    struct Case {
        float step, largest, top;
        int levels;
    } cases[] = {
        {50, 480, 500, 10}, // ten steps at least
        {50, 800, 800, 16},
        {40, 500, 500, 12}, // 12.5 levels, halves to even
        {40, 0, 400, 10},   // no level load above 0
    };
    for (const Case& c : cases) {
        auto s = horizontalTest({{"08:00", c.largest / 2, 1}, {"08:06", c.largest, 1}});
        s->test.LoadStep = c.step;
        recomputeHorizontal(*s);
        EXPECT_FLOAT_EQ(s->derived.LoadAxisTopSP, c.top) << c.largest;
        EXPECT_FLOAT_EQ(s->derived.MaxLoad, c.largest); // the test's own, whatever the axis
        EXPECT_EQ(s->derived.LoadStepsSP, c.levels) << c.largest;
    }
}

TEST(HorizontalCycleNumbering, NumbersLevelsTheLoadsContradictAndKeepsTheMarksOnTheirLoads) {
    // Levels of three readings numbered 1 to 5 over and over, as an older numbering left them:
    // the loads change at a reading of cycle 4 and stay, so each level counts its readings from 1
    // again, whether the loads are exact or scatter by 3 % about their level's, as a controller
    // holds them.
    for (const float scatter : {0.0f, 0.03f})
        for (const int layout : {0, Layout::VrtOil}) {
            SCOPED_TRACE(testing::Message() << scatter << " layout " << layout);
            std::vector<Reading> rows;
            for (int i = 0; i < 12; ++i) {
                const float load = float(50 * (1 + i / 3));
                const float off = i % 3 == 0 ? 0 : (i % 3 == 1 ? scatter : -scatter) * load;
                rows.push_back({"08:00", load + off, i % 5 + 1});
            }
            auto s = horizontalTest(rows);
            s->test.RecordLayout = layout;
            s->view.TableView = 1;
            // The marks stand on the levels that start at the rows of cycle 1 at 100 and 150 kN
            // (rows 5 and 10 of the old numbering: its second and third levels).
            s->test.RecordTableSP[20].Number = 1;
            s->test.RecordTableSP[21].Number = 2;
            const CommandResult result = numberHorizontalCycles(*s);
            EXPECT_EQ(result.undo, UndoStep::Push);
            EXPECT_TRUE(s->DataModified);
            EXPECT_TRUE(result.message.text.contains(u"分为 4 级"))
                << result.message.text.toStdString();
            for (std::size_t r = 0; r < 12; ++r)
                EXPECT_EQ(s->test.RecordTableSP[r].Cycle, int(r % 3) + 1) << r;
            ASSERT_EQ(s->derived.LevelSummarySP.size(), 4u);
            // Row 5 now lies in the level of 100 kN, row 10 in that of 200 kN: the marks follow
            // their rows' loads, not their old places.
            EXPECT_EQ(s->test.RecordTableSP[20].Number, 1);
            EXPECT_EQ(s->test.RecordTableSP[21].Number, 3);
            // Numbered in the column the layout shows them in.
            const GridModel grid = recordGrid(*s);
            EXPECT_EQ(grid.text(8, layout == Layout::VrtOil ? 4 : 3), QString::number(1));
        }
}

TEST(HorizontalCycleNumbering, MarksWhoseLevelsBecomePartOfTheFirstAreClearedAndSaidSo) {
    // The numbers start a second level at 50.5 kN, among the first level's readings, that goes
    // on at 100 kN, where the next begins; the marks stand on it, which the loads join to the
    // first, and on the level at 150 kN, which keeps its load; both on it clears both.
    const float loads[] = {50, 50.5f, 100, 100, 100, 100, 150, 150, 150};
    const int cycles[] = {1, 1, 2, 3, 1, 2, 1, 2, 3};
    for (const bool both : {false, true}) {
        std::vector<Reading> rows;
        for (int i = 0; i < 9; ++i) rows.push_back({"08:00", loads[i], cycles[i]});
        auto s = horizontalTest(rows);
        s->view.TableView = 1;
        s->test.RecordTableSP[20].Number = 1;
        s->test.RecordTableSP[21].Number = both ? 1 : 3;
        const CommandResult result = numberHorizontalCycles(*s);
        EXPECT_EQ(result.undo, UndoStep::Push);
        ASSERT_EQ(s->derived.LevelSummarySP.size(), 3u);
        EXPECT_EQ(s->test.RecordTableSP[20].Number, 0);
        EXPECT_EQ(s->test.RecordTableSP[21].Number, both ? 0 : 2);
        EXPECT_TRUE(result.message.text.endsWith(
            both ? u"第一拐点和第二拐点所在的级已并入第 1 级（第 1 级不能标记），这两个标记已清除，"
                   u"请重新标记。"
                 : u"第一拐点所在的级已并入第 1 级（第 1 级不能标记），该标记已清除，请重新标记。"))
            << result.message.text.toStdString();
    }
}

TEST(HorizontalCycleNumbering, LeavesNumbersTheLoadsAgreeWithAsTheyAreAndSaysSo) {
    // A cyclic test as the new-test dialog makes it (five cycles a level, every cycle after the
    // first drawn up to 10 kN off its level of 10 kN steps), a slow test read three times a level
    // at one load, and levels read 1, 2, 3 then again after a pause 4, 5: nothing to number.
    const float draws[] = {10, 3, -7, 9, -10, 1, 8, -4, 10, -9, 6, -2, 0, 7, -8};
    std::vector<Reading> cyclic, oneLoad, resumed;
    for (int i = 0; i < 15; ++i) {
        const int level = i / 5;
        const float load = float(10 * (level + 1)) + (i % 5 == 0 ? 0 : draws[i]);
        cyclic.push_back({"08:00", std::max(load, 0.0f), i % 5 + 1});
        oneLoad.push_back({"08:00", 40, i % 3 + 1});
        resumed.push_back({"08:00", float(20 * (level + 1)), i % 5 + 1});
    }
    for (const auto* rows : {&cyclic, &oneLoad, &resumed}) {
        auto s = horizontalTest(*rows);
        s->view.TableView = 1;
        s->test.RecordTableSP[20].Number = 2;
        const CommandResult result = numberHorizontalCycles(*s);
        EXPECT_FALSE(result.changed());
        EXPECT_EQ(result.undo, UndoStep::None);
        EXPECT_FALSE(s->DataModified);
        EXPECT_TRUE(result.message.text.contains(u"未作改动")) << result.message.text.toStdString();
        for (std::size_t r = 0; r < rows->size(); ++r)
            EXPECT_EQ(s->test.RecordTableSP[r].Cycle, (*rows)[r].cycle) << r;
        EXPECT_EQ(s->test.RecordTableSP[20].Number, 2);
    }
}

TEST(HorizontalCycleNumbering, ACountThatStaysAtFiveIsNoCyclicNumbering) {
    // Ten levels of five readings at 40 ... 400 kN counted 1, 2, 3, 4, 5, 5, 5 ... (a controller
    // whose count stopped), or 1, 2, 2, 2 ...: one "level" of every reading, whose cycles are no
    // reloads of one load. The loads give the ten levels.
    for (const bool atFive : {true, false}) {
        SCOPED_TRACE(atFive);
        std::vector<Reading> rows;
        for (int i = 0; i < 50; ++i)
            rows.push_back({"08:00", float(40 * (i / 5 + 1)),
                            atFive ? std::min(i + 1, 5) : std::min(i + 1, 2)});
        auto s = horizontalTest(rows);
        s->view.TableView = 1;
        const CommandResult result = numberHorizontalCycles(*s);
        EXPECT_EQ(result.undo, UndoStep::Push);
        EXPECT_TRUE(result.message.text.contains(u"分为 10 级"))
            << result.message.text.toStdString();
        EXPECT_EQ(s->derived.LevelSummarySP.size(), 10u);
    }
}

TEST(HorizontalCycleNumbering, ChangesNothingWhereNothingIsToNumber) {
    // Numbers already in order, a test without rows, and a summary on show.
    auto ordered = horizontalTest({{"08:00", 40, 1}});
    ordered->view.TableView = 1;
    EXPECT_FALSE(numberHorizontalCycles(*ordered).changed());
    EXPECT_FALSE(ordered->DataModified);
    auto empty = horizontalTest({});
    empty->view.TableView = 1;
    EXPECT_FALSE(numberHorizontalCycles(*empty).changed());
    auto summary = horizontalTest({{"08:00", 40, 3}});
    summary->view.TableView = 3;
    EXPECT_FALSE(numberHorizontalCycles(*summary).changed());
    EXPECT_EQ(summary->test.RecordTableSP[0].Cycle, 3);
}

// The marks stand on levels, not on places: a level or a row put in or taken out before a marked
// level leaves the mark on it, at its load; a mark whose level went is cleared and said so.
TEST(HorizontalMarks, FollowTheirLevelsThroughTheCommandsThatMoveRows) {
    enum class Command { InsertLevel, DeleteLevel, InsertRow, DeleteRow };
    struct Case {
        const char* name;
        Command command;
        int gridRow;
        std::array<float, 2> marksAt; // the loads the marks stand on after it; 0: cleared
        const char16_t* note;         // the end of the status line; empty: nothing of marks
    };
    const Case cases[] = {
        {"a level put in after 80 kN", Command::InsertLevel, 4, {120, 200}, u""},
        {"the level of 80 kN taken out", Command::DeleteLevel, 4, {120, 200}, u""},
        {"the marked level of 120 kN taken out", Command::DeleteLevel, 6, {0, 200},
         u"第一拐点所在的级已删除，该标记已清除。"},
        {"a reading put in at 80 kN", Command::InsertRow, 5, {120, 200}, u""},
        {"the first reading of 80 kN taken out", Command::DeleteRow, 4, {120, 200}, u""},
        {"the one reading of 160 kN taken out", Command::DeleteRow, 8, {120, 200}, u""},
    };
    // Levels of 40, 80, 120, 200 kN read twice and 160 kN once; marks on 120 and 200 kN.
    const std::vector<Reading> rows = {{"08:00", 40, 1},  {"08:06", 40, 2},  {"08:12", 80, 1},
                                       {"08:18", 80, 2},  {"08:24", 120, 1}, {"08:30", 120, 2},
                                       {"08:36", 160, 1}, {"08:42", 200, 1}, {"08:48", 200, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = horizontalTest(rows);
        s->view.TableView = 1;
        s->test.RecordTableSP[20].Number = 2;
        s->test.RecordTableSP[21].Number = 4;
        GridModel grid = recordGrid(*s);
        grid.setCurrent(c.gridRow, 4);
        ScriptedAsker asker;
        testsupport::SeededUniform random(1);
        CommandResult result;
        switch (c.command) {
        case Command::InsertLevel:
            asker.expect(QStringLiteral("要在本级之后插入一级吗？"), Answer::Yes);
            result = insertLevelCommand(*s, grid, asker, random);
            break;
        case Command::DeleteLevel:
            asker.expect(QStringLiteral("将要删除本级数据，确认要删除吗？"), Answer::Yes);
            result = deleteLevelCommand(*s, grid, asker);
            break;
        case Command::InsertRow:
            result = insertRowCommand(*s, grid, random);
            break;
        case Command::DeleteRow:
            result = deleteRowCommand(*s, grid, asker);
            break;
        }
        ASSERT_EQ(result.undo, UndoStep::Push);
        const auto& levels = s->derived.LevelSummarySP;
        for (int mark = 0; mark < 2; ++mark) {
            const int point = int(s->test.RecordTableSP[std::size_t(20 + mark)].Number);
            if (c.marksAt[std::size_t(mark)] == 0) {
                EXPECT_EQ(point, 0) << mark;
                continue;
            }
            ASSERT_GT(point, 0) << mark;
            ASSERT_LT(std::size_t(point), levels.size()) << mark;
            EXPECT_EQ(levels[std::size_t(point)].Load, c.marksAt[std::size_t(mark)]) << mark;
        }
        if (*c.note)
            EXPECT_TRUE(result.message.text.endsWith(QString::fromUtf16(c.note)))
                << result.message.text.toStdString();
        else
            EXPECT_FALSE(result.message.text.contains(u"标记")) << result.message.text.toStdString();
    }
}

} // namespace horizontal_editing_tests
