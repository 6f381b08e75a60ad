// The level commands of a self-balanced test's record table: a load level inserted after the
// current one (where the copy goes, its load and times, the times after it, the room check)
// and the current level deleted (its question, the rows that go, the later times by the
// time-edit mode).
#include "SelfBalancedRowsFixture.h"

#include "core/platform/Asker.h"
#include "core/tables/DeleteLevel.h"
#include "core/tables/InsertLevel.h"
#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>

using namespace vrt;
using namespace vrt::selfbalancedtests;
using vrt::testsupport::ScriptedUniform;

namespace selfbalanced_level_commands_tests {

namespace {

const char* S = "--:--";
const QString FirstLevelQuestion = QStringLiteral("删除本行将要删除本级数据，确认要删除吗？");
const QString LevelQuestion = QStringLiteral("确定要删除本级数据吗?");

const QString InsertQuestion = QStringLiteral("要在本级之后插入一级吗？");

// The insertion after its question, answered `answer`; a refusal before it asks nothing.
CommandResult insertLevel(Session& s, GridModel& grid, bool asked = true,
                          Answer answer = Answer::Yes) {
    ScriptedAsker asker;
    if (asked) asker.expect(InsertQuestion, answer);
    ScriptedUniform none(std::vector<double>{}); // it makes no reading up
    const CommandResult out = insertLevelCommand(s, grid, asker, none);
    EXPECT_TRUE(asker.done());
    EXPECT_EQ(asker.log.size(), asked ? 1 : 0);
    if (asked) {
        EXPECT_EQ(asker.lastButtons, Buttons::YesNo);
        EXPECT_EQ(asker.lastPreferred, Answer::No);
    }
    return out;
}

std::vector<QString> timesOf(const Session& s) {
    std::vector<QString> out;
    for (const Reading& r : readingsOf(s)) out.push_back(r.time);
    return out;
}

std::vector<QString> texts(const std::vector<const char*>& times) {
    std::vector<QString> out;
    for (const char* t : times) out.push_back(QString::fromLatin1(t));
    return out;
}

std::vector<float> loadsOf(const Session& s) {
    std::vector<float> out;
    for (const Reading& r : readingsOf(s)) out.push_back(r.values[Value::Load]);
    return out;
}

void expectItemsInPlace(const Session& s, int rows) {
    for (int r = 0; r < rows; ++r)
        EXPECT_EQ(s.test.RecordTable[r].ItemD.text(), QStringLiteral("D%1").arg(r)) << r;
}

} // namespace

TEST(SelfBalancedInsertLevel, CopiesTheLevelAfterItWithNewTimesAndMovesTheLaterReadings) {
    struct Case {
        const char* what;
        std::vector<Level> levels;
        int gridRow;
        int code, layout;
        int copyFirst, copyFrom, copyCount; // rows of the copy, and the rows it copies
        std::vector<const char*> times;     // of every row afterwards
        std::vector<float> loads;
    } cases[] = {
        // Before a following level: the copy starts at its first reading and keeps the level's
        // distances; the following readings move on by 31 + 31 - 30 minutes.
        {"an inner level",
         {{100, {"10:00", "10:15", "10:30"}}, {200, {"10:31", "10:46"}}},
         3,
         60,
         Layout::Vrt,
         4,
         0,
         4,
         {S, "10:00", "10:15", "10:30", S, "10:31", "10:46", "11:01", S, "11:03", "11:18"},
         {100, 100, 100, 100, 150, 150, 150, 150, 200, 200, 200}},
        // Standard 61 shows an oil-pressure column whatever its records: its levels are found
        // all the same.
        {"an inner level of standard 61 without oil-pressure records",
         {{100, {"10:00", "10:15", "10:30"}}, {200, {"10:31", "10:46"}}},
         5,
         61,
         Layout::Vrt,
         4,
         0,
         4,
         {S, "10:00", "10:15", "10:30", S, "10:31", "10:46", "11:01", S, "11:03", "11:18"},
         {100, 100, 100, 100, 150, 150, 150, 150, 200, 200, 200}},
        // Over midnight: 23:50 to 00:20 is 30 minutes.
        {"an inner level over midnight",
         {{100, {"23:50", "23:55"}}, {300, {"00:20"}}},
         2,
         60,
         Layout::VrtOil,
         3,
         0,
         3,
         {S, "23:50", "23:55", S, "00:20", "00:25", S, "01:15"},
         {100, 100, 100, 200, 200, 200, 300, 300}},
        // The last level: the copy a load step higher, a minute after the level's last reading.
        {"the last level, loading",
         {{100, {"23:00"}}, {200, {"23:30", "23:40", "23:50"}}},
         5,
         60,
         Layout::Vrt,
         6,
         2,
         4,
         {S, "23:00", S, "23:30", "23:40", "23:50", S, "23:51", "00:01", "00:11"},
         {100, 100, 200, 200, 200, 200, 300, 300, 300, 300}},
        {"the last level, unloading",
         {{300, {"23:00"}}, {200, {"23:30", "23:40", "23:50"}}},
         5,
         60,
         Layout::Vrt,
         6,
         2,
         4,
         {S, "23:00", S, "23:30", "23:40", "23:50", S, "23:51", "00:01", "00:11"},
         {300, 300, 200, 200, 200, 200, 100, 100, 100, 100}},
        // Before a bare last level start: the copy a minute after the level's last reading, the
        // start at the load between; the bare start ends the table.
        {"the level before a bare last start",
         {{100, {"10:00", "10:10"}}, {200, {}}},
         3,
         60,
         Layout::Vrt,
         3,
         0,
         3,
         {S, "10:00", "10:10", S, "10:11", "10:21", S},
         {100, 100, 100, 150, 150, 150, 200}},
        {"a bare last start",
         {{100, {"10:00", "10:10"}}, {200, {}}},
         5,
         60,
         Layout::Vrt,
         4,
         3,
         1,
         {S, "10:00", "10:10", S, S},
         {100, 100, 100, 200, 300}},
        // A level without a reading gives a copy without one, and no time moves.
        {"a level without readings",
         {{100, {}}, {300, {"09:00"}}},
         2,
         60,
         Layout::Vrt,
         1,
         0,
         1,
         {S, S, S, "09:00"},
         {100, 200, 300, 300}},
        // A next level without a reading of its own: the first reading after it is the mark.
        {"a next level without readings",
         {{100, {"08:00", "08:10"}}, {200, {}}, {300, {"09:00"}}},
         3,
         60,
         Layout::Vrt,
         3,
         0,
         3,
         {S, "08:00", "08:10", S, "09:00", "09:10", S, S, "10:50"},
         {100, 100, 100, 150, 150, 150, 200, 300, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = levelsTest(c.levels, c.layout, c.code);
        History history(*s);
        const std::vector<Reading> before = readingsOf(*s);
        const int rows = int(before.size());
        GridModel grid = recordGrid(*s, c.gridRow, 6, 2);
        const CommandResult out = insertLevel(*s, grid);

        EXPECT_EQ(timesOf(*s), texts(c.times));
        EXPECT_EQ(loadsOf(*s), c.loads);
        ASSERT_EQ(s->test.ReadingCount, rows + c.copyCount);
        EXPECT_EQ(s->test.RawRowCount, rows + c.copyCount);
        EXPECT_TRUE(s->test.RecordTable[rows + c.copyCount].Time.is(ReadingEndMark));
        EXPECT_TRUE(s->test.RecordTable[rows + c.copyCount].RawTime.is(ReadingEndMark));
        // The copy carries the copied rows' readings, raw readings and status; the rows after it
        // moved down whole; the rows before it stayed.
        for (int j = 0; j < c.copyCount; ++j) {
            Reading copy = readingOf(*s, c.copyFirst + j);
            Reading source = before[std::size_t(c.copyFrom + j)];
            copy.time = source.time;
            copy.values[Value::Load] = source.values[Value::Load];
            EXPECT_EQ(copy, source) << j;
        }
        for (int r = 0; r < c.copyFirst; ++r)
            EXPECT_EQ(readingOf(*s, r), before[std::size_t(r)]) << r;
        for (int r = c.copyFirst; r < rows; ++r)
            EXPECT_EQ(at(readingOf(*s, r + c.copyCount), ""), at(before[std::size_t(r)], "")) << r;
        expectItemsInPlace(*s, rows + 4); // the rows the test has items in
        EXPECT_EQ(out.gridPosition, (GridPosition{2, c.gridRow, 6}));
        history.expectOneStepUndone(out);
    }
}

TEST(SelfBalancedInsertLevel, TheLoadFollowsTheLoadStepAndNeverFallsBelowZero) {
    struct Case {
        float step;
        float previous, current; // the last two level loads
        float expected;
    } cases[] = {
        {40, 100, 200, 240},    {40, 300, 200, 160},
        {100, 100, 30, 0},      // unloading past zero stops at zero
        {12.5f, 100, 200, 212}, // 212.5, halves to even
        {0, 100, 200, 300},     // no step of its own: the header's, else 100
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.step << ' ' << c.previous << ' ' << c.current);
        auto s = levelsTest({{c.previous, {"08:00"}}, {c.current, {"09:00"}}});
        s->test.LoadStep = c.step;
        GridModel grid = recordGrid(*s, 5);
        insertLevel(*s, grid);
        ASSERT_EQ(s->test.ReadingCount, 6);
        EXPECT_EQ(s->test.RecordTable[4].Values[Value::Load], c.expected);
        EXPECT_EQ(s->test.RecordTable[5].Values[Value::Load], c.expected);
    }
    // Between two levels the mean of their whole loads, halves to even.
    for (const auto& [next, expected] : {std::pair{403.f, 352.f}, std::pair{401.f, 350.f}}) {
        auto s = levelsTest({{300, {"08:00"}}, {next, {"09:00"}}});
        GridModel grid = recordGrid(*s, 3);
        insertLevel(*s, grid);
        EXPECT_EQ(s->test.RecordTable[2].Values[Value::Load], expected) << next;
    }
}

// The insert asks first, as the other families' do (No changes nothing), and the status bar says
// what it made and what moved.
TEST(SelfBalancedInsertLevel, AsksFirstAndSaysWhatMoved) {
    const std::vector<Level> levels{{100, {"10:00", "10:15", "10:30"}}, {200, {"10:31", "10:46"}}};
    auto s = levelsTest(levels);
    History history(*s);
    GridModel grid = recordGrid(*s, 3);
    history.expectNothingChanged(insertLevel(*s, grid, true, Answer::No));

    CommandResult out = insertLevel(*s, grid);
    EXPECT_TRUE(out.changed());
    EXPECT_EQ(out.message.place, CommandMessage::Place::StatusBar);
    EXPECT_EQ(
        out.message.text.toStdString(),
        QStringLiteral("已在本级之后插入一级：150 kN，4 行，时间 10:31 至 11:01；其后的读数推后 "
                       "32 分钟（原 10:31 的读数现为 11:03）。")
            .toStdString());

    // The last level: nothing after it moves.
    s = levelsTest(levels);
    grid = recordGrid(*s, 7);
    out = insertLevel(*s, grid);
    EXPECT_EQ(out.message.text.toStdString(),
              QStringLiteral("已在本级之后插入一级：300 kN，3 行，时间 10:47 至 11:02；其后的读数"
                             "时间未变。")
                  .toStdString());
}

TEST(SelfBalancedInsertLevel, ATableWithoutRoomIsRefusedBeforeAnythingChanges) {
    auto s =
        levelsTest({{100, std::vector<const char*>(3296, "08:00")}, {200, {"09:00", "09:10"}}});
    ASSERT_EQ(s->test.ReadingCount, 3300);
    History history(*s);
    GridModel grid = recordGrid(*s, 3300);
    const CommandResult out = insertLevel(*s, grid, false);
    history.expectNothingChanged(out);
    EXPECT_EQ(out.message.text,
              QStringLiteral("数据记录表已有3300行，最多3300行，不能再插入3行。"));
}

TEST(SelfBalancedDeleteLevel, TakesTheWholeLevelAndMovesTheLaterTimesByTheMode) {
    // Rows 0 S, 1 08:00, 2 08:05, 3 S, 4 09:00, 5 09:05, 6 S, 7 10:00, 8 10:05, 9 S, 10 11:30,
    // 11 11:35.
    const std::vector<Level> levels{{100, {"08:00", "08:05"}},
                                    {200, {"09:00", "09:05"}},
                                    {300, {"10:00", "10:05"}},
                                    {400, {"11:30", "11:35"}}};
    struct Case {
        const char* what;
        int gridRow;
        const char* mode;
        const QString& question;
        int first; // the level's rows: first and the two after it
        std::vector<const char*> times;
    } cases[] = {
        {"a reading of the third level, mode 0",
         9,
         "0",
         LevelQuestion,
         6,
         {S, "08:00", "08:05", S, "09:00", "09:05", S, "11:30", "11:35"}},
        // The next level takes the removed level's first time.
        {"a reading of the third level, mode 2",
         9,
         "2",
         LevelQuestion,
         6,
         {S, "08:00", "08:05", S, "09:00", "09:05", S, "10:00", "10:05"}},
        {"the third level's start, mode 3",
         8,
         "3",
         LevelQuestion,
         6,
         {S, "08:00", "08:05", S, "09:00", "09:05", S, "10:00", "10:05"}},
        {"the first level's start, mode 2",
         2,
         "2",
         FirstLevelQuestion,
         0,
         {S, "08:00", "08:05", S, "09:00", "09:05", S, "10:30", "10:35"}},
        {"the first level's first reading, mode 0",
         3,
         "0",
         LevelQuestion,
         0,
         {S, "09:00", "09:05", S, "10:00", "10:05", S, "11:30", "11:35"}},
        {"the last level, mode 2",
         13,
         "2",
         LevelQuestion,
         9,
         {S, "08:00", "08:05", S, "09:00", "09:05", S, "10:00", "10:05"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = levelsTest(levels);
        s->options.SettingsTable.setText(60, Field::B, QString::fromLatin1(c.mode));
        History history(*s);
        std::vector<Reading> expected = readingsOf(*s);
        expected.erase(expected.begin() + c.first, expected.begin() + c.first + 3);
        for (std::size_t r = 0; r < expected.size(); ++r) expected[r] = at(expected[r], c.times[r]);
        GridModel grid = recordGrid(*s, c.gridRow, 6, 4);
        ScriptedAsker yes;
        yes.expect(c.question, Answer::Yes);
        const CommandResult out = deleteLevelCommand(*s, grid, yes);
        EXPECT_TRUE(yes.done());
        EXPECT_EQ(readingsOf(*s), expected);
        EXPECT_EQ(s->test.ReadingCount, 9);
        EXPECT_EQ(s->test.RawRowCount, 9);
        EXPECT_TRUE(s->test.RecordTable[9].Time.is(ReadingEndMark));
        EXPECT_TRUE(s->test.RecordTable[9].RawTime.is(ReadingEndMark));
        expectItemsInPlace(*s, 13);
        EXPECT_EQ(out.gridPosition, (GridPosition{4, std::min(c.gridRow, 10), 6}));
        history.expectOneStepUndone(out);
    }
}

TEST(SelfBalancedDeleteLevel, NoChangesNothingAndTheOnlyLevelLeavesAnEmptyTable) {
    for (const int gridRow : {2, 4}) {
        auto s = levelsTest({{100, {"08:00"}}, {200, {"09:00"}}});
        History history(*s);
        GridModel grid = recordGrid(*s, gridRow);
        ScriptedAsker no;
        no.expect(gridRow == 2 ? FirstLevelQuestion : LevelQuestion, Answer::No);
        history.expectNothingChanged(deleteLevelCommand(*s, grid, no));
        EXPECT_TRUE(no.done());
    }
    auto s = levelsTest({{100, {"08:00", "08:05"}}});
    History history(*s);
    GridModel grid = recordGrid(*s, 2);
    ScriptedAsker yes;
    yes.expect(FirstLevelQuestion, Answer::Yes);
    const CommandResult out = deleteLevelCommand(*s, grid, yes);
    EXPECT_EQ(s->test.ReadingCount, 0);
    EXPECT_EQ(s->test.RawRowCount, 0);
    EXPECT_TRUE(s->test.RecordTable[0].Time.is(ReadingEndMark));
    EXPECT_TRUE(s->test.RecordTable[0].RawTime.is(ReadingEndMark));
    history.expectOneStepUndone(out);
}

} // namespace selfbalanced_level_commands_tests
