// Inserting a reading into the record view: the made-up load, time and gauges, the oil pressure
// by the jack calibration, the re-timing it starts and what the test stores.
#include "core/tables/InsertRow.h"
#include "RecordTestFixture.h"
#include "support/QtPrinters.h"
#include "support/ScriptedRandom.h"

#include "core/tables/OilPressure.h"
#include "core/tables/Retime.h"

#include <gtest/gtest.h>

using namespace vrt;
using vrt::testsupport::ScriptedUniform;

namespace {

// A loading level over midnight, then an unloading level.
std::vector<recordtests::Reading> midnightLevels() {
    // The record grid has two heading rows, so these six readings stand on grid rows 2 to 7 and
    // table row i is grid row i + 2. The level starts, shown as "--:--", are on grid rows 2 and 5;
    // the cases choose their current row by this count.
    return {
        {"--:--", 100, {}},
        {"23:30", 100, {1.23f, 1.00f, 2.00f, 0.50f}},
        {"23:50", 100, {1.31f, 1.00f, 2.10f, 0.40f}},
        {"--:--", 50, {}},
        {"00:30", 50, {0.80f, 0.80f, 0.80f, 0.80f}},
        {"00:45", 50, {0.70f, 0.80f, 0.70f, 0.60f}},
    };
}

// Columns 1 to 7 are load, time, gauges 1# to 4# and average, the order of the layout without the
// oil-pressure column. Column 0, the reading's number, is left out and checked apart.
QStringList insertedCells(const GridModel& grid, int row) {
    QStringList out;
    for (int c = 1; c <= 7; ++c) out << grid.text(row, c);
    return out;
}

// The test keeps the times as calculated, unless a case re-times them.
recordtests::RecordTest keptTimes(std::vector<recordtests::Reading> readings, int code = 5) {
    recordtests::RecordTest t(std::move(readings), Layout::Vrt, code);
    // "1" in this settings cell keeps the actual times. Without it the insertion would re-time the
    // level by the schedule below, and a test could not see the time first given to the new row.
    t.s->options.SettingsTable.setText(65, Field::A, u"1");
    t.s->test.LoadStep = 100;
    // Minutes between readings. The re-timing test walks the level by the first two, 5 and 10, and
    // a reading inserted after the first data row takes the 5.
    t.s->test.LoadReadIntervals = {5, 10, 15, 15, 15, 30, 30};
    return t;
}

} // namespace

