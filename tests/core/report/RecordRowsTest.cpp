// The texts of the printed data record table: averages and their increments, loads per plate
// area, gauges in use, the jack stroke, the oil pressure and the end of the readings, in format
// one, its oil-pressure layout and format two.
#include "core/report/RecordRows.h"

#include "support/PrintedRowsSession.h"
#include "support/QtPrinters.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace vrt;

namespace {

// Reads the whole row, so a comparison with a full expected list also checks the number of
// columns, while `mid(from, n)` on the result picks out a group of neighbouring columns.
QStringList recordRowTexts(const PrintRows& rows, int r) {
    QStringList out;
    for (int c = 0; c < rows.columns; ++c) out << rows.cell(c, r);
    return out;
}

// Overload for the expected side: both forms give a `QStringList`, so a failed `EXPECT_EQ` shows
// the two lists text by text.
QStringList recordRowTexts(std::initializer_list<const char16_t*> texts) {
    QStringList out;
    for (const char16_t* t : texts) out << QString::fromUtf16(t);
    return out;
}

} // namespace

TEST(RecordRows, FormatOneAveragesStepsAndLevelDisplacements) {
    // Two levels: the first reading after a level start counts from the last reading before it.
    std::unique_ptr<Session> s = PrintedRowsSession()
                                     .level(100)
                                     .reading("08:00", 0.50f)
                                     .reading("08:15", {0.70f, 0.90f, 0.80f, 0.80f})
                                     .level(200)
                                     .reading("08:30", 1.05f)
                                     .reading("08:45", 1.10f)
                                     .finish();
    const PrintRows rows = GetRecordRows(*s);
    ASSERT_EQ(rows.columns, 10);
    ASSERT_EQ(rows.rowCount(), 6);
    EXPECT_EQ(recordRowTexts(rows, 0), recordRowTexts({u"100", u"--:--", u"--", u"--", u"--", u"--",
                                                       u"--", u"--", u"--", u""}));
    EXPECT_EQ(recordRowTexts(rows, 1), recordRowTexts({u"100", u"08:00", u"0.50", u"0.50", u"0.50",
                                                       u"0.50", u"0.50", u"0.50", u"0.50", u""}));
    EXPECT_EQ(recordRowTexts(rows, 2), recordRowTexts({u"100", u"08:15", u"0.70", u"0.90", u"0.80",
                                                       u"0.80", u"0.30", u"0.80", u"0.80", u""}));
    EXPECT_EQ(recordRowTexts(rows, 3).mid(0, 2), recordRowTexts({u"200", u"--:--"}));
    // Row 4: 1.05 - 0.80 in both the step and the level column; row 5 adds 0.05.
    EXPECT_EQ(recordRowTexts(rows, 4).mid(6, 3), recordRowTexts({u"0.25", u"1.05", u"0.25"}));
    EXPECT_EQ(recordRowTexts(rows, 5).mid(6, 3), recordRowTexts({u"0.05", u"1.10", u"0.30"}));

    // Two level starts in a row: the reading after them has no reading before it in reach.
    std::unique_ptr<Session> twice =
        PrintedRowsSession().level(100).level(200).reading("08:00", 0.4f).finish();
    // Row 2 is the reading, behind the level starts in rows 0 and 1. Its average prints as 0.40,
    // yet step and level displacement are 0.00. That differs from row 1 of the first session,
    // where a single level start precedes the reading and the whole 0.50 counts as step.
    EXPECT_EQ(recordRowTexts(GetRecordRows(*twice), 2).mid(6, 3),
              recordRowTexts({u"0.00", u"0.40", u"0.00"}));

    // On rock every displacement has three decimals; loads keep theirs.
    s->test.StandardCode = 22;
    // Row 2 is the same reading as above, so only the number of decimals may differ: 0.30 becomes
    // 0.700's companion 0.300, while the load stays "100".
    EXPECT_EQ(recordRowTexts(GetRecordRows(*s), 2).mid(0, 9),
              recordRowTexts({u"100", u"08:15", u"0.700", u"0.900", u"0.800", u"0.800", u"0.300",
                              u"0.800", u"0.800"}));
}

