// The foot of a report page: at every margin the print settings accept, a table page holds its
// table, its signature labels and its number, and the number, the footer text and the labels
// each keep a place of their own.
#include "core/report/PageSetup.h"
#include "core/report/PrintInfoState.h"
#include "core/report/ReportComposition.h"
#include "support/OpenedFixture.h"

#include <gtest/gtest.h>

using namespace vrt;
using namespace Qt::Literals::StringLiterals;

namespace {

// Tally of one page's items, filled by footOf. The two extremes start on the side that any real
// item beats: 0 for the lowest bottom, 1e9 for the highest top. A page without a label keeps 1e9
// and so fails the bottom-margin check as well as the count.
struct FootPage {
    int tables = 0;      // frames of table cells
    int labels = 0;      // "试   验:" boxes
    int numbers = 0;     // page-number labels
    double tableEnd = 0; // the lowest cell's bottom
    double labelTop = 1e9;
};

// Reads the items in one pass. Keeping the lowest cell bottom and the highest label top makes
// their difference the smallest gap on the page, whatever order the items were recorded in.
FootPage footOf(const ReportPage& page) {
    FootPage f;
    for (const ReportItem& item : page.items) {
        if (item.kind == ReportItem::Kind::Frame) {
            ++f.tables;
            f.tableEnd = std::max(f.tableEnd, item.box.bottom());
        }
        if (item.kind != ReportItem::Kind::Text) continue;
        // The match is exact, including the three blanks, and leaves out the second label "校
        // 核:", so one signature block counts as 1.
        if (item.text == u"试   验:") {
            ++f.labels;
            f.labelTop = std::min(f.labelTop, item.box.top());
        }
        // Matching only the two ends accepts any number between them, such as "第 3 页" or "第 12 页".
        // The footer text set below has neither end and is not counted.
        if (item.text.startsWith(u"第 ") && item.text.endsWith(u" 页")) ++f.numbers;
    }
    return f;
}

// Puts the settings into a known state, so one session can serve many rounds. The increases go to
// records 41 to 44 in the order top, bottom, left, right: {10, 30, 90, 0} writes 10 to 41, 30 to
// 42, 90 to 43 and 0 to 44. A test that wants another value must write it after this call.
void footSettings(SettingsRecords& settings, std::array<int, 4> increases, bool formatTwo) {
    // The clearing has to come first, because records 0, 5, 6 and 8 are switched on again right
    // after it.
    for (int record : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 16}) settings.setText(record, Field::B, u"0");
    settings.setText(0, Field::B, u"1"); // record table
    settings.setText(8, Field::B, u"1"); // raw-data table
    settings.setText(6, Field::B, u"1"); // load-settlement table
    settings.setText(5, Field::B, u"1"); // anchor-pile table
    settings.setText(Setting::OilPressureFormat, formatTwo ? u"1" : u"0");
    settings.setText(Setting::SignatureLines, u"1111111");
    settings.setText(Setting::PageNumberFormat, u"3");   // "第 N 页"
    settings.setText(Setting::PageNumberPosition, u"2"); // bottom centre
    settings.setText(Setting::NumberedPages, u"0");
    settings.setText(Setting::PrintPageFooter, u"1");
    settings.setText(Setting::PageFooterCentred, u"1");
    settings.setText(Setting::PageFooterText, u"某某检测有限公司");
    for (int i = 0; i < 4; ++i)
        settings.setText(41 + i, Field::B, QString::number(increases[std::size_t(i)]));
}

} // namespace

