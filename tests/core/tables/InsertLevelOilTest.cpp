// Inserting a level into the record table with the oil-pressure column: the pressure of each new
// reading, the placements at the end, before a bare last level and between two levels, and the
// refusals that come before anything changes.
#include "RecordTestFixture.h"
#include "core/tables/InsertLevel.h"
#include "support/QtPrinters.h"
#include "support/ScriptedRandom.h"

#include "core/model/RecordTable.h"
#include "core/platform/Asker.h"
#include "core/platform/GridModel.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace vrt;
using vrt::testsupport::ScriptedUniform;

namespace {

const QString OilOneLevelQuestion = QStringLiteral("要在本级之后插入一级吗？");

// Columns 1 to 4 of a row of the oil layout: load, oil pressure, time, gauge 1#.
QStringList oilRowCells(const GridModel& grid, int row) {
    return {grid.text(row, 1), grid.text(row, 2), grid.text(row, 3), grid.text(row, 4)};
}

QStringList oilTimes(const GridModel& grid, int from, int to) {
    QStringList times;
    for (int r = from; r <= to; ++r) times << grid.text(r, 3);
    return times;
}

// An ordinary test with the oil-pressure column, gauge 1# alone in use, one load step of 100 and
// two jacks of 3000 kN rated at 60 MPa: 1000 kN reads 10 MPa.
recordtests::RecordTest oilLayoutTest(std::vector<recordtests::Reading> readings) {
    recordtests::RecordTest t(std::move(readings), Layout::VrtOil, 5);
    t.s->test.ChannelEnabled = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    t.s->test.LoadStep = 100;
    t.s->test.TestTypeCode = 1;
    t.s->test.LoadInKn = true;
    RowTable& header = t.s->test.RecordTable;
    setHeaderText(header, 36, Field::A, u"1");
    setHeaderText(header, 13, Field::C, u"1");
    setHeaderText(header, 14, Field::A, u"60");
    setHeaderText(header, 15, Field::A, u"3000");
    setHeaderText(header, 6, Field::A, u"2");
    t.show();
    return t;
}

// A level of 200 kN read at 09:00, 09:15, 09:30 and 10:00, then one of 400 kN.
std::vector<recordtests::Reading> twoOilLevels() {
    return {{"--:--", 200, {}},      {"09:00", 200, {2.00f}}, {"09:15", 200, {2.10f}},
            {"09:30", 200, {2.20f}}, {"10:00", 200, {2.30f}}, {"--:--", 400, {}},
            {"10:01", 400, {3.00f}}, {"10:16", 400, {3.10f}}, {"10:31", 400, {3.20f}}};
}

} // namespace

// The new level repeats the last level's times an hour and a minute later; each reading's oil
// pressure follows its load, a level start shows none.
TEST(InsertLevelOil, AfterTheLastLevel) {
    recordtests::RecordTest t = oilLayoutTest({{"--:--", 300, {}},
                                               {"08:00", 300, {3.00f}},
                                               {"--:--", 400, {}},
                                               {"09:00", 400, {4.00f}},
                                               {"09:05", 400, {4.10f}},
                                               {"09:15", 400, {4.20f}},
                                               {"09:30", 400, {4.30f}},
                                               {"10:00", 400, {4.40f}}});
    t.grid.setCurrent(9, 1);
    ScriptedAsker asker;
    asker.expect(OilOneLevelQuestion, Answer::Yes);
    ScriptedUniform random(std::vector<double>(9, 0.5));
    const CommandResult out = insertLevelCommand(*t.s, t.grid, asker, random);
    EXPECT_TRUE(asker.done());
    EXPECT_EQ(random.drawn(), 9u);
    ASSERT_EQ(t.grid.rows(), 16);
    EXPECT_EQ(oilRowCells(t.grid, 10), (QStringList{"500", "--", "--:--", "--"}));
    // 4.40 and 3 micrometres plus half of 0.5 of the copied 100-micrometre rise.
    EXPECT_EQ(oilRowCells(t.grid, 11), (QStringList{"500", "5.00", "10:01", "4.43"}));
    // Later readings lie within a tenth of the load step below the new load.
    EXPECT_EQ(oilRowCells(t.grid, 12).mid(0, 3), (QStringList{"495", "4.95", "10:06"}));
    EXPECT_EQ(oilTimes(t.grid, 13, 15), (QStringList{"10:16", "10:31", "11:01"}));
    EXPECT_EQ(out.undo, UndoStep::Push);
    EXPECT_EQ(t.s->test.ReadingCount, 14);
    EXPECT_FLOAT_EQ(t.s->test.RecordTable[9].Values[Value::OilPressure], 5.00f);
}

