// Inserting a load level into a horizontal test's record table: where the copy goes, its load,
// times and oil pressures, the rows after it, the refusals that change nothing, and the undo.
#include "core/base/ClockText.h"
#include "core/families/horizontal/HorizontalFiles.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "core/platform/GridModel.h"
#include "core/platform/ToolStates.h"
#include "core/standards/StandardFacts.h"
#include "core/tables/InsertLevel.h"
#include "core/tables/TableViews.h"
#include "core/tables/UndoHistory.h"
#include "support/OpenedFixture.h"
#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace vrt;
using vrt::testsupport::ScriptedUniform;

namespace horizontal_level_insert_tests {

namespace {

const QString Question = QStringLiteral("要在本级之后插入一级吗？");

struct Level {
    const char* firstTime; // the level's five rows are six minutes apart from it
    float load;
};

// Levels of five rows, cycles 1 to 5, the gauges of row r reading r + 0.001.
std::unique_ptr<Session> levelsTest(const std::vector<Level>& levels, float loadStep = 40) {
    auto s = std::make_unique<Session>();
    s->CurrentFilePath = QStringLiteral("/data/H1.vwy");
    s->test.DataKind = DataKindCode::Horizontal;
    s->test.LoadStep = loadStep;
    s->view.TableView = 1;
    int r = 0;
    for (const Level& level : levels) {
        const std::int32_t first = TimeToMinutes(QString::fromLatin1(level.firstTime));
        for (int c = 0; c < 5; ++c, ++r) {
            RecordRowSP& row = s->test.RecordTableSP.at(std::size_t(r));
            row.Time.setText(MinutesToTime(first + 6 * c));
            row.Load = level.load;
            row.OilPressure = 1.5f;
            row.Cycle = static_cast<std::int16_t>(c + 1);
            row.Gauges.fill(float(r) + 0.001f);
        }
    }
    s->test.RowCountSP = r;
    s->test.ReadingCount = r;
    s->test.RecordTableSP.at(std::size_t(r)).Load = RecordRowSP::EmptyLoad;
    // Header texts and a mark in the fixed rows, which an insertion must not move.
    s->test.RecordTableSP[3].Text2.setText(QStringLiteral("D800"));
    s->test.RecordTableSP[20].Number = 4;
    recomputeHorizontal(*s);
    return s;
}

GridModel recordGrid(Session& s, int currentRow, int topRow = 2) {
    GridModel grid;
    ToolStates tools;
    showRecordTable(s, {}, grid, tools);
    grid.setTopRow(topRow);
    grid.setCurrent(currentRow, 5);
    return grid;
}

CommandResult insert(Session& s, GridModel& grid, Asker& asker) {
    ScriptedUniform none(std::vector<double>{}); // the horizontal level draws no random numbers
    return insertLevelCommand(s, grid, asker, none);
}

const RecordRowSP& rowOf(const Session& s, int r) {
    return s.test.RecordTableSP[std::size_t(r)];
}

// Three levels of 40, 80 and 120 kN under `code`, each read at the `readings` minutes after its
// load went on; the loads go on `apart` minutes apart from 08:00.
std::unique_ptr<Session> readTest(int code, int testType, const std::vector<int>& readings,
                                  int apart) {
    auto s = std::make_unique<Session>();
    s->CurrentFilePath = QStringLiteral("/data/H1.vwy");
    s->test.DataKind = DataKindCode::Horizontal;
    s->test.StandardCode = code;
    s->test.TestTypeCode = testType;
    s->test.LoadStep = 40;
    s->view.TableView = 1;
    int r = 0;
    for (int level = 0; level < 3; ++level)
        for (std::size_t j = 0; j < readings.size(); ++j, ++r) {
            RecordRowSP& row = s->test.RecordTableSP.at(std::size_t(r));
            row.Time.setText(MinutesToTime(8 * 60 + apart * level + readings[j]));
            row.Load = 40.0f * float(level + 1);
            row.Cycle = static_cast<std::int16_t>(j + 1);
            row.Gauges.fill(float(r) + 0.001f);
        }
    s->test.RowCountSP = r;
    s->test.ReadingCount = r;
    s->test.RecordTableSP.at(std::size_t(r)).Load = RecordRowSP::EmptyLoad;
    recomputeHorizontal(*s);
    return s;
}

std::vector<std::int64_t> holdTimes(const Session& s) {
    std::vector<std::int64_t> out;
    for (const HorizontalLevelRow& level : s.derived.LevelSummarySP)
        out.push_back(level.Duration.value_or(-1));
    return out;
}

} // namespace

TEST(HorizontalInsertLevel, CopiesTheLevelAfterItAndMovesTheLaterLevelsOn) {
    struct Case {
        int currentRow;             // grid row
        int copyAt;                 // table row of the copy's first row
        float load;                 // of the copy
        const char* firstTime;      // of the copy
        const char* laterFirstTime; // of the level after the copy; null when none follows
        GridPosition position;
    } cases[] = {
        // The middle level (rows 5 to 9) goes in front of the last, which moves on 36 minutes.
        {9, 10, 100, "00:26", "09:36", {2, 12, 5}},
        // The last level is copied at the end; no other time changes; the last row in view.
        {14, 15, 140, "09:36", nullptr, {14, 17, 5}},
    };
    for (const Case& c : cases) {
        auto s = levelsTest({{"08:00", 40}, {"23:50", 80}, {"09:00", 120}});
        UndoRing ring;
        ToolStates tools;
        ResetHistory(ring, *s, {}, tools);
        const std::vector<RecordRowSP> before(s->test.RecordTableSP.begin(),
                                              s->test.RecordTableSP.begin() + 16);
        GridModel grid = recordGrid(*s, c.currentRow);
        ScriptedAsker yes;
        yes.expect(Question, Answer::Yes);
        const CommandResult out = insert(*s, grid, yes);
        EXPECT_TRUE(yes.done());
        EXPECT_EQ(out.change, Change::Test) << c.currentRow;
        EXPECT_EQ(out.undo, UndoStep::Push);
        EXPECT_TRUE(s->DataModified);
        ASSERT_EQ(s->test.RowCountSP, 20);
        EXPECT_TRUE(rowOf(*s, 20).isEmpty());
        EXPECT_EQ(out.gridPosition, c.position) << c.currentRow;
        const int source = c.copyAt - 5;
        for (int j = 0; j < 5; ++j) {
            const RecordRowSP& row = rowOf(*s, c.copyAt + j);
            EXPECT_FLOAT_EQ(row.Load, c.load) << c.currentRow << ' ' << j;
            EXPECT_EQ(row.Cycle, j + 1);
            EXPECT_EQ(row.Gauges, rowOf(*s, source + j).Gauges) << c.currentRow << ' ' << j;
        }
        EXPECT_EQ(rowOf(*s, c.copyAt).Time.text(), QString::fromLatin1(c.firstTime));
        if (c.laterFirstTime) {
            EXPECT_EQ(rowOf(*s, c.copyAt + 5).Time.text(), QString::fromLatin1(c.laterFirstTime));
            EXPECT_EQ(rowOf(*s, c.copyAt + 5).Gauges, before[std::size_t(c.copyAt)].Gauges);
            EXPECT_FLOAT_EQ(rowOf(*s, c.copyAt + 5).Load, 120);
        }
        for (int r = 0; r < c.copyAt; ++r)
            EXPECT_EQ(rowOf(*s, r).Time, before[std::size_t(r)].Time);
        // The fixed rows keep their header text and mark; the level summary knows the new level.
        EXPECT_EQ(rowOf(*s, 3).Text2.text(), QStringLiteral("D800"));
        EXPECT_FLOAT_EQ(rowOf(*s, 20).Number, 4);
        EXPECT_EQ(s->derived.LevelSummarySP.size(), 4u);

        // The undo of the one step brings the table back as it was.
        PushSnapshot(ring, *s, {}, tools);
        ASSERT_TRUE(Undo(ring, *s, tools));
        EXPECT_EQ(s->test.RowCountSP, 15);
        for (int r = 0; r < 15; ++r) EXPECT_EQ(rowOf(*s, r), before[std::size_t(r)]) << r;
    }
}

TEST(HorizontalInsertLevel, SingleRowLevelsAndTheLevelBeforeALastRowLevel) {
    // Every row a level of its own: one copy below the current row, every later row 36
    // minutes later, the last one included.
    auto s = levelsTest({{"08:00", 40}});
    for (int r = 0; r < 5; ++r) s->test.RecordTableSP[std::size_t(r)].Cycle = 1;
    GridModel grid = recordGrid(*s, 3); // table row 1
    ScriptedAsker yes;
    yes.expect(Question, Answer::Yes);
    insert(*s, grid, yes);
    ASSERT_EQ(s->test.RowCountSP, 6);
    EXPECT_EQ(rowOf(*s, 2).Time.text(), QStringLiteral("08:42"));
    EXPECT_FLOAT_EQ(rowOf(*s, 2).Load, 60);
    for (int r = 3; r < 6; ++r)
        EXPECT_EQ(rowOf(*s, r).Time.text(), MinutesToTime(8 * 60 + 6 * (r - 1) + 36)) << r;

    // The load step follows the new level loads: 60 kN after 40 kN, a step of 20 kN.
    EXPECT_FLOAT_EQ(s->test.LoadStep, 20);

    // On the last row, itself a level: one copy after it, half the new step above its load.
    GridModel last = recordGrid(*s, 7);
    ScriptedAsker again;
    again.expect(Question, Answer::Yes);
    insert(*s, last, again);
    ASSERT_EQ(s->test.RowCountSP, 7);
    EXPECT_EQ(rowOf(*s, 6).Time.text(), QStringLiteral("09:36"));
    EXPECT_FLOAT_EQ(rowOf(*s, 6).Load, 50);
    EXPECT_EQ(rowOf(*s, 5).Time.text(), QStringLiteral("09:00"));
}

TEST(HorizontalInsertLevel, TheNewLoadTakesTheFormOfTheTableAndNeverGoesBelowZero) {
    // The level after the first sets the test's maximum load and whether loads have decimals.
    struct Case {
        float levelLoad;
        float loadStep;
        float nextLoad;
        float load;
    } cases[] = {
        {100, 25, 137.5f, 112.5f}, {100, 25, 1500.5f, 112.5f}, {100, 25, 12000.5f, 112},
        {100, 25, 800, 112},       {125, 25, 800, 138},        {125, 25, 12000.5f, 138},
        {20, -100, 800, 0},
    };
    for (const Case& c : cases) {
        auto s = levelsTest({{"08:00", c.levelLoad}, {"09:00", c.nextLoad}}, c.loadStep);
        GridModel grid = recordGrid(*s, 3);
        ScriptedAsker yes;
        yes.expect(Question, Answer::Yes);
        insert(*s, grid, yes);
        ASSERT_EQ(s->test.RowCountSP, 15);
        for (int r = 5; r < 10; ++r)
            EXPECT_FLOAT_EQ(rowOf(*s, r).Load, c.load) << c.levelLoad << ' ' << c.nextLoad;
    }
}

// Levels up to 900 kN over a step of 100.5 kN, whose ten steps reach past 1000 kN: the new load
// keeps the two decimals of a maximum load below 1000 kN.
TEST(HorizontalInsertLevel, TheNewLoadFollowsTheMaximumLoadNotTheLoadAxis) {
    auto s = openFixture("horizontal-nine-levels.vwy");
    ASSERT_TRUE(s);
    ASSERT_FLOAT_EQ(s->test.LoadStep, 100.5f);
    GridModel grid = recordGrid(*s, 3);
    ScriptedAsker yes;
    yes.expect(Question, Answer::Yes);
    insert(*s, grid, yes);
    ASSERT_EQ(s->test.RowCountSP, 60);
    for (int r = 5; r < 10; ++r) EXPECT_FLOAT_EQ(rowOf(*s, r).Load, 150.25f) << r;
    EXPECT_FLOAT_EQ(s->derived.MaxLoad, 900);
    EXPECT_EQ(recordGrid(*s, 3).text(7, 1), QStringLiteral("150.25"));
}

// The new level's pressure is the calibration's for its load, as an edited load's is; where the
// calibration gives none (no jacks, or a pressure past 100 MPa) the copy keeps the pressures of
// the level it copies, as it keeps its displacements, and the status bar says so: a 0.00 read as
// a pressure measured.
TEST(HorizontalInsertLevel, TheOilPressureFollowsTheNewLoadByTheJackCalibration) {
    struct Case {
        const char16_t* mode;
        const char16_t* ratedPressure;
        const char16_t* jacks;
        const char16_t* intercept;
        const char16_t* slope;
        float oil;
    } cases[] = {
        {u"3", u"60", u"2", u"0.3", u"0.05", 5.30f}, // regression: 0.05 * 100 + 0.3
        {u"1", u"60", u"2", u"0.3", u"0.05", 1.00f}, // rated: 60 * 100 / 3000 / 2
        {u"1", u"6000", u"1", u"0", u"1", 1.5f},     // above 100 MPa: the copied pressure stays
        {u"1", u"60", u"0", u"0", u"1", 1.5f},       // no jacks: the copied pressure stays
    };
    for (const Case& c : cases) {
        auto s = levelsTest({{"08:00", 80}, {"09:00", 120}});
        s->test.RecordLayout = Layout::VrtOil;
        RowTable& t = s->test.RecordTable;
        setHeaderText(t, HeaderItem::PressureMode, c.mode);
        setHeaderText(t, HeaderItem::RatedJackPressure, c.ratedPressure);
        setHeaderText(t, HeaderItem::RatedJackOutput, u"3000");
        setHeaderText(t, HeaderItem::JackCount, c.jacks);
        setHeaderText(t, HeaderItem::RegressionIntercept, c.intercept);
        setHeaderText(t, HeaderItem::RegressionSlope, c.slope);
        GridModel grid = recordGrid(*s, 2);
        ScriptedAsker yes;
        yes.expect(Question, Answer::Yes);
        const CommandResult out = insert(*s, grid, yes);
        ASSERT_EQ(s->test.RowCountSP, 15);
        const bool calibrated = c.oil != 1.5f;
        EXPECT_EQ(
            out.message.text.contains(u"新荷载的油压无法按千斤顶参数换算，油压是所复制那一级的"),
            !calibrated)
            << out.message.text.toStdString();
        for (int r = 5; r < 10; ++r) {
            EXPECT_FLOAT_EQ(rowOf(*s, r).Load, 100);
            EXPECT_FLOAT_EQ(rowOf(*s, r).OilPressure, c.oil)
                << QString::fromUtf16(c.mode).toStdString();
        }
        EXPECT_FLOAT_EQ(rowOf(*s, 10).OilPressure, 1.5f); // the next level keeps its own
    }
}

// The status bar says what the insert made and how far the readings after it moved.
TEST(HorizontalInsertLevel, SaysWhatItMadeAndWhatMoved) {
    auto s = levelsTest({{"08:00", 80}, {"09:00", 120}});
    GridModel grid = recordGrid(*s, 2);
    ScriptedAsker yes;
    yes.expect(Question, Answer::Yes);
    const QString next = rowOf(*s, 5).Time.text().trimmed();
    const CommandResult out = insert(*s, grid, yes);
    ASSERT_EQ(s->test.RowCountSP, 15);
    const QString moved = rowOf(*s, 10).Time.text().trimmed();
    EXPECT_EQ(out.message.place, CommandMessage::Place::StatusBar);
    EXPECT_EQ(out.message.text.toStdString(),
              QStringLiteral("已在本级之后插入一级：100 kN，5 行，时间 %1 至 %2；其后的读数推后 %3 "
                             "分钟（原 %4 的读数现为 %5）。")
                  .arg(rowOf(*s, 5).Time.text().trimmed(), rowOf(*s, 9).Time.text().trimmed())
                  .arg(TimeToMinutes(moved) - TimeToMinutes(next))
                  .arg(next, moved)
                  .toStdString());
}

TEST(HorizontalInsertLevel, ChangesNothingWhenDeclinedFullOrNotOnTheRecordTable) {
    auto s = levelsTest({{"08:00", 40}, {"09:00", 80}});
    const StoredTest before = s->test;
    {
        GridModel grid = recordGrid(*s, 4);
        ScriptedAsker no;
        no.expect(Question, Answer::No);
        EXPECT_EQ(insert(*s, grid, no), CommandResult{});
        EXPECT_TRUE(no.done());
    }
    {
        GridModel grid = recordGrid(*s, 4);
        s->view.TableView = 3; // a summary on show: no question
        ScriptedAsker silent;
        EXPECT_EQ(insert(*s, grid, silent), CommandResult{});
        s->view.TableView = 1;
    }
    EXPECT_EQ(s->test.RecordTableSP, before.RecordTableSP);
    EXPECT_EQ(s->test.RowCountSP, before.RowCountSP);
    EXPECT_FALSE(s->DataModified);

    // A level of five rows fits while the table keeps room for them, and is refused, before the
    // question, when it does not.
    for (const int rows : {2995, 2996}) {
        auto full = levelsTest({{"08:00", 40}});
        for (int r = 5; r < rows; ++r) {
            full->test.RecordTableSP[std::size_t(r)] = full->test.RecordTableSP[std::size_t(r % 5)];
            full->test.RecordTableSP[std::size_t(r)].Text2 = {};
        }
        full->test.RowCountSP = rows;
        full->test.RecordTableSP[std::size_t(rows)].Load = RecordRowSP::EmptyLoad;
        GridModel grid = recordGrid(*full, rows); // the last level
        ScriptedAsker asker;
        if (rows == 2995) asker.expect(Question, Answer::Yes);
        const CommandResult out = insert(*full, grid, asker);
        if (rows == 2995) {
            EXPECT_EQ(full->test.RowCountSP, 3000);
            EXPECT_TRUE(full->test.RecordTableSP[3000].isEmpty());
        } else {
            EXPECT_EQ(out.change, Change::Nothing);
            EXPECT_EQ(out.message.title, QStringLiteral("提示"));
            EXPECT_TRUE(out.message.text.contains(u"不能再插入5行"))
                << out.message.text.toStdString();
            EXPECT_EQ(full->test.RowCountSP, rows);
            EXPECT_FALSE(full->DataModified);
        }
    }
}

TEST(HorizontalInsertLevel, ALevelLongerThanHalfAnHourIsFollowedAfterItEnds) {
    // The copy moves on by the copied level's hold time and 6 minutes, 36 at least, and the
    // later levels with it: seven cycles ten minutes apart are held 66 minutes, readings 5 to
    // 60 minutes after the load change an hour.
    struct Case {
        const char* name;
        int code;
        int testType;
        std::vector<int> readings;
        int apart;
        int currentRow; // grid row
        int hold;
        const char* copyFirst;
        const char* laterFirst; // of the level after the copy; null when none follows
    } cases[] = {
        {"seven cycles",
         62,
         TestType::HorizontalMultiCycle,
         {0, 10, 20, 30, 40, 50, 60},
         70,
         10,
         66,
         "10:22",
         "11:32"},
        {"single-cycle",
         93,
         TestType::HorizontalSingleCycle,
         {5, 15, 30, 45, 60},
         60,
         8,
         60,
         "10:11",
         "11:11"},
        {"single-cycle, the last level",
         93,
         TestType::HorizontalSingleCycle,
         {5, 15, 30, 45, 60},
         60,
         14,
         60,
         "11:11",
         nullptr},
    };
    for (const Case& c : cases) {
        auto s = readTest(c.code, c.testType, c.readings, c.apart);
        const int n = int(c.readings.size());
        ASSERT_EQ(holdTimes(*s), std::vector<std::int64_t>(3, c.hold)) << c.name;
        const int level = (c.currentRow - 2) / n;
        const QString copiedLast = rowOf(*s, level * n + n - 1).Time.text();
        GridModel grid = recordGrid(*s, c.currentRow);
        ScriptedAsker yes;
        yes.expect(Question, Answer::Yes);
        insert(*s, grid, yes);
        ASSERT_EQ(s->test.RowCountSP, 4 * n) << c.name;
        const int copyAt = (level + 1) * n;
        EXPECT_EQ(rowOf(*s, copyAt).Time.text(), QString::fromLatin1(c.copyFirst)) << c.name;
        EXPECT_GT(TimeToMinutes(rowOf(*s, copyAt).Time.text()), TimeToMinutes(copiedLast))
            << c.name;
        if (c.laterFirst) {
            EXPECT_EQ(rowOf(*s, copyAt + n).Time.text(), QString::fromLatin1(c.laterFirst))
                << c.name;
        }
        // Each level, the copy too, keeps the hold time of the test as it was read.
        EXPECT_EQ(holdTimes(*s), std::vector<std::int64_t>(4, c.hold)) << c.name;
    }
}

} // namespace horizontal_level_insert_tests
