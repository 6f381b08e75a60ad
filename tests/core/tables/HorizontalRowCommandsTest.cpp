// The row and displacement commands of a horizontal test's record table: inserting and deleting
// a row, deleting a level, reversing and correcting the displacements.
#include "core/families/horizontal/HorizontalFiles.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "core/platform/GridModel.h"
#include "core/platform/ToolStates.h"
#include "core/tables/DeleteLevel.h"
#include "core/tables/DeleteRow.h"
#include "core/tables/DisplacementCorrection.h"
#include "core/tables/InsertRow.h"
#include "core/tables/ReverseDisplacement.h"
#include "core/tables/TableViews.h"

#include "core/base/UniformRandom.h"

#include <gtest/gtest.h>

#include "support/GridTexts.h"
#include <array>
#include <functional>
#include <memory>
#include <set>
#include <vector>

using namespace vrt;

namespace horizontal_row_commands_tests {

namespace {

// Four levels of five rows, cycles 1 to 5 in each, every reading of its own (with a fourth
// decimal the grid does not show), so that any row moved, lost or rounded shows.
std::unique_ptr<Session> levelsTest(int levels = 4, int cyclesPerLevel = 5, int layout = 0) {
    auto s = std::make_unique<Session>();
    s->CurrentFilePath = QStringLiteral("/data/H1.vwy");
    s->test.DataKind = DataKindCode::Horizontal;
    s->test.RecordLayout = layout;
    s->test.LoadStep = 40;
    const int rows = levels * cyclesPerLevel;
    for (int i = 0; i < rows; ++i) {
        RecordRowSP& r = s->test.RecordTableSP.at(std::size_t(i));
        r.Time.setText(QStringLiteral("08:%1").arg(10 + i * 2));
        r.Load = float(40 * (i / cyclesPerLevel + 1));
        r.OilPressure = float(i) + 0.5f;
        r.Cycle = static_cast<std::int16_t>(i % cyclesPerLevel + 1);
        for (int k = 0; k < 8; ++k) r.Gauges[std::size_t(k)] = float(i + 1) + 0.1f * k + 0.0012f;
    }
    s->test.RowCountSP = rows;
    s->test.RecordTableSP.at(std::size_t(rows)).Load = RecordRowSP::EmptyLoad;
    s->test.RecordTableSP.at(std::size_t(rows)).Time.setText(QStringLiteral("11111"));
    recomputeHorizontal(*s);
    return s;
}

GridModel recordGrid(Session& s, int currentRow = 2, int currentCol = 4) {
    GridModel grid;
    ToolStates tools;
    showRecordTable(s, {}, grid, tools);
    grid.setCurrent(currentRow, currentCol);
    return grid;
}

std::vector<RecordRowSP> rowsOf(const Session& s) {
    std::vector<RecordRowSP> rows;
    for (int r = 0; r < s.test.RowCountSP; ++r)
        rows.push_back(s.test.RecordTableSP[std::size_t(r)]);
    return rows;
}

// The copy of a row makes nothing up: no number is drawn.
class NoDraws : public UniformSource {
public:
    double next() override {
        ADD_FAILURE() << "a number was drawn";
        return 0;
    }
};

// The command stored a change of the test as one undo step and showed the record table again.
void expectOneStep(const Session& s, const CommandResult& result) {
    EXPECT_EQ(result.change, Change::Test);
    EXPECT_EQ(result.undo, UndoStep::Push);
    EXPECT_TRUE(result.refresh.testFlag(Refresh::Table));
    EXPECT_TRUE(result.refresh.testFlag(Refresh::Curve));
    EXPECT_TRUE(s.DataModified);
}

void expectNothingChanged(const Session& s, const StoredTest& before, const CommandResult& result) {
    EXPECT_FALSE(result.changed());
    EXPECT_EQ(result.undo, UndoStep::None);
    EXPECT_FALSE(s.DataModified);
    EXPECT_EQ(s.test.RowCountSP, before.RowCountSP);
    for (int r = 0; r <= before.RowCountSP; ++r)
        EXPECT_TRUE(s.test.RecordTableSP[std::size_t(r)] == before.RecordTableSP[std::size_t(r)])
            << r;
}

} // namespace

TEST(HorizontalInsertRow, PutsAnExactCopyOfTheCurrentRowBelowItAsOneStep) {
    struct Case {
        int layout;
        int currentRow; // grid row
    } cases[] = {{0, 5}, {0, 21}, {Layout::VrtOil, 5}, {Layout::VrtOil, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "layout " << c.layout << " row " << c.currentRow);
        auto s = levelsTest(4, 5, c.layout);
        GridModel grid = recordGrid(*s, c.currentRow, 6);
        const std::vector<RecordRowSP> before = rowsOf(*s);
        NoDraws random;
        const CommandResult result = insertRowCommand(*s, grid, random);
        expectOneStep(*s, result);
        EXPECT_EQ(result.table, 1);
        ASSERT_TRUE(result.gridPosition);
        EXPECT_EQ(result.gridPosition->Row, c.currentRow + 1); // the new row
        EXPECT_EQ(result.gridPosition->Col, 6);

        const int at = c.currentRow - 2;
        std::vector<RecordRowSP> expected = before;
        expected.insert(expected.begin() + at + 1, before[std::size_t(at)]);
        ASSERT_EQ(s->test.RowCountSP, 21);
        EXPECT_EQ(s->test.ReadingCount, 21);
        for (std::size_t r = 0; r < expected.size(); ++r)
            EXPECT_TRUE(s->test.RecordTableSP[r] == expected[r]) << r;
        EXPECT_TRUE(s->test.RecordTableSP[21].isEmpty());
        EXPECT_TRUE(s->test.RecordTableSP[21].Time.is("11111"));

        // Shown again from the test: numbered afresh, the copy repeating every column.
        const GridModel shown = recordGrid(*s);
        ASSERT_EQ(shown.rows(), 23);
        for (int r = 2; r < shown.rows(); ++r)
            EXPECT_EQ(shown.text(r, 0), QString::number(r - 1)) << r;
        for (int col = 1; col < shown.cols(); ++col)
            EXPECT_EQ(shown.text(c.currentRow + 1, col), shown.text(c.currentRow, col)) << col;
    }
}

TEST(HorizontalInsertRow, AFullTableIsRefusedBeforeAnythingChanges) {
    auto s = levelsTest(600, 5); // 3000 rows: the row after them keeps the end mark
    ASSERT_EQ(s->test.RowCountSP, 3000);
    GridModel grid = recordGrid(*s, 10);
    const StoredTest before = s->test;
    NoDraws random;
    const CommandResult result = insertRowCommand(*s, grid, random);
    expectNothingChanged(*s, before, result);
    EXPECT_EQ(result.message.title, QStringLiteral("提示"));
    EXPECT_EQ(result.message.text, QStringLiteral("数据表已有3000行，不能再插入。"));

    // One row fewer still takes one.
    s->test.RowCountSP = 2999;
    s->test.RecordTableSP[2999].Load = RecordRowSP::EmptyLoad;
    grid = recordGrid(*s, 10);
    EXPECT_EQ(insertRowCommand(*s, grid, random).undo, UndoStep::Push);
    EXPECT_EQ(s->test.RowCountSP, 3000);
    EXPECT_TRUE(s->test.RecordTableSP[3000].isEmpty());
}

TEST(HorizontalDeleteRow, TakesTheCurrentRowOutWithoutAQuestionAsOneStep) {
    for (const int currentRow : {7, 21}) {
        SCOPED_TRACE(currentRow);
        auto s = levelsTest();
        GridModel grid = recordGrid(*s, currentRow, 5);
        std::vector<RecordRowSP> expected = rowsOf(*s);
        const bool levelStart = expected[std::size_t(currentRow - 2)].Cycle == 1;
        expected.erase(expected.begin() + (currentRow - 2));
        // A level's first reading taken out: its next reading starts the level, so that its
        // readings keep their level's load rather than the level's before.
        if (levelStart) expected[std::size_t(currentRow - 2)].Cycle = 1;
        ScriptedAsker asker; // asks nothing
        const CommandResult result = deleteRowCommand(*s, grid, asker);
        expectOneStep(*s, result);
        EXPECT_TRUE(asker.log.isEmpty());
        ASSERT_TRUE(result.gridPosition);
        EXPECT_EQ(result.gridPosition->Row, currentRow); // the window keeps it within the rows
        ASSERT_EQ(s->test.RowCountSP, 19);
        for (std::size_t r = 0; r < expected.size(); ++r)
            EXPECT_TRUE(s->test.RecordTableSP[r] == expected[r]) << r;
        EXPECT_TRUE(s->test.RecordTableSP[19].isEmpty());
        EXPECT_EQ(recordGrid(*s).text(20, 0), QStringLiteral("19")); // numbered afresh
    }
    // The only row: no row is left.
    auto one = levelsTest(1, 1);
    GridModel grid = recordGrid(*one, 2);
    ScriptedAsker asker;
    expectOneStep(*one, deleteRowCommand(*one, grid, asker));
    EXPECT_EQ(one->test.RowCountSP, 0);
    EXPECT_TRUE(one->test.RecordTableSP[0].isEmpty());
    EXPECT_EQ(recordGrid(*one).rows(), 2);
}

TEST(HorizontalRowCommands, ChangeNothingOffTheRecordTableOrOffTheRows) {
    auto summary = levelsTest();
    GridModel summaryGrid;
    ToolStates tools;
    showSummaryTable(*summary, {}, summaryGrid, tools);
    summaryGrid.setCurrent(3, 1);
    auto heading = levelsTest();
    GridModel headingGrid = recordGrid(*heading, 1);
    auto empty = levelsTest(0);
    GridModel emptyGrid = recordGrid(*empty, 2);
    for (auto [s, grid] :
         {std::pair{summary.get(), &summaryGrid}, std::pair{heading.get(), &headingGrid},
          std::pair{empty.get(), &emptyGrid}}) {
        const StoredTest before = s->test;
        NoDraws random;
        ScriptedAsker asker;
        const CommandResult inserted = insertRowCommand(*s, *grid, random);
        const CommandResult deleted = deleteRowCommand(*s, *grid, asker);
        expectNothingChanged(*s, before, inserted);
        expectNothingChanged(*s, before, deleted);
        // Quietly: the menu offers these commands in the record table only.
        EXPECT_TRUE(inserted.message.isEmpty());
        EXPECT_TRUE(deleted.message.isEmpty());
        EXPECT_TRUE(asker.log.isEmpty());
    }
}

// The header texts and the marks live in fixed rows beside the readings: moving readings up or
// down leaves them where they are (a project name that moved would head the report as the pile
// number), the marks pointing at the levels they were set on.
TEST(HorizontalRowCommands, HeaderTextsAndMarksStayInTheirRows) {
    struct Case {
        const char* what;
        std::function<CommandResult(Session&, GridModel&)> run;
        int rowsAfter;
        std::array<int, 2> marks{3, 4}; // the levels marked after it
    } cases[] = {
        {"insert a row",
         [](Session& s, GridModel& g) {
             NoDraws random;
             return insertRowCommand(s, g, random);
         },
         26},
        {"delete a row",
         [](Session& s, GridModel& g) {
             ScriptedAsker asker; // no question
             return deleteRowCommand(s, g, asker);
         },
         24},
        {"delete a level",
         [](Session& s, GridModel& g) {
             ScriptedAsker asker;
             asker.expect(QStringLiteral("将要删除本级数据，确认要删除吗？"), Answer::Yes);
             return deleteLevelCommand(s, g, asker);
         },
         20,
         {2, 3}}, // the first level went: the marked ones are a place nearer
    };
    for (const Case& c : cases) {
        auto s = levelsTest(5);
        for (const int r : {0, 1, 2, 3, 4, 5, 20, 21})
            s->test.RecordTableSP[std::size_t(r)].Text2.setText(QStringLiteral("item %1").arg(r));
        s->test.RecordTableSP[20].Number = 3;
        s->test.RecordTableSP[21].Number = 4;
        GridModel grid = recordGrid(*s, 2);
        const CommandResult result = c.run(*s, grid);
        EXPECT_EQ(result.undo, UndoStep::Push) << c.what;
        ASSERT_EQ(s->test.RowCountSP, c.rowsAfter) << c.what;
        for (const int r : {0, 1, 2, 3, 4, 5, 20, 21})
            EXPECT_EQ(s->test.RecordTableSP[std::size_t(r)].Text2.text().trimmed(),
                      QStringLiteral("item %1").arg(r))
                << c.what << " row " << r;
        EXPECT_EQ(s->test.RecordTableSP[20].Number, c.marks[0]) << c.what;
        EXPECT_EQ(s->test.RecordTableSP[21].Number, c.marks[1]) << c.what;
        // Behind the end mark no reading is left.
        const RecordRowSP& end = s->test.RecordTableSP[std::size_t(c.rowsAfter)];
        EXPECT_TRUE(end.isEmpty()) << c.what;
        EXPECT_EQ(end.Gauges[0], 0) << c.what;
    }
}

TEST(HorizontalDeleteLevel, FourLevelsOfFiveRowsLoseTheCurrentLevel) {
    struct Case {
        int layout;
        int currentRow;
        const char* question;
    } cases[] = {
        {0, 7, "将要删除本级数据，确认要删除吗？"}, // cycle 1 of the second level
        {0, 9, "确定要删除本级数据吗?"},            // cycle 3 of it
        {Layout::VrtOil, 7, "将要删除本级数据，确认要删除吗？"},
        {Layout::VrtOil, 11, "确定要删除本级数据吗?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "layout " << c.layout << " row " << c.currentRow);
        auto s = levelsTest(4, 5, c.layout);
        GridModel grid = recordGrid(*s, c.currentRow);
        std::vector<RecordRowSP> expected = rowsOf(*s);
        expected.erase(expected.begin() + 5, expected.begin() + 10); // grid rows 7 to 11
        ScriptedAsker asker;
        asker.expect(QString::fromUtf8(c.question), Answer::Yes);
        const CommandResult result = deleteLevelCommand(*s, grid, asker);
        EXPECT_TRUE(asker.done());
        expectOneStep(*s, result);
        EXPECT_TRUE(result.keepGridPosition); // the current row stays 7
        ASSERT_EQ(s->test.RowCountSP, 15);
        for (std::size_t r = 0; r < expected.size(); ++r)
            EXPECT_TRUE(s->test.RecordTableSP[r] == expected[r]) << r;
        // Row 7 now shows the first row of the former third level.
        const GridModel shown = recordGrid(*s);
        EXPECT_EQ(shown.text(7, 1), QStringLiteral("120"));
        EXPECT_EQ(shown.text(7, c.layout == Layout::VrtOil ? 4 : 3), QStringLiteral("1"));
    }
}

TEST(HorizontalReverse, TurnsEveryReadingOfTheTestAndBackAgain) {
    auto s = levelsTest(1, 2);
    s->test.RecordTableSP[0].Gauges[0] = 1.25f;
    s->test.RecordTableSP[0].Gauges[1] = -0.40f;
    s->test.RecordTableSP[1].Gauges[2] = 0;
    s->test.ChannelEnabled[3] = 0; // lower 2 out of use
    recomputeHorizontal(*s);
    const StoredTest before = s->test;
    // Run from the cyclic summary: the record table is shown afterwards.
    GridModel grid;
    ToolStates tools;
    showLoadSettlementTable(*s, {}, grid, tools);
    ASSERT_EQ(s->view.TableView, 2);
    grid.setCurrent(2, 1);
    const CommandResult result = ReverseDisplacement(*s, grid);
    expectOneStep(*s, result);
    EXPECT_EQ(result.table, 1);
    const RecordRowSP& first = s->test.RecordTableSP[0];
    EXPECT_FLOAT_EQ(first.Gauges[0], -1.25f);
    EXPECT_FLOAT_EQ(first.Gauges[1], 0.40f);
    for (std::size_t r = 0; r < 2; ++r) {
        const RecordRowSP& was = before.RecordTableSP[r];
        const RecordRowSP& now = s->test.RecordTableSP[r];
        for (std::size_t k = 0; k < 8; ++k) EXPECT_EQ(now.Gauges[k], -was.Gauges[k]) << r << k;
        EXPECT_EQ(now.Load, was.Load);
        EXPECT_EQ(now.OilPressure, was.OilPressure);
        EXPECT_TRUE(now.Time == was.Time);
        EXPECT_EQ(now.Cycle, was.Cycle);
    }
    EXPECT_FALSE(std::signbit(s->test.RecordTableSP[1].Gauges[2])); // no "-0"
    EXPECT_EQ(recordGrid(*s).text(2, 7), QStringLiteral("--")); // out of use, turned all the same

    GridModel again = recordGrid(*s);
    ReverseDisplacement(*s, again);
    for (std::size_t r = 0; r <= 2; ++r)
        EXPECT_TRUE(s->test.RecordTableSP[r] == before.RecordTableSP[r]) << r;
}

TEST(HorizontalReverse, ATestWithoutReadingsToTurnChangesNothing) {
    auto empty = levelsTest(0);
    GridModel grid = recordGrid(*empty);
    const StoredTest none = empty->test;
    const CommandResult nothing = ReverseDisplacement(*empty, grid);
    expectNothingChanged(*empty, none, nothing);
    EXPECT_TRUE(nothing.message.isEmpty());
    auto zeros = levelsTest(1, 2);
    for (std::size_t r = 0; r < 2; ++r) zeros->test.RecordTableSP[r].Gauges.fill(0);
    grid = recordGrid(*zeros);
    const StoredTest before = zeros->test;
    const CommandResult unchanged = ReverseDisplacement(*zeros, grid);
    expectNothingChanged(*zeros, before, unchanged);
    EXPECT_TRUE(unchanged.message.isEmpty());
}

TEST(HorizontalCorrection, ChangesTheChosenColumnOverTheChosenRowsOnly) {
    struct Case {
        CorrectionScope scope;
        bool multiply;
        double value;
        int currentRow;
        int firstRow, lastRow; // the grid rows that change
    } cases[] = {
        {CorrectionScope::Following, false, 0.10, 5, 5, 21},
        {CorrectionScope::Preceding, false, 0.10, 5, 2, 5},
        {CorrectionScope::Whole, true, 2, 9, 2, 21},
        {CorrectionScope::Level, false, 0.10, 7, 7, 11}, // cycles 1, 3 and 5 of the second level
        {CorrectionScope::Level, false, 0.10, 9, 7, 11},
        {CorrectionScope::Level, false, 0.10, 11, 7, 11},
        {CorrectionScope::Level, false, -1, 21, 17, 21}, // the last level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.scope) << " row " << c.currentRow);
        auto s = levelsTest();
        GridModel grid = recordGrid(*s, c.currentRow, 6);
        const std::vector<QStringList> texts = gridTexts(grid);
        const StoredTest before = s->test;
        const CommandResult result =
            correctDisplacements(*s, grid, 4, {c.multiply, c.value, c.scope});
        expectOneStep(*s, result);
        EXPECT_TRUE(result.keepGridPosition);
        const std::vector<QStringList> shown = gridTexts(recordGrid(*s));
        ASSERT_EQ(shown.size(), texts.size());
        for (int r = 2; r < int(texts.size()); ++r) {
            const bool corrected = r >= c.firstRow && r <= c.lastRow;
            const double old = texts[std::size_t(r)][4].toDouble();
            const double expected = c.multiply ? old * c.value : old + c.value;
            EXPECT_EQ(shown[std::size_t(r)][4],
                      corrected ? QString::number(expected, 'f', 2) : texts[std::size_t(r)][4])
                << r;
            for (int col = 1; col < grid.cols(); ++col)
                EXPECT_TRUE(col == 4 || shown[std::size_t(r)][col] == texts[std::size_t(r)][col])
                    << r << " " << col;
            // A row left alone keeps its readings at full precision.
            if (!corrected) {
                EXPECT_TRUE(s->test.RecordTableSP[std::size_t(r - 2)] ==
                            before.RecordTableSP[std::size_t(r - 2)])
                    << r;
            }
        }
    }
}

// A level that does not run to cycle 5 ends at its first row: the levels above keep their
// readings.
TEST(HorizontalCorrection, TheCurrentLevelStopsAtItsFirstRow) {
    for (const int currentRow : {5, 6, 7}) {
        SCOPED_TRACE(currentRow);
        auto t = levelsTest(3, 3); // cycles 1, 2, 3 in each level
        GridModel grid = recordGrid(*t, currentRow);
        const std::vector<QStringList> texts = gridTexts(grid);
        correctDisplacements(*t, grid, 5, {false, 1, CorrectionScope::Level});
        const GridModel shown = recordGrid(*t);
        for (int r = 2; r < shown.rows(); ++r)
            EXPECT_EQ(shown.text(r, 5) != texts[std::size_t(r)][5], r >= 5 && r <= 7) << r;
    }
}

TEST(HorizontalCorrection, TheOilLayoutCorrectsFromItsFifthColumn) {
    auto s = levelsTest(4, 5, Layout::VrtOil);
    GridModel grid = recordGrid(*s, 9);
    const StoredTest before = s->test;
    for (const int col : {1, 2, 3, 4}) {
        const CommandResult refused =
            correctDisplacements(*s, grid, col, {false, 1, CorrectionScope::Whole});
        expectNothingChanged(*s, before, refused);
        EXPECT_EQ(refused.message.title, QStringLiteral("提示"));
        EXPECT_EQ(refused.message.text, QStringLiteral("不可修改当前列数据！"));
        EXPECT_EQ(refused.message.icon, Icon::None);
    }
    // The level is read from the cycle column 4.
    expectOneStep(*s, correctDisplacements(*s, grid, 5, {false, 1, CorrectionScope::Level}));
    for (int r = 0; r < 20; ++r)
        EXPECT_EQ(s->test.RecordTableSP[std::size_t(r)].Gauges[0] !=
                      before.RecordTableSP[std::size_t(r)].Gauges[0],
                  r >= 5 && r < 10)
            << r;
}

TEST(HorizontalCorrection, NoScopeNoChangeOrAnotherTableChangesNothing) {
    auto s = levelsTest();
    s->test.ChannelEnabled[0] = 0; // upper 1 out of use: "--" in its columns
    recomputeHorizontal(*s);
    GridModel grid = recordGrid(*s, 9);
    const StoredTest before = s->test;
    const CommandResult none = correctDisplacements(*s, grid, 5, {false, 1, CorrectionScope::None});
    expectNothingChanged(*s, before, none);
    EXPECT_FALSE(none.message.isEmpty());
    const CommandResult dashes =
        correctDisplacements(*s, grid, 4, {false, 1, CorrectionScope::Whole});
    expectNothingChanged(*s, before, dashes);
    EXPECT_FALSE(dashes.message.isEmpty());
    expectNothingChanged(*s, before,
                         correctDisplacements(*s, grid, 5, {true, 1, CorrectionScope::Whole}));
    // A factor of 0 would wipe the readings out: refused, as the dialog refuses it.
    const CommandResult zero = correctDisplacements(*s, grid, 5, {true, 0, CorrectionScope::Whole});
    expectNothingChanged(*s, before, zero);
    EXPECT_EQ(zero.message.text, QStringLiteral("系数不能为0！乘以0会清除所选的位移数据。"));
    GridModel summary;
    ToolStates tools;
    showSummaryTable(*s, {}, summary, tools);
    summary.setCurrent(3, 4);
    expectNothingChanged(*s, before,
                         correctDisplacements(*s, summary, 4, {false, 1, CorrectionScope::Whole}));
}

} // namespace horizontal_row_commands_tests
