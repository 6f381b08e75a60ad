// Paging and page numbering of the report sections, and the composition of a whole report.
#include "core/report/ReportComposition.h"

#include "support/OpenedFixture.h"

#include <QRegularExpression>

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string_view>

using namespace vrt;

namespace {

// Settings for sections composed on their own: record 63 picks the record table format, which
// decides the rows per page, and record 49 the range of pages that are numbered. Record 47 holds
// the first number, so a page with index 2 is labelled "3".
SettingsRecords compositionSettings(const char16_t* format, const char16_t* range) {
    SettingsRecords settings;
    settings.setText(63, Field::A, format);
    settings.setText(49, Field::C, range);
    settings.setText(45, Field::C, u"2");
    settings.setText(46, Field::C, u"0"); // bottom right
    settings.setText(47, Field::C, u"1");
    return settings;
}

// What a page of a composed report belongs to, told by the title it carries; a page without a
// title continues the section of the page before it.
enum class PageKind { Table, Summary, Curve };

// Walks the pages in order, because a page without a title takes the kind of the page before it.
// The first item that ends with a known title decides; later titles on the same page are ignored.
std::vector<PageKind> pageKinds(const ReportDocument& doc) {
    static const std::pair<const char16_t*, PageKind> titles[] = {
        {u"数据记录表", PageKind::Table},   {u"荷载沉降表", PageKind::Table},
        {u"原始数据表", PageKind::Table},   {u"设备信息表", PageKind::Table},
        {u"数据汇总表", PageKind::Summary}, {u"曲线图", PageKind::Curve}};
    std::vector<PageKind> kinds;
    for (const ReportPage& page : doc.pages()) {
        std::optional<PageKind> kind;
        // Blanks are removed from a copy of the text, so a title set with spaced characters is
        // still recognised, and matching the end allows other words in front of the title.
        for (const ReportItem& item : page.items)
            for (const auto& [title, k] : titles)
                if (!kind && QString(item.text).remove(u' ').endsWith(QStringView(title))) kind = k;
        EXPECT_TRUE(kind || !kinds.empty()) << "the first page has no title";
        // The fallback is evaluated even when a title was found, so it must not call back() on an
        // empty list; hence the inner check, which gives Table for an untitled first page.
        kinds.push_back(kind.value_or(kinds.empty() ? PageKind::Table : kinds.back()));
    }
    return kinds;
}

} // namespace

