// The report handed page by page to a page writer as it is composed (as the PDF is written) is
// the report the preview holds: the same pages, items and running numbers, for a test of every
// family and with every section on; and a long report never holds more than the pages being
// composed.
#include "core/report/ReportComposition.h"

#include "support/OpenedFixture.h"

#include <gtest/gtest.h>

using namespace vrt;

namespace {

// A setting named in neither list keeps the value the opened test came with.
struct Variant {
    const char* name;
    std::vector<Setting> on, off;
};

// The long-report test takes the first entry by its index, so the variant with every section must
// stay in front.
const Variant Variants[] = {
    {"every section",
     {Setting::PrintRecordTable, Setting::PrintSummaryTable, Setting::PrintQsCurve,
      Setting::PrintSlgtCurve, Setting::PrintSlgqCurve, Setting::PrintAnchorPileTable,
      Setting::PrintLoadSettlementTable, Setting::PrintRawDataTable, Setting::PrintEquipmentTable,
      Setting::PrintHorizontalSingleCycleCurves, Setting::PrintSingleCycleGradientCurve,
      Setting::PrintSingleCycleLogCurve, Setting::PrintUpliftCurves},
     {Setting::PrintReducedCurves, Setting::SummaryWithReducedCurves}},
    {"reduced curves",
     {Setting::PrintRecordTable, Setting::PrintSummaryTable, Setting::PrintReducedCurves,
      Setting::PrintLoadSettlementTable},
     {Setting::SummaryWithReducedCurves}},
    {"summary with reduced curves",
     {Setting::PrintSummaryTable, Setting::PrintReducedCurves, Setting::SummaryWithReducedCurves,
      Setting::PrintRawDataTable},
     {}},
};

const char* const Tests[] = {
    "slow-test.vrt",
    "long-test.vrt",
    "plate-rebound.vrt",
    "anchor-cycles.vrt",
    "integer-loads.vhn",
    "old-format.vmk",
    "horizontal-pairs.vwy",
    "horizontal-single-cycle-pairs.vwy",
    "horizontal-maintained.vwy",
    "selfbalanced-311.zph",
    "selfbalanced-oil.zph",
};

// The off list is applied last, so a setting named in both lists would end up off.
void setVariant(Session& s, const Variant& v) {
    for (Setting on : v.on) s.options.SettingsTable.setText(on, u"1");
    for (Setting off : v.off) s.options.SettingsTable.setText(off, u"0");
}

// Two items count as equal when these lines match. A chart is compared by its number of recorded
// calls, not by their content; -1 marks an item without a chart, which keeps it apart from a chart
// with no calls.
QString itemText(const ReportItem& item) {
    return QStringLiteral("%1 %2,%3 %4x%5 %6 %7 %8 %9 %10 %11 %12 %13")
        .arg(int(item.kind))
        .arg(item.box.x())
        .arg(item.box.y())
        .arg(item.box.width())
        .arg(item.box.height())
        .arg(item.text, item.fontName)
        .arg(item.fontSize)
        .arg(int(item.bold))
        .arg(item.align)
        .arg(int(item.middle))
        .arg(item.imagePath)
        .arg(item.chart ? int(item.chart->calls().size()) : -1);
}

// Each page's items as lines, its running number last.
QStringList pageLines(const ReportDocument& doc, int index, const std::vector<ReportItem>& items) {
    QStringList lines;
    for (const ReportItem& item : items) lines << itemText(item);
    lines << QStringLiteral("running ") + doc.runningNumberOf(index);
    return lines;
}

// The counterpart for a document without a page writer, whose pages still hold their items after
// composing.
QStringList heldPageLines(const ReportDocument& doc, int index) {
    return pageLines(doc, index, doc.pages()[std::size_t(index)].items);
}

struct Streamed {
    std::vector<QStringList> pages;
    int mostHeld = 0; // pages holding items, handed or not, when a page was handed
    bool whole = false;
};

Streamed composeStreamed(const Session& s) {
    Streamed out;
    ReportDocument doc;
    // The index must equal the number of pages received so far, so a page skipped, repeated or out
    // of order fails at once. The items are taken from the parameter, not from the document's page
    // list.
    doc.setPageWriter([&](const ReportDocument& d, int index, std::vector<ReportItem> items) {
        EXPECT_EQ(index, int(out.pages.size())) << "each page once, in order";
        out.pages.push_back(pageLines(d, index, items));
        int held = 1; // this one
        // Adds the pages that still have items in the document; a page whose list has been emptied
        // no longer counts.
        for (const ReportPage& p : d.pages()) held += p.items.empty() ? 0 : 1;
        out.mostHeld = std::max(out.mostHeld, held);
    });
    composeReport(doc, s);
    // Hands over the pages still held when composing ends, so the page count can be compared only
    // after this call.
    out.whole = doc.finishAllPages();
    EXPECT_EQ(int(out.pages.size()), doc.pageCount());
    return out;
}

} // namespace

TEST(StreamedReportPages, AreThePagesThePreviewHolds) {
    for (const char* name : Tests) {
        for (const Variant& v : Variants) {
            SCOPED_TRACE(std::string(name) + ", " + v.name);
            // Opened anew for each variant, so that settings switched by the one before do not
            // carry over.
            std::unique_ptr<Session> s = openFixture(name);
            ASSERT_TRUE(s);
            setVariant(*s, v);
            ReportDocument held;
            composeReport(held, *s);
            const Streamed streamed = composeStreamed(*s);
            EXPECT_TRUE(streamed.whole);
            // Stops here on a mismatch, because the loop below indexes the streamed pages by the
            // held document's count.
            ASSERT_EQ(int(streamed.pages.size()), held.pageCount());
            for (int p = 0; p < held.pageCount(); ++p)
                EXPECT_EQ(streamed.pages[std::size_t(p)], heldPageLines(held, p))
                    << "page " << p + 1;
        }
    }
}

TEST(StreamedReportPages, ALongReportHoldsOnlyThePagesBeingComposed) {
    std::unique_ptr<Session> s = openFixture("long-test.vrt");
    ASSERT_TRUE(s);
    setVariant(*s, Variants[0]);
    const Streamed streamed = composeStreamed(*s);
    // The table pages go one by one; the curve part, a page for each curve, at its end.
    ASSERT_GT(streamed.pages.size(), 20u);
    // The limit says something because the report has more than 20 pages: holding them all until
    // the end would go far beyond 4.
    EXPECT_LE(streamed.mostHeld, 4);
}

// Page one is handed over once page two is begun, then the position goes back and draws on it
// again. That late text cannot reach the writer any more, so finishing returns false. Page two is
// still handed over and page one is not handed twice, which makes 2 in all.
TEST(StreamedReportPages, APageDrawnOnAfterItWasHandedIsReported) {
    ReportDocument doc;
    int handed = 0;
    doc.setPageWriter([&](const ReportDocument&, int, std::vector<ReportItem>) { ++handed; });
    doc.startDoc();
    doc.paragraph(QStringLiteral("一"));
    const ReportDocument::Position first = doc.position();
    doc.newPage();
    doc.paragraph(QStringLiteral("二"));
    doc.finishEarlierPages();
    EXPECT_EQ(handed, 1);
    doc.setPosition(first);
    doc.paragraph(QStringLiteral("迟"));
    EXPECT_FALSE(doc.finishAllPages());
    EXPECT_EQ(handed, 2);
}
