// Inserting a level into the record view: the neighbours and the question, the new load, the
// placements at the end and in the middle of the table, and the command's one undo step.
#include "core/tables/InsertLevel.h"
#include "RecordTestFixture.h"
#include "support/QtPrinters.h"
#include "support/ScriptedRandom.h"

#include "core/base/ClockText.h"
#include "core/model/RecordTable.h"
#include "core/platform/Asker.h"
#include "core/platform/GridModel.h"
#include "core/tables/RowCommandFrame.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace vrt;
using vrt::testsupport::ScriptedUniform;

namespace {

const QString OneLevelQuestion = QStringLiteral("要在本级之后插入一级吗？");
const QString UnloadQuestion = QStringLiteral("要在本级之后插入卸载数据吗？");

// Grid columns 1 to 3 of a row: load, time, gauge 1#.
QStringList levelRowCells(const GridModel& grid, int row) {
    return {grid.text(row, 1), grid.text(row, 2), grid.text(row, 3)};
}

// Levels of the given loads, each a level-start row and `readings` readings 15 minutes apart.
std::vector<recordtests::Reading> risingLevels(const std::vector<float>& loads, int readings) {
    static std::vector<std::string> times; // the fixture copies them before the next call
    times.clear();
    for (int k = 0; k < int(loads.size()) * readings; ++k)
        times.push_back(MinutesToTime(8 * 60 + 15 * k).toStdString());
    std::size_t t = 0;
    std::vector<recordtests::Reading> full;
    for (float load : loads) {
        full.push_back({"--:--", load, {}});
        for (int k = 0; k < readings; ++k, ++t)
            full.push_back({times[t].c_str(), load, {1.0f + 0.1f * float(t), 0, 0, 0}});
    }
    return full;
}

// An ordinary test of the given readings, gauge 1# alone in use, one load step of 100.
recordtests::RecordTest gaugeOneTest(std::vector<recordtests::Reading> readings, int code = 5) {
    recordtests::RecordTest t(std::move(readings), Layout::Vrt, code);
    t.s->test.ChannelEnabled = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    t.s->test.LoadStep = 100;
    t.s->test.TestTypeCode = 1;
    setHeaderText(t.s->test.RecordTable, 36, Field::A, u"1");
    t.show();
    return t;
}

// An asker that answers every question alike and keeps what it was asked.
class RecordingAsker : public ScriptedAsker {
public:
    explicit RecordingAsker(Answer a) : answer_(a) {}
    Answer ask(const QString&, const QString& text, Buttons buttons, Answer preferred,
               Icon) override {
        asked << text;
        preferredAnswers.push_back(preferred);
        lastButtons = buttons;
        return answer_;
    }
    QStringList asked;
    std::vector<Answer> preferredAnswers;

private:
    Answer answer_;
};

} // namespace

