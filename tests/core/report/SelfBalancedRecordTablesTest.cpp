// The printed record table of a self-balanced test in both formats: the cells of each form from a
// fixture, the open test left as it was, the pile-top columns of the gauges in use, the pile's
// heading table and the signature captions, and every page's table within the printable width.
#include "core/families/selfbalanced/SelfBalancedFamily.h"
#include "core/families/selfbalanced/SelfBalancedRecordPages.h"
#include "core/family/FamilyReport.h"
#include "core/files/OpenFile.h"
#include "core/model/RecordTable.h"
#include "core/model/Session.h"
#include "core/platform/ReportDocument.h"
#include "core/report/RecordTablePrinters.h"
#include "core/report/ReportComposition.h"
#include "core/report/ReportPlan.h"
#include "core/report/ReportTableWidths.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace vrt;

namespace selfbalanced_record_tables_tests {

namespace {

std::unique_ptr<Session> opened(const char* name) {
    Session previous;
    validateSettings(previous.options.SettingsTable);
    ReadOutcome read = openRecordFile(QStringLiteral(VRT_FIXTURES "/files/") + QLatin1String(name),
                                      previous, OpenEntry::ByName);
    EXPECT_EQ(read.outcome, OpenOutcome::Opened);
    return std::move(read.session);
}

std::vector<QString> rowOf(const PrintRows& rows, int r) {
    return r < rows.rowCount() ? rows.rows[std::size_t(r)] : std::vector<QString>{};
}

std::vector<QString> cells(std::initializer_list<const char*> texts) {
    std::vector<QString> out;
    for (const char* t : texts) out.push_back(QString::fromUtf8(t));
    return out;
}

// The widths set for each table column, by column, of the last table printed.
std::map<int, double> columnWidths(const ReportDocument& doc) {
    std::map<int, double> widths;
    const QString prefix = QStringLiteral("table %1 0 ").arg(TableSetting::ColWidth);
    for (const QString& call : doc.calls())
        if (call.startsWith(prefix)) {
            const QStringList parts = call.mid(prefix.size()).remove(u'"').split(u' ');
            widths[parts.value(0).toInt()] = parts.value(1).toDouble();
        }
    return widths;
}

// The text of table cell (row, col) of the last table that set it.
QString cellText(const ReportDocument& doc, int row, int col) {
    const QString prefix =
        QStringLiteral("table %1 %2 %3 ").arg(TableSetting::CellText).arg(row).arg(col);
    QString text;
    for (const QString& call : doc.calls())
        if (call.startsWith(prefix)) text = call.mid(prefix.size()).remove(u'"');
    return text;
}

int textBoxes(const ReportDocument& doc, const QString& startingWith) {
    int n = 0;
    for (const QString& call : doc.calls()) n += call.startsWith(startingWith);
    return n;
}

} // namespace

TEST(SelfBalancedRecordRows, FormatOneCellsOfALevelStartAndAReading) {
    auto s = opened("selfbalanced-311.zph");
    ASSERT_TRUE(s);
    const PrintRows rows = selfBalancedRecordRows(*s, SelfBalancedRecordForm::FormatOne);
    ASSERT_EQ(rows.rowCount(), 25);
    EXPECT_EQ(rows.columns, 10);
    EXPECT_EQ(rowOf(rows, 0),
              cells({"800", "--:--", "--", "--", "--", "--", "--", "--", "--", ""}));
    EXPECT_EQ(rowOf(rows, 1),
              cells({"800", "08:30", "0", "0.40", "0.44", "0.30", "0.32", "0.42", "0.31", ""}));
    EXPECT_EQ(rowOf(rows, 2).at(2), QStringLiteral("30"));

    // Gauge 3# out of use by its header item: "--"; it leaves the upward mean only in a table
    // of more than 34 readings, whose header items are the gauges' flags.
    setHeaderText(s->test.RecordTable, 33, Field::A, QStringLiteral("0"));
    const PrintRows shortTable = selfBalancedRecordRows(*s, SelfBalancedRecordForm::FormatOne);
    EXPECT_EQ(rowOf(shortTable, 1).at(5), QStringLiteral("--"));
    EXPECT_EQ(rowOf(shortTable, 1).at(8), QStringLiteral("0.31"));
    s->test.ReadingCount = 35;
    const PrintRows longTable = selfBalancedRecordRows(*s, SelfBalancedRecordForm::FormatOne);
    EXPECT_EQ(longTable.rowCount(), 25); // up to the end mark
    EXPECT_EQ(rowOf(longTable, 1).at(8), QStringLiteral("0.32"));
}

TEST(SelfBalancedRecordRows, PileTopColumnsAndReadingsOutOfRange) {
    auto s = opened("selfbalanced-311.zph");
    ASSERT_TRUE(s);
    RecordRow& reading = s->test.RecordTable[1];
    reading.Values[std::size_t(Value::Gauge1 + 5)] = 20000; // gauge 6# past what a gauge gives
    reading.Values[std::size_t(Value::Gauge1 + 4)] = -150;  // gauge 5# below it
    const PrintRows rows = selfBalancedRecordRows(*s, SelfBalancedRecordForm::FormatOnePileTop);
    EXPECT_EQ(rows.columns, 14);
    EXPECT_EQ(rowOf(rows, 1).at(9), QStringLiteral("--"));
    EXPECT_EQ(rowOf(rows, 1).at(10), QStringLiteral("--"));
    EXPECT_EQ(rowOf(rows, 2).at(9), QStringLiteral("0.07"));
    EXPECT_EQ(rowOf(rows, 0).at(12), QStringLiteral("--"));
    EXPECT_EQ(rowOf(rows, 0).at(13), QString());

    // Without a pile-top gauge in use the rows keep ten columns.
    for (int k = 4; k < 8; ++k) s->test.ChannelEnabled[std::size_t(k)] = 0;
    EXPECT_EQ(selfBalancedRecordRows(*s, SelfBalancedRecordForm::FormatOnePileTop).columns, 10);
}

// Format two: the oil pressure after the load, two decimals under every standard, the pile-top
// readings from column 10 and an out-of-range one as "--".
TEST(SelfBalancedRecordRows, FormatTwoCellsWithAndWithoutThePileTopColumns) {
    auto s = opened("selfbalanced-311.zph");
    ASSERT_TRUE(s);
    RecordRow& reading = s->test.RecordTable[1];
    reading.Values[std::size_t(Value::OilPressure)] = 12.6f;
    reading.Values[std::size_t(Value::Gauge1)] = 1.2346f;
    reading.Values[std::size_t(Value::Gauge1 + 5)] = 10000.5f; // gauge 6#: no reading
    s->test.StandardCode = 3;
    const PrintRows plain = selfBalancedRecordRows(*s, SelfBalancedRecordForm::FormatTwo);
    ASSERT_EQ(plain.rowCount(), 25);
    EXPECT_EQ(plain.columns, 11);
    EXPECT_EQ(rowOf(plain, 0),
              cells({"800", "--", "--:--", "--", "--", "--", "--", "--", "--", "--", ""}));
    EXPECT_EQ(rowOf(plain, 1), cells({"800", "12.60", "08:30", "0", "1.24", "0.44", "0.30", "0.32",
                                      "0.84", "0.31", ""}));
    // Format one keeps the third decimal of the rock standard.
    EXPECT_EQ(rowOf(selfBalancedRecordRows(*s, SelfBalancedRecordForm::FormatOne), 1).at(3),
              QStringLiteral("1.235"));

    const PrintRows pileTop = selfBalancedRecordRows(*s, SelfBalancedRecordForm::FormatTwoPileTop);
    EXPECT_EQ(pileTop.columns, 15);
    EXPECT_EQ(rowOf(pileTop, 0).at(14), QStringLiteral("--"));
    EXPECT_EQ(rowOf(pileTop, 1).at(11), QStringLiteral("--"));
    EXPECT_EQ(rowOf(pileTop, 1).at(14), QString());
    EXPECT_EQ(rowOf(pileTop, 2).at(10), QStringLiteral("0.07")); // format one: "0.070"

    // Without a pile-top gauge in use: eleven columns, gauge 5# in the last as its header says.
    for (int k = 4; k < 8; ++k) s->test.ChannelEnabled[std::size_t(k)] = 0;
    const PrintRows narrow = selfBalancedRecordRows(*s, SelfBalancedRecordForm::FormatTwoPileTop);
    EXPECT_EQ(narrow.columns, 11);
    EXPECT_EQ(rowOf(narrow, 2).at(10), rowOf(pileTop, 2).at(10));
}

TEST(SelfBalancedRecordRows, OwnLayoutCellsOfTheCode61Fixture) {
    auto s = opened("selfbalanced-code61.zph");
    ASSERT_TRUE(s);
    const PrintRows rows = selfBalancedRecordRows(*s, SelfBalancedRecordForm::OwnLayout);
    EXPECT_EQ(rows.columns, 15);
    EXPECT_EQ(rowOf(rows, 0), cells({"800", "--", "--:--", "--", "--", "--", "--", "--", "--", "--",
                                     "--", "--", "--", "--", ""}));
    EXPECT_EQ(rowOf(rows, 1), cells({"800", "0.00", "08:30", "0", "0.40", "0.44", "0.30", "0.32",
                                     "0.05", "0.07", "0.38", "0.15", "0.04", "0.06", ""}));
    s->test.RecordTable[1].Values[std::size_t(Value::OilPressure)] = 2.5f;
    s->test.RecordTable[1].Values[std::size_t(Value::Gauge1 + 7)] = 99999; // gauge 8#: no reading
    const PrintRows changed = selfBalancedRecordRows(*s, SelfBalancedRecordForm::OwnLayout);
    EXPECT_EQ(rowOf(changed, 1).at(1), QStringLiteral("2.50"));
    EXPECT_EQ(rowOf(changed, 1).at(13), QStringLiteral("--"));
    // Without a pile-top gauge the means take two gauges each, as the screen's table and its
    // edits take them: 1# and 2# down, 3# and 4# up.
    for (std::size_t k = 4; k < 8; ++k) s->test.ChannelEnabled[k] = 0;
    const PrintRows four = selfBalancedRecordRows(*s, SelfBalancedRecordForm::OwnLayout);
    EXPECT_EQ(rowOf(four, 1).at(10), QStringLiteral("0.42"));
    EXPECT_EQ(rowOf(four, 1).at(11), QStringLiteral("0.31"));
}

// Building the rows reads the flags a long table's header gives, never storing them in the test.
TEST(SelfBalancedRecordRows, LeaveTheOpenTestAsItWas) {
    auto s = opened("selfbalanced-311.zph");
    ASSERT_TRUE(s);
    s->test.ReadingCount = 35;
    setHeaderText(s->test.RecordTable, 31, Field::A, QStringLiteral("0"));
    setHeaderText(s->test.RecordTable, 32, Field::A, QStringLiteral("0"));
    setHeaderText(s->test.RecordTable, 33, Field::A, QStringLiteral("0"));
    setHeaderText(s->test.RecordTable, 34, Field::A, QStringLiteral("0"));
    const auto flags = s->test.ChannelEnabled;
    for (SelfBalancedRecordForm form :
         {SelfBalancedRecordForm::FormatOne, SelfBalancedRecordForm::FormatOnePileTop,
          SelfBalancedRecordForm::OwnLayout, SelfBalancedRecordForm::FormatTwo,
          SelfBalancedRecordForm::FormatTwoPileTop}) {
        const PrintRows rows = selfBalancedRecordRows(*s, form);
        EXPECT_EQ(s->test.ChannelEnabled, flags);
        // Gauge 2# stands in for the four gauges out of use: the downward mean is its reading.
        if (form == SelfBalancedRecordForm::FormatOne) {
            EXPECT_EQ(rowOf(rows, 1).at(7), QStringLiteral("0.44"));
        }
    }
    EXPECT_EQ(selfBalancedPrintedGaugeFlags(s->test)[1], 1);
}

// The loads of every row, level by level (a level start and its readings): 267-byte records
// take decimals by the maximum load, every other record layout whole numbers, halves to even,
// whatever fractions the loads hold; the same in every form of the table.
TEST(SelfBalancedRecordRows, LoadTextsFollowTheRecordLayoutAndTheMaximumLoad) {
    struct Case {
        const char* file;
        float maxLoad; // 0: the test's own
        std::vector<const char*> levelLoads;
    };
    const std::vector<Case> cases = {
        {"selfbalanced-half-loads.zph", 0, {"800", "1250", "1600", "2400", "1252", "0"}},
        {"selfbalanced-old-320.zph", 0, {"80.0", "160.0", "240.0", "320.0", "160.0", "0.0"}},
        {"selfbalanced-old-320.zph",
         99.9f,
         {"80.00", "160.00", "240.00", "320.00", "160.00", "0.00"}},
        {"selfbalanced-old-320.zph", 1000, {"80", "160", "240", "320", "160", "0"}},
        {"selfbalanced-old.zph", 0, {"800", "1600", "2400", "3200", "1600", "0"}},
    };
    const int levelRows[] = {4, 4, 5, 5, 3, 4}; // a level start and its readings
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.maxLoad));
        auto s = opened(c.file);
        ASSERT_TRUE(s);
        if (c.maxLoad > 0) s->derived.MaxLoad = c.maxLoad;
        std::vector<QString> expected;
        for (std::size_t level = 0; level < 6; ++level)
            for (int k = 0; k < levelRows[level]; ++k)
                expected.push_back(QString::fromUtf8(c.levelLoads[level]));
        for (SelfBalancedRecordForm form :
             {SelfBalancedRecordForm::FormatOne, SelfBalancedRecordForm::FormatOnePileTop,
              SelfBalancedRecordForm::OwnLayout, SelfBalancedRecordForm::FormatTwo,
              SelfBalancedRecordForm::FormatTwoPileTop}) {
            const PrintRows rows = selfBalancedRecordRows(*s, form);
            std::vector<QString> loads;
            for (int r = 0; r < rows.rowCount(); ++r) loads.push_back(rows.cell(0, r));
            EXPECT_EQ(loads, expected) << int(form);
        }
    }
}