// The printed average is the screen's: a reading it cannot hold stays out of the sum and the
// count alike, though its own cell prints it.
TEST(RecordRows, TheAverageLeavesOutAReadingItCannotHold) {
    // Row 1 has three usable readings: (11.45 + 11.49 + 11.51) / 3 = 11.48. Dividing by four would
    // give 8.61, so the expected text shows that the count drops along with the sum. Row 2 does
    // the same with a large negative value: (1 + 2 + 3) / 3 = 2.00, not 1.50.
    std::unique_ptr<Session> s = PrintedRowsSession()
                                     .level(100)
                                     .reading("08:00", {11.45f, 1000011.0f, 11.49f, 11.51f})
                                     .reading("08:15", {-300000.0f, 1.00f, 2.00f, 3.00f})
                                     .finish();
    const PrintRows rows = GetRecordRows(*s);
    EXPECT_EQ(recordRowTexts(rows, 1).mid(2, 6),
              recordRowTexts({u"11.45", u"--", u"11.49", u"11.51", u"11.48", u"11.48"}));
    EXPECT_EQ(rows.cell(7, 2), u"2.00");
}

// With `LoadInKn` off, the mark in header row 7 decides whether the stored load is divided by the
// plate area: 150 / 0.5 = 300. The marks "gg" and "7K2A" divide. An empty mark and "GG" leave 150,
// so the case of the letters matters. An area of 0 with a dividing mark prints "--" instead of a
// quotient.
TEST(RecordRows, InstrumentLoadsOfAPlateTestArePrintedPerArea) {
    std::unique_ptr<Session> s = PrintedRowsSession().level(150).reading("08:00", 1).finish();
    s->test.LoadInKn = false;
    s->test.PlateArea = 0.5f;
    struct Case {
        const char16_t* mark;
        float area;
        const char16_t* load;
    } cases[] = {{u"gg", 0.5f, u"300"},
                 {u"7K2A", 0.5f, u"300"},
                 {u"", 0.5f, u"150"},
                 {u"GG", 0.5f, u"150"},
                 {u"gg", 0.0f, u"--"}};
    for (const Case& c : cases) {
        setHeaderText(s->test.RecordTable, 7, Field::A, c.mark);
        s->test.PlateArea = c.area;
        // One check serves three tables: format two has 11 columns here and keeps the level load
        // in column 0, so the reading's own load is in column 1. The format-one tables have 10
        // columns and the load in column 0.
        for (const PrintRows& rows :
             {GetRecordRows(*s), recordRowsFormatTwo(*s), GetRawDataRows(*s)})
            EXPECT_EQ(rows.cell(rows.columns == 11 ? 1 : 0, 1), QString::fromUtf16(c.load))
                << QString::fromUtf16(c.mark).toStdString();
    }
    // Loads with decimals follow the maximum load, in the layouts that carry them.
    setHeaderText(s->test.RecordTable, 7, Field::A, u"");
    s->test.LoadInKn = true;
    s->test.RecordTable[1].Values[Value::Load] = 850;
    s->derived.LoadDecimalsEdited = true;
    // The limits belong to the shorter form: 999.9 still gives two decimals, exactly 1000 gives
    // one and exactly 10000 gives none. The load itself stays 850 throughout, so the decimals come
    // from the maximum and not from the value printed.
    for (auto [maxLoad, text] :
         {std::pair{999.9f, u"850.00"}, {1000.0f, u"850.0"}, {10000.0f, u"850"}}) {
        s->derived.MaxLoad = maxLoad;
        EXPECT_EQ(GetRecordRows(*s).cell(0, 1), QString::fromUtf16(text));
    }
    s->test.RecordLayout = Layout::Vhn;
    EXPECT_EQ(GetRecordRows(*s).cell(0, 1), u"850");
}

