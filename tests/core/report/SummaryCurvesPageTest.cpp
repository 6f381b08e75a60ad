// The summary-and-curves page (heading texts, table, frame, charts, level table, signature line)
// and the reduced-curve part of the report composition.
#include "core/report/SummaryCurvesPage.h"
#include "core/report/ReportComposition.h"

#include "core/model/Header.h"
#include "core/model/RecordTable.h"

#include "support/OpenedFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vrt;

namespace {

void summaryPageSettings(Session& s, std::initializer_list<std::pair<int, const char16_t*>> b) {
    SettingsRecords& settings = s.options.SettingsTable;
    for (int record : {0, 1, 4, 5, 6, 7, 8, 10, 11, 16, 41, 42, 43, 44, 58, 68, 69})
        settings.setText(record, Field::B, u"0");
    for (int record : {2, 3, 9}) settings.setText(record, Field::B, u"1");
    settings.setText(78, Field::A, u"1");
    settings.setText(63, Field::A, u"0");
    settings.setText(82, Field::A, u"0");
    settings.setText(83, Field::A, u"0");
    settings.setText(50, Field::C, u"0000100");
    settings.setText(49, Field::C, u"0");
    settings.setText(46, Field::C, u"0"); // page numbers bottom right
    for (const auto& [record, value] : b) settings.setText(record, Field::B, value);
}

Session summaryPageSession(std::initializer_list<std::pair<int, const char16_t*>> b = {}) {
    Session s;
    validateSettings(s.options.SettingsTable);
    summaryPageSettings(s, b);
    setHeaderText(s.test.RecordTable, 13, Field::A, u"单桩竖向抗压静载试验");
    setHeaderText(s.test.RecordTable, 8, Field::A, u"S1");
    setHeaderText(s.test.RecordTable, 10, Field::A, u"800");
    setHeaderText(s.test.RecordTable, 11, Field::A, u"12");
    return s;
}

// The bottom-right page-number box, which ends at the right margin.
QString summaryPageNumberBox(const ReportDocument& doc) {
    return QStringLiteral("textBox %1 15600").arg(doc.pageWidth() - doc.marginRight() - 3000);
}

QStringList summaryPageCalls(const ReportDocument& doc, const QString& prefix) {
    QStringList calls;
    for (const QString& call : doc.calls())
        if (call.startsWith(prefix)) calls << call;
    return calls;
}

// A level table of `rows` lines of 300 twips, as a stand-in for the one the page is given.
FlowPrinter summaryPageRows(int rows, int* calls = nullptr) {
    return [rows, calls](ReportDocument& doc) {
        if (calls) ++*calls;
        doc.setFontSize(10);
        for (int i = 0; i < rows; ++i) doc.paragraph(QStringLiteral("级 %1").arg(i + 1));
    };
}

std::vector<QRectF> summaryPageItems(const ReportDocument& doc, int page, ReportItem::Kind kind) {
    std::vector<QRectF> boxes;
    for (const ReportItem& item : doc.pages()[static_cast<std::size_t>(page)].items)
        if (item.kind == kind) boxes.push_back(item.box);
    return boxes;
}

} // namespace

TEST(SummaryCurvesPage, HeadingTextsOfPileAndPlateTests) {
    struct Case {
        bool pile;
        const char16_t *diameter, *length;
        QString first, second, number;
    };
    const Case cases[] = {
        {true, u"800", u"12", u"桩径: 800 mm"_qs, u"桩长: 12 m"_qs, u"试桩编号: S1"_qs},
        {true, u" 800mm ", u"12m", u"桩径: 800mm"_qs, u"桩长: 12m"_qs, u"试桩编号: S1"_qs},
        {true, u"", u"", u"桩径: "_qs, u"桩长: "_qs, u"试桩编号: S1"_qs},
        {false, u"300", u"0.5", u"最大试验荷载(kPa): 300"_qs, u"压板面积(㎡):0.50"_qs,
         u"试点编号: S1"_qs},
        {false, u"300", u"约0.5", u"最大试验荷载(kPa): 300"_qs, u"压板面积(㎡):约0.5"_qs,
         u"试点编号: S1"_qs},
    };
    for (const Case& c : cases) {
        Session s = summaryPageSession();
        s.test.LoadInKn = c.pile;
        setHeaderText(s.test.RecordTable, 10, Field::A, c.diameter);
        setHeaderText(s.test.RecordTable, 11, Field::A, c.length);
        setHeaderText(s.test.RecordTable, 9, Field::A, u"2026-03-01");
        setHeaderText(s.test.RecordTable, 2, Field::D, u" 08:00");
        ASSERT_TRUE(storeProjectName(s, u"某工程"));
        const SummaryPageHeading h = summaryPageHeading(s);
        EXPECT_EQ(h.project, u"工程名称:某工程"_qs);
        EXPECT_EQ(h.number, c.number);
        EXPECT_EQ(h.date, u"检测日期: 2026-03-0108:00"_qs);
        EXPECT_EQ(h.first, c.first);
        EXPECT_EQ(h.second, c.second);
    }
}