TEST(InsertLevelLoad, NewLoadFromTheNeighbours) {
    const struct {
        const char* name;
        bool loading, last;
        std::optional<double> cur, next;
        float step;
        std::optional<float> expected;
    } cases[] = {
        {"loading between 200 and 400: halfway", true, false, 200, 400, 100, 300.0f},
        {"loading before a lower level: one step up", true, false, 400, 200, 100, 500.0f},
        {"loading after the last level: one step up", true, true, 300, 300, 100, 400.0f},
        {"unloading after the last level, never below 0", false, true, 100, 100, 60, 0.0f},
        {"unloading after the last level: two steps down", false, true, 800, 800, 100, 600.0f},
        {"unloading between 800 and 400: halfway", false, false, 800, 400, 100, 600.0f},
        {"a current load that is no number", true, true, std::nullopt, 100, 100, std::nullopt},
        {"a following load that is no number", false, false, 800, std::nullopt, 100, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(newLevelLoad(c.loading, c.last, c.cur, c.next, c.step), c.expected) << c.name;
}

TEST(InsertLevelQuestion, UnloadingOfferedAfterEnoughRisingLevels) {
    const std::vector<float> eight = {100, 200, 300, 400, 500, 600, 700, 800};
    const std::vector<float> seven = {100, 200, 300, 400, 500, 600, 700};
    const struct {
        const char* name;
        std::vector<float> loads;
        int storedType, code, testType;
        bool unloading;
    } cases[] = {
        {"eight rising levels", eight, 1, 5, 1, true},
        {"seven rising levels", seven, 1, 5, 1, false},
        {"seven under a plate standard of seven levels", seven, 0, 57, 0, true},
        {"the same with a stored type other than 0", seven, 1, 57, 0, false},
        {"an anchor multi-cycle test", eight, 1, 5, 3, false},
        {"a horizontal test", eight, 1, 5, 7, false},
    };
    for (const auto& c : cases) {
        recordtests::RecordTest t = gaugeOneTest(risingLevels(c.loads, 3));
        const int start = t.grid.rows() - 4; // the last level's start row
        const LevelSurroundings at = levelSurroundings(t.grid, 2, start);
        EXPECT_EQ(at.levelStart, start) << c.name;
        EXPECT_TRUE(at.isLastLevel) << c.name;
        EXPECT_EQ(levelSurroundings(t.grid, 2, start + 1).levelStart, start) << c.name;
        EXPECT_EQ(offersUnloading(at, c.storedType, c.code, c.testType), c.unloading) << c.name;
    }

    // A load that is no number rises above nothing and is not risen above.
    recordtests::RecordTest t = gaugeOneTest(risingLevels(eight, 3));
    t.grid.setText(2 + 4 * 3, 1, u"x");
    EXPECT_EQ(levelSurroundings(t.grid, 2, 2).risingLevels, 6);
    // On one of the last two rows the level is the last one and nothing higher is known.
    const LevelSurroundings end = levelSurroundings(t.grid, 2, t.grid.rows() - 2);
    EXPECT_TRUE(end.isLastLevel);
    EXPECT_TRUE(end.higherLevelFollows);
}

// The worked example at the end of the table: the new level repeats the last level's times an
// hour and a minute later and rises from its last reading.
TEST(InsertLevelCommand, AfterTheLastLevelRepeatsItsReadings) {
    recordtests::RecordTest t = gaugeOneTest({{"--:--", 700, {}},
                                              {"09:00", 700, {4.00f, 0, 0, 0}},
                                              {"--:--", 800, {}},
                                              {"10:00", 800, {5.20f, 0, 0, 0}},
                                              {"10:15", 800, {5.60f, 0, 0, 0}},
                                              {"10:30", 800, {5.80f, 0, 0, 0}},
                                              {"11:00", 800, {5.90f, 0, 0, 0}}});
    t.grid.setCurrent(6, 1);
    RecordingAsker yes(Answer::Yes);
    ScriptedUniform random({0.5, 0.37, 0.2, 0.0, 0.0, 0.99, 0.0});
    const CommandResult out = insertLevelCommand(*t.s, t.grid, yes, random);
    EXPECT_EQ(yes.asked, QStringList{OneLevelQuestion});
    EXPECT_EQ(yes.preferredAnswers, std::vector<Answer>{Answer::No});
    EXPECT_EQ(random.drawn(), 7u);
    ASSERT_EQ(t.grid.rows(), 14);
    EXPECT_EQ(levelRowCells(t.grid, 9), (QStringList{"900", "--:--", "--"}));
    EXPECT_EQ(levelRowCells(t.grid, 10), (QStringList{"900", "11:01", "6.00"}));
    EXPECT_EQ(t.grid.text(10, 7), u"6.00");
    EXPECT_EQ(levelRowCells(t.grid, 11), (QStringList{"893", "11:16", "6.02"}));
    EXPECT_EQ(levelRowCells(t.grid, 12), (QStringList{"890", "11:31", "6.02"}));
    EXPECT_EQ(levelRowCells(t.grid, 13), (QStringList{"899", "12:01", "6.02"}));
    EXPECT_EQ(t.grid.text(13, 0), u"12");

    EXPECT_EQ(out.undo, UndoStep::Push);
    EXPECT_EQ(out.gridPosition->Row, 8); // the current level's last reading
    EXPECT_TRUE(t.s->DataModified);
    EXPECT_EQ(t.s->test.ReadingCount, 12);
    EXPECT_EQ(t.s->test.RecordTable[8].Values[Value::Load], 900.0f);
    EXPECT_TRUE(t.s->test.RecordTable[8].Time.is("11:01"));
    EXPECT_FLOAT_EQ(t.s->test.RecordTable[8].Values[Value::Gauge1], 6.00f);
    EXPECT_TRUE(t.s->test.RecordTable[12].Time.is(ReadingEndMark));
}

// The readings of the new level average as every reading does: a gauge whose readings the
// average cannot hold (1000011 mm, carried on from the level before) is passed over.
TEST(InsertLevelCommand, TheNewReadingsAverageWithoutReadingsTheyCannotHold) {
    recordtests::RecordTest t = gaugeOneTest({{"--:--", 700, {}},
                                              {"09:00", 700, {4.00f, 1000011.0f, 0, 0}},
                                              {"--:--", 800, {}},
                                              {"10:00", 800, {5.20f, 1000011.0f, 0, 0}},
                                              {"10:15", 800, {5.60f, 1000011.0f, 0, 0}}});
    t.s->test.ChannelEnabled[1] = 1;
    t.show();
    t.grid.setCurrent(6, 1);
    RecordingAsker yes(Answer::Yes);
    ScriptedUniform random(std::vector<double>(20, 0.5));
    insertLevelCommand(*t.s, t.grid, yes, random);
    ASSERT_EQ(t.grid.rows(), 10);
    for (int row = 8; row <= 9; ++row) {
        EXPECT_EQ(t.grid.text(row, 4), u"--") << row; // past any reading a gauge gives
        EXPECT_EQ(t.grid.text(row, 7), t.grid.text(row, 3)) << row; // gauge 1# alone
    }
}

TEST(InsertLevelCommand, LoadingTimesPassMidnight) {
    recordtests::RecordTest t = gaugeOneTest({{"--:--", 100, {}},
                                              {"23:20", 100, {1.0f, 0, 0, 0}},
                                              {"23:35", 100, {1.1f, 0, 0, 0}},
                                              {"23:50", 100, {1.2f, 0, 0, 0}}});
    t.grid.setCurrent(3, 1);
    RecordingAsker yes(Answer::Yes);
    ScriptedUniform random(std::vector<double>(5, 0.0));
    insertLevelCommand(*t.s, t.grid, yes, random);
    ASSERT_EQ(t.grid.rows(), 10);
    EXPECT_EQ(levelRowCells(t.grid, 7), (QStringList{"200", "23:51", "1.20"}));
    EXPECT_EQ(t.grid.text(8, 2), u"00:06");
    EXPECT_EQ(t.grid.text(9, 2), u"00:21");
}

// A level inserted before a following level takes the current level's readings and moves every
// later reading by its span and one minute.
TEST(InsertLevelCommand, BeforeAFollowingLevelMovesTheLaterReadings) {
    recordtests::RecordTest t = gaugeOneTest({{"--:--", 800, {}},
                                              {"10:00", 800, {5.20f, 0, 0, 0}},
                                              {"10:15", 800, {5.60f, 0, 0, 0}},
                                              {"10:30", 800, {5.80f, 0, 0, 0}},
                                              {"11:00", 800, {5.90f, 0, 0, 0}},
                                              {"--:--", 1000, {}},
                                              {"11:01", 1000, {6.50f, 0, 0, 0}},
                                              {"11:16", 1000, {6.60f, 0, 0, 0}},
                                              {"23:30", 1000, {6.70f, 0, 0, 0}}});
    t.grid.setCurrent(4, 1);
    RecordingAsker yes(Answer::Yes);
    ScriptedUniform random({0.5, 0.37, 0.0, 0.0, 0.0, 0.0, 0.0});
    const CommandResult out = insertLevelCommand(*t.s, t.grid, yes, random);
    EXPECT_EQ(yes.asked, QStringList{OneLevelQuestion});
    ASSERT_EQ(t.grid.rows(), 16);
    EXPECT_EQ(levelRowCells(t.grid, 7), (QStringList{"900", "--:--", "--"}));
    EXPECT_EQ(levelRowCells(t.grid, 8), (QStringList{"900", "11:01", "5.93"}));
    EXPECT_EQ(levelRowCells(t.grid, 9), (QStringList{"893", "11:16", "5.93"}));
    EXPECT_EQ(t.grid.text(10, 2), u"11:31");
    EXPECT_EQ(t.grid.text(11, 2), u"12:01");
    EXPECT_EQ(levelRowCells(t.grid, 12), (QStringList{"1000", "--:--", "--"}));
    EXPECT_EQ(levelRowCells(t.grid, 13), (QStringList{"1000", "12:02", "6.50"}));
    EXPECT_EQ(t.grid.text(14, 2), u"12:17");
    EXPECT_EQ(t.grid.text(15, 2), u"00:31");
    EXPECT_EQ(out.gridPosition->Row, 7);
    EXPECT_EQ(t.s->test.RecordTable[11].Values[Value::Load], 1000.0f);
    EXPECT_TRUE(t.s->test.RecordTable[11].Time.is("12:02"));
    EXPECT_FLOAT_EQ(t.s->test.RecordTable[11].Values[Value::Gauge1], 6.50f);
    // The status bar says what was made and how far the later readings moved.
    EXPECT_EQ(out.message.place, CommandMessage::Place::StatusBar);
    EXPECT_EQ(
        out.message.text.toStdString(),
        QStringLiteral("已在本级之后插入一级：900 kN，5 行，时间 11:01 至 12:01；其后的读数推后 "
                       "61 分钟（原 11:01 的读数现为 12:02）。")
            .toStdString());
}

// Unloading data between the last loading level and the unloading that follows: the standard's
// four readings, timed by the unloading intervals, and the later readings moved by their span
// and two minutes.
TEST(InsertLevelCommand, UnloadingBeforeAFollowingLevel) {
    std::vector<recordtests::Reading> readings;
    static const char* const rising[] = {"07:00", "07:10", "07:20", "07:30",
                                         "07:40", "07:50", "07:55"};
    for (int k = 0; k < 7; ++k) {
        readings.push_back({"--:--", float(250 * (k + 1)), {}});
        readings.push_back({rising[k], float(250 * (k + 1)), {1.0f + k, 0, 0, 0}});
    }
    static const char* const last[] = {"08:00", "08:30", "09:00", "09:30",
                                       "10:00", "11:00", "11:30", "12:00"};
    readings.push_back({"--:--", 2000, {}});
    for (int k = 0; k < 8; ++k) readings.push_back({last[k], 2000, {9.0f + 0.1f * k, 0, 0, 0}});
    readings.push_back({"--:--", 1600, {}});
    for (const char* time : {"12:01", "12:16", "12:31", "13:01"})
        readings.push_back({time, 1600, {9.5f, 0, 0, 0}});
    recordtests::RecordTest t = gaugeOneTest(std::move(readings));
    t.s->test.UnloadReadIntervals = {15, 15, 30, 30, 30, 30, 60};
    t.grid.setCurrent(16 + 2, 1);
    RecordingAsker yes(Answer::Yes);
    ScriptedUniform random(std::vector<double>(7, 0.0));
    insertLevelCommand(*t.s, t.grid, yes, random);
    EXPECT_EQ(yes.asked, QStringList{UnloadQuestion});
    EXPECT_EQ(yes.preferredAnswers, std::vector<Answer>{Answer::Yes});
    const int k = 2 + 23; // the following level's start row before the insertion
    ASSERT_EQ(t.grid.rows(), 2 + 28 + 5);
    EXPECT_EQ(levelRowCells(t.grid, k), (QStringList{"1800", "--:--", "--"}));
    QStringList times;
    for (int r = k + 1; r < t.grid.rows(); ++r) times << t.grid.text(r, 2);
    EXPECT_EQ(times, (QStringList{"12:01", "12:16", "12:31", "13:01", "--:--", "13:03", "13:18",
                                  "13:33", "14:03"}));
    EXPECT_EQ(t.grid.text(k + 1, 1), u"1800");
    EXPECT_EQ(t.grid.text(k + 1, 3), u"9.69"); // 9.70 less 10 micrometres
}

// Unloading to 0 after the last level of a standard whose unloading intervals depend on the
// unloaded load: this insertion uses its own, the test keeps the standard's.
TEST(InsertLevelCommand, UnloadingIntervalsOfAStandardStayUnchanged) {
    std::vector<recordtests::Reading> readings;
    static const char* const times[] = {"08:00", "08:10", "08:20", "08:30",
                                        "08:40", "08:50", "09:00", "09:10"};
    for (int k = 0; k < 8; ++k) {
        readings.push_back({"--:--", float(100 * (k + 1)), {}});
        readings.push_back({times[k], float(100 * (k + 1)), {1.0f + k, 0, 0, 0}});
        readings.push_back({times[k], float(100 * (k + 1)), {1.0f + k, 0, 0, 0}});
    }
    readings.back().time = "09:40";
    recordtests::RecordTest t = gaugeOneTest(std::move(readings), 77);
    recomputeChangedTest(*t.s);
    t.s->test.LoadStep = 500;
    const std::array<int, 7> standardIntervals = t.s->test.UnloadReadIntervals;
    ASSERT_NE(standardIntervals[0], 10);
    t.grid.setCurrent(t.grid.rows() - 3, 1);
    RecordingAsker yes(Answer::Yes);
    ScriptedUniform random(std::vector<double>(4, 0.0));
    insertLevelCommand(*t.s, t.grid, yes, random);
    EXPECT_EQ(yes.asked, QStringList{UnloadQuestion});
    const int end = t.grid.rows();
    EXPECT_EQ(levelRowCells(t.grid, end - 3), (QStringList{"0", "--:--", "--"}));
    EXPECT_EQ(t.grid.text(end - 2, 2), u"09:41");
    EXPECT_EQ(t.grid.text(end - 1, 2), u"09:51");
    EXPECT_EQ(t.s->test.UnloadReadIntervals, standardIntervals);
}

// After the last of eight rising loading levels the command asks whether unloading data follow,
// with either layout. Both answers insert a level: Yes, the default, unloading data two load
// steps below; No a further loading level one step above. Only Cancel inserts nothing.
TEST(InsertLevelCommand, TheUnloadingQuestionDefaultsToYesAndNoInsertsALoadingLevel) {
    for (const int layout : {Layout::Vrt, Layout::VrtOil}) {
        for (const auto& [answer, newLoad] : {std::pair{Answer::Yes, QStringLiteral("600")},
                                              std::pair{Answer::No, QStringLiteral("900")}}) {
            SCOPED_TRACE(testing::Message() << "layout " << layout << " answer " << int(answer));
            recordtests::RecordTest t(risingLevels({100, 200, 300, 400, 500, 600, 700, 800}, 3),
                                      layout, 5);
            t.s->test.ChannelEnabled = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
            t.s->test.LoadStep = 100;
            t.s->test.TestTypeCode = 1;
            RowTable& header = t.s->test.RecordTable;
            setHeaderText(header, 36, Field::A, u"1");
            setHeaderText(header, 13, Field::C, u"1"); // the oil layout's jacks: 60 MPa, 3000 kN
            setHeaderText(header, 14, Field::A, u"60");
            setHeaderText(header, 15, Field::A, u"3000");
            setHeaderText(header, 6, Field::A, u"1");
            t.show();
            const int timeCol = layout == Layout::VrtOil ? 3 : 2;
            const int lastStart = 2 + 7 * 4; // the level of 800, three readings below it
            ASSERT_EQ(t.grid.text(lastStart, 1), u"800");
            t.grid.setCurrent(lastStart, 1);
            RecordingAsker asker(answer);
            ScriptedUniform random(std::vector<double>(40, 0.0));
            const CommandResult out = insertLevelCommand(*t.s, t.grid, asker, random);
            EXPECT_EQ(asker.asked, QStringList{UnloadQuestion});
            EXPECT_EQ(asker.preferredAnswers, std::vector<Answer>{Answer::Yes});
            EXPECT_EQ(asker.lastButtons, Buttons::YesNoCancel);
            ASSERT_EQ(t.grid.rows(), lastStart + 8);
            EXPECT_EQ(t.grid.text(lastStart + 4, timeCol), u"--:--");
            EXPECT_EQ(t.grid.text(lastStart + 4, 1), newLoad);
            EXPECT_EQ(out.undo, UndoStep::Push);
        }
    }
}

TEST(InsertLevelCommand, NoCancelAndRefusalsChangeNothing) {
    const auto table = [] {
        return gaugeOneTest({{"--:--", 100, {}},
                             {"08:00", 100, {1.0f, 0, 0, 0}},
                             {"--:--", 200, {}},
                             {"09:00", 200, {2.0f, 0, 0, 0}},
                             {"09:15", 200, {2.1f, 0, 0, 0}}});
    };
    {
        recordtests::RecordTest t = table();
        const GridModel before = t.grid;
        t.grid.setCurrent(3, 1);
        RecordingAsker no(Answer::No);
        ScriptedUniform random({});
        EXPECT_EQ(insertLevelCommand(*t.s, t.grid, no, random), CommandResult{});
        EXPECT_EQ(t.grid.rows(), before.rows());
        EXPECT_FALSE(t.s->DataModified);
    }
    {
        recordtests::RecordTest t = gaugeOneTest(risingLevels({1, 2, 3, 4, 5, 6, 7, 8}, 3));
        const int rows = t.grid.rows();
        t.grid.setCurrent(rows - 4, 1);
        RecordingAsker cancel(Answer::Cancel);
        ScriptedUniform random({});
        EXPECT_EQ(insertLevelCommand(*t.s, t.grid, cancel, random), CommandResult{});
        EXPECT_EQ(cancel.asked, QStringList{UnloadQuestion});
        EXPECT_EQ(t.grid.rows(), rows);
        EXPECT_FALSE(t.s->DataModified);
    }
    {
        recordtests::RecordTest t = table();
        t.grid.setText(4, 1, u"abc");
        t.grid.setCurrent(5, 1);
        RecordingAsker yes(Answer::Yes);
        ScriptedUniform random({});
        const CommandResult out = insertLevelCommand(*t.s, t.grid, yes, random);
        EXPECT_NE(out.message.text.indexOf(u"不能插入一级"), -1) << out.message.text.toStdString();
        EXPECT_EQ(t.grid.rows(), 7);
        EXPECT_EQ(t.s->test.LoadStep, 100.0f);
        EXPECT_FALSE(t.s->DataModified);
    }
}

// A bare level-start row at the end gets a copy with the new load; the cursor stays.
TEST(InsertLevelCommand, ABareLastLevelIsCopiedWithTheNewLoad) {
    recordtests::RecordTest t =
        gaugeOneTest({{"--:--", 100, {}}, {"08:00", 100, {1.0f, 0, 0, 0}}, {"--:--", 200, {}}});
    t.grid.setCurrent(4, 1);
    RecordingAsker yes(Answer::Yes);
    ScriptedUniform random({});
    const CommandResult out = insertLevelCommand(*t.s, t.grid, yes, random);
    ASSERT_EQ(t.grid.rows(), 6);
    EXPECT_EQ(levelRowCells(t.grid, 5), (QStringList{"300", "--:--", "--"}));
    EXPECT_EQ(out.gridPosition->Row, 4);
    EXPECT_EQ(t.s->test.ReadingCount, 4);
}

// Before a bare level start that ends the table: the new level goes between, the load step is
// taken from the loads and kept, a blank stored test type becomes 1, and gauge 5# is generated
// like the others.
TEST(InsertLevelCommand, BeforeABareLastLevelStartWithDerivedStepAndAllGauges) {
    recordtests::RecordTest t = gaugeOneTest({{"--:--", 100, {}},
                                              {"08:00", 100, {1.0f, 0, 0, 0, 3.0f}},
                                              {"--:--", 200, {}},
                                              {"09:00", 200, {2.0f, 0, 0, 0, 4.0f}},
                                              {"09:30", 200, {2.5f, 0, 0, 0, 4.5f}},
                                              {"--:--", 300, {}}});
    t.s->test.ChannelEnabled = {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    t.s->test.LoadStep = 0;
    setHeaderText(t.s->test.RecordTable, 36, Field::A, u"");
    t.show();
    t.grid.setCurrent(5, 1);
    RecordingAsker yes(Answer::Yes);
    ScriptedUniform random({0.5, 0.5, 0.0, 0.0, 0.0});
    const CommandResult out = insertLevelCommand(*t.s, t.grid, yes, random);
    ASSERT_EQ(t.grid.rows(), 11);
    EXPECT_EQ(levelRowCells(t.grid, 7), (QStringList{"250", "--:--", "--"}));
    EXPECT_EQ(levelRowCells(t.grid, 8), (QStringList{"250", "09:31", "2.53"}));
    EXPECT_EQ(t.grid.text(8, 8), u"4.53"); // gauge 5#: from 4.50, not the copied 4.00
    EXPECT_EQ(levelRowCells(t.grid, 9), (QStringList{"240", "10:01", "2.53"}));
    EXPECT_EQ(levelRowCells(t.grid, 10), (QStringList{"300", "--:--", "--"}));
    EXPECT_EQ(out.gridPosition->Row, 7);
    EXPECT_EQ(t.s->test.LoadStep, 100.0f);
    EXPECT_EQ(headerNumber(t.s->test.RecordTable, 36, Field::A), 1.0);
    EXPECT_FLOAT_EQ(t.s->test.RecordTable[6].Values[Value::Gauge1 + 4], 4.53f);
}

// A table without room for the new level's rows refuses before anything changes.
TEST(InsertLevelCommand, AFullTableRefuses) {
    std::vector<recordtests::Reading> readings;
    for (int k = 0; k < readingCapacity() - 2; ++k)
        readings.push_back({k % 100 == 0 ? "--:--" : "10:00",
                            float(100 * (k / 100 + 1)),
                            {k % 100 == 0 ? 0.0f : 1.0f, 0, 0, 0}});
    recordtests::RecordTest t = gaugeOneTest(std::move(readings));
    const int rows = t.grid.rows();
    t.grid.setCurrent(rows - 1, 1);
    RecordingAsker yes(Answer::Yes);
    ScriptedUniform random({});
    const CommandResult out = insertLevelCommand(*t.s, t.grid, yes, random);
    EXPECT_EQ(out.message.text,
              QStringLiteral("数据记录表已有%1行，不能再插入%2行。").arg(rows - 2).arg(98));
    EXPECT_EQ(t.grid.rows(), rows);
    EXPECT_FALSE(t.s->DataModified);
}
