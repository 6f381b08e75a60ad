// The printed tables of a horizontal test: the preview's pages of 29 rows and their numbers, and
// the forms, widths and cells of the data, record and summary tables in the export.
#include "core/families/horizontal/HorizontalReportTables.h"
#include "core/families/horizontal/HorizontalFiles.h"
#include "core/model/HorizontalSummary.h"
#include "core/model/Session.h"
#include "core/report/ExportComposition.h"
#include "core/report/RecordTablePrinters.h"
#include "core/report/ReportComposition.h"
#include "support/OpenedFixture.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <array>
#include <memory>

using namespace vrt;

namespace horizontal_report_tables_tests {

namespace {

// The tests use these texts two ways: as the paragraph that tableSettings() looks for and as the
// item counted on each drawn page. None of the three contains another, so a search for one never
// picks up the table of another.
const QString DataTitle = QStringLiteral("单桩水平静载试验数据表");
const QString RecordTitle = QStringLiteral("单桩水平静载试验记录表");
const QString SummaryTitle = QStringLiteral("荷载-水平位移数据汇总表");

// `rows` readings in levels of five cycles, 40 kN a level; every gauge reads `upper` on the upper
// gauges and `lower` on the lower ones, at loading and at unloading.
std::unique_ptr<Session> horizontalTest(int rows, float upper = 1.5f, float lower = 0.5f) {
    // The steps build on each other: the rows and their counts come first, then
    // recomputeHorizontal(), then the settings. A test that edits the session afterwards changes
    // what is printed without another recompute.
    auto s = std::make_unique<Session>();
    s->CurrentFilePath = QStringLiteral("/data/H1.vwy");
    s->test.DataKind = DataKindCode::Horizontal;
    s->test.LoadStep = 40;
    for (int i = 0; i < rows; ++i) {
        RecordRowSP& r = s->test.RecordTableSP.at(std::size_t(i));
        // Ten readings an hour, six minutes apart: row 0 is 9:00, row 11 is 10:06, and row 149,
        // the last of the largest test, is 23:54, so no time runs past midnight.
        r.Time.setText(QStringLiteral("%1:%2").arg(9 + i / 10).arg(i % 10 * 6, 2, 10, QChar(u'0')));
        // Integer division groups the rows by five: rows 0 to 4 carry 40 kN and row 5 starts 80
        // kN. A count that is no multiple of five leaves a short last level, so 12 rows give
        // levels of 40, 80 and 120 kN with 5, 5 and 2 cycles.
        r.Load = 40.0f * float(i / 5 + 1);
        r.Cycle = static_cast<std::int16_t>(i % 5 + 1);
        // The first four values are the loading readings and the last four the unloading ones,
        // each in the order upper 1, upper 2, lower 1, lower 2.
        r.Gauges = {upper, upper, lower, lower, upper, upper, lower, lower};
    }
    s->test.RowCountSP = rows;
    s->test.ReadingCount = rows;
    // The record after the last reading carries the empty mark; with no rows that is record 0. The
    // table therefore needs room for one record more than `rows`, and at() throws when it has
    // none.
    s->test.RecordTableSP.at(std::size_t(rows)).Load = RecordRowSP::EmptyLoad;
    recomputeHorizontal(*s);
    SettingsRecords& settings = s->options.SettingsTable;
    validateSettings(settings);
    // The three tables and nothing else; the labels read "第 n 页 共 m 页".
    for (int record : {0, 6, 1, 8, 5, 16, 9, 2, 3, 4, 7, 11, 58, 76, 77, 68})
        settings.setText(record, Field::B, u"0");
    // Has to follow the loop above, which clears these three records along with the others.
    for (int record : {0, 6, 1}) settings.setText(record, Field::B, u"1");
    settings.setText(63, Field::A, u"0");
    settings.setText(50, Field::C, u"1111111"); // every signature block with its labels
    settings.setText(45, Field::C, u"4");
    settings.setText(46, Field::C, u"2");
    settings.setText(47, Field::C, u"1");
    settings.setText(48, Field::C, u"1");
    return s;
}

// The cells set by `code` ("row col value"), in the order set, from the table after the
// paragraph `title`.
QStringList tableSettings(const ReportDocument& doc, const QString& title, int code) {
    QStringList out;
    // `in` tells whether the calls being read belong to the wanted title. It goes on at every
    // repeat of the title, so a table that runs over several pages gives the settings of all its
    // parts in one list.
    bool in = false;
    // The space after the code keeps 1 from matching 13, 17, 18 or 19.
    const QString prefix = QStringLiteral("table %1 ").arg(code);
    for (const QString& call : doc.calls()) {
        // An empty paragraph leaves `in` as it is, so blank lines between a title and its table do
        // not lose the table. Any other paragraph without the title ends the collecting.
        if (call.startsWith(u"paragraph \""))
            in = call.contains(title) || (in && call == u"paragraph \"\"");
        // The quotes go as well, so a cell text reads "1 8 试桩编号：A12" and a number "0 1 1000" in
        // the same form.
        if (in && call.startsWith(prefix)) out << call.mid(prefix.size()).remove(QLatin1Char('"'));
    }
    return out;
}

// The document belongs to the caller, who reads its calls and pages after the export. The session
// is changed: its four margin settings stay at 0.
ExportedReport exportTables(ReportDocument& doc, Session& s) {
    for (Setting side :
         {Setting::TopMargin, Setting::BottomMargin, Setting::LeftMargin, Setting::RightMargin})
        s.options.SettingsTable.setText(side, u"0");
    ExportPrinters printers;
    // Holds the session by reference, which is enough because the printers are used for this one
    // export and the session outlives it.
    printers.printerFor = [&s](ExportStep step) { return recordExportPrinter(s, step); };
    // Margins that leave room for the widest table at its own widths.
    return composeExportDocument(doc, s, {1440, 1440, 400, 400}, printers);
}

} // namespace

TEST(HorizontalReportSections, PagesOf29RowsNumberedAsThePageRangeSays) {
    const QRegularExpression label(QStringLiteral("^第 (\\d+) 页 共 (\\d+) 页$"));
    struct Case {
        int readings;
        // The summary's rows are levels, not readings: 29 readings in fives make 6 levels, 58 make
        // 12.
        std::vector<std::pair<QString, int>> pages; // title and rows of each page, in order
    };
    // The counts lie around the page limit: 29 readings fill one page, 30 put a single row on a
    // second, 58 fill two, and 150 make five full pages and one of 5. Without readings the preview
    // has no page at all.
    const Case cases[] = {
        {29, {{DataTitle, 29}, {RecordTitle, 29}, {SummaryTitle, 6}}},
        {30,
         {{DataTitle, 29}, {DataTitle, 1}, {RecordTitle, 29}, {RecordTitle, 1}, {SummaryTitle, 6}}},
        {58,
         {{DataTitle, 29},
          {DataTitle, 29},
          {RecordTitle, 29},
          {RecordTitle, 29},
          {SummaryTitle, 12}}},
        // 30 levels: the summary runs onto a second page.
        {150,
         {{DataTitle, 29},
          {DataTitle, 29},
          {DataTitle, 29},
          {DataTitle, 29},
          {DataTitle, 29},
          {DataTitle, 5},
          {RecordTitle, 29},
          {RecordTitle, 29},
          {RecordTitle, 29},
          {RecordTitle, 29},
          {RecordTitle, 29},
          {RecordTitle, 5},
          {SummaryTitle, 29},
          {SummaryTitle, 1}}},
        {0, {}},
    };
    for (const Case& c : cases)
        for (const char16_t* range : {u"0", u"1", u"3", u"2", u"4"}) {
            SCOPED_TRACE(QStringLiteral("%1 readings, page range %2")
                             .arg(c.readings)
                             .arg(QString::fromUtf16(range))
                             .toStdString());
            // A new session for every count and range, so nothing set for one combination reaches
            // the next.
            std::unique_ptr<Session> s = horizontalTest(c.readings);
            s->options.SettingsTable.setText(49, Field::C, range);
            // Taken after the range is set, so the comparison at the end sees only what composing
            // itself changed.
            const Session before = s->duplicate();
            ReportDocument doc;
            const ComposedReport report = composeReport(doc, *s);
            // Stops the test on a mismatch, because the loops below use the document's page number
            // as an index into the expected pages.
            ASSERT_EQ(doc.pageCount(), int(c.pages.size()));

            // Each page: its title once and its table of that many rows under its headings.
            std::vector<std::pair<QString, int>> pages;
            // Collected title by title, not page by page. The list still compares with the
            // expected one because every case names its data pages first, then the record pages,
            // then the summary.
            for (const QString& title : {DataTitle, RecordTitle, SummaryTitle}) {
                // The row count of a table includes its heading rows: a full data page is set to
                // 32 rows, and 32 less 3 gives the 29 expected.
                const int headings = title == SummaryTitle ? 2 : 3;
                for (const QString& rows : tableSettings(doc, title, 1))
                    pages.emplace_back(title, rows.section(u' ', 2).toInt() - headings);
            }
            EXPECT_EQ(pages, c.pages);
            for (int p = 0; p < doc.pageCount(); ++p) {
                int titles = 0;
                for (const ReportItem& item : doc.pages()[std::size_t(p)].items)
                    if (item.text == c.pages[std::size_t(p)].first) ++titles;
                EXPECT_EQ(titles, 1) << "page " << p + 1;
            }

            // Range 0 numbers every page, 3 the data and record pages, 1 the summary alone; 2 and
            // 4 number none.
            const auto numbered = [&](const QString& title) {
                const QString r = QString::fromUtf16(range);
                return r == u"0" || (r == u"3" && title != SummaryTitle) ||
                       (r == u"1" && title == SummaryTitle);
            };
            int numberedPages = 0;
            for (const auto& page : c.pages) numberedPages += numbered(page.first) ? 1 : 0;
            // Counts numbered pages only, so numbering starts at 1 on the first page in the range.
            // With 30 readings and range 1 the summary is the fifth page but reads 第 1 页 共 1 页;
            // with range 3 the four pages before it run from 1 to 4 of 4.
            int next = 1;
            for (int p = 0; p < doc.pageCount(); ++p) {
                QStringList labels;
                for (const ReportItem& item : doc.pages()[std::size_t(p)].items)
                    if (label.match(item.text).hasMatch()) labels << item.text;
                // Stays empty for a page outside the range, so a label printed there fails the
                // comparison as much as a missing one does.
                QStringList expected;
                if (numbered(c.pages[std::size_t(p)].first))
                    expected << QStringLiteral("第 %1 页 共 %2 页")
                                    .arg(next++)
                                    .arg(range == std::u16string_view(u"0") ? doc.pageCount()
                                                                            : numberedPages);
                EXPECT_EQ(labels, expected) << "page " << p + 1;
            }
            // Composing changed nothing of the test.
            EXPECT_TRUE(s->test.RecordTableSP == before.test.RecordTableSP);
            EXPECT_TRUE(s->derived.LevelSummarySP == before.derived.LevelSummarySP);
            EXPECT_TRUE(s->options.SettingsTable == before.options.SettingsTable);
        }
}

TEST(HorizontalReportTables, RecordTableFormWidthsAndCellsByTheGaugesInUse) {
    struct Case {
        const char* what;
        // In the order upper 1, upper 2, lower 1, lower 2; 1 means the gauge is in use.
        std::array<std::int16_t, 4> gauges;
        int spacing;
        float upper, lower;
        QStringList body; // table columns 1 to 11 of the first body row
    };
    // The displacement columns repeat the lower readings, so they show "--" without a lower gauge.
    // Difference and rotation need both an upper and a lower one. The rotation is the angle in
    // degrees whose tangent is difference over spacing: 10.00 / 400 gives 1.43, printed 1.4, and
    // 0.50 / 500 gives 0.057, printed 0.1.
    const Case cases[] = {
        {"every gauge, 400 mm apart",
         {1, 1, 1, 1},
         400,
         12.0f,
         2.0f,
         {"40", "9:00", "1", "12.00", "2.00", "12.00", "2.00", "2.00", "2.00", "10.00", "1.4"}},
        // A spacing of 0 counts as 500 mm, and the test keeps its 0.
        {"upper readings 1.234 and 0.734 apart, spacing 0",
         {1, 1, 1, 1},
         0,
         1.234f,
         0.734f,
         {"40", "9:00", "1", "1.23", "0.73", "1.23", "0.73", "0.73", "0.73", "0.50", "0.1"}},
        {"lower gauges only",
         {0, 0, 1, 1},
         500,
         3.0f,
         1.25f,
         {"40", "9:00", "1", "--", "1.25", "--", "1.25", "1.25", "1.25", "--", "--"}},
        {"upper gauge 1# only",
         {1, 0, 0, 0},
         500,
         3.0f,
         1.25f,
         {"40", "9:00", "1", "3.00", "--", "3.00", "--", "--", "--", "--", "--"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Session> s = horizontalTest(7, c.upper, c.lower);
        for (int g = 0; g < 4; ++g)
            s->test.ChannelEnabled[std::size_t(g)] = c.gauges[std::size_t(g)];
        s->test.GaugeSpacingSP = c.spacing;
        // The header line takes its texts from the Text2 of certain records: record 0 holds the
        // project name, printed without its outer blanks, and record 1 the pile number, which ends
        // at the zero character, so "999" is not printed.
        s->test.RecordTableSP.at(0).Text2.setText(QStringLiteral("  水平工程 "));
        s->test.RecordTableSP.at(1).Text2.setText(QStringLiteral("A12") + QChar(0) +
                                                  QStringLiteral("999"));
        // The spacing in the header line is this text, not GaugeSpacingSP: all four cases expect
        // 400 there, also those with a spacing of 0 or 500.
        s->test.RecordTableSP.at(5).Text2.setText(QStringLiteral("400"));
        ReportDocument doc;
        const ExportedReport report = exportTables(doc, *s);
        // The 500 mm used in place of 0 serves the calculation only and is not written back to the
        // test.
        EXPECT_EQ(s->test.GaugeSpacingSP, c.spacing);

        EXPECT_EQ(tableSettings(doc, RecordTitle, 2), QStringList{"0 0 12"});
        EXPECT_EQ(tableSettings(doc, RecordTitle, 1), QStringList{"0 0 10"}); // all 7 rows
        // Column 0 stands for all columns and comes first, since it would otherwise overwrite the
        // single widths after it. Columns 1 to 12 add up to 10600.
        EXPECT_EQ(tableSettings(doc, RecordTitle, 13),
                  (QStringList{"0 0 900", "0 1 1000", "0 2 1000", "0 3 400", "0 4 900", "0 5 900",
                               "0 6 900", "0 7 900", "0 8 900", "0 9 900", "0 10 1000", "0 11 900",
                               "0 12 900"}));
        EXPECT_EQ(tableSettings(doc, RecordTitle, 7).value(0), QStringLiteral("0 0 400"));
        // The columns without a sub-heading join heading rows 2 and 3 downwards. Columns 4 to 9
        // stay split and are joined sideways in pairs instead, as the next check shows.
        EXPECT_EQ(tableSettings(doc, RecordTitle, 41),
                  (QStringList{"2 1 2", "2 2 2", "2 3 2", "2 10 2", "2 11 2", "2 12 2"}));
        EXPECT_EQ(tableSettings(doc, RecordTitle, 17),
                  (QStringList{"1 1 7", "1 8 2", "1 10 3", "2 4 2", "2 6 2", "2 8 2"}));
        QStringList cells = tableSettings(doc, RecordTitle, 18);
        // mid() shortens its result silently when the list is too short, so the size is checked
        // first: 3 header texts, 15 headings and the 11 filled cells of the first body row.
        ASSERT_GE(cells.size(), 3 + 15 + 11);
        EXPECT_EQ(cells.mid(0, 3), (QStringList{"1 1 工程名称：水平工程", "1 8 试桩编号：A12",
                                                "1 10 上下表距：400"}));
        EXPECT_EQ(cells.mid(3, 15),
                  (QStringList{"2 1 荷载(kN)", "2 2 观测时间", "2 3 循环数", "2 4 加载", "3 4 上表",
                               "3 5 下表", "2 6 卸载", "3 6 上表", "3 7 下表", "2 8 水平位移(mm)",
                               "3 8 加载", "3 9 卸载", "2 10 加载上下表读数差", "2 11 转角",
                               "2 12 备注"}));
        QStringList body;
        // Drops the row and column numbers and keeps the value.
        for (const QString& cell : cells.mid(18, 11)) body << cell.section(u' ', 2);
        EXPECT_EQ(body, c.body);
        // Body rows start at table row 4, after the three heading rows; the pattern looks for
        // column 12 in any of them.
        EXPECT_TRUE(
            cells.filter(QRegularExpression(QStringLiteral("^([4-9]|\\d\\d+) 12 "))).isEmpty())
            << "the remarks column stays empty";
    }
}

TEST(HorizontalReportTables, SummaryAndDataTablesInTheirForms) {
    // Twelve readings make three levels, so the summary has 5 rows: two of headings and one each
    // for 40, 80 and 120 kN.
    std::unique_ptr<Session> s = horizontalTest(12);
    s->test.RecordLayout = Layout::VrtOil;
    s->test.RecordTableSP.at(0).OilPressure = 12.5f;
    s->test.ChannelEnabled[1] = 0; // gauge 2#: both "上表2" columns show no reading
    s->test.RecordTableSP.at(1).Text2.setText(QStringLiteral("H-7"));
    // Written over the computed values after the recompute; finding 126 and 3.40 in the table
    // shows that the export prints the stored level summary.
    s->derived.LevelSummarySP[0].Duration = 126;
    s->derived.LevelSummarySP[0].LowerLoading = QStringLiteral("3.40");
    ReportDocument doc;
    const ExportedReport report = exportTables(doc, *s);
    EXPECT_EQ(report.tableCount, 3);

    EXPECT_EQ(tableSettings(doc, SummaryTitle, 2), QStringList{"0 0 4"});
    EXPECT_EQ(tableSettings(doc, SummaryTitle, 1), QStringList{"0 0 5"});
    EXPECT_EQ(tableSettings(doc, SummaryTitle, 13),
              (QStringList{"0 0 900", "0 1 2000", "0 2 2000", "0 3 2600", "0 4 2600"}));
    // Row 0 sets the height of all rows, then the two heading rows get their own.
    EXPECT_EQ(tableSettings(doc, SummaryTitle, 7), (QStringList{"0 0 400", "1 0 600", "2 0 600"}));
    EXPECT_EQ(tableSettings(doc, SummaryTitle, 17), QStringList{"1 1 4"});
    EXPECT_EQ(
        tableSettings(doc, SummaryTitle, 18),
        (QStringList{"1 1 试验桩号：H-7", "2 1 荷载(kN)", "2 2 维持时间(min)",
                     "2 3 累计最大水平位移量", "2 4 累计最大残余水平位移量", "3 1 40", "3 2 126",
                     "3 3 3.40", "3 4 " + s->derived.LevelSummarySP[0].LowerUnloading, "4 1 80",
                     "4 2 " + QString::number(s->derived.LevelSummarySP[1].Duration.value_or(-1)),
                     "4 3 " + s->derived.LevelSummarySP[1].LowerLoading,
                     "4 4 " + s->derived.LevelSummarySP[1].LowerUnloading, "5 1 120",
                     "5 2 " + QString::number(s->derived.LevelSummarySP[2].Duration.value_or(-1)),
                     "5 3 " + s->derived.LevelSummarySP[2].LowerLoading,
                     "5 4 " + s->derived.LevelSummarySP[2].LowerUnloading}));
    // Every cell of the summary centred, the data table's header line to the left.
    EXPECT_EQ(tableSettings(doc, SummaryTitle, 19), (QStringList{"0 0 7", "1 1 7"}));
    EXPECT_EQ(tableSettings(doc, DataTitle, 19),
              (QStringList{"0 0 7", "1 1 6", "1 8 6", "1 10 6"}));

    // The signature labels stand to the left of their boxes on the data page only.
    std::vector<int> labelAligns;
    // Pages are read in order, so the three alignments belong to the data, record and summary page
    // in turn.
    for (const ReportPage& page : doc.pages())
        for (const ReportItem& item : page.items)
            if (item.text == QStringLiteral("试   验:")) labelAligns.push_back(item.align);
    EXPECT_EQ(labelAligns,
              (std::vector<int>{ReportAlign::Left, ReportAlign::Centre, ReportAlign::Centre}));

    // The data table with its oil-pressure column: twelve columns under the spans of its two
    // displacement headings.
    EXPECT_EQ(tableSettings(doc, DataTitle, 2), QStringList{"0 0 12"});
    EXPECT_EQ(tableSettings(doc, DataTitle, 17),
              (QStringList{"1 1 7", "1 8 2", "1 10 3", "2 5 4", "2 9 4"}));
    const QStringList cells = tableSettings(doc, DataTitle, 18);
    // Before the first body row come 3 header texts, 4 single headings, 2 displacement headings
    // and 8 gauge headings, 17 in all; its 12 cells start there.
    ASSERT_GE(cells.size(), 3 + 4 + 2 + 8 + 12);
    EXPECT_EQ(cells.mid(3, 6),
              (QStringList{"2 1 荷载(kN)", "2 2 油压", "2 3 观测时间", "2 4 循环数",
                           "2 5 加载水平位移(mm)", "2 9 卸载水平位移(mm)"}));
    QStringList first;
    for (const QString& cell : cells.mid(17, 12)) first << cell.section(u' ', 2);
    // Gauge 2# is off, so the second column of each group of four shows "--" while the other three
    // keep their readings.
    EXPECT_EQ(first, (QStringList{"40", "12.50", "9:00", "1", "1.50", "--", "0.50", "0.50", "1.50",
                                  "--", "0.50", "0.50"}));
}

// A test whose largest level load (900 kN) is below 1000 kN while its load axis reaches ten steps
// of 100.5 kN: the printed tables show the loads with two decimals, as the views do.
TEST(HorizontalReportTables, LoadsPrintedInTheFormOfTheMaximumLoad) {
    auto s = openFixture("horizontal-nine-levels.vwy");
    ASSERT_TRUE(s);
    const HorizontalReportRows data = horizontalReportRows(*s, HorizontalReportTable::Data);
    ASSERT_EQ(data.size(), 55u);
    EXPECT_EQ(data[0][0], QStringLiteral("100.00"));
    // Row 5 is the first reading of the second level, as levels have five cycles; its load needs
    // the decimals, while 100.00 and 900.00 show that whole loads get them too.
    EXPECT_EQ(data[5][0], QStringLiteral("200.50"));
    const HorizontalReportRows record = horizontalReportRows(*s, HorizontalReportTable::Record);
    ASSERT_EQ(record.size(), 55u);
    EXPECT_EQ(record[5][0], QStringLiteral("200.50"));
    const HorizontalReportRows summary = horizontalReportRows(*s, HorizontalReportTable::Summary);
    ASSERT_EQ(summary.size(), 11u);
    EXPECT_EQ(summary[8][0], QStringLiteral("900.00"));
}

// The export differs from the preview here: it still writes all three tables, with 3, 3 and 2
// heading rows and no body, where the preview composes no page.
TEST(HorizontalReportTables, ATestWithoutReadingsExportsTheHeadingsOnly) {
    std::unique_ptr<Session> s = horizontalTest(0);
    ReportDocument doc;
    const ExportedReport report = exportTables(doc, *s);
    EXPECT_EQ(report.tableCount, 3);
    EXPECT_EQ(tableSettings(doc, DataTitle, 1), QStringList{"0 0 3"});
    EXPECT_EQ(tableSettings(doc, RecordTitle, 1), QStringList{"0 0 3"});
    EXPECT_EQ(tableSettings(doc, SummaryTitle, 1), QStringList{"0 0 2"});
}

} // namespace horizontal_report_tables_tests
