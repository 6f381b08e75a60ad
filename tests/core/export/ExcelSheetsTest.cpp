// The export sheets of the summary, load-settlement and record tables: their titles, rows,
// increments, time column and framed columns, and that building them leaves the test alone.
#include "core/export/ExcelSheets.h"
#include "core/model/Session.h"
#include "support/ReadingsTest.h"

#include <gtest/gtest.h>

using namespace vrt;

namespace {

// A test without readings whose load-settlement rows are its data: one row per (minutes,
// displacement), loads of 100 kN a level, a level starting at every 0 minutes.
std::unique_ptr<Session> lsRowsTest(const std::vector<std::pair<int, float>>& rows, int code) {
    auto s = std::make_unique<Session>();
    s->CurrentFilePath = QStringLiteral("/data/P12.vrt");
    validateSettings(s->options.SettingsTable);
    s->test.StandardCode = code;
    // The load grows before the row is written, so a row at 0 minutes already carries the new
    // level's load. Minutes 0, 5, 15, 0, 5 give loads 100, 100, 100, 200, 200. The first row has
    // to be at 0 minutes, or its load stays 0.
    float load = 0;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        RecordRow& r = s->test.RecordTable[int(k)];
        if (rows[k].first == 0) load += 100;
        r.LsTime.setAscii(QByteArray::number(rows[k].first).constData());
        r.Values[Value::LsDisplacement] = rows[k].second;
        r.Values[Value::LsLoad] = load;
    }
    // The rows went straight into the table, so their count is set by hand to match.
    s->test.LsRowCount = int(rows.size());
    return s;
}

// Starts at row 1 to leave out the titles. QStringList::value gives an empty text for a column a
// row lacks, so a short row shows as a mismatch instead of an index out of range.
QStringList columnOf(const ExcelSheet& sheet, int col) {
    QStringList texts;
    for (std::size_t r = 1; r < sheet.rows.size(); ++r) texts << sheet.rows[r].value(col);
    return texts;
}

} // namespace

// The two increment columns have different bases: the row before, and the last row of the level
// before. The fourth row, 1.6, starts a level after 1.0, so both show 0.60. The fifth, 1.9, shows
// 1.9 - 1.6 = 0.30 for the row but 1.9 - 1.0 = 0.90 for the level.
TEST(ExcelSheets, LoadSettlementIncrementsAddUpTheShownDisplacements) {
    struct Case {
        int code;
        QStringList row, level;
    } cases[] = {
        {1, {"0.50", "0.30", "0.20", "0.60", "0.30"}, {"0.50", "0.80", "1.00", "0.60", "0.90"}},
        // A rock-foundation standard shows three decimals throughout.
        {22,
         {"0.500", "0.300", "0.200", "0.600", "0.300"},
         {"0.500", "0.800", "1.000", "0.600", "0.900"}},
    };
    for (const Case& c : cases) {
        const auto s = lsRowsTest({{0, 0.5f}, {5, 0.8f}, {15, 1.0f}, {0, 1.6f}, {5, 1.9f}}, c.code);
        const ExcelSheet sheet = buildExcelSheet(*s, ExcelTable::LoadSettlement, 1280);
        EXPECT_EQ(sheet.name, QStringLiteral("荷载沉降表"));
        // One title row and five data rows. The assertion ends the test before the title row is
        // indexed if the sheet came out short.
        ASSERT_EQ(sheet.rows.size(), 6u) << c.code;
        EXPECT_EQ(sheet.rows[0], (QStringList{"序号", "荷载(kN)", "时间(min)", "位移(mm)",
                                              "本次位移(mm)", "本级位移(mm)"}));
        EXPECT_EQ(columnOf(sheet, 2), (QStringList{"0", "5", "15", "0", "5"}));
        EXPECT_EQ(columnOf(sheet, 4), c.row) << c.code;
        EXPECT_EQ(columnOf(sheet, 5), c.level) << c.code;
        EXPECT_EQ(sheet.lastFramedColumn, 5);
        // The minutes of this sheet are plain numbers such as 15, so no column is marked as a
        // clock time.
        EXPECT_EQ(sheet.timeColumn, -1);
    }
}

