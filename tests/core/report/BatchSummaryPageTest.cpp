// The batch summary page: the chart choice, the two tables, the charts placed in the frame where
// it lands, the anchor layout's percentages and the labels.
#include "core/report/BatchSummaryPage.h"

#include "core/model/Header.h"
#include "core/standards/StandardFacts.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace vrt;

namespace {

// Fills the derived level rows by hand, with no recompute, so a test controls the exact values the
// page prints. Loads {20, 60, 20, 60, 100} give a MaxLoad of 100 and, at 0.5 per level, a
// MaxDisplacement of 2.5.
Session batchPageSession(int code, const std::vector<double>& loads, float maxTestLoad = 0) {
    Session s;
    s.test.StandardCode = code;
    s.test.TestTypeCode = factsOf(code).testType;
    s.test.MaxTestLoad = maxTestLoad;
    setHeaderText(s.test.RecordTable, 13, Field::A, QStringLiteral("锚杆基本试验"));
    setHeaderText(s.test.RecordTable, 8, Field::A, QStringLiteral("M1"));
    double cumulative = 0;
    for (double load : loads) {
        LevelSummaryRow row;
        row.Load = load;
        row.LevelSettlement = 0.5;
        cumulative += 0.5;
        row.CumulativeSettlement = cumulative;
        row.Duration = 10;
        // The size is read before this row is pushed, hence the + 1: the first row gets 10, the
        // second 20.
        row.CumulativeDuration = 10 * static_cast<double>(s.derived.LevelSummary.size() + 1);
        s.derived.LevelSummary.push_back(row);
        // A running maximum, not the last load, because an anchor's loads go down again between
        // cycles.
        s.derived.MaxLoad = std::max(s.derived.MaxLoad, static_cast<float>(load));
    }
    s.derived.MaxDisplacement = static_cast<float>(cumulative);
    // Records 2, 3 and 4 are the chart switches of q-s, s-lgt and s-lgQ. They start switched on,
    // and a test that wants fewer charts turns them off afterwards.
    for (int record : {2, 3, 4}) s.options.SettingsTable.setText(record, Field::B, u"1");
    s.options.SettingsTable.setText(11, Field::B, u"0");
    s.options.SettingsTable.setText(50, Field::C, u"1111111");
    return s;
}

// A picture of a few calls, marked by the place it was drawn for.
DisplayList batchPagePicture() {
    ChartCanvas canvas;
    canvas.setWindow(0, 0, 100, 100);
    canvas.line(0, 0, 100, 100);
    return canvas.displayList();
}

// Reads a cell's text back out of the recorded calls. The prefix runs up to the opening quote, so
// column 1 cannot match column 10, and chopped(1) drops the closing quote. When several tables
// write the same row and column the last write wins; a cell never written gives a null string.
QString batchPageCell(const ReportDocument& doc, int row, int col) {
    const QString prefix = QStringLiteral("table 18 %1 %2 \"").arg(row).arg(col);
    QString text;
    for (const QString& call : doc.calls())
        if (call.startsWith(prefix)) text = call.mid(prefix.size()).chopped(1);
    return text;
}

} // namespace

TEST(BatchSummaryPage, ChartChoiceBySettings) {
    using C = BatchChart;
    // The eight rows cover every combination of the three switches; q, t and g go to records 2, 3
    // and 4. At most two charts are chosen: with all three on, s-lgt gives way to s-lgQ.
    struct Case {
        const char16_t *q, *t, *g;
        std::vector<BatchChart> charts;
    } cases[] = {
        {u"1", u"0", u"0", {C::Qs}},
        {u"0", u"1", u"0", {C::Slgt}},
        {u"0", u"0", u"1", {C::SlgQ}},
        {u"1", u"1", u"1", {C::Qs, C::SlgQ}},
        {u"1", u"0", u"1", {C::Qs, C::SlgQ}},
        {u"1", u"1", u"0", {C::Qs, C::Slgt}},
        {u"0", u"1", u"1", {C::SlgQ, C::Slgt}},
        {u"0", u"0", u"0", {}},
    };
    for (const Case& c : cases) {
        SettingsRecords settings;
        settings.setText(2, Field::B, c.q);
        settings.setText(3, Field::B, c.t);
        settings.setText(4, Field::B, c.g);
        // The vectors are compared in order, so the sequence of the charts is checked as well as
        // the choice.
        EXPECT_EQ(batchFrameCharts(settings), c.charts);
    }
    EXPECT_EQ(batchChartFileName(C::SlgQ), QStringLiteral("slgQ.wmf"));
}