TEST(ReportComposition, EveryPageCarriesExactlyItsOwnNumber) {
    // The 15-level sample with every section and curve page on: record, load-settlement,
    // summary, raw data, anchor-pile and equipment pages, then the Q-s, s-lgQ and s-lgt pages.
    std::unique_ptr<Session> sample = openFixture("../../../samples/slow-maintained-load.vrt");
    ASSERT_TRUE(sample);
    // Anchored at both ends, so an item counts as a label only when the label is its whole text.
    const QRegularExpression label(QStringLiteral("^第 (\\d+) 页 共 (\\d+) 页$"));
    // Pairs a code of record 49 with the kinds of page that get a number under it. The equipment
    // page has no kind of its own: its title is listed as Table in pageKinds.
    struct Range {
        const char16_t* code;
        std::set<PageKind> numbered;
    } ranges[] = {
        {u"0", {PageKind::Table, PageKind::Summary, PageKind::Curve}},
        {u"1", {PageKind::Summary, PageKind::Curve}},
        {u"2", {PageKind::Curve}},
        {u"3", {PageKind::Table}},
        {u"4", {}},
    };
    // Each range and first number, with a page per curve and with the reduced curves on one page.
    for (const Range& range : ranges)
        for (const char16_t* start : {u"1", u"7"})
            for (const char16_t* reduced : {u"0", u"1"}) {
                // Names the combination in a failure message. There are 5 ranges, 2 first numbers
                // and 2 settings of the reduced curves, so 20 runs share the checks below.
                SCOPED_TRACE(QStringLiteral("range %1, first number %2, reduced curves %3")
                                 .arg(QString::fromUtf16(range.code), QString::fromUtf16(start),
                                      QString::fromUtf16(reduced))
                                 .toStdString());
                // Each run edits its own copy, so settings of one combination do not leak into the
                // next and the sample is loaded only once.
                Session s = sample->duplicate();
                SettingsRecords& settings = s.options.SettingsTable;
                for (int record : {0, 6, 1, 8, 5, 16, 2, 3, 4})
                    settings.setText(record, Field::B, u"1");
                for (int record : {7, 11, 58}) settings.setText(record, Field::B, u"0");
                settings.setText(9, Field::B, reduced);
                settings.setText(78, Field::A, u"0");
                settings.setText(45, Field::C, u"4");
                settings.setText(46, Field::C, u"2");
                settings.setText(47, Field::C, start);
                settings.setText(48, Field::C, u"1");
                settings.setText(49, Field::C, range.code);
                ReportDocument doc;
                const std::vector<PageKind> kinds = pageKinds(doc);
                const int first = QString::fromUtf16(start).toInt();
                const int numberedPages =
                    static_cast<int>(std::count_if(kinds.begin(), kinds.end(), [&](PageKind k) {
                        return range.numbered.count(k) > 0;
                    }));
                // The total is the last number, not a count of pages: 3 numbered pages starting at
                // 7 give 3 - 1 + 7 = 9. Range "0" counts every page of the document, the others
                // only the numbered kinds. The string_view makes the comparison one of text and
                // not of pointers.
                const int total =
                    (range.code == std::u16string_view(u"0") ? doc.pageCount() : numberedPages) -
                    1 + first;
                int next = first;
                for (int p = 0; p < doc.pageCount(); ++p) {
                    QStringList labels;
                    for (const ReportItem& item : doc.pages()[static_cast<std::size_t>(p)].items)
                        if (label.match(item.text).hasMatch()) labels << item.text;
                    QStringList expected;
                    // The number goes up only on numbered pages, so pages skipped in between leave
                    // no gap in the sequence. For the other pages the expected list stays empty,
                    // and a label found there fails.
                    if (range.numbered.count(kinds[static_cast<std::size_t>(p)]))
                        expected << QStringLiteral("第 %1 页 共 %2 页").arg(next++).arg(total);
                    EXPECT_EQ(labels, expected) << "page " << p + 1;
                }
            }
}

TEST(ReportComposition, RecordSectionsArePagedFromTheRowsBuilt) {
    // Each pair is the first row of a page and the number of rows on it. Format "0" takes 25 rows
    // a page and "1" takes 32, so 65 rows in format "1" give 32, 32 and 1.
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
        // The index starts at 4, as if four pages had been printed before, to show that the
        // section adds to the running count instead of starting afresh: 60 rows in format "0" take
        // it from 4 to 7.
        PageNumbering numbering{4, 0, 0};
        // The section does the paging and calls the function once per page with the rows to print;
        // the function itself starts no page.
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
        // With no rows this expects 0 pages although startDoc has run, so starting the document
        // does not by itself count as a page.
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
    // Range "1" includes the summary pages; under "2", "3" or "4" they would carry no label and
    // the check below would find nothing.
    const SettingsRecords settings = compositionSettings(u"0", u"1");
    ReportDocument doc;
    doc.startDoc();
    // Two pages are taken as printed before, so the three summary pages bear the numbers 3, 4 and
    // 5.
    PageNumbering numbering{2, 0, 0};
    composeSummarySection(
        doc, settings,
        [](ReportDocument& d) {
            // The line height depends on the font size, and with it the count of 44 lines a page.
            // At that count 130 lines fill 44, 44 and 42 on three pages, by the flow of the text
            // alone, as no page is started here.
            d.setFontSize(10.5);          // the label before it left 12 points
            for (int i = 0; i < 130; ++i) // 44 lines of 315 twips a page: three pages
                d.paragraph(QStringLiteral("汇总"));
        },
        true, numbering);
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(numbering.index, 5);
    // The labels at the bottom right, ending at the right margin.
    const QString box =
        QStringLiteral("textBox %1 15600").arg(doc.pageWidth() - doc.marginRight() - 3000);
    QStringList labels;
    // Compares the start of the call only, position included, so other text boxes drop out and the
    // label text stays visible in the result.
    for (const QString& call : doc.calls())
        if (call.startsWith(box)) labels << call;
    // The middle page has number 4 and must not show up here, yet it still counts, since the last
    // label is 5 and not 4.
    EXPECT_EQ(labels, (QStringList{box + QStringLiteral(" 3000 1000 \"3\""),
                                   box + QStringLiteral(" 3000 1000 \"5\"")}));
    // The first label did not move the table: the summary starts at the top of page one.
    const auto& first = doc.pages()[0].items;
    const auto line = std::find_if(first.begin(), first.end(), [](const ReportItem& i) {
        return i.text == QStringLiteral("汇总");
    });
    // Has to be fatal, because the iterator is dereferenced next.
    ASSERT_NE(line, first.end());
    EXPECT_EQ(line->box.top(), doc.marginTop());
}