// The mark wins over LsRowCount, which stays 3 throughout: a mark in the second row leaves the
// titles and one row, a mark in the first leaves the titles alone.
TEST(ExcelSheets, LoadSettlementRowsEndAtTheEndMark) {
    const auto s = lsRowsTest({{0, 0.5f}, {5, 0.8f}, {15, 1.0f}}, 1);
    s->test.RecordTable[1].LsTime.setAscii("99999");
    EXPECT_EQ(buildExcelSheet(*s, ExcelTable::LoadSettlement, 1280).rows.size(), 2u);
    s->test.RecordTable[0].LsTime.setAscii("99999");
    EXPECT_EQ(buildExcelSheet(*s, ExcelTable::LoadSettlement, 1280).rows.size(), 1u);
}

TEST(ExcelSheets, SummaryHasOneRowPerLevelUnderItsTitles) {
    for (int levels : {1, 4}) {
        const auto s = readingsTest(levels);
        const ExcelSheet sheet = buildExcelSheet(*s, ExcelTable::Summary, 1280);
        EXPECT_EQ(sheet.name, QStringLiteral("汇总表"));
        EXPECT_EQ(sheet.rows[0], (QStringList{"序号", "荷载(kN)", "本级位移(mm)", "累计位移(mm)",
                                              "本级历时(min)", "累计历时(min)"}));
        // A test of a single level exports that level.
        ASSERT_EQ(int(sheet.rows.size()), 1 + levels) << levels;
        // Row 0 holds the titles, so index levels is the last level's row. With four levels it
        // reads "4" and "400".
        EXPECT_EQ(sheet.rows[size_t(levels)].value(0), QString::number(levels));
        EXPECT_EQ(sheet.rows[size_t(levels)].value(1), QString::number(100 * levels));
        EXPECT_EQ(sheet.lastFramedColumn, 5);
    }
}

TEST(ExcelSheets, SummaryLoadsKeepTheirValue) {
    // A level's load as its plain number: an anchor test's 2000.5 kN went into the workbook as
    // 2001, where its window showed 2000.5.
    const auto s = readingsTest(2);
    s->test.RecordLayout = Layout::Vhn; // whose tables show whole loads
    // The first five rows are the whole first level. Row 0 is its start row and holds no reading,
    // so its Raw[0] is left alone.
    for (int row = 0; row < 5; ++row) {
        s->test.RecordTable[row].Values[Value::Load] = 100.5f;
        if (row > 0) s->test.RecordTable[row].Raw[0] = 100.5f;
    }
    // The summary is derived data, so it must be computed again after the rows are edited. 100.5
    // is exact in binary, which lets the next line compare with ==.
    recompute(*s);
    ASSERT_EQ(s->derived.LevelSummary[0].Load, 100.5);
    const ExcelSheet sheet = buildExcelSheet(*s, ExcelTable::Summary, 1280);
    ASSERT_GE(sheet.rows.size(), 3u);
    EXPECT_EQ(sheet.rows[1].value(1), QStringLiteral("100.5"));
    EXPECT_EQ(sheet.rows[2].value(1), QStringLiteral("200"));
    const ExcelSheet rows = buildExcelSheet(*s, ExcelTable::LoadSettlement, 1280);
    ASSERT_GE(rows.rows.size(), 6u);
    EXPECT_EQ(rows.rows[1].value(1), QStringLiteral("100.5"));
    // Row 5 already belongs to the second level: the first fills only four rows here, against five
    // in the record table.
    EXPECT_EQ(rows.rows[5].value(1), QStringLiteral("200"));
}

TEST(ExcelSheets, SummaryKeepsSixColumnsWhateverTheScreenAdds) {
    const auto s = readingsTest(3);
    s->options.SettingsTable.setText(64, Field::A, u"1"); // loading time on screen
    const ExcelSheet sheet = buildExcelSheet(*s, ExcelTable::Summary, 1280);
    EXPECT_EQ(sheet.columns(), 6);
}