TEST(PageFoot, EveryAcceptedMarginKeepsEachTablePageWhole) {
    std::unique_ptr<Session> s = openFixture("../../../samples/slow-maintained-load.vrt");
    // A fatal check, since the next line dereferences the session.
    ASSERT_TRUE(s);
    SettingsRecords& settings = s->options.SettingsTable;
    // The row without increases must stay first: its page count is what the other rows are
    // compared with.
    const std::array<int, 4> margins[] = {
        {0, 0, 0, 0},     {MaxTopBottomIncrease, 0, 0, 0},   {0, MaxTopBottomIncrease, 0, 0},
        {27, 27, 90, 90}, {10, 30, MaxLeftRightIncrease, 0}, {40, 14, 0, MaxLeftRightIncrease},
    };
    for (bool formatTwo : {false, true}) {
        // Zero means not taken yet. Declared inside the format loop, it gives each format a page
        // count of its own to compare with.
        int defaultPages = 0;
        for (const auto& m : margins) {
            SCOPED_TRACE(testing::Message() << "format two " << formatTwo << " margins " << m[0]
                                            << ' ' << m[1] << ' ' << m[2] << ' ' << m[3]);
            footSettings(settings, m, formatTwo);
            ReportDocument doc;
            composeReport(doc, *s);
            if (defaultPages == 0) defaultPages = doc.pageCount();
            EXPECT_EQ(doc.pageCount(), defaultPages);
            for (int p = 0; p < doc.pageCount(); ++p) {
                SCOPED_TRACE(p + 1);
                const FootPage f = footOf(doc.pages()[std::size_t(p)]);
                // Only table sections are switched on, so a page without a cell frame would be one
                // holding nothing but its foot.
                EXPECT_GT(f.tables, 0);
                EXPECT_EQ(f.labels, 1);
                EXPECT_EQ(f.numbers, 1);
                // The labels have a line of their own under the table, above the bottom margin.
                EXPECT_GE(f.labelTop - f.tableEnd, ReportDocument::lineHeight(14) / 2);
                // The label's whole line has to fit, not just its top. The limit comes from the
                // document's own bottom margin and so moves with the increase being tried.
                EXPECT_LE(f.labelTop + ReportDocument::lineHeight(14),
                          doc.pageHeight() - doc.marginBottom());
            }
        }
    }
}

TEST(PageFoot, PageNumberAndFooterTextKeepApart) {
    // At the foot and at the head of the page, in every position the settings offer, the
    // number's line never crosses the running footer's or header's line.
    std::unique_ptr<Session> s = openFixture("../../../samples/slow-maintained-load.vrt");
    ASSERT_TRUE(s);
    SettingsRecords& settings = s->options.SettingsTable;
    // A text of the full length the settings take runs onto several lines at wide margins.
    const QString longText = u"某某工程检测"_s.repeated(10);
    // 2 lengths, 3 bottom increases and 6 positions make 36 reports from the one session.
    for (bool full : {false, true})
        for (int bottom : {0, 20, MaxTopBottomIncrease})
            for (int position = 0; position <= 5; ++position) {
                SCOPED_TRACE(testing::Message() << "bottom " << bottom << " position " << position
                                                << " full length " << full);
                // This resets the position to 2 and the footer to its short text, so both are
                // written again below it. In the full case the left increase narrows the page,
                // which is what wraps the 60 characters into the three lines expected below.
                footSettings(settings, {0, bottom, full ? MaxLeftRightIncrease : 0, 0}, false);
                settings.setText(Setting::PageNumberPosition, QString::number(position));
                settings.setText(Setting::PrintPageHeader, u"1");
                settings.setText(Setting::PageHeaderCentred, u"1");
                settings.setText(Setting::PageHeaderText, full ? longText : u"某某工程"_s);
                if (full) settings.setText(Setting::PageFooterText, longText);
                ReportDocument doc;
                composeReport(doc, *s);
                ASSERT_GT(doc.pageCount(), 0);
                // The argument picks the band: true for the footer, false for the header.
                const QRectF footer = doc.runningBand(true), header = doc.runningBand(false);
                EXPECT_EQ(footer.height(),
                          ReportDocument::lineHeight(doc.headerFooterSize()) * (full ? 3 : 1));
                int numbers = 0;
                for (const ReportItem& item : doc.pages()[0].items) {
                    if (item.kind != ReportItem::Kind::Text || !item.text.startsWith(u"第 "))
                        continue;
                    ++numbers;
                    // The box is widened to the whole page, so a number at the left and a footer
                    // in the centre still collide when they share a height. Edges that only touch
                    // do not intersect: a line from 100 to 120 passes against a footer starting at
                    // 120.
                    const QRectF line(0, item.box.top(), doc.pageWidth(), item.box.height());
                    EXPECT_FALSE(line.intersects(footer)) << item.box.top() << ' ' << footer.top();
                    EXPECT_FALSE(line.intersects(header)) << item.box.top() << ' ' << header.top();
                    EXPECT_LE(item.box.bottom(), doc.pageHeight());
                    EXPECT_GE(item.box.top(), 0);
                }
                // Without this count, a position that drew no number would pass the loop
                // unchecked.
                EXPECT_EQ(numbers, 1);
            }
}