TEST(SummaryCurvesPage, LayoutOfThePage) {
    Session s = summaryPageSession();
    s.options.SettingsTable.setText(63, Field::A, u"1");
    s.options.SettingsTable.setText(82, Field::A, u"1");
    ReportDocument doc;
    doc.startDoc();
    const SummaryCurvesPage page =
        PrintSummaryAndCurvesPage(doc, s, summaryPageRows(5), QStringLiteral("/none"));
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(summaryPageCalls(doc, u"paragraph \"级 1\""_qs).size(), 1);
    EXPECT_TRUE(doc.calls().contains(u"paragraph \"单桩竖向抗压静载试验数据汇总表\""_qs));
    EXPECT_TRUE(doc.calls().contains(u"table 13 0 0 \"3000\""_qs));
    EXPECT_TRUE(doc.calls().contains(u"table 7 0 0 \"500\""_qs));
    EXPECT_TRUE(doc.calls().contains(u"table 18 1 1 \"工程名称:\""_qs));
    EXPECT_TRUE(doc.calls().contains(u"table 17 1 1 \"2\""_qs));

    // The frame hangs from the heading table's bottom; the charts keep their distance to it.
    const QStringList lines = summaryPageCalls(doc, u"line "_qs);
    ASSERT_EQ(lines.size(), 3);
    const double frameTop = lines[0].split(u' ')[2].toDouble();
    EXPECT_GE(frameTop, 3000);
    const double shift = frameTop - 3000;
    EXPECT_EQ(lines[0], u"line 1455 %1 1455 14400"_qs.arg(frameTop));
    EXPECT_EQ(lines[1], u"line 10455 %1 10455 14400"_qs.arg(frameTop));
    EXPECT_EQ(lines[2], u"line 1450 14400 10450 14400"_qs);
    EXPECT_EQ(summaryPageCalls(doc, u"drawChart"_qs),
              QStringList({u"drawChart 1500 %1 19% 21%"_qs.arg(3200 + shift),
                           u"drawChart 6000 %1 19% 21%"_qs.arg(3200 + shift)}));
    // The level table resumes the flow from the box below the charts.
    EXPECT_TRUE(doc.calls().contains(u"textBox 7000 %1 2000 1000 \"\""_qs.arg(8000 + shift)));
    // Signature line in format two with the tester's picture wanted (there is none to load).
    const QStringList boxes = summaryPageCalls(doc, u"textBox"_qs);
    ASSERT_GE(boxes.size(), 3);
    EXPECT_EQ(boxes.mid(boxes.size() - 3),
              QStringList({u"textBox 1500 15200 2000 1000 \"试   验:\""_qs,
                           u"textBox 7000 15200 2000 1000 \"校   核:\""_qs,
                           u"textBox 7000 15000 2000 1000 \"\""_qs}));
    EXPECT_TRUE(doc.calls().contains(u"loadPicture \"/none/试验签名.jpg\""_qs));
}

TEST(SummaryCurvesPage, WithoutHeadingTableOrSignatureDigit) {
    // 10 B: title, charts and signature line only, the charts at their own places.
    Session s = summaryPageSession({{10, u"1"}});
    s.options.SettingsTable.setText(50, Field::C, u"001000");
    ReportDocument doc;
    doc.startDoc();
    int levelTables = 0;
    PrintSummaryAndCurvesPage(doc, s, summaryPageRows(5, &levelTables));
    EXPECT_EQ(levelTables, 0);
    EXPECT_TRUE(summaryPageCalls(doc, u"line "_qs).isEmpty());
    EXPECT_TRUE(summaryPageCalls(doc, u"table "_qs).isEmpty());
    EXPECT_TRUE(doc.calls().contains(u"tableBorder 0"_qs));
    EXPECT_EQ(summaryPageCalls(doc, u"drawChart"_qs),
              QStringList({u"drawChart 1500 3200 19% 21%"_qs, u"drawChart 6000 3200 19% 21%"_qs}));
    EXPECT_EQ(summaryPageCalls(doc, u"textBox"_qs),
              QStringList({u"textBox 2000 14200 2000 1000 \"\""_qs,
                           u"textBox 7000 14200 2000 1000 \"\""_qs,
                           u"textBox 7000 15000 2000 1000 \"\""_qs}));
}