TEST(SelfBalancedRecordPages, EveryFormWithinThePrintableWidthThroughTheExportStep) {
    auto s = opened("selfbalanced-code61.zph");
    ASSERT_TRUE(s);
    struct Case {
        ExportStep step;
        int columns;
        QString lastHeading;
    };
    const Case cases[] = {{ExportStep::ZphRecordData2, 10, QStringLiteral("向上")},
                          {ExportStep::ZphRecordAltTop2, 14, QStringLiteral("桩顶")},
                          {ExportStep::ZphType61Data2, 15, QStringLiteral("表8")},
                          {ExportStep::ZphType61DataTop2, 15, QStringLiteral("表8")},
                          // the oil pressure with its unit, as the vertical format two
                          {ExportStep::ZphData2Rows, 11, QStringLiteral("油压 (MPa)")},
                          {ExportStep::ZphDataTopRows, 15, QStringLiteral("桩顶")}};
    s->options.SettingsTable.setText(96, Field::A, u"1");
    for (const Case& c : cases) {
        SCOPED_TRACE(exportStepName(c.step).toStdString());
        ReportDocument doc;
        const ExportStepPrinter printer = recordExportPrinter(*s, c.step);
        ASSERT_TRUE(printer);
        ChartCanvas canvas;
        printer(doc, canvas, ExportRequest{});
        const std::map<int, double> widths = columnWidths(doc);
        EXPECT_EQ(int(widths.size()), c.columns);
        double total = 0;
        for (const auto& [col, w] : widths) total += w;
        EXPECT_LE(total, printableWidth(doc));
        // The pile's heading table stands over it.
        EXPECT_TRUE(doc.calls().join(u'\n').contains(QStringLiteral("试桩编号")));
        EXPECT_TRUE(doc.calls().join(u'\n').contains(c.lastHeading));
        EXPECT_TRUE(doc.calls().join(u'\n').contains(QStringLiteral("自平衡试验记录表")));
    }
}

