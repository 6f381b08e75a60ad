// Rows of a horizontal test from an instrument's readings: a manual reading that the settings
// leave out keeps its place in the loading and unloading alternation of its level.
#include "core/families/horizontal/HorizontalFiles.h"
#include "core/model/Session.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vrt;

namespace horizontal_manual_tests {

namespace {

// Builds one 50 kN level in a session's record table, has readRowsFromRecords pair its readings
// into rows, and compares those rows with the expected ones. Each record gives one value to all
// four gauges, so checking one loading and one unloading gauge is enough to see which readings
// were paired. The left-out readings carry 9, a value no expected row holds.
struct Record {
    const char* time;
    float load;
    float gauge;
    int cycle;
    bool manual = false;
};

// A level start at 50 kN, then the records; the settings leave manual readings out.
StoredTest rowsOf(const std::vector<Record>& records) {
    Session s;
    StoredTest& test = s.test;
    RecordRow& start = test.RecordTable[0];
    start.Time.setAscii("--:--");
    start.Values[Value::Load] = 50;
    int r = 1;
    for (const Record& rec : records) {
        RecordRow& row = test.RecordTable[r++];
        row.Time.setAscii(rec.time);
        row.Values[Value::Load] = rec.load;
        for (int g = 0; g < 4; ++g) row.Values[Value::Gauge1 + g] = rec.gauge;
        // The cycle number sits eleven values after the first gauge; the level start leaves its
        // own unset.
        row.Values[Value::Gauge1 + 11] = float(rec.cycle);
        if (rec.manual) row.Status.setAscii("\x40");
    }
    // The end mark follows the last record: six records leave r at 7, so the count passed below is
    // 8, start and mark included.
    test.RecordTable[r].Time.setAscii("11111");
    s.options.SettingsTable.setText(60, Field::A, u"0");
    readRowsFromRecords(test, r + 1, s.options.SettingsTable);
    // Returned by value, since the reference points into the local session.
    return test;
}

} // namespace

TEST(HorizontalManualReadings, ALeftOutReadingKeepsThePairingOfItsLevel) {
    struct Row {
        const char* time;
        float loading;
        float unloading;
    };
    struct Case {
        const char* what;
        std::vector<Record> records;
        std::vector<Row> rows;
    } cases[] = {
        {"an unloading reading left out",
         {{"08:00", 50, 1, 1},
          {"08:03", 0, 9, 1, true},
          {"08:06", 50, 2, 2},
          {"08:09", 0, 0.5f, 2},
          {"08:12", 50, 3, 3},
          {"08:15", 0, 0.7f, 3}},
         {{"08:00", 1, 0}, {"08:06", 2, 0.5f}, {"08:12", 3, 0.7f}}},
        {"a loading reading left out",
         {{"08:00", 50, 1, 1},
          {"08:03", 0, 0.3f, 1},
          {"08:06", 50, 9, 2, true},
          {"08:09", 0, 0.5f, 2},
          {"08:12", 50, 3, 3},
          {"08:15", 0, 0.7f, 3}},
         {{"08:00", 1, 0.3f}, {"08:12", 3, 0.7f}}},
    };
    for (const Case& c : cases) {
        const StoredTest test = rowsOf(c.records);
        // Stops the whole test on a wrong count, before the loop indexes rows by the expected
        // size.
        ASSERT_EQ(test.RowCountSP, int(c.rows.size())) << c.what;
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            const RecordRowSP& row = test.RecordTableSP[i];
            EXPECT_EQ(row.Time.text(), QString::fromLatin1(c.rows[i].time)) << c.what << i;
            EXPECT_FLOAT_EQ(row.Gauges[0], c.rows[i].loading) << c.what << i;
            // 0 where the unloading reading was left out; a left-out loading reading drops its
            // cycle's row, 0.5 included.
            EXPECT_FLOAT_EQ(row.Gauges[4], c.rows[i].unloading) << c.what << i;
            // The row takes the load of its loading reading, not the 0 of the unloading one.
            EXPECT_FLOAT_EQ(row.Load, 50) << c.what << i;
        }
    }
}

} // namespace horizontal_manual_tests