TEST(SummaryCurvesPage, MarginIncreasesNarrowTheHeadingColumnsOnly) {
    const struct {
        const char16_t* left;
        const char16_t* right;
        const char* width;
    } cases[] = {{u"10", u"10", "2870"}, {u"abc", u"", "3000"}, {u"2", u"1", "2980.5"}};
    for (const auto& c : cases) {
        Session s = summaryPageSession({{43, c.left}, {44, c.right}});
        ReportDocument doc;
        doc.startDoc();
        PrintSummaryAndCurvesPage(doc, s, summaryPageRows(1));
        EXPECT_TRUE(doc.calls().contains(u"table 13 0 0 \"%1\""_qs.arg(QLatin1String(c.width))))
            << c.width;
        const QStringList lines = summaryPageCalls(doc, u"line "_qs);
        ASSERT_EQ(lines.size(), 3);
        EXPECT_TRUE(lines[0].startsWith(u"line 1455 "_qs));
        EXPECT_TRUE(lines[1].startsWith(u"line 10455 "_qs));
    }
}

TEST(SummaryCurvesPage, LevelTableMaximaAndSignatureStayTogether) {
    // The 15-level sample: its level table, closing with the maxima line, runs past the signature
    // line from the place below the charts; it starts higher and the page stays one page, in
    // both record formats, with and without signature labels and pictures.
    std::unique_ptr<Session> sample = openFixture("../../../samples/slow-maintained-load.vrt");
    ASSERT_TRUE(sample);
    for (const char16_t* format : {u"0", u"1"})
        for (const char16_t* signatures : {u"0000100", u"0000000"})
            for (const char16_t* pictures : {u"0", u"1"}) {
                SCOPED_TRACE((QString::fromUtf16(format) + u' ' + QString::fromUtf16(signatures) +
                              u' ' + QString::fromUtf16(pictures))
                                 .toStdString());
                Session s = sample->duplicate();
                summaryPageSettings(s, {});
                s.options.SettingsTable.setText(63, Field::A, format);
                s.options.SettingsTable.setText(50, Field::C, signatures);
                s.options.SettingsTable.setText(82, Field::A, pictures);
                s.options.SettingsTable.setText(83, Field::A, pictures);
                ReportDocument doc;
                composeReport(doc, s);
                ASSERT_EQ(doc.pageCount(), 1);
                const auto& items = doc.pages()[0].items;
                double tableBottom = 0, labelsTop = 1e9;
                bool maxima = false;
                for (const ReportItem& item : items) {
                    if (item.text.startsWith(u"最大加载量: 4000 kN"_qs)) maxima = true;
                    if (item.kind == ReportItem::Kind::Frame)
                        tableBottom = std::max(tableBottom, item.box.bottom());
                    if (item.text == u"试   验:"_qs) labelsTop = item.box.top();
                }
                EXPECT_TRUE(maxima);
                EXPECT_LE(tableBottom, labelsTop); // no labels: nothing to overprint
                EXPECT_EQ(summaryPageCalls(doc, summaryPageNumberBox(doc)).size(), 1);
            }
}

TEST(SummaryCurvesPage, LevelTableTooLongForThePageMovesOnWhole) {
    Session s = summaryPageSession();
    ReportDocument doc;
    doc.startDoc();
    // 40 lines of 300 do not fit under the charts: the whole table goes to the next page.
    PrintSummaryAndCurvesPage(doc, s, summaryPageRows(40));
    ASSERT_EQ(doc.pageCount(), 2);
    // The frame stays around the charts on the first page.
    const std::vector<QRectF> lines = summaryPageItems(doc, 0, ReportItem::Kind::Line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].bottom(), 14400);
    EXPECT_EQ(lines[2].top(), 14400);
    EXPECT_EQ(summaryPageItems(doc, 0, ReportItem::Kind::Chart).size(), 2u);
    EXPECT_TRUE(summaryPageItems(doc, 1, ReportItem::Kind::Chart).empty());
    // Every line of the table and the signature labels on the second page.
    int tableLines = 0;
    bool labelled = false;
    for (const ReportItem& item : doc.pages()[1].items) {
        tableLines += item.text.startsWith(u"级 "_qs);
        if (item.text == u"试   验:"_qs) labelled = item.box.top() == 15000;
    }
    EXPECT_EQ(tableLines, 40);
    EXPECT_TRUE(labelled);

    // A level table that fits only higher up: it ends at the signature line, the frame
    // closes below it.
    ReportDocument mid;
    mid.startDoc();
    PrintSummaryAndCurvesPage(mid, s, summaryPageRows(18));
    ASSERT_EQ(mid.pageCount(), 1);
    const std::vector<QRectF> midLines = summaryPageItems(mid, 0, ReportItem::Kind::Line);
    ASSERT_EQ(midLines.size(), 3u);
    EXPECT_EQ(midLines[2].top(), 15000);
}