// The row goes in below the current one. Its time is the current time plus the gap from the
// reading before: after 23:50, which follows 23:30, comes 23:50 + 20 minutes = 00:10, past
// midnight. Where a level start stands directly above the current row there is no gap to repeat,
// so row 3 gives 23:30 again.
TEST(InsertRowRecord, MadeUpReadingsFollowTheLevel) {
    struct Case {
        const char* name;
        int row;
        // One number for the load, then one for each gauge from 1# to 4#. A case that copies its
        // gauges lists the load's number alone.
        std::vector<double> random;
        QStringList cells; // of the new row: load, time, gauges 1# to 4#, average
    };
    // The expected gauges fit the current reading moved by the whole part of draw × spread / 2,
    // plus 3, in thousandths. In the first case 1# has a spread of 80 and a draw of 0.5: 20 + 3
    // makes 1.253, shown as 1.25. Gauge 4# falls, so its spread counts as 50: with 0.6, 15 + 3
    // makes 0.518, shown as 0.52.
    const std::vector<Case> cases = {
        {"inside a loading level: up by part of the spread (50 where it is not positive)",
         3,
         {0.7, 0.5, 0.0, 0.99, 0.6},
         {"102", "23:30", "1.25", "1.00", "2.05", "0.52", "1.18"}},
        {"end of a level, past midnight: load near the step, gauges copied",
         4,
         {0.0},
         {"81", "00:10", "1.31", "1.00", "2.10", "0.40", "1.20"}},
        {"inside an unloading level: down, a gauge equal to the next stays",
         6,
         {0.3, 0.2, 0.9, 0.2, 0.2},
         {"52", "00:30", "0.79", "0.80", "0.79", "0.79", "0.80"}},
        {"after the last row: the last interval repeated, unloading gauges stay",
         7,
         {0.99, 0.1, 0.1, 0.1, 0.1},
         {"55", "01:00", "0.70", "0.80", "0.70", "0.60", "0.70"}},
        {"after a level start: the level's load and the time before the level, no draw",
         5,
         {},
         {"50", "23:50", "--", "--", "--", "--", "0.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recordtests::RecordTest t = keptTimes(midnightLevels());
        // The command takes its place from the grid's current cell, so this must be set before the
        // call.
        t.grid.setCurrent(c.row, 1);
        ScriptedUniform random(c.random);
        const CommandResult out = insertRowCommand(*t.s, t.grid, random);
        EXPECT_EQ(out.change, Change::Test);
        EXPECT_EQ(out.undo, UndoStep::Push);
        // The count of draws is part of the behaviour: a gauge that stays as it was inside an
        // unloading level, or after the last row, still uses up its number. Skipping that draw
        // would shift the numbers of the gauges after it.
        EXPECT_EQ(random.drawn(), c.random.size());
        EXPECT_EQ(insertedCells(t.grid, c.row + 1), c.cells);
        // The new row is numbered by its place: below grid row 3 it is grid row 4, table row 2 and
        // the third reading, so column 0 shows 3.
        EXPECT_EQ(t.grid.text(c.row + 1, 0), QString::number(c.row));
        EXPECT_EQ(t.s->test.ReadingCount, 7);
        EXPECT_TRUE(t.s->test.RecordTable[c.row - 1].Time.is(c.cells[1].toLatin1().constData()));
        EXPECT_EQ(out.gridPosition->Row, c.row + 1);
    }
}

// The new row's average passes over a reading it cannot hold (1000011 mm in the file), as every
// average of the gauges does.
TEST(InsertRowRecord, TheAverageLeavesOutAReadingItCannotHold) {
    std::vector<recordtests::Reading> readings = midnightLevels();
    // Gauge 2# of the 23:50 reading, on grid row 4. The insertion at the end of that level copies
    // its gauges, so the value reaches the new row without a draw.
    readings[2].gauges[1] = 1000011.0f;
    recordtests::RecordTest t = keptTimes(readings);
    t.grid.setCurrent(4, 1);
    ScriptedUniform random({0.0});
    insertRowCommand(*t.s, t.grid, random);
    // mid(3) drops load, time and gauge 1#, leaving gauges 2# to 4# and the average.
    EXPECT_EQ(insertedCells(t.grid, 5).mid(3),
              (QStringList{"--", "2.10", "0.40", "1.27"})); // (1.31 + 2.10 + 0.40) / 3
}

// The rows below the new one move down whole, at the precision the test holds them.
TEST(InsertRowRecord, StoresTheNewReadingAndMovesTheOthersUnrounded) {
    recordtests::RecordTest t = keptTimes(midnightLevels());
    // Changed in the test alone, after the grid was filled. If the rows below were stored again
    // from their cells, the two decimals shown there would replace 1.3149.
    t.s->test.RecordTable[2].Values[Value::Gauge1] = 1.3149f;
    t.grid.setCurrent(3, 1);
    ScriptedUniform random({0.7, 0.5, 0.0, 0.99, 0.6});
    insertRowCommand(*t.s, t.grid, random);
    const RowTable& table = t.s->test.RecordTable;
    EXPECT_EQ(table[2].Values[Value::Load], 102.0f);
    EXPECT_EQ(table[2].Values[Value::Gauge1], 1.25f);
    EXPECT_EQ(table[3].Values[Value::Gauge1], 1.3149f);
    EXPECT_TRUE(table[3].Time.is("23:50"));
    // Six readings became seven, on table rows 0 to 6, so the end mark has to move down with them
    // to row 7.
    EXPECT_TRUE(table[7].Time.is(ReadingEndMark));
    EXPECT_TRUE(t.s->DataModified);
}

TEST(InsertRowRecord, RockStandardsKeepThreeDecimals) {
    const std::vector<recordtests::Reading> readings = {
        {"--:--", 100, {}},
        {"08:00", 100, {1.234f, 1.234f, 1.234f, 1.234f}},
        {"08:15", 100, {1.240f, 1.234f, 1.234f, 1.234f}},
    };
    // The spread from 1.234 to 1.240 is 6 thousandths, half of it 3. The draws 0.0, 0.5 and 0.99
    // give whole parts 0, 1 and 2, and with the fixed 3 the gauge rises by 3, 4 and 5 thousandths.
    for (const auto& [r, gauge1] :
         std::vector<std::pair<double, QString>>{{0.0, "1.237"}, {0.5, "1.238"}, {0.99, "1.239"}}) {
        recordtests::RecordTest t = keptTimes(readings, 3);
        t.grid.setCurrent(3, 1);
        ScriptedUniform random({0.5, r, 0.0, 0.0, 0.0});
        insertRowCommand(*t.s, t.grid, random);
        EXPECT_EQ(t.grid.text(4, 3), gauge1);
        EXPECT_EQ(t.grid.text(4, 4), "1.237"); // equal readings: the spread counts as 50
        EXPECT_EQ(t.grid.text(4, 2), "08:00");
        EXPECT_EQ(t.grid.text(4, 1), "102"); // a load never takes three decimals
    }
}

// Where the instrument's forces are shown as pressures, the new load is made up as shown and
// stored as a force again.
TEST(InsertRowRecord, LoadsShownPerPlateArea) {
    recordtests::RecordTest t = keptTimes({{"--:--", 200, {}},
                                           {"08:00", 200, {1.0f, 1.0f, 1.0f, 1.0f}},
                                           {"08:15", 200, {1.1f, 1.1f, 1.1f, 1.1f}}});
    t.s->test.LoadInKn = false;
    t.s->test.PlateArea = 2;
    t.s->test.RecordTable[7].ItemA.setText(u"7K2A");
    // The units changed after the fixture had filled the grid, so it is shown again. The check
    // that follows makes sure the conversion is in force, 200 / 2 = 100, before the insertion
    // relies on it.
    t.show();
    ASSERT_EQ(t.grid.text(3, 1), "100");
    t.grid.setCurrent(3, 1);
    ScriptedUniform random({0.0, 0.0, 0.0, 0.0, 0.0});
    insertRowCommand(*t.s, t.grid, random);
    EXPECT_EQ(t.grid.text(4, 1), "102");
    // The shown 102 times the plate area of 2. Storing the shown number itself would halve the
    // load the next time the table is drawn.
    EXPECT_EQ(t.s->test.RecordTable[2].Values[Value::Load], 204.0f);
}

// A reading on the first data row has only the heading above it: the schedule's first interval.
TEST(InsertRowRecord, FirstDataRowTakesTheSchedulesFirstInterval) {
    recordtests::RecordTest t = keptTimes(
        {{"08:00", 100, {1.0f, 1.0f, 1.0f, 1.0f}}, {"08:30", 100, {1.1f, 1.1f, 1.1f, 1.1f}}});
    t.grid.setText(2, 2, u"08:00"); // the level walk makes a first reading a level start
    t.grid.setCurrent(2, 1);
    ScriptedUniform random({0.0, 0.0, 0.0, 0.0, 0.0});
    insertRowCommand(*t.s, t.grid, random);
    EXPECT_EQ(t.grid.text(3, 2), "08:05");
}

// Unless actual times are kept, the level follows the schedule and the later readings move by
// as much as its last reading moved.
TEST(InsertRowRecord, ReTimesTheLevelByTheSchedule) {
    recordtests::RecordTest t = keptTimes({{"--:--", 100, {}},
                                           {"08:00", 100, {1.0f, 1.0f, 1.0f, 1.0f}},
                                           {"08:05", 100, {1.1f, 1.1f, 1.1f, 1.1f}},
                                           {"--:--", 200, {}},
                                           {"09:00", 200, {2.0f, 2.0f, 2.0f, 2.0f}}});
    // Undoes the setting made by keptTimes, so that this insertion does re-time.
    t.s->options.SettingsTable.setText(65, Field::A, u"0");
    t.grid.setCurrent(3, 1);
    ScriptedUniform random({0.0, 0.0, 0.0, 0.0, 0.0});
    insertRowCommand(*t.s, t.grid, random);
    QStringList times;
    for (int r = 0; r < t.s->test.ReadingCount; ++r) times << t.s->test.RecordTable[r].Time.text();
    // The new reading first takes 08:00 and the schedule then sets the level to 08:00, + 5 =
    // 08:05, + 10 = 08:15. The old last reading went from 08:05 to 08:15, so the next level's
    // 09:00 moves by the same 10 minutes. Level starts keep their "--:--".
    EXPECT_EQ(times, QStringList({"--:--", "08:00", "08:05", "08:15", "--:--", "09:10"}));
}

// The status line says which readings the re-timing moved and by how much, before the engineer
// saves; nothing when nothing moved.
TEST(InsertRowRecord, TheStatusLineSaysWhatTheReTimingMoved) {
    struct Case {
        const char* what;
        int currentRow;
        const char* clockWalk; // settings record 65 A: "1" keeps actual times
        QString note;
    };
    // In the first case the new reading lands on 08:30 and pushes 08:30, 09:00 and 09:30 on by 30
    // minutes each. That makes three: neither the new reading nor the level start is counted.
    const Case cases[] = {
        {"inside a level: the rest of it and the later levels", 3, "0",
         QStringLiteral("本级及以后的 3 条记录时间已后移 30 分钟")},
        {"at the end of the test nothing else moves", 7, "0", QString()},
        {"actual times kept: nothing is re-timed", 3, "1", QString()},
    };
    for (const Case& c : cases) {
        recordtests::RecordTest t = keptTimes({{"--:--", 100, {}},
                                               {"08:00", 100, {1.0f, 1.0f, 1.0f, 1.0f}},
                                               {"08:30", 100, {1.1f, 1.1f, 1.1f, 1.1f}},
                                               {"09:00", 100, {1.2f, 1.2f, 1.2f, 1.2f}},
                                               {"--:--", 200, {}},
                                               {"09:30", 200, {2.0f, 2.0f, 2.0f, 2.0f}}});
        t.s->test.LoadReadIntervals = {30, 30, 30, 30, 30, 30, 30};
        t.s->options.SettingsTable.setText(65, Field::A, QString::fromLatin1(c.clockWalk));
        t.grid.setCurrent(c.currentRow, 1);
        ScriptedUniform random({0.0, 0.0, 0.0, 0.0, 0.0});
        const CommandResult out = insertRowCommand(*t.s, t.grid, random);
        ASSERT_TRUE(out.changed()) << c.what;
        EXPECT_EQ(out.message.text, c.note) << c.what;
        if (!c.note.isEmpty()) {
            EXPECT_EQ(out.message.place, CommandMessage::Place::StatusBar) << c.what;
        }
    }
}

TEST(InsertRowRecord, TheNoteGivesTheMinutesAsTheyMoved) {
    struct Case {
        QStringList before, after;
        QString note;
    };
    // Equal shifts are given as one number and unequal ones as a range: 08:10 to 08:15 and 08:40
    // to 09:10 give 5 to 30. Moves in both directions are counted apart, and 23:50 to 00:20 is 30
    // minutes later, not most of a day earlier.
    const Case cases[] = {
        {{"08:00", "08:30", "--:--", "09:00"},
         {"08:00", "08:40", "--:--", "09:10"},
         QStringLiteral("本级及以后的 2 条记录时间已后移 10 分钟")},
        {{"08:00", "08:10", "08:40"},
         {"08:00", "08:15", "09:10"},
         QStringLiteral("本级及以后的 2 条记录时间已后移 5 至 30 分钟")},
        {{"23:50", "08:00"},
         {"00:20", "07:55"},
         QStringLiteral("本级及以后的 2 条记录时间已改动：1 条后移 30 分钟，1 条前移 5 分钟")},
        {{"08:00", "09:00"}, {"08:00", "09:00"}, QString()},
    };
    for (const Case& c : cases) {
        GridModel grid;
        grid.setRows(2 + int(c.before.size()));
        grid.setCols(3);
        // Two blanks stand for the heading rows, so an index into this list is also a grid row.
        QStringList before{QString(), QString()};
        for (int k = 0; k < c.before.size(); ++k) {
            before << c.before[k];
            grid.setText(2 + k, 2, c.after[k]);
        }
        grid.insertRow(3); // a reading made just now: not counted
        grid.setText(3, 2, u"12:00"_qs);
        // The old times get a blank at the same row as the grid's new one. Without it each later
        // time would be compared with its neighbour's.
        before.insert(3, QString());
        EXPECT_EQ(movedTimesNote(before, grid, 2, 3), c.note) << c.note.toStdString();
    }
}

TEST(InsertRowRecord, AFullTableRefusesAndChangesNothing) {
    // 3300 readings fill the table, and with the two heading rows the grid has 3302 rows.
    std::vector<recordtests::Reading> full(3300, {"08:00", 100, {1.0f, 1.0f, 1.0f, 1.0f}});
    full[0] = {"--:--", 100, {}};
    recordtests::RecordTest t = keptTimes(full);
    t.grid.setCurrent(5, 1);
    const StoredTest before = t.s->test;
    // No numbers are scripted, since a refused insertion makes up no reading.
    ScriptedUniform random({});
    const CommandResult out = insertRowCommand(*t.s, t.grid, random);
    EXPECT_FALSE(out.changed());
    EXPECT_EQ(out.undo, UndoStep::None);
    EXPECT_EQ(out.message.text, "数据记录表已有3300行，不能再插入。");
    EXPECT_EQ(t.grid.rows(), 3302);
    EXPECT_TRUE(t.s->test.RecordTable == before.RecordTable);
    EXPECT_FALSE(t.s->DataModified);
}

TEST(InsertRowOilPressure, FollowsTheLoadByTheJackCalibration) {
    struct Case {
        const char* name;
        const char* mode;
        const char* rated;
        const char* force;
        const char* jacks;
        const char* a;
        const char* b;
        bool kn;
        const char* load;
        const char* expected;
    };
    // Rated mode is rated × load / (force × jacks): 63 × 1000 / (5000 × 2) = 6.30; a load in kPa
    // is first multiplied by the plate area, 250 × 2 = 500, giving 3.15. Regression is a + b ×
    // load: 0.5 + 0.0125 × 800 = 10.50. No load gives 0.00 whatever a is, and so does a result
    // below 0 or above 100, while 100 itself stands.
    const std::vector<Case> cases = {
        {"rated, kN", "1", "63", "5000", "2", "", "", true, "1000", "6.30"},
        {"rated, kPa times the plate area", "1", "63", "5000", "2", "", "", false, "250", "3.15"},
        {"regression", "3", "", "", "", "0.5", "0.0125", true, "800", "10.50"},
        {"regression at no load", "3", "", "", "", "0.5", "0.0125", true, "0", "0.00"},
        {"no mode: regression", "", "", "", "", "0.5", "0.0125", true, "800", "10.50"},
        {"above 100 MPa", "3", "", "", "", "0", "1", true, "150", "0.00"},
        {"exactly 100 MPa", "3", "", "", "", "0", "1", true, "100", "100.00"},
        {"below 0", "3", "", "", "", "-5", "0", true, "10", "0.00"},
        {"no number of jacks: the row's pressure", "1", "63", "5000", "", "", "", true, "1000",
         "7.25"},
        {"a force of 0: the row's pressure", "1", "63", "0", "2", "", "", true, "1000", "7.25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        // The calibration is kept in the ItemA and ItemC cells of fixed rows of the record table,
        // whether or not those rows hold readings.
        RowTable& h = s.test.RecordTable;
        h[13].ItemC.setText(QString::fromUtf8(c.mode));
        h[14].ItemA.setText(QString::fromUtf8(c.rated));
        h[15].ItemA.setText(QString::fromUtf8(c.force));
        h[6].ItemA.setText(QString::fromUtf8(c.jacks));
        h[15].ItemC.setText(QString::fromUtf8(c.a));
        h[16].ItemC.setText(QString::fromUtf8(c.b));
        s.test.LoadInKn = c.kn;
        s.test.PlateArea = 2;
        // "7.25" is the pressure the row already has, returned when the rated formula lacks a
        // divisor.
        EXPECT_EQ(oilPressureFor(s, QString::fromUtf8(c.load), "7.25"),
                  QString::fromUtf8(c.expected));
    }
}

// With the oil-pressure column every column from the time on stands one to the right, and the
// new row's pressure is stored with it.
TEST(InsertRowOilPressure, TheNewRowOfTheOilLayout) {
    recordtests::RecordTest t({{"--:--", 1000, {}},
                               {"08:00", 1000, {1.0f, 1.0f, 1.0f, 1.0f}},
                               {"08:15", 1000, {1.2f, 1.2f, 1.2f, 1.2f}}},
                              Layout::VrtOil);
    t.s->options.SettingsTable.setText(65, Field::A, u"1");
    RowTable& h = t.s->test.RecordTable;
    h[13].ItemC.setText(u"1");
    h[14].ItemA.setText(u"63");
    h[15].ItemA.setText(u"5000");
    h[6].ItemA.setText(u"2");
    t.grid.setCurrent(3, 1);
    // The first number is the load's and the rest are the gauges'; the oil pressure takes none, as
    // it follows from the load: 63 × 1002 / 10000 = 6.3126. It is stored as shown, 6.31.
    ScriptedUniform random({0.0, 0.5, 0.5, 0.5, 0.5});
    insertRowCommand(*t.s, t.grid, random);
    EXPECT_EQ(t.grid.text(4, 1), "1002");
    EXPECT_EQ(t.grid.text(4, 2), "6.31");
    EXPECT_EQ(t.grid.text(4, 3), "08:00");
    EXPECT_EQ(t.grid.text(4, 4), "1.05");
    EXPECT_EQ(t.s->test.RecordTable[2].Values[Value::OilPressure], 6.31f);
}

// Under a rock standard with the oil-pressure column gauge 1# of the new row never reads below
// zero; the other gauges keep what the spread gives.
TEST(InsertRowOilPressure, RockGaugeOneStopsAtZero) {
    recordtests::RecordTest t({{"--:--", 200, {}},
                               {"08:00", 200, {0.5f, 0.5f, 0.5f, 0.5f}},
                               {"--:--", 100, {}},
                               {"09:00", 100, {0.004f, 0.004f, 0.004f, 0.004f}},
                               {"09:15", 100, {0.001f, 0.001f, 0.001f, 0.001f}}},
                              Layout::VrtOil, 3);
    t.s->options.SettingsTable.setText(65, Field::A, u"1");
    t.grid.setCurrent(5, 1);
    // The level unloads, so each spread counts as 50 thousandths. A draw of 0.99 takes off 24 + 3
    // = 27, and 0.004 becomes -0.023: gauge 2# keeps that, while 1# with the same draw stops at
    // 0.000. A draw of 0.0 takes off 3 and leaves 0.001.
    ScriptedUniform random({0.0, 0.99, 0.99, 0.0, 0.0});
    insertRowCommand(*t.s, t.grid, random);
    EXPECT_EQ(t.grid.text(6, 4), "0.000");
    EXPECT_EQ(t.grid.text(6, 5), "-0.023");
    EXPECT_EQ(t.grid.text(6, 6), "0.001");
}