TEST(PageFoot, SignatureLabelsNeverShareTheFootersLine) {
    // Over every page of every kind of test, curve and reduced pages included, at the base side
    // margins and at their limit, in both formats: the labels' line stands clear of the running
    // footer's, centred or at the left.
    struct Case {
        const char* file;
        bool reduced;
    };
    const Case cases[] = {{"slow-test.vrt", false},      {"slow-test.vrt", true},
                          {"anchor-cycles.vrt", false},  {"plate-rebound.vrt", true},
                          {"horizontal-rows.vwy", true}, {"selfbalanced-311.zph", true},
                          {"long-test.vrt", true}};
    const std::array<int, 4> margins[] = {
        {0, 0, 0, 0},
        {0, 0, MaxLeftRightIncrease / 2, MaxLeftRightIncrease / 2},
        {0, 0, MaxLeftRightIncrease, 0},
        {0, MaxTopBottomIncrease, 0, 0}};
    for (const Case& c : cases) {
        // Each case opens its own session, so no setting carries over from one file to the next.
        // Within a file the session serves 32 combinations, each composed twice.
        std::unique_ptr<Session> s = openFixture(c.file);
        ASSERT_TRUE(s) << c.file;
        SettingsRecords& settings = s->options.SettingsTable;
        for (bool formatTwo : {false, true})
            for (bool centred : {true, false})
                for (const auto& m : margins)
                    for (bool full : {false, true}) {
                        SCOPED_TRACE(testing::Message()
                                     << c.file << (c.reduced ? " reduced" : "") << " format two "
                                     << formatTwo << " centred " << centred << " margins " << m[0]
                                     << ' ' << m[1] << ' ' << m[2] << ' ' << m[3] << " full "
                                     << full);
                        // Has to precede the writes below, since it resets the footer's text, its
                        // centring and its switch.
                        footSettings(settings, m, formatTwo);
                        for (Setting on : {Setting::PrintQsCurve, Setting::PrintSlgtCurve,
                                           Setting::PrintSlgqCurve})
                            settings.setText(on, u"1");
                        settings.setText(Setting::PrintReducedCurves, c.reduced ? u"1" : u"0");
                        settings.setText(Setting::PageFooterCentred, centred ? u"1" : u"0");
                        // A footer of the full length takes two or three lines.
                        settings.setText(Setting::PageFooterText,
                                         full ? u"页脚文字"_s.repeated(15) : u"页脚文字"_s);
                        // The labels keep the page they have without a footer.
                        settings.setText(Setting::PrintPageFooter, u"0");
                        // Composed from the same settings except for the footer switch, so a
                        // difference in page count can only come from the footer.
                        ReportDocument unfooted;
                        composeReport(unfooted, *s);
                        settings.setText(Setting::PrintPageFooter, u"1");
                        ReportDocument doc;
                        composeReport(doc, *s);
                        const QRectF footer = doc.runningBand(true);
                        // Unless neither side of the footer leaves them room.
                        const bool room =
                            footer.bottom() + ReportDocument::lineHeight(14) <= doc.pageHeight();
                        // With a page 1000 high and a label line of 30, a footer ending at 960
                        // leaves room below it (990), one ending at 980 does not (1010). Without
                        // room the page count may change.
                        if (room) {
                            EXPECT_EQ(doc.pageCount(), unfooted.pageCount());
                        }
                        int labels = 0, chartPageLabels = 0;
                        for (int p = 0; p < doc.pageCount(); ++p) {
                            const ReportPage& page = doc.pages()[std::size_t(p)];
                            // Settled before the items are walked, because a chart may be recorded
                            // after the labels of its page.
                            const bool charts =
                                std::any_of(page.items.begin(), page.items.end(), [](auto& item) {
                                    return item.kind == ReportItem::Kind::Chart;
                                });
                            for (const ReportItem& item : page.items) {
                                if (item.kind != ReportItem::Kind::Text ||
                                    (item.text != u"试   验:" && item.text != u"校   核:"))
                                    continue;
                                ++labels;
                                // Adds 1 on a page with a chart and 0 on any other.
                                chartPageLabels += charts;
                                const QRectF line(0, item.box.top(), doc.pageWidth(),
                                                  item.box.height());
                                EXPECT_FALSE(line.intersects(footer))
                                    << "page " << p + 1 << ": " << item.box.top() << '-'
                                    << item.box.bottom() << " against " << footer.top() << '-'
                                    << footer.bottom();
                                // Labels may stand below the footer, so the limit here is the page
                                // edge and not the bottom margin.
                                EXPECT_LE(item.box.bottom(), doc.pageHeight());
                            }
                        }
                        // Keeps the checks above from passing on a report without labels.
                        EXPECT_GT(labels, 0);
                        if (room) {
                            // Where there is room, the footer must not have driven every label off
                            // the chart pages.
                            EXPECT_GT(chartPageLabels, 0);
                        }
                    }
    }
}