// The last column follows from the first gauge column. Four gauges and their average end at 3 + 4
// = 7; gauges 5 to 12 add eight more and end at 15. The VrtOil layout has one more column ahead of
// the time, which moves everything right by one.
TEST(ExcelSheets, RecordTitlesAndFrameFollowTheGaugeColumnsShown) {
    struct Case {
        int layout;
        bool gauge6;
        int timeCol, firstGaugeCol, lastCol;
    } cases[] = {
        {Layout::Vrt, false, 2, 3, 7},
        {Layout::Vrt, true, 2, 3, 15},
        {Layout::VrtOil, false, 3, 4, 8},
        {Layout::VrtOil, true, 3, 4, 16},
    };
    for (const Case& c : cases) {
        const auto s = readingsTest(2);
        s->test.RecordLayout = c.layout;
        // Index 5 is gauge 6#. Switching on this one gauge brings the columns of all of gauges 5
        // to 12.
        s->test.ChannelEnabled[5] = c.gauge6 ? 1 : 0;
        s->test.StrokeColumnOn = true; // the stroke never goes into the workbook
        const ExcelSheet sheet = buildExcelSheet(*s, ExcelTable::Record, 1280);
        SCOPED_TRACE(testing::Message() << c.layout << " " << c.gauge6);
        EXPECT_EQ(sheet.name, QStringLiteral("数据记录表"));
        EXPECT_EQ(sheet.timeColumn, c.timeCol);
        EXPECT_EQ(sheet.lastFramedColumn, c.lastCol);
        // A stroke column would make the sheet wider than its frame, and this count would catch
        // it.
        EXPECT_EQ(sheet.columns(), c.lastCol + 1);
        const QStringList& titles = sheet.rows[0];
        EXPECT_EQ(titles[c.timeCol], QStringLiteral("时间"));
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(titles[c.firstGaugeCol + k - 1], QStringLiteral("位移 %1(mm)").arg(k));
        // The average stands between gauges 4 and 5, so from gauge 5 on, gauge k is at
        // firstGaugeCol + k, not k - 1.
        EXPECT_EQ(titles[c.firstGaugeCol + 4], QStringLiteral("平均(mm)"));
        if (c.gauge6) {
            EXPECT_EQ(titles[c.firstGaugeCol + 5], QStringLiteral("位移 5(mm)"));
            EXPECT_EQ(titles[c.lastCol], QStringLiteral("位移 12(mm)"));
            // Gauge 5# is off: "--" on a reading row; 6# shows its reading.
            EXPECT_EQ(sheet.rows[2][c.firstGaugeCol + 5], QStringLiteral("--"));
            EXPECT_EQ(sheet.rows[2][c.firstGaugeCol + 6], QStringLiteral("0.00"));
        }
        ASSERT_EQ(sheet.rows.size(), 11u); // two levels of five rows
        EXPECT_EQ(sheet.rows[1][c.timeCol], QStringLiteral("--:--"));
        // Row 1 starts the level without a time and the readings follow every 15 minutes, so the
        // second reading, in row 3, is at 00:30.
        EXPECT_EQ(sheet.rows[3][c.timeCol], QStringLiteral("00:30"));
        EXPECT_EQ(sheet.rows[3][c.firstGaugeCol], QStringLiteral("0.10"));
    }
}

TEST(ExcelSheets, BuildingTheSheetsLeavesTheTestAsItWas) {
    const auto s = readingsTest(3);
    // With gauge 6# on, the record sheet is built in its wide form too.
    s->test.ChannelEnabled[5] = 1;
    const RowTable before = s->test.RecordTable;
    const auto flags = s->test.ChannelEnabled;
    const bool kn = s->test.LoadInKn;
    // All four sheets are built from the same session and compared once afterwards, so a failure
    // doesn't tell which table caused it.
    for (ExcelTable t :
         {ExcelTable::Summary, ExcelTable::LoadSettlement, ExcelTable::Record, ExcelTable::Raw})
        buildExcelSheet(*s, t, 1280);
    EXPECT_TRUE(s->test.RecordTable == before);
    EXPECT_EQ(s->test.ChannelEnabled, flags);
    EXPECT_EQ(s->test.LoadInKn, kn);
}

// The folder and the extension are dropped and the table's name follows an underscore. No .xlsx is
// added at this point.
TEST(ExcelSheets, DefaultNameIsTheDataFileAndTheTable) {
    EXPECT_EQ(excelDefaultName(QStringLiteral("/d/试验/P12.vrt"), ExcelTable::Record),
              QStringLiteral("P12_数据记录表"));
    EXPECT_EQ(excelDefaultName(QStringLiteral("/d/P12.vrt"), ExcelTable::Raw),
              QStringLiteral("P12_原始数据表"));
}