// Format two's pile-top columns show the gauges 5# to 8# in use, all four when three are.
TEST(SelfBalancedRecordPages, FormatTwoPileTopColumnsFollowTheGaugesInUse) {
    auto s = opened("selfbalanced-311.zph");
    ASSERT_TRUE(s);
    struct Case {
        std::array<int, 4> inUse; // gauges 5# to 8#
        std::vector<const char*> labels;
        std::vector<int> sources; // the rows' columns under them
    };
    const Case cases[] = {
        {{0, 0, 1, 0}, {"表7"}, {12}},
        {{1, 0, 0, 1}, {"表5", "表8"}, {10, 13}},
        {{1, 1, 0, 1}, {"表5", "表6", "表7", "表8"}, {10, 11, 12, 13}},
        {{0, 0, 0, 0}, {}, {}},
    };
    for (const Case& c : cases) {
        for (int k = 0; k < 4; ++k)
            s->test.ChannelEnabled[std::size_t(4 + k)] = c.inUse[std::size_t(k)];
        const PrintRows rows = selfBalancedRecordRows(*s, SelfBalancedRecordForm::FormatTwoPileTop);
        ReportDocument doc;
        printSelfBalancedRecordPage(doc, *s, SelfBalancedRecordForm::FormatTwoPileTop, 25, 2, rows,
                                    false);
        EXPECT_EQ(int(columnWidths(doc).size()), 11 + int(c.labels.size()));
        EXPECT_EQ(cellText(doc, 1, 12), c.labels.empty() ? QString() : QStringLiteral("桩顶"));
        EXPECT_EQ(cellText(doc, 3, 1), QStringLiteral("26"));
        EXPECT_EQ(cellText(doc, 3, 3), rows.cell(1, 25));
        for (std::size_t i = 0; i < c.labels.size(); ++i) {
            EXPECT_EQ(cellText(doc, 2, 12 + int(i)), QString::fromUtf8(c.labels[i]));
            EXPECT_EQ(cellText(doc, 3, 12 + int(i)), rows.cell(c.sources[i], 25).trimmed());
        }
    }
}