TEST(RecordRows, GaugesFollowTheirFlagsAndTheBuildLeavesTheTestAsItWas) {
    // 35 readings: the header flags 1, 0, 1, 0 decide the average over gauges 1# and 3#.
    PrintedRowsSession b;
    // The level start, one explicit reading and 33 more make 1 + 1 + 33 = 35 entries. Row 1 is the
    // reading examined below.
    b.level(100).reading("08:00", {1.0f, 5.0f, 2.0f, 7.0f}).readings(33);
    std::unique_ptr<Session> s = b.finish();
    setHeaderText(s->test.RecordTable, 32, Field::A, u"0");
    setHeaderText(s->test.RecordTable, 34, Field::A, u"0");
    // Taken after gauges 2# and 4# were switched off but before the rows are built, so it is the
    // reference for finding writes made by the row functions.
    const Session before = s->duplicate();
    for (const PrintRows& rows : {GetRecordRows(*s), recordRowsFormatTwo(*s)}) {
        // The first gauge is in column 2 of format one and column 5 of format two, the average in
        // 7 and 9. With gauges 1# and 3# on, the average is (1.00 + 2.00) / 2 = 1.50; the 5.00 and
        // 7.00 of the other two neither print nor count.
        const int g = rows.columns == 10 ? 2 : 5, avg = rows.columns == 10 ? 7 : 9;
        EXPECT_EQ(recordRowTexts(rows, 1).mid(g, 4),
                  recordRowTexts({u"1.00", u"--", u"2.00", u"--"}));
        EXPECT_EQ(rows.cell(avg, 1), u"1.50");
    }
    // All four off: gauge 2# stands in for the average, and the test's flags stay off.
    for (int row = 31; row <= 34; ++row) setHeaderText(s->test.RecordTable, row, Field::A, u"0");
    // The flags exist twice, as header texts and in `ChannelEnabled`, and both are switched off so
    // that they agree.
    s->test.ChannelEnabled = {0, 0, 0, 0};
    const std::array<int, 12> flags = s->test.ChannelEnabled;
    const PrintRows off = GetRecordRows(*s);
    // The four gauge cells stay "--" although step and average both show 5.00, the reading of
    // gauge 2#.
    EXPECT_EQ(recordRowTexts(off, 1).mid(2, 6),
              recordRowTexts({u"--", u"--", u"--", u"--", u"5.00", u"5.00"}));
    EXPECT_EQ(s->test.ChannelEnabled, flags);
    // The results are dropped on purpose: these calls run the remaining row functions so that the
    // next check can tell whether one of them left a flag switched on.
    GetRawDataRows(*s);
    rawDataRowsFormatTwo(*s);
    GetRecordRowsOil(*s);
    EXPECT_EQ(s->test.ChannelEnabled, flags);
    // The copy still has gauges 1# and 3# on, so the test's own edits are repeated on it before
    // comparing. Any remaining difference between the tables would then be a write by the row
    // functions.
    EXPECT_TRUE(s->test.RecordTable == [&] {
        RowTable t = before.test.RecordTable;
        for (int row = 31; row <= 34; ++row) setHeaderText(t, row, Field::A, u"0");
        return t;
    }());
    EXPECT_EQ(s->derived.LevelCount(), before.derived.LevelCount());
    EXPECT_EQ(s->derived.MaxLoad, before.derived.MaxLoad);
}

