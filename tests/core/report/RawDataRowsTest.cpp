// The texts of the printed raw-data table: the readings as the instrument delivered them, their
// increments, and the instrument's status in words as remarks.
#include "core/report/RecordRows.h"

#include "support/PrintedRowsSession.h"
#include "support/QtPrinters.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace vrt;

namespace {

QStringList rawRowTexts(const PrintRows& rows, int r, int from, int n) {
    QStringList out;
    for (int c = from; c < from + n; ++c) out << rows.cell(c, r);
    return out;
}

QStringList rawRowsExpected(std::initializer_list<const char16_t*> texts) {
    QStringList out;
    for (const char16_t* t : texts) out << QString::fromUtf16(t);
    return out;
}

void setRawStatusBytes(RecordRow& row, std::initializer_list<std::pair<int, int>> bytes) {
    row.Status = FixedText<20>();
    for (auto [position, value] : bytes) row.Status.bytes[position - 1] = char(value);
}

} // namespace

TEST(RawDataRows, IncrementsAndLevelDisplacementsOfTheRawReadings) {
    std::unique_ptr<Session> s = PrintedRowsSession()
                                     .reading("08:00", 1.20f)
                                     .reading("08:15", 1.50f)
                                     .reading("08:30", 2.00f)
                                     .level(200)
                                     .reading("08:45", 2.35f)
                                     .reading("09:00", 2.50f)
                                     .finish();
    // The edited readings differ: the raw table shows what the instrument delivered.
    for (int r = 0; r < 6; ++r) s->test.RecordTable[r].Values[Value::Gauge1] = 9;
    const PrintRows rows = GetRawDataRows(*s);
    ASSERT_EQ(rows.columns, 10);
    ASSERT_EQ(rows.rowCount(), 6);
    EXPECT_EQ(rawRowTexts(rows, 0, 6, 3), rawRowsExpected({u"1.20", u"1.20", u"1.20"}));
    EXPECT_EQ(rawRowTexts(rows, 1, 6, 3), rawRowsExpected({u"1.50", u"1.50", u"1.50"}));
    EXPECT_EQ(rawRowTexts(rows, 2, 6, 3), rawRowsExpected({u"0.50", u"2.00", u"2.00"}));
    EXPECT_EQ(rawRowTexts(rows, 3, 0, 9),
              rawRowsExpected({u"200", u"--:--", u"--", u"--", u"--", u"--", u"--", u"--", u"--"}));
    EXPECT_EQ(rawRowTexts(rows, 4, 6, 3), rawRowsExpected({u"0.35", u"2.35", u"0.35"}));
    EXPECT_EQ(rawRowTexts(rows, 5, 6, 3), rawRowsExpected({u"0.15", u"2.50", u"0.50"}));

    // The oil member: the pressure after the load, everything else one place on.
    s->test.RecordTable[4].Raw[1] = 12.5f;
    s->test.StandardCode = 22;
    const PrintRows oil = GetRawDataRowsOil(*s);
    ASSERT_EQ(oil.columns, 11);
    EXPECT_EQ(rawRowTexts(oil, 3, 0, 4), rawRowsExpected({u"200", u"--", u"--:--", u"--"}));
    EXPECT_EQ(rawRowTexts(oil, 4, 0, 10),
              rawRowsExpected({u"200", u"12.50", u"08:45", u"2.350", u"2.350", u"2.350", u"2.350",
                               u"0.350", u"2.350", u"0.350"}));

    // Format two: the level load only on the level's first line, intervals of the raw clock.
    s->test.StandardCode = 5;
    s->test.RecordTable[4].Raw[1] = -100;
    const PrintRows two = rawDataRowsFormatTwo(*s);
    ASSERT_EQ(two.columns, 11);
    EXPECT_EQ(rawRowTexts(two, 3, 0, 5), rawRowsExpected({u"200", u"200", u"--", u"--:--", u"--"}));
    EXPECT_EQ(rawRowTexts(two, 4, 0, 5), rawRowsExpected({u"", u"200", u"--", u"08:45", u"0"}));
    EXPECT_EQ(rawRowTexts(two, 5, 0, 5), rawRowsExpected({u"", u"200", u"0.00", u"09:00", u"15"}));
    EXPECT_EQ(rawRowTexts(two, 5, 5, 5),
              rawRowsExpected({u"2.50", u"2.50", u"2.50", u"2.50", u"2.50"}));

    // The raw readings end at their own end mark and count.
    s->test.RecordTable[5].RawTime.setAscii("11111");
    EXPECT_EQ(GetRawDataRows(*s).rowCount(), 5);
    s->test.RawRowCount = 2;
    EXPECT_EQ(rawDataRowsFormatTwo(*s).rowCount(), 2);
}

TEST(RawDataRows, RemarksAreTheInstrumentStatusOfEachReading) {
    std::unique_ptr<Session> s = PrintedRowsSession()
                                     .level(100)
                                     .reading("08:00", 1)
                                     .reading("08:15", 1)
                                     .reading("08:30", 1)
                                     .finish();
    setRawStatusBytes(s->test.RecordTable[0], {{1, 0x10}});
    setRawStatusBytes(s->test.RecordTable[1], {{1, 0x13}});
    setRawStatusBytes(s->test.RecordTable[2], {{1, 0x40}});
    s->test.RecordTable[3].Status = FixedText<20>(); // blanks: nothing recorded
    struct Case {
        const char* path;
        const char16_t* remarks[4];
    } cases[] = {
        {"/data/P1.vrt", {u"时间", u"位移1 2 时间", u"手动", u""}},
        {"/data/P1.VMK", {u"时间", u"位移1 2 时间", u"手动", u""}},
        // Files whose status holds words show them as stored.
        {"/data/P1.vhn", {u"\x10", u"\x13", u"@", u""}},
    };
    for (const Case& c : cases) {
        s->CurrentFilePath = QString::fromLatin1(c.path);
        const PrintRows one = GetRawDataRows(*s), two = rawDataRowsFormatTwo(*s);
        for (int r = 0; r < 4; ++r) {
            EXPECT_EQ(one.cell(9, r), QString::fromUtf16(c.remarks[r])) << c.path << " row " << r;
            EXPECT_EQ(two.cell(10, r), QString::fromUtf16(c.remarks[r])) << c.path << " row " << r;
        }
        EXPECT_EQ(GetRawDataRowsOil(*s).cell(10, 1), QString::fromUtf16(c.remarks[1]));
    }
    // The record table has no remarks: its status stays out of it.
    s->CurrentFilePath = QStringLiteral("/data/P1.vrt");
    EXPECT_EQ(GetRecordRows(*s).cell(9, 1), u"");
    EXPECT_EQ(recordRowsFormatTwo(*s).cell(10, 1), u"");
}