TEST(SummaryCurvesPage, LevelTableStartsBelowTheLowestChart) {
    // All three charts: the s-lgt chart stands where the level table would resume.
    Session s = summaryPageSession({{4, u"1"}});
    ReportDocument doc;
    doc.startDoc();
    PrintSummaryAndCurvesPage(doc, s, summaryPageRows(3));
    double chartsBottom = 0, tableTop = 1e9;
    for (const ReportItem& item : doc.pages()[0].items) {
        if (item.kind == ReportItem::Kind::Chart)
            chartsBottom = std::max(chartsBottom, item.box.bottom());
        if (item.kind == ReportItem::Kind::Text && item.text.startsWith(u"级 "_qs))
            tableTop = std::min(tableTop, item.box.top());
    }
    ASSERT_GT(chartsBottom, 0);
    EXPECT_GE(tableTop, chartsBottom);
}

TEST(SummaryCurvesPage, ReducedCurvePartOfThePreview) {
    // Alone: the first page, numbered, the level table under the charts.
    Session s = summaryPageSession();
    ReportDocument doc;
    ComposedReport report = composeReport(doc, s);
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(doc.pages()[0].items.size() > 0);
    EXPECT_TRUE(std::any_of(doc.calls().begin(), doc.calls().end(),
                            [](const QString& c) { return c.contains(u"荷载与沉降关系表"_qs); }));
    EXPECT_EQ(summaryPageItems(doc, 0, ReportItem::Kind::Chart).size(), 2u);
    EXPECT_EQ(summaryPageCalls(doc, summaryPageNumberBox(doc)).size(), 1);

    // After a table section: a page of its own.
    std::unique_ptr<Session> tables = openFixture("slow-test.vrt");
    ASSERT_TRUE(tables);
    summaryPageSettings(*tables, {{6, u"1"}});
    ReportDocument withTables;
    composeReport(withTables, *tables);
    ASSERT_GE(withTables.pageCount(), 2);
    const int last = withTables.pageCount() - 1;
    EXPECT_EQ(summaryPageItems(withTables, last, ReportItem::Kind::Chart).size(), 2u);
    for (int p = 0; p < last; ++p)
        EXPECT_TRUE(summaryPageItems(withTables, p, ReportItem::Kind::Chart).empty()) << p;

    // Without the summary on the page: the curve-page heading, then the charts.
    Session small = summaryPageSession();
    small.options.SettingsTable.setText(78, Field::A, u"0");
    ReportDocument smallDoc;
    report = composeReport(smallDoc, small);
    EXPECT_EQ(summaryPageCalls(smallDoc, u"drawChart"_qs),
              QStringList({u"drawChart 4000 3530 33% 38%"_qs, u"drawChart 4000 8930 33% 38%"_qs}));

    // Horizontal single-cycle curves: their own page, H-Y0, Y0-lgt and lgH-lgY0 in the order
    // chosen, whatever 78 A holds (as the export composes it).
    Session single = summaryPageSession({{58, u"1"}, {77, u"1"}});
    single.options.PrintOverride[1] = true; // the single-cycle set chosen in the print settings
    ReportDocument singleDoc;
    report = composeReport(singleDoc, single);
    EXPECT_EQ(singleDoc.pageCount(), 1);
    EXPECT_EQ(summaryPageCalls(singleDoc, u"drawChart"_qs),
              QStringList({u"drawChart 1700 3530 33% 37.36263736%"_qs,
                           u"drawChart 6000 3530 33% 37.36263736%"_qs,
                           u"drawChart 1700 8730 33% 38%"_qs}));
}