TEST(RecordRows, StrokeOilAndTheEndOfTheReadings) {
    std::unique_ptr<Session> s = PrintedRowsSession()
                                     .level(100)
                                     .reading("08:00", 1)
                                     .reading("08:15", 1)
                                     .reading("08:30", 1)
                                     .finish();
    // Switching the stroke on adds one column just before the remarks: 10 becomes 11 in format
    // one, 11 becomes 12 in the oil layout and in format two.
    s->test.StrokeColumnOn = true;
    s->test.RecordTable[1].Values[Value::Stroke] = 12.34f;
    s->test.RecordTable[2].Values[Value::Stroke] = 100000; // no stroke recorded
    s->test.RecordTable[1].Values[Value::OilPressure] = 3.456f;
    s->test.RecordTable[2].Values[Value::OilPressure] = -100; // no pressure
    const PrintRows one = GetRecordRows(*s);
    ASSERT_EQ(one.columns, 11);
    EXPECT_EQ(recordRowTexts(one, 0).mid(9), recordRowTexts({u"--", u""}));
    EXPECT_EQ(recordRowTexts(one, 1).mid(9), recordRowTexts({u"12.3", u""}));
    EXPECT_EQ(one.cell(9, 2), u"--");
    const PrintRows oil = GetRecordRowsOil(*s);
    ASSERT_EQ(oil.columns, 12);
    EXPECT_EQ(recordRowTexts(oil, 0).mid(0, 4), recordRowTexts({u"100", u"--", u"--:--", u"--"}));
    EXPECT_EQ(recordRowTexts(oil, 1).mid(0, 4),
              recordRowTexts({u"100", u"3.46", u"08:00", u"1.00"}));
    EXPECT_EQ(oil.cell(1, 2), u"--");
    // The stroke is in column 10 here, against 9 in plain format one, because the pressure in
    // column 1 moves everything after it one place on.
    EXPECT_EQ(oil.cell(10, 1), u"12.3");
    const PrintRows two = recordRowsFormatTwo(*s);
    ASSERT_EQ(two.columns, 12);
    EXPECT_EQ(recordRowTexts(two, 0).mid(9), recordRowTexts({u"--", u"--", u""}));
    EXPECT_EQ(recordRowTexts(two, 1).mid(2, 3), recordRowTexts({u"3.46", u"08:00", u"0"}));
    EXPECT_EQ(two.cell(2, 2), u"--");
    // Just above the -100 that means no pressure, a value still prints as a number. This has to
    // come before the end mark is set in record 2 below, which would cut off row 3.
    s->test.RecordTable[3].Values[Value::OilPressure] = -99.99f;
    EXPECT_EQ(recordRowsFormatTwo(*s).cell(2, 3), u"-99.99");

    // The readings end at the end mark or at the count, whichever comes first.
    s->test.StrokeColumnOn = false;
    // The mark in record 2 leaves records 0 and 1, so the record holding the mark is not printed
    // itself.
    s->test.RecordTable[2].Time.setAscii("11111");
    EXPECT_EQ(GetRecordRows(*s).rowCount(), 2);
    EXPECT_EQ(recordRowsFormatTwo(*s).rowCount(), 2);
    // The count of 1 now comes before the mark in record 2 and wins.
    s->test.ReadingCount = 1;
    EXPECT_EQ(GetRecordRowsOil(*s).rowCount(), 1);
    s->test.RecordTable[0].Time.setAscii("11111");
    // A mark in the first record leaves no rows, but the layout keeps its 10 columns. With no file
    // path, further down, format two has no columns at all.
    const PrintRows none = GetRecordRows(*s);
    EXPECT_EQ(none.rowCount(), 0);
    EXPECT_EQ(none.columns, 10);
    s->CurrentFilePath.clear();
    EXPECT_EQ(recordRowsFormatTwo(*s).columns, 0);
    EXPECT_EQ(GetRawDataRows(*s).rowCount(), 0);
}

TEST(RecordRows, FormatTwoCarriesTheLevelLoadAndCountsIntervalsOverMidnight) {
    std::unique_ptr<Session> s = PrintedRowsSession()
                                     .reading("23:40", 0.1f)
                                     .level(1250)
                                     .reading("23:55", 0.2f)
                                     .reading("00:05", 0.3f)
                                     .reading("00:35", 0.4f)
                                     .finish();
    // One more than the level's 1250, so row 3 can show that column 0 repeats the load of the
    // level while column 1 takes the load of the reading.
    s->test.RecordTable[3].Values[Value::Load] = 1251;
    s->test.RecordTable[0].Time.setAscii("23:40"); // the level walk made it a level start
    const PrintRows rows = recordRowsFormatTwo(*s);
    ASSERT_EQ(rows.columns, 11);
    // Readings before the first level carry a level load of 0.
    EXPECT_EQ(recordRowTexts(rows, 0).mid(0, 5),
              recordRowTexts({u"0", u"0", u"0.00", u"23:40", u"0"}));
    EXPECT_EQ(recordRowTexts(rows, 1), recordRowTexts({u"1250", u"1250", u"--", u"--:--", u"--",
                                                       u"--", u"--", u"--", u"--", u"--", u""}));
    // The first reading after a level start has interval 0, not the 15 minutes since 23:40. The
    // next one counts from it across midnight: 23:55 to 00:05 is 10.
    EXPECT_EQ(recordRowTexts(rows, 2).mid(0, 5),
              recordRowTexts({u"1250", u"1250", u"0.00", u"23:55", u"0"}));
    EXPECT_EQ(recordRowTexts(rows, 3).mid(0, 5),
              recordRowTexts({u"1250", u"1251", u"0.00", u"00:05", u"10"}));
    EXPECT_EQ(rows.cell(4, 4), u"30");
    EXPECT_EQ(recordRowTexts(rows, 4).mid(5),
              recordRowTexts({u"0.40", u"0.40", u"0.40", u"0.40", u"0.40", u""}));
    s->test.RecordTable[3].Time.setAscii("10:00");
    s->test.RecordTable[4].Time.setAscii("09:50");
    // A clock that runs backwards is taken as passing midnight: 09:50 - 10:00 = -10, plus 1440
    // gives 1430.
    EXPECT_EQ(recordRowsFormatTwo(*s).cell(4, 4), u"1430");
}
