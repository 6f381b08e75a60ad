// The raw-data table of a self-balanced test: offered by the print settings, printed in the
// preview and the Word export alike, with the downward and upward means of the raw readings (not
// one mean across the jack) and the loads of the printed record table.
#include "core/model/Session.h"
#include "core/report/ExportComposition.h"
#include "core/report/PrintInfoState.h"
#include "core/report/RecordTablePrinters.h"
#include "core/report/ReportComposition.h"
#include "support/OpenedFixture.h"
#include "support/RecordedTables.h"

#include <gtest/gtest.h>

using namespace vrt;

namespace selfbalanced_raw_data_tests {

namespace {

// The report of the raw-data table alone, in format one (63 A "0") or two.
std::unique_ptr<Session> rawDataReport(const char* fixture, const char16_t* format) {
    std::unique_ptr<Session> s = openFixture(fixture);
    if (!s) return s;
    SettingsRecords& settings = s->options.SettingsTable;
    for (int record : {0, 6, 1, 8, 5, 16, 9, 2, 3, 4, 7, 11, 58, 76, 77, 68})
        settings.setText(record, Field::B, u"0");
    settings.setText(8, Field::B, u"1");
    settings.setText(63, Field::A, format);
    return s;
}

// The table whose first heading row names the raw data's means.
const RecordedTable* rawTable(const std::vector<RecordedTable>& tables) {
    for (const RecordedTable& t : tables)
        for (int c = 1; c <= 14; ++c)
            if (t.cell(1, c).remove(u' ') == QStringLiteral("平均位移(mm)")) return &t;
    return nullptr;
}

struct RawCase {
    const char16_t* format;
    int load, down; // table columns of the load and the downward mean
};

} // namespace

TEST(SelfBalancedRawData, PreviewAndExportPrintTheMeansOfEitherSideOfTheJack) {
    for (const RawCase& c : {RawCase{u"0", 2, 8}, RawCase{u"1", 2, 10}}) {
        SCOPED_TRACE(QString::fromUtf16(c.format).toStdString());
        std::unique_ptr<Session> s = rawDataReport("selfbalanced-half-loads.zph", c.format);
        ASSERT_TRUE(s);
        ReportDocument preview;
        const ComposedReport report = composeReport(preview, *s);
        ReportDocument word;
        ExportPrinters printers;
        printers.printerFor = [&s](ExportStep step) { return recordExportPrinter(*s, step); };
        const ExportedReport exported =
            composeExportDocument(word, *s, {1440, 1440, 1440, 1440}, printers);
        for (const ReportDocument* doc : {&preview, &word}) {
            const std::vector<RecordedTable> tables = recordedTables(*doc);
            const RecordedTable* t = rawTable(tables);
            ASSERT_TRUE(t);
            EXPECT_EQ(t->cell(2, c.down), QStringLiteral("向下"));
            EXPECT_EQ(t->cell(2, c.down + 1), QStringLiteral("向上"));
            EXPECT_EQ(t->cell(2, c.down + 2), QString()); // the remarks span both heading rows
            // The first reading: raw gauges 0.40, 0.44 down and 0.30, 0.32 up; its raw load
            // 803; the level starts at 1250.5 and 1251.5 print as whole numbers.
            EXPECT_EQ(t->cell(4, c.down), QStringLiteral("0.42"));
            EXPECT_EQ(t->cell(4, c.down + 1), QStringLiteral("0.31"));
            EXPECT_EQ(t->cell(4, c.load), QStringLiteral("803"));
            EXPECT_EQ(t->cell(7, c.load), QStringLiteral("1250"));
            EXPECT_EQ(t->cell(7, c.down), QStringLiteral("--"));
            EXPECT_EQ(t->cell(13, c.down + 2).trimmed(), QStringLiteral("手动"));
            EXPECT_EQ(t->cell(21, c.load), QStringLiteral("1252"));
        }
    }
}

// Under code 61 the downward mean is of gauges 1# to 3# and the upward one of 4# to 6#: the table
// shows the six gauges its means are taken of, not gauges 1# to 4# alone.
TEST(SelfBalancedRawData, CodeSixtyOneShowsTheSixGaugesOfItsMeans) {
    for (const RawCase& c : {RawCase{u"0", 2, 10}, RawCase{u"1", 2, 12}}) {
        SCOPED_TRACE(QString::fromUtf16(c.format).toStdString());
        std::unique_ptr<Session> s = rawDataReport("selfbalanced-code61.zph", c.format);
        ASSERT_TRUE(s);
        ReportDocument preview;
        composeReport(preview, *s);
        ReportDocument word;
        ExportPrinters printers;
        printers.printerFor = [&s](ExportStep step) { return recordExportPrinter(*s, step); };
        composeExportDocument(word, *s, {1440, 1440, 1440, 1440}, printers);
        for (const ReportDocument* doc : {&preview, &word}) {
            const std::vector<RecordedTable> tables = recordedTables(*doc);
            const RecordedTable* t = rawTable(tables);
            ASSERT_TRUE(t);
            for (int k = 1; k <= 6; ++k)
                EXPECT_EQ(t->cell(2, c.down - 7 + k), QStringLiteral("位移 %1").arg(k)) << k;
            EXPECT_EQ(t->cell(2, c.down), QStringLiteral("向下"));
            EXPECT_EQ(t->cell(2, c.down + 1), QStringLiteral("向上"));
            // The first reading's raw gauges: 0.403, 0.443, 0.303 down, 0.323, 0.053, 0.073 up.
            EXPECT_EQ(t->cell(4, c.down - 2), QStringLiteral("0.05"));
            EXPECT_EQ(t->cell(4, c.down - 1), QStringLiteral("0.07"));
            EXPECT_EQ(t->cell(4, c.down), QStringLiteral("0.38"));
            EXPECT_EQ(t->cell(4, c.down + 1), QStringLiteral("0.15"));
            EXPECT_EQ(t->cell(4, c.load), QStringLiteral("803"));
            EXPECT_EQ(t->cell(3, c.down - 1), QStringLiteral("--")); // a level start
            EXPECT_EQ(t->cell(4, c.down + 3), QString());            // past the remarks
        }
    }
}

TEST(SelfBalancedRawData, ThePrintSettingsOfferTheRawDataTable) {
    std::unique_ptr<Session> s = rawDataReport("selfbalanced-311.zph", u"0");
    ASSERT_TRUE(s);
    PrintInfoState st;
    const PrintTestFacts facts = printTestFacts(*s);
    loadPrintSettings(st, s->options.SettingsTable, facts, true);
    adjustTableBoxes(st, facts);
    EXPECT_TRUE(st.sections[10].enabled);
    EXPECT_TRUE(st.sections[10].checked);
    EXPECT_FALSE(st.sections[6].enabled); // the load-settlement table is the one it has not
}

} // namespace selfbalanced_raw_data_tests