// The pile's heading table follows settings record 96 A (a text without a number counts as on);
// the captions follow the first digit of 50 C, three empty boxes standing in for them.
TEST(SelfBalancedRecordPages, HeadingTableAndSignatureCaptionsFollowTheSettings) {
    auto s = opened("selfbalanced-311.zph");
    ASSERT_TRUE(s);
    SettingsRecords& settings = s->options.SettingsTable;
    const PrintRows rows = selfBalancedRecordRows(*s, SelfBalancedRecordForm::FormatTwo);
    struct Case {
        const char16_t* heading;
        const char16_t* signatures;
        bool headingTable, captions;
    };
    // Only a "1" prints the captions: a character that is no digit, or none, prints none.
    for (const Case& c : {Case{u"1", u"1000000", true, true}, Case{u"0", u"0000000", false, false},
                          Case{u" ", u"0000001", true, false}, Case{u"1", u"x000000", true, false},
                          Case{u"1", u"", true, false}}) {
        settings.setText(96, Field::A, c.heading);
        settings.setText(50, Field::C, c.signatures);
        for (SelfBalancedRecordForm form :
             {SelfBalancedRecordForm::FormatOne, SelfBalancedRecordForm::FormatTwo}) {
            ReportDocument doc;
            printSelfBalancedRecordPage(doc, *s, form, 0, 25, rows, false);
            const QString all = doc.calls().join(u'\n');
            EXPECT_EQ(all.contains(QStringLiteral("试桩编号")), c.headingTable);
            EXPECT_EQ(textBoxes(doc, QStringLiteral("textBox 1100 14500 2000 1000 \"试   验:\"")),
                      c.captions ? 1 : 0);
            EXPECT_EQ(textBoxes(doc, QStringLiteral("textBox 7500 14500 2000 1000 \"校   核:\"")),
                      c.captions ? 1 : 0);
            EXPECT_EQ(textBoxes(doc, QStringLiteral("textBox 4500 14500 2000 1000 \"\"")),
                      c.captions ? 0 : 1);
            EXPECT_EQ(textBoxes(doc, QStringLiteral("textBox 7000 15000 2000 1000")), 1);
            // Twenty-five rows under the heading table keep the page above the captions.
            EXPECT_FALSE(all.contains(QStringLiteral("newPage")));
        }
    }
}