// Between two levels: the new level takes the current level's four readings a span later and
// every later reading moves by the span and one minute; the level list gains the new level.
TEST(InsertLevelOil, BetweenTwoLevels) {
    recordtests::RecordTest t = oilLayoutTest(twoOilLevels());
    t.grid.setCurrent(6, 1);
    ScriptedAsker asker;
    asker.expect(OilOneLevelQuestion, Answer::Yes);
    ScriptedUniform random(std::vector<double>(7, 0.0));
    const CommandResult out = insertLevelCommand(*t.s, t.grid, asker, random);
    ASSERT_EQ(t.grid.rows(), 16);
    EXPECT_EQ(oilRowCells(t.grid, 7), (QStringList{"300", "--", "--:--", "--"}));
    EXPECT_EQ(oilRowCells(t.grid, 8).mid(0, 3), (QStringList{"300", "3.00", "10:01"}));
    EXPECT_EQ(oilRowCells(t.grid, 9).mid(0, 3), (QStringList{"290", "2.90", "10:16"}));
    EXPECT_EQ(oilTimes(t.grid, 10, 15),
              (QStringList{"10:31", "11:01", "--:--", "11:02", "11:17", "11:32"}));
    EXPECT_EQ(oilRowCells(t.grid, 12), (QStringList{"400", "--", "--:--", "--"}));
    EXPECT_EQ(out.gridPosition->Row, 7);
    std::vector<double> loads;
    for (const LevelSummaryRow& level : t.s->derived.LevelSummary) loads.push_back(level.Load);
    EXPECT_EQ(loads, (std::vector<double>{200, 300, 400}));
}

// The oil pressure of the new readings by the jack data of the header, however they are kept.
TEST(InsertLevelOil, PressureOfTheNewReadings) {
    const struct {
        const char* name;
        const char16_t *mode, *intercept, *slope;
        bool kpa;
        const char* firstReading;
    } cases[] = {
        {"rated pressure and output of two jacks", u"1", u"", u"", false, "3.00"},
        {"pressures in kPa on a plate of 2 square metres", u"1", u"", u"", true, "6.00"},
        {"regression", u"3", u"0.5", u"0.02", false, "6.50"},
        {"regression above 100 MPa", u"3", u"0.5", u"1", false, "--"},
        {"regression below 0 MPa", u"3", u"-20", u"0.02", false, "--"},
    };
    for (const auto& c : cases) {
        recordtests::RecordTest t = oilLayoutTest(twoOilLevels());
        setHeaderText(t.s->test.RecordTable, 13, Field::C, c.mode);
        setHeaderText(t.s->test.RecordTable, 15, Field::C, c.intercept);
        setHeaderText(t.s->test.RecordTable, 16, Field::C, c.slope);
        if (c.kpa) {
            t.s->test.LoadInKn = false;
            t.s->test.PlateArea = 2;
        }
        t.grid.setCurrent(6, 1);
        ScriptedAsker asker;
        asker.expect(OilOneLevelQuestion, Answer::Yes);
        ScriptedUniform random(std::vector<double>(7, 0.0));
        insertLevelCommand(*t.s, t.grid, asker, random);
        EXPECT_EQ(t.grid.text(8, 2), QString::fromLatin1(c.firstReading)) << c.name;
        EXPECT_EQ(t.grid.text(7, 2), u"--") << c.name;
    }
}