TEST(BatchSummaryPage, ChartsStandInTheFrameWhereverItLands) {
    // Three levels leave the table short, so the labels keep their usual place; nineteen push the
    // frame down until it reaches past that place and may lose some height.
    for (int levels : {3, 19}) {
        SCOPED_TRACE(levels);
        // The parentheses pick the count constructor: 3 makes three levels of 100 each.
        Session s = batchPageSession(5, std::vector<double>(static_cast<std::size_t>(levels), 100));
        s.options.SettingsTable.setText(11, Field::B, u"1"); // the uplift charts
        s.options.PrintOverride[0] = true;                   // chosen in the print settings
        // Records what the page asks the callback for, in order: which chart, and whether in its
        // uplift form, which record 11 switches on.
        std::vector<std::pair<BatchChart, bool>> asked;
        ReportDocument doc;
        doc.startDoc();
        const BatchSummaryPage page =
            PrintSummaryAndCurvesBatch(doc, s, [&](BatchChart chart, bool uplift) {
                asked.emplace_back(chart, uplift);
                return std::optional<DisplayList>(batchPagePicture());
            });
        EXPECT_EQ(page.tables, 2);
        // All three switches are on here, yet two charts are requested, once each: the same rule
        // that drops s-lgt in the choice test.
        EXPECT_EQ(asked, (std::vector<std::pair<BatchChart, bool>>{{BatchChart::Qs, true},
                                                                   {BatchChart::SlgQ, true}}));
        ASSERT_EQ(page.charts.size(), 2u);
        // Each chart lies inside a frame cell (4525 wide, narrowed to the page's 9026 between
        // the margins) 5000 high, or as much of it as the page leaves above the labels' line.
        int inside = 0;
        for (const ReportPage& p : doc.pages())
            for (const ReportItem& chart : p.items) {
                if (chart.kind != ReportItem::Kind::Chart) continue;
                EXPECT_LE(chart.box.bottom(), doc.pageHeight() - doc.marginBottom());
                // Two columns share the 9026 between the margins, so a cell is 4513 wide. Each
                // pair of a chart and a frame that holds it adds one, giving 2 for the two charts.
                // With three levels the full 5000 height is required.
                for (const ReportItem& frame : p.items)
                    inside += frame.kind == ReportItem::Kind::Frame && frame.box.width() == 4513 &&
                              frame.box.height() <= 5000 && frame.box.height() >= 3000 &&
                              frame.box.contains(chart.box) &&
                              (levels == 19 || frame.box.height() == 5000);
            }
        EXPECT_EQ(inside, 2);
        // The heading of a pile test; the labels at 14200 (under the frame where it reaches
        // below) and the closing box.
        EXPECT_EQ(batchPageCell(doc, 1, 5), QStringLiteral("试桩编号: M1"));
        EXPECT_EQ(batchPageCell(doc, 2, 5), QStringLiteral("检测日期: "));
        EXPECT_TRUE(doc.calls().contains(QStringLiteral("table 7 0 0 \"355\"")));
        EXPECT_EQ(doc.calls().contains(QStringLiteral("textBox 2000 14200 2000 1000 \"试   验:\"")),
                  levels == 3);
        // Wherever the labels end up, they are printed once: moving them must not leave a second
        // set at the usual place.
        EXPECT_EQ(doc.calls().filter(QStringLiteral("\"试   验:\"")).size(), 1);
        EXPECT_EQ(doc.calls().filter(QStringLiteral("textBox")).last(),
                  QStringLiteral("textBox 7000 15000 2000 1000 \"\""));
    }
}

TEST(BatchSummaryPage, AnchorLayoutPercentagesOfTheStandardsReference) {
    // Code 273: percentages of the maximum test load / 1.5; 20 of 200 is 10 % and closes.
    Session s = batchPageSession(273, {20, 60, 20, 60, 100}, 300);
    for (int record : {2, 3, 4}) s.options.SettingsTable.setText(record, Field::B, u"0");
    ReportDocument doc;
    doc.startDoc();
    const BatchSummaryPage page = PrintSummaryAndCurvesBatch(doc, s, {});
    EXPECT_EQ(page.tables, 2);
    EXPECT_TRUE(page.charts.empty());
    QStringList percents, labels;
    // The five levels stand in rows 4 to 8, below the heading rows.
    for (int r = 4; r <= 8; ++r) {
        percents << batchPageCell(doc, r, 2);
        labels << batchPageCell(doc, r, 1);
    }
    EXPECT_EQ(percents, (QStringList{u"10"_qs, u"30"_qs, u"10"_qs, u"30"_qs, u"50"_qs}));
    EXPECT_EQ(labels, (QStringList{u"初始荷载"_qs, u"第一循环"_qs, u"第一循环"_qs, u"第二循环"_qs,
                                   u"第二循环"_qs}));
    EXPECT_EQ(batchPageCell(doc, 2, 6), QStringLiteral("试验日期: "));
    // Rows 5 and 7 are where the two cycles begin, each two levels long: 60 and 20, then 60 and
    // 100.
    EXPECT_TRUE(doc.calls().contains(QStringLiteral("table 41 5 1 \"2\"")));
    EXPECT_TRUE(doc.calls().contains(QStringLiteral("table 41 7 1 \"2\"")));
    // No chart chosen: the frame is declared all the same, with no columns.
    EXPECT_TRUE(doc.calls().contains(QStringLiteral("table 2 0 0 \"0\"")));
}

TEST(BatchSummaryPage, ChartThatCannotBeDrawnIsNamed) {
    Session s = batchPageSession(5, {100, 200});
    // With records 2 and 4 off, s-lgt is the one chart left to ask for, and the callback below
    // answers with an empty optional. The page must then place no chart and leave one note naming
    // the curve.
    s.options.SettingsTable.setText(2, Field::B, u"0");
    s.options.SettingsTable.setText(4, Field::B, u"0");
    ReportDocument doc;
    doc.startDoc();
    const BatchSummaryPage page = PrintSummaryAndCurvesBatch(
        doc, s, [](BatchChart, bool) { return std::optional<DisplayList>(); });
    EXPECT_TRUE(page.charts.empty());
    EXPECT_EQ(page.notes, QStringList{QStringLiteral("汇总表：s-lgt曲线无法绘制")});
    EXPECT_TRUE(doc.calls().filter(QStringLiteral("drawChart")).isEmpty());
}