// The preview prints the record table in either format, 25 rows a page, and the summary table; the
// export has a printer for each of their steps.
TEST(SelfBalancedRecordPages, ThePreviewPrintsTheRecordTableInEitherFormatAndTheSummary) {
    auto s = opened("selfbalanced-311.zph");
    ASSERT_TRUE(s);
    SettingsRecords& settings = s->options.SettingsTable;
    for (int record : {0, 6, 1, 8, 5, 16, 9, 2, 3, 4, 7, 11, 58, 76, 77, 68})
        settings.setText(record, Field::B, u"0");
    settings.setText(0, Field::B, u"1");
    settings.setText(1, Field::B, u"1");
    for (const char16_t* format : {u"0", u"1"}) {
        SCOPED_TRACE(QString::fromUtf16(format).toStdString());
        settings.setText(63, Field::A, format);
        ReportDocument doc;
        const ComposedReport report = composeReport(doc, *s, ReportMargins{});
        const QString all = doc.calls().join(u'\n');
        EXPECT_EQ(all.count(QStringLiteral("自平衡试验汇总表")), 1);
        EXPECT_EQ(all.count(QStringLiteral("自平衡试验记录表")), 1); // 25 readings: one page
        EXPECT_EQ(all.contains(QStringLiteral("油压")), format == std::u16string_view(u"1"));
    }
    for (ExportStep step : {ExportStep::ZphSummaryTable, ExportStep::ZphData2Rows,
                            ExportStep::ZphDataTopRows, ExportStep::ZphConvertedTable})
        EXPECT_TRUE(recordExportPrinter(*s, step)) << exportStepName(step).toStdString();
}