// Jack data that cannot give a pressure are named before anything changes.
TEST(InsertLevelOil, MissingJackDataRefuseFirst) {
    for (const char16_t* output : {u"", u"0"}) {
        recordtests::RecordTest t = oilLayoutTest(twoOilLevels());
        setHeaderText(t.s->test.RecordTable, 15, Field::A, output);
        const StoredTest before = t.s->test;
        const GridModel shown = t.grid;
        t.grid.setCurrent(6, 1);
        ScriptedAsker asker;
        asker.expect(OilOneLevelQuestion, Answer::Yes);
        ScriptedUniform random({});
        const CommandResult out = insertLevelCommand(*t.s, t.grid, asker, random);
        EXPECT_TRUE(asker.done());
        EXPECT_EQ(out.message.text,
                  QStringLiteral("无法计算油压，千斤顶参数缺少：额定出力。不能插入一级。"));
        EXPECT_EQ(out.undo, UndoStep::None);
        EXPECT_EQ(t.grid.rows(), shown.rows());
        EXPECT_EQ(oilTimes(t.grid, 2, t.grid.rows() - 1), oilTimes(shown, 2, shown.rows() - 1));
        EXPECT_TRUE(t.s->test.RecordTable == before.RecordTable);
        EXPECT_FALSE(t.s->DataModified);
    }
}

// A current level without readings takes the readings of the level before, never its own start
// row nor a heading; with no reading above at all nothing is inserted.
TEST(InsertLevelOil, ReadingsComeOnlyFromReadings) {
    recordtests::RecordTest t = oilLayoutTest({{"--:--", 100, {}},
                                               {"08:00", 100, {1.00f}},
                                               {"08:15", 100, {1.10f}},
                                               {"--:--", 200, {}},
                                               {"--:--", 300, {}},
                                               {"09:00", 300, {3.00f}}});
    t.grid.setCurrent(5, 1);
    ScriptedAsker asker;
    asker.expect(OilOneLevelQuestion, Answer::Yes);
    ScriptedUniform random(std::vector<double>(3, 0.0));
    insertLevelCommand(*t.s, t.grid, asker, random);
    ASSERT_EQ(t.grid.rows(), 11);
    EXPECT_EQ(oilTimes(t.grid, 2, 10), (QStringList{"--:--", "08:00", "08:15", "--:--", "--:--",
                                                    "08:01", "08:16", "--:--", "09:01"}));
    EXPECT_EQ(t.grid.text(6, 1), u"250");
    EXPECT_EQ(t.grid.text(7, 1), u"250");

    recordtests::RecordTest bare =
        oilLayoutTest({{"--:--", 100, {}}, {"--:--", 200, {}}, {"09:00", 200, {2.00f}}});
    const StoredTest before = bare.s->test;
    bare.grid.setCurrent(2, 1);
    ScriptedAsker told;
    told.expect(OilOneLevelQuestion, Answer::Yes);
    ScriptedUniform none({});
    const CommandResult out = insertLevelCommand(*bare.s, bare.grid, told, none);
    EXPECT_EQ(out.undo, UndoStep::None);
    EXPECT_EQ(out.message.text,
              QStringLiteral("本级及之前各级都没有读数，无法生成新一级的读数，不能插入一级。"));
    EXPECT_TRUE(told.done());
    EXPECT_EQ(bare.grid.rows(), 5);
    EXPECT_TRUE(bare.s->test.RecordTable == before.RecordTable);
}

// Before a bare level start that ends the table: a copy of the current level at the load halfway
// to it, the bare start staying last.
TEST(InsertLevelOil, BeforeABareLastLevel) {
    recordtests::RecordTest t = oilLayoutTest({{"--:--", 100, {}},
                                               {"09:00", 100, {1.00f}},
                                               {"09:05", 100, {1.10f}},
                                               {"09:15", 100, {1.20f}},
                                               {"09:30", 100, {1.30f}},
                                               {"10:00", 100, {1.40f}},
                                               {"--:--", 200, {}}});
    t.grid.setCurrent(3, 1);
    ScriptedAsker asker;
    asker.expect(OilOneLevelQuestion, Answer::Yes);
    ScriptedUniform random(std::vector<double>(9, 0.5));
    insertLevelCommand(*t.s, t.grid, asker, random);
    ASSERT_EQ(t.grid.rows(), 15);
    EXPECT_EQ(oilRowCells(t.grid, 8), (QStringList{"150", "--", "--:--", "--"}));
    EXPECT_EQ(oilRowCells(t.grid, 9).mid(0, 3), (QStringList{"150", "1.50", "10:01"}));
    EXPECT_EQ(oilRowCells(t.grid, 10).mid(0, 3), (QStringList{"145", "1.45", "10:06"}));
    EXPECT_EQ(oilRowCells(t.grid, 14), (QStringList{"200", "--", "--:--", "--"}));
}