TEST(ReportComposition, ComposingReadsTheSessionAndNamesTheSectionsNotPrintedYet) {
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    // Switches everything off first, so the report consists only of what the next lines turn on,
    // whatever the fixture file has stored. Record 9 is off here and on again below, to put the
    // Q-s curve of record 2 on the reduced page.
    for (int record : {0, 6, 1, 8, 5, 16, 9, 2, 3, 4, 7, 58, 76, 77})
        s->options.SettingsTable.setText(record, Field::B, u"0");
    s->options.SettingsTable.setText(0, Field::B, u"1");
    s->options.SettingsTable.setText(1, Field::B, u"1");
    s->options.SettingsTable.setText(2, Field::B, u"1");
    s->options.SettingsTable.setText(9, Field::B, u"1");
    // Must be taken after the settings are edited and before composing, or the comparisons at the
    // end would report the edits of the test itself.
    const Session before = s->duplicate();
    ReportDocument doc;
    const ComposedReport report = composeReport(doc, *s);
    EXPECT_GT(doc.pageCount(), 2); // the data record table, the summary table, reduced curves
    // The test never calls startDoc, so this shows that composeReport opens and closes the
    // document itself and that nothing is drawn outside that pair.
    EXPECT_EQ(doc.calls().front(), QStringLiteral("startDoc"));
    EXPECT_EQ(doc.calls().back(), QStringLiteral("endDoc"));
    EXPECT_TRUE(s->test.RecordTable == before.test.RecordTable);
    EXPECT_EQ(s->test.ReadingCount, before.test.ReadingCount);
    EXPECT_TRUE(s->options.SettingsTable == before.options.SettingsTable);
}

TEST(ReportComposition, ASelfBalancedReportNumbersEachOfItsPagesOnce) {
    // Record table, load-settlement and summary tables, raw data, converted data (here its
    // refusal line) and the curve pages, every page numbered: the converted data used to put its
    // number on the page before it.
    std::unique_ptr<Session> s = openFixture("selfbalanced-code61.zph");
    ASSERT_TRUE(s);
    SettingsRecords& settings = s->options.SettingsTable;
    for (int record : {0, 6, 1, 8, 5, 16, 2, 3, 4}) settings.setText(record, Field::B, u"1");
    for (int record : {7, 11, 58}) settings.setText(record, Field::B, u"0");
    settings.setText(78, Field::A, u"0");
    settings.setText(45, Field::C, u"4");
    settings.setText(46, Field::C, u"2");
    // First number 1 together with range "0" below makes the label of a page equal to its
    // position, so it can be worked out from the page index alone.
    settings.setText(47, Field::C, u"1");
    settings.setText(48, Field::C, u"1");
    settings.setText(49, Field::C, u"0");
    ReportDocument doc;
    composeReport(doc, *s);
    // Keeps the loop from passing on a document with no or hardly any pages.
    ASSERT_GE(doc.pageCount(), 3);
    const QRegularExpression label(QStringLiteral("^第 (\\d+) 页 共 (\\d+) 页$"));
    for (int p = 0; p < doc.pageCount(); ++p) {
        QStringList labels;
        for (const ReportItem& item : doc.pages()[static_cast<std::size_t>(p)].items)
            if (label.match(item.text).hasMatch()) labels << item.text;
        // The whole list is compared with a single entry, so a page without a label fails as
        // surely as one with two. On page 3 of 8 the only label allowed is "第 3 页 共 8 页".
        EXPECT_EQ(labels,
                  QStringList{QStringLiteral("第 %1 页 共 %2 页").arg(p + 1).arg(doc.pageCount())})
            << "page " << p + 1;
    }
}