// A test recorded with oil pressures prints them whatever settings record 63 A says, in the
// preview and the Word export alike (opening does not write 63 A); a test without keeps the
// format chosen.
TEST(SelfBalancedRecordPages, ATestWithAnOilColumnPrintsItsOilPressuresInEitherFormat) {
    struct Case {
        const char* file;
        const char16_t *format, *pileTop; // 63 A, 53 C
        ExportStep step;
    };
    const Case cases[] = {
        {"selfbalanced-oil.zph", u"0", u"0", ExportStep::ZphData2Rows},
        {"selfbalanced-oil.zph", u"0", u"1", ExportStep::ZphDataTopRows},
        {"selfbalanced-oil.zph", u"1", u"0", ExportStep::ZphData2Rows},
        {"selfbalanced-311.zph", u"0", u"0", ExportStep::ZphRecordData2},
        {"selfbalanced-311.zph", u"1", u"0", ExportStep::ZphData2Rows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + QString::fromUtf16(c.format).toStdString() +
                     QString::fromUtf16(c.pileTop).toStdString());
        auto s = opened(c.file);
        ASSERT_TRUE(s);
        SettingsRecords& settings = s->options.SettingsTable;
        for (int record : {0, 6, 1, 8, 5, 16, 9, 2, 3, 4, 7, 11, 58, 76, 77, 68})
            settings.setText(record, Field::B, u"0");
        settings.setText(0, Field::B, u"1");
        settings.setText(63, Field::A, c.format);
        settings.setText(53, Field::C, c.pileTop);
        ExportTableSteps steps;
        selfBalancedReport().exportTables(s->test, settings, steps);
        EXPECT_EQ(steps.recordTable.step, c.step);
        ReportDocument doc;
        const ComposedReport report = composeReport(doc, *s, ReportMargins{});
        const bool oil = c.step == ExportStep::ZphData2Rows || c.step == ExportStep::ZphDataTopRows;
        const QString all = doc.calls().join(u'\n');
        EXPECT_EQ(all.contains(QStringLiteral("油压")), oil);
        // The first reading of the oil fixture: 800 kN at 5.00 MPa.
        if (std::string_view(c.file) == "selfbalanced-oil.zph") {
            EXPECT_TRUE(all.contains(QStringLiteral("5.00")));
        }
    }
}

} // namespace selfbalanced_record_tables_tests
