// Paging and page numbering of the report sections, and the composition of a whole report.
#include "core/report/ReportComposition.h"

#include "support/OpenedFixture.h"

#include <gtest/gtest.h>

using namespace vrt;

namespace {

SettingsRecords compositionSettings(const char16_t* format, const char16_t* range) {
    SettingsRecords settings;
    settings.setText(63, Field::A, format);
    settings.setText(49, Field::C, range);
    settings.setText(45, Field::C, u"2");
    settings.setText(46, Field::C, u"0"); // bottom right
    settings.setText(47, Field::C, u"1");
    return settings;
}

} // namespace

TEST(ReportComposition, RecordSectionsArePagedFromTheRowsBuilt) {
    struct Case {
        const char16_t* format;
        int rows;
        std::vector<std::pair<int, int>> pages;
    } cases[] = {
        {u"0", 60, {{0, 25}, {25, 25}, {50, 10}}},
        {u"1", 60, {{0, 32}, {32, 28}}},
        {u"0", 25, {{0, 25}}},
        {u"0", 26, {{0, 25}, {25, 1}}},
        {u"1", 65, {{0, 32}, {32, 32}, {64, 1}}},
        {u"0", 0, {}},
    };
    for (const Case& c : cases) {
        const SettingsRecords settings = compositionSettings(c.format, u"0");
        std::vector<std::pair<int, int>> printed;
        ReportDocument doc;
        doc.startDoc();
        PageNumbering numbering{4, 0, 0};
        const int pages = composePagedSection(
            doc, settings, c.rows, recordPageSize(settings),
            [&](ReportDocument& d, int first, int count) {
                printed.emplace_back(first, count);
                d.paragraph(QStringLiteral("页"));
            },
            true, numbering);
        EXPECT_EQ(printed, c.pages);
        EXPECT_EQ(pages, static_cast<int>(c.pages.size()));
        EXPECT_EQ(numbering.index, 4 + pages);
        EXPECT_EQ(doc.pageCount(), pages);
    }
}

TEST(ReportComposition, PageNumberScopeDecidesWhichSectionsAreLabelled) {
    struct Case {
        const char16_t* range;
        bool tables, summaries, curves, equipment;
    } cases[] = {
        {u"0", true, true, true, true},     {u"1", false, true, true, false},
        {u"2", false, false, true, false},  {u"3", true, false, false, true},
        {u"4", false, false, false, false},
    };
    for (const Case& c : cases) {
        const SettingsRecords settings = compositionSettings(u"0", c.range);
        EXPECT_EQ(pageNumbered(settings, NumberedPages::TablePages), c.tables);
        EXPECT_EQ(pageNumbered(settings, NumberedPages::SummaryPages), c.summaries);
        EXPECT_EQ(pageNumbered(settings, NumberedPages::CurvePages), c.curves);
        EXPECT_EQ(pageNumbered(settings, NumberedPages::EquipmentPage), c.equipment);
    }
}

TEST(ReportComposition, SummaryOverThreePagesIsLabelledOnItsFirstAndLastPage) {
    const SettingsRecords settings = compositionSettings(u"0", u"1");
    ReportDocument doc;
    doc.startDoc();
    PageNumbering numbering{2, 0, 0};
    composeSummarySection(
        doc, settings,
        [](ReportDocument& d) {
            d.setFontSize(10.5);          // the label before it left 12 points
            for (int i = 0; i < 130; ++i) // 44 lines of 315 twips a page: three pages
                d.paragraph(QStringLiteral("汇总"));
        },
        true, numbering);
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(numbering.index, 5);
    QStringList labels;
    for (const QString& call : doc.calls())
        if (call.startsWith(QStringLiteral("textBox 8800 15600"))) labels << call;
    EXPECT_EQ(labels, (QStringList{QStringLiteral("textBox 8800 15600 3000 1000 \"3\""),
                                   QStringLiteral("textBox 8800 15600 3000 1000 \"5\"")}));
    // The first label did not move the table: the summary starts at the top of page one.
    const auto& first = doc.pages()[0].items;
    const auto line = std::find_if(first.begin(), first.end(), [](const ReportItem& i) {
        return i.text == QStringLiteral("汇总");
    });
    ASSERT_NE(line, first.end());
    EXPECT_EQ(line->box.top(), doc.marginTop());
}

TEST(ReportComposition, ComposingReadsTheSessionAndNamesTheSectionsNotPrintedYet) {
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    for (int record : {0, 6, 1, 8, 5, 16, 9, 2, 3, 4, 7, 58, 76, 77})
        s->options.SettingsTable.setText(record, Field::B, u"0");
    s->options.SettingsTable.setText(0, Field::B, u"1");
    s->options.SettingsTable.setText(1, Field::B, u"1");
    s->options.SettingsTable.setText(2, Field::B, u"1");
    s->options.SettingsTable.setText(9, Field::B, u"1");
    const Session before = s->duplicate();
    ReportDocument doc;
    const ComposedReport report = composeReport(doc, *s);
    EXPECT_TRUE(report.omitted.isEmpty()) << report.omitted.join(u' ').toStdString();
    EXPECT_GT(doc.pageCount(), 2); // the data record table, the summary table, reduced curves
    EXPECT_EQ(doc.calls().front(), QStringLiteral("startDoc"));
    EXPECT_EQ(doc.calls().back(), QStringLiteral("endDoc"));
    EXPECT_TRUE(s->test.RecordTable == before.test.RecordTable);
    EXPECT_EQ(s->test.ReadingCount, before.test.ReadingCount);
    EXPECT_TRUE(s->options.SettingsTable == before.options.SettingsTable);
}
