// Curve pages of the report: heading heights and items, the level table, the signature block,
// where the chart goes, and the pages the curve part composes.
#include "core/report/CurvePages.h"

#include "core/model/RecordTable.h"
#include "core/model/Session.h"
#include "core/platform/ChartCanvas.h"
#include "core/report/ReducedCurves.h"
#include "core/report/ReportComposition.h"

#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace vrt;

namespace {

// A pile test with settings that switch every report section and curve off.
std::unique_ptr<Session> cpgSession() {
    // The session is built by hand and opens no fixture, so a test sees just the values written
    // here plus the defaults of a new Session. Each test or case takes its own session, because
    // the cases change settings and header texts in place.
    auto s = std::make_unique<Session>();
    RowTable& t = s->test.RecordTable;
    setHeaderText(t, 0, Field::C, u"测试工程");
    setHeaderText(t, 13, Field::A, u"单桩竖向抗压静载试验");
    setHeaderText(t, 8, Field::A, u"S1");
    setHeaderText(t, 9, Field::A, u"2026-12-17");
    setHeaderText(t, 10, Field::A, u"800");
    setHeaderText(t, 11, Field::A, u"30");
    // Loads in kN under standard code 1 give the pile wording of the heading (桩 径, 桩 长). The plate
    // and anchor cases get theirs by changing LoadInKn, StandardCode or TestTypeCode afterwards.
    s->test.LoadInKn = true;
    s->test.StandardCode = 1;
    SettingsRecords& settings = s->options.SettingsTable;
    // Every switch starts from a known 0, so that a case gets just the pages and rows whose
    // records it turns on itself, such as 2, 3 and 4 for three curve pages.
    for (int record : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 16, 58, 68, 69, 76, 77})
        settings.setText(record, Field::B, u"0");
    // Record 10 decides the ruling of the heading table; 41 to 44 are the margin increases for
    // top, bottom, left and right, in that order.
    for (int record : {10, 41, 42, 43, 44}) settings.setText(record, Field::B, u"0");
    // The curve pages go by the fifth flag. With it at 0, as in "0000000", the signature block is
    // left out and the frame takes its room.
    settings.setText(50, Field::C, u"0000100");
    settings.setText(63, Field::A, u"0");
    // One wanted picture is enough to shorten the plain heading's frame, from 11780 to 11230. With
    // 82 and 83 both at 0 the frame keeps the larger height.
    settings.setText(82, Field::A, u"1");
    settings.setText(83, Field::A, u"0");
    settings.setText(72, Field::A, u"0");
    settings.setText(49, Field::C, u"4");
    return s;
}

// The recorded calls that start with `prefix`.
QStringList cpgCalls(const ReportDocument& doc, const QString& prefix) {
    // The calls keep the order in which they were recorded. The match is on plain text, so the
    // prefix must be exact: "table " with its space leaves out "tableBorder".
    QStringList out;
    for (const QString& call : doc.calls())
        if (call.startsWith(prefix)) out << call;
    return out;
}

std::string cpgText(const char16_t* text) {
    return QString::fromUtf16(text).toStdString();
}

// The export's labels: at `row`, or right below the frames when these reach further.
QStringList cpgLabels(const CurveFrame& frame, double row) {
    // A frame with a negative page counts as not laid out: its top and height are not used and the
    // labels stay at `row`. Otherwise the lower of the two places wins, so that labels never stand
    // inside a frame.
    const double y = frame.page >= 0 ? std::max(row, frame.top + frame.height) : row;
    return {QStringLiteral("textBox 2000 %1 2000 1000 \"试   验:\"").arg(y),
            QStringLiteral("textBox 7000 %1 2000 1000 \"校   核:\"").arg(y)};
}

QString cpgRowHeight(int row, double height) {
    // The call that gives one table row its height. Row 0 stands for all rows of the table, so a
    // single row needs its own number here, such as 3 for the frame under two heading rows.
    return QStringLiteral("table 7 %1 0 \"%2\"").arg(row).arg(height);
}

} // namespace

// Computes each height twice: directly with curveFrameHeight, and through the heading that
// PrintCurvePageHeader lays out. The recorded row height and the returned frame must agree with
// the direct result, since the chart and the labels are placed by that frame.
TEST(CurvePageHeading, ChartFrameHeightFollowsMarginsAndSignaturePictures) {
    struct Case {
        const char16_t *top, *bottom, *flags, *tester;
        bool batchOpen;
        // Each unit of the top or bottom increase takes 6.5 off the frame: 10 and 4 take 65 + 26 =
        // 91, and 11230 - 91 = 11139. Leaving out the pictures gives 550 back, 11230 + 550 =
        // 11780.
        double height;
    } cases[] = {
        {u"0", u"0", u"0000100", u"1", false, 11230}, {u"10", u"4", u"0000100", u"1", false, 11139},
        {u"0", u"0", u"0000100", u"1", true, 11780},  // the batch wants no pictures
        {u"0", u"0", u"0000000", u"1", false, 11780}, // no signature flag set
        {u"0", u"0", u"0000100", u"0", false, 11780}, // neither picture wanted
        {u"0", u"0", u"001000", u"0", true, 11230},   // six flags: met whatever else holds
        {u"x", u" ", u"0000100", u"1", false, 11230}, // margins that hold no number: 0
    };
    for (const Case& c : cases) {
        std::unique_ptr<Session> s = cpgSession();
        SettingsRecords& settings = s->options.SettingsTable;
        settings.setText(41, Field::B, c.top);
        settings.setText(42, Field::B, c.bottom);
        settings.setText(50, Field::C, c.flags);
        settings.setText(82, Field::A, c.tester);
        EXPECT_EQ(curveFrameHeight(settings, c.batchOpen), c.height)
            << cpgText(c.top) << ' ' << cpgText(c.flags);
        // The heading below is printed without a context, so it knows nothing of an open batch;
        // that case is compared through curveFrameHeight alone.
        if (c.batchOpen) continue;
        ReportDocument doc;
        doc.startDoc();
        const CurveFrame frame = PrintCurvePageHeader(doc, *s);
        EXPECT_TRUE(doc.calls().contains(cpgRowHeight(3, c.height)));
        EXPECT_EQ(frame.height, c.height);
        // The frame's bottom edge is the sum of all that stands above it and its own height: the
        // top margin, one line at 18 points, one at 15 points, and the two table rows over the
        // frame, which take 1000 together.
        EXPECT_EQ(frame.top + frame.height, doc.marginTop() + ReportDocument::lineHeight(18) +
                                                ReportDocument::lineHeight(15) + 1000 + c.height);
    }
}

// Both headings go into the same document, whose list of calls keeps growing. The check that no
// row of 580 was recorded therefore has to come before the second heading, which does record one.
TEST(CurvePageHeading, ColumnsRulingAndTheLongProjectRow) {
    std::unique_ptr<Session> s = cpgSession();
    SettingsRecords& settings = s->options.SettingsTable;
    settings.setText(43, Field::B, u"2");
    settings.setText(44, Field::B, u"abc"); // no number: narrows nothing
    settings.setText(10, Field::B, u"1");
    s->test.LongProjectName = true;
    // Twenty-five characters are the longest name that keeps the normal row height; the
    // twenty-sixth, added further down, raises row 1 to 580.
    s->test.ProjectNameFull = QString(25, QChar(u'工'));
    ReportDocument doc;
    doc.startDoc();
    PrintCurvePageHeader(doc, *s);
    // The left increase of 2 takes 2 * 20 = 40 off a width of 9000, and a third of the remaining
    // 8960 is 2986.67, recorded as 2987. If "abc" counted as anything but 0, the column would come
    // out different.
    EXPECT_TRUE(doc.calls().contains(QStringLiteral("table 13 0 0 \"2987\"")));
    // A 1 in record 10 takes the ruling away (border 0); the 0 set for the second heading brings
    // it back (border 7).
    EXPECT_TRUE(doc.calls().contains(QStringLiteral("tableBorder 0")));
    EXPECT_FALSE(doc.calls().contains(cpgRowHeight(1, 580)));

    s->test.ProjectNameFull = QString(26, QChar(u'工'));
    settings.setText(10, Field::B, u"0");
    PrintCurvePageHeader(doc, *s);
    EXPECT_TRUE(doc.calls().contains(cpgRowHeight(1, 580)));
    EXPECT_TRUE(doc.calls().contains(QStringLiteral("tableBorder 7")));
}

// One session is changed step by step, so each block inherits what the earlier ones left behind.
// The order of the blocks matters: the anchor checks rely on the length text "约2" from the plate
// block.
TEST(CurvePageHeading, ItemSetsOfPilePlateAnchorAndHorizontalTests) {
    std::unique_ptr<Session> s = cpgSession();
    CurveHeadingItems items = curveHeadingItems(*s);
    EXPECT_EQ(items.title, QStringLiteral("单桩竖向抗压静载试验曲线图"));
    EXPECT_EQ(items.project, QStringLiteral("工程名称:测试工程"));
    EXPECT_EQ(items.number, QStringLiteral("试桩编号: S1"));
    EXPECT_EQ(items.size, QStringLiteral("桩 径(mm): 800"));
    EXPECT_EQ(items.length, QStringLiteral("桩 长(m): 30"));
    EXPECT_EQ(items.date, QStringLiteral("检测日期: 2026-12-17"));

    // With loads in kPa the same header cells are read as a plate test: the 800 that was a pile
    // diameter becomes the maximum load, and the length cell becomes the plate area.
    s->test.LoadInKn = false;
    // An area that is a number is written with two decimals, 2 as 2.00. A text that is no number,
    // like "约2", is passed on as it stands.
    setHeaderText(s->test.RecordTable, 11, Field::A, u"2");
    items = curveHeadingItems(*s);
    EXPECT_EQ(items.number, QStringLiteral("试点编号: S1"));
    EXPECT_EQ(items.size, QStringLiteral("最大试验荷载(kPa): 800"));
    EXPECT_EQ(items.length, QStringLiteral(" 压板面积(\u33A1):2.00"));
    setHeaderText(s->test.RecordTable, 11, Field::A, u"约2");
    EXPECT_EQ(curveHeadingItems(*s).length, QStringLiteral(" 压板面积(\u33A1):约2"));

    // An anchor standard with loads in kPa, a code outside the list with an anchor test type,
    // and a code that is no anchor standard yet heads its pages as one.
    for (auto [code, type] : {std::pair{22, 1}, std::pair{1, 3}, std::pair{116, 1}}) {
        // LoadInKn is still false here, so the loop also shows that the anchor wording goes before
        // the plate wording. Neither the diameter nor the length gets a unit or a number format:
        // "约2" and 800 appear unchanged.
        s->test.StandardCode = code;
        s->test.TestTypeCode = type;
        items = curveHeadingItems(*s);
        EXPECT_EQ(items.number, QStringLiteral("试验编号: S1")) << code;
        EXPECT_EQ(items.size, QStringLiteral("锚孔直径: 800"));
        EXPECT_EQ(items.length, QStringLiteral("锚固段长度: 约2"));
    }

    // The session still has standard code 116 and loads in kPa, yet the horizontal kind brings
    // back the pile wording. Its five texts come from RecordTableSP in the order project, number,
    // date, size, length; the title still follows header record 13.
    s->test.DataKind = DataKindCode::Horizontal;
    const char16_t* sp[] = {u"水平工程", u"H2", u"2026-01-02", u"600", u"20"};
    for (std::size_t i = 0; i < 5; ++i) s->test.RecordTableSP[i].Text2.setText(sp[i]);
    items = curveHeadingItems(*s);
    EXPECT_EQ(items.title, QStringLiteral("单桩竖向抗压静载试验曲线图"));
    EXPECT_EQ(items.project, QStringLiteral("工程名称:水平工程"));
    EXPECT_EQ(items.number, QStringLiteral("试桩编号: H2"));
    EXPECT_EQ(items.date, QStringLiteral("检测日期: 2026-01-02"));
    EXPECT_EQ(items.size, QStringLiteral("桩 径(mm): 600"));
    EXPECT_EQ(items.length, QStringLiteral("桩 长(m): 20"));
}

// The labels are compared as a complete list, so one box too many fails as much as a missing one.
TEST(CurvePageHeading, SignatureBlockRowsLabelsAndPictures) {
    struct Case {
        // The format chooses the row, 15000 for 0 and 15200 for 1. Each wanted picture moves its
        // own label 500 to the left: the tester's from 2000 to 1500, the checker's from 7000 to
        // 6500.
        const char16_t *flags, *format, *tester, *checker;
        QStringList boxes;
    } cases[] = {
        {u"0000100",
         u"0",
         u"1",
         u"0",
         {QStringLiteral("textBox 1500 15000 2000 1000 \"试   验:\""),
          QStringLiteral("textBox 7000 15000 2000 1000 \"校   核:\"")}},
        {u"0000100",
         u"1",
         u"0",
         u"1",
         {QStringLiteral("textBox 2000 15200 2000 1000 \"试   验:\""),
          QStringLiteral("textBox 6500 15200 2000 1000 \"校   核:\"")}},
        {u"0000000", u"0", u"1", u"1", {}},
        {u"0001",
         u"0",
         u"0",
         u"0", // the curve pages' flag past the text is no digit: printed
         {QStringLiteral("textBox 2000 15000 2000 1000 \"试   验:\""),
          QStringLiteral("textBox 7000 15000 2000 1000 \"校   核:\"")}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Session> s = cpgSession();
        SettingsRecords& settings = s->options.SettingsTable;
        settings.setText(50, Field::C, c.flags);
        settings.setText(63, Field::A, c.format);
        settings.setText(82, Field::A, c.tester);
        settings.setText(83, Field::A, c.checker);
        ReportDocument doc;
        doc.startDoc();
        CurvePageContext context;
        // The folder does not exist, so no picture can be found. The requests are recorded all the
        // same, and the test needs no image files.
        context.pictureFolder = QStringLiteral("/nonexistent");
        PrintCurvePageHeader(doc, *s, context);
        EXPECT_EQ(cpgCalls(doc, QStringLiteral("textBox")), c.boxes) << cpgText(c.flags);
        // A picture is asked for only beside a label that wants it (and measured for the room
        // it takes there).
        const int wanted = (c.boxes.isEmpty() ? 0
                                              : (c.tester == std::u16string_view(u"1")) +
                                                    (c.checker == std::u16string_view(u"1")));
        const QStringList asked = cpgCalls(doc, QStringLiteral("loadPicture"));
        // The set folds repeated requests for the same picture into one, so the size counts
        // pictures and not calls. Comparing the length of the list would fail as soon as a picture
        // is both measured and drawn.
        EXPECT_EQ(QSet<QString>(asked.begin(), asked.end()).size(), wanted);
    }
}

// Checks three things that depend on each other: the number of value rows, the number pattern of
// the values, and the height left for the frame beneath them.
TEST(CurvePageLevelTable, RowsPatternsAndFrameHeight) {
    std::unique_ptr<Session> s = cpgSession();
    SettingsRecords& settings = s->options.SettingsTable;
    settings.setText(68, Field::B, u"1");
    // Each entry holds the load, the displacement of that level and the total so far: 1.234 + 2.5
    // = 3.734.
    s->derived.LevelSummary = {{0, 0, 0}, {240, 1.234, 1.234}, {480, 2.5, 3.734}};
    // MaxLoadLevel is an index into LevelSummary. Index 2 means three levels, and with the two
    // label columns the table has five columns.
    s->derived.MaxLoadLevel = 2;
    s->test.RecordLayout = Layout::Vrt;
    s->derived.LoadHasDecimals = true;
    struct Case {
        double maxLoad;
        int layout, code;
        const char16_t* increments;
        // The load's decimals shrink as the maximum load grows: two at 999.5, one at 1000, none at
        // 10000. The Vhn layout writes whole loads at 500 already, and the rock standard gives the
        // displacement a third decimal.
        QStringList values; // level 1: load, then the displacements
        // The increments' row costs the frame the 400 it takes itself: 11280 - 400 = 10880.
        double frame;
    } cases[] = {
        {999.5, Layout::Vrt, 1, u"0", {"240.00", "1.23"}, 11280},
        {1000, Layout::Vrt, 1, u"0", {"240.0", "1.23"}, 11280},
        {10000, Layout::Vrt, 1, u"1", {"240", "1.23", "1.23"}, 10880},
        {500, Layout::Vhn, 1, u"0", {"240", "1.23"}, 11280},
        {500, Layout::Vrt, 22, u"0", {"240.00", "1.234"}, 11280}, // a rock standard
    };
    for (const Case& c : cases) {
        s->derived.MaxLoad = static_cast<float>(c.maxLoad);
        s->test.RecordLayout = c.layout;
        s->test.StandardCode = c.code;
        settings.setText(69, Field::B, c.increments);
        ReportDocument doc;
        doc.startDoc();
        const CurveFrame frame = PrintCurvePageHeaderTable(doc, *s);
        const QStringList calls = doc.calls();
        EXPECT_TRUE(calls.contains(QStringLiteral("table 2 0 0 \"5\""))) << c.maxLoad;
        EXPECT_TRUE(calls.contains(QStringLiteral("table 13 0 0 \"1810\"")));
        // Levels start at column 3, so column 4 holds level 1. The values run down the rows from
        // row 1, the load.
        for (int r = 0; r < c.values.size(); ++r)
            EXPECT_TRUE(
                calls.contains(QStringLiteral("table 18 %1 4 \"%2\"").arg(r + 1).arg(c.values[r])))
                << c.maxLoad << ' ' << c.values[r].toStdString();
        // The accumulated displacement is always the last value row: row 2 without the increments,
        // row 3 with them.
        EXPECT_TRUE(
            calls.contains(QStringLiteral("table 18 %1 1 \"累计位移(mm)\"").arg(c.values.size())));
        const int frameRow = static_cast<int>(c.values.size()) + 1;
        EXPECT_TRUE(calls.contains(cpgRowHeight(frameRow, c.frame)));
        EXPECT_EQ(frame.height, c.frame);
        // The frame's top moves down by 400 for each value row while its height shrinks by the
        // same amount, so the bottom edge stays where it is: 800 + 11280 and 1200 + 10880 are both
        // 12080.
        const double levelRows = 400.0 * (frameRow - 1);
        EXPECT_EQ(frame.top, doc.marginTop() + ReportDocument::lineHeight(18) +
                                 ReportDocument::lineHeight(10.5) + 500 + 400 + levelRows);
    }

    // The maximum load at level 0: three columns, level 0 alone; a plate test's load label; 41 B =
    // 10 with the pictures wanted gives the preview's 11480 - 65 - 200.
    s->derived.MaxLoadLevel = 0;
    s->test.LoadInKn = false;
    settings.setText(69, Field::B, u"0");
    settings.setText(41, Field::B, u"10");
    ReportDocument doc;
    doc.startDoc();
    PrintCurvePageHeaderTable(doc, *s);
    // Even with the maximum at index 0 there is one level column beside the two label columns; the
    // levels after it are left out.
    EXPECT_TRUE(doc.calls().contains(QStringLiteral("table 2 0 0 \"3\"")));
    EXPECT_TRUE(doc.calls().contains(QStringLiteral("table 18 1 1 \"荷载(kPa)\"")));
    EXPECT_TRUE(doc.calls().contains(cpgRowHeight(3, 11215)));
    CurvePageContext exporting;
    exporting.exporting = true;
    // The export starts from 10880 where the preview starts from 11480. The same 65 for the top
    // increase of 10 and the same 200 for the pictures come off: 10615.
    EXPECT_EQ(levelTableFrameHeight(settings, exporting), 10880 - 65 - 200);
    exporting.exporting = false;
    exporting.batchRun = true;
    settings.setText(69, Field::B, u"1");
    // A batch run with the increments' row has a base of its own, 10200, and ends at 9935. Unlike
    // the frame of the plain heading, this one gives up the room for the pictures in a batch run
    // too.
    EXPECT_EQ(levelTableFrameHeight(settings, exporting), 10200 - 65 - 200);
}

// The frame here has no top, height or shift of its own, so the recorded positions are the bare
// places that follow from the settings.
TEST(CurvePageChart, PositionByHeadingKindAndMarginIncreases) {
    struct Case {
        const char16_t *summary, *increments, *left, *top;
        // One unit of the left or top increase moves the chart by 10, also backwards: -3 gives
        // 1500 - 30 = 1470. For the last case x is 1800 + 20 = 1820 and y is 3900 + 400 for the
        // increments' row + 50 = 4350.
        double x, y;
    } cases[] = {
        {u"0", u"0", u"0", u"0", 1500, 3200},  {u"1", u"0", u"0", u"0", 1800, 3900},
        {u"1", u"1", u"0", u"0", 1800, 4300},  {u"0", u"1", u"0", u"0", 1500, 3200},
        {u"2", u"0", u"0", u"0", 1800, 3900},  {u"0.0", u"1", u"0", u"0", 1500, 3200},
        {u"0", u"0", u"5", u"12", 1550, 3320}, {u"0", u"0", u" 5 ", u" 12 ", 1550, 3320},
        {u"0", u"0", u"-3", u"0", 1470, 3200}, {u"0", u"0", u"2.5", u"0", 1525, 3200},
        {u"0", u"0", u"a", u"", 1500, 3200},  // margins that hold no number move nothing
        {u"1", u"1", u"2", u"5", 1820, 4350}, // the worked example of the anchor placers
    };
    DisplayList chart;
    // A single line is enough to make the chart count as drawn; an empty list would be turned down
    // by placeCurveChart.
    chart.append({DrawCall::Kind::Line, 0, 0, 100, 100});
    for (const Case& c : cases) {
        SettingsRecords settings;
        settings.setText(68, Field::B, c.summary);
        settings.setText(69, Field::B, c.increments);
        settings.setText(43, Field::B, c.left);
        settings.setText(41, Field::B, c.top);
        ReportDocument doc;
        doc.startDoc();
        CurveFrame frame;
        frame.page = 0;
        // The choice goes by the number and not by the text: "0.0" is a plain heading and "2" is
        // one with the level table. The increments' setting moves the chart only under the level
        // table.
        frame.levelTable = !plainCurveHeading(settings); // the heading the plan chooses
        ASSERT_TRUE(placeCurveChart(doc, settings, chart, frame));
        EXPECT_EQ(cpgCalls(doc, QStringLiteral("drawChart")),
                  QStringList{QStringLiteral("drawChart %1 %2 60% 70%").arg(c.x).arg(c.y)})
            << cpgText(c.summary) << ' ' << cpgText(c.left) << ' ' << cpgText(c.top);
    }
    // A chart with nothing drawn is never placed.
    ReportDocument doc;
    doc.startDoc();
    EXPECT_FALSE(placeCurveChart(doc, SettingsRecords{}, DisplayList{}, CurveFrame{}));
    EXPECT_TRUE(cpgCalls(doc, QStringLiteral("drawChart")).isEmpty());
}

// Covers the three ways the flow can move a curve page: a little text above it, too much text
// above it, and a frame taller than usual.
TEST(CurvePageChart, HeadingChartAndLabelsFollowTheFlow) {
    std::unique_ptr<Session> s = cpgSession();
    DisplayList chart;
    chart.append({DrawCall::Kind::Line, 0, 0, 100, 100});
    // One line above: the heading still fits, and everything moves down by that line.
    ReportDocument doc;
    doc.startDoc();
    // The size decides the shift checked below: one line at 10.5 points is 315 high.
    doc.setFontSize(10.5);
    doc.paragraph(QStringLiteral("上一节"));
    CurveFrame frame = PrintCurvePageHeader(doc, *s);
    placeCurveChart(doc, s->options.SettingsTable, chart, frame);
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(frame.shift, 315);
    // The chart stands right inside its frame, which begins a little lower than the places
    // assume.
    EXPECT_GT(frame.top + ChartFrameGap, 3515);
    EXPECT_TRUE(doc.calls().contains(
        QStringLiteral("drawChart 1500 %1 60% 70%").arg(frame.top + ChartFrameGap)));
    // The label row moves by the same 315 as the heading, from 15000 to 15315.
    EXPECT_TRUE(doc.calls().contains(QStringLiteral("textBox 1500 15315 2000 1000 \"试   验:\"")));

    // Half a page above: the heading starts the next page and keeps its own positions.
    ReportDocument half;
    half.startDoc();
    // The box reaches down to 7400, which leaves too little room for heading and frame together.
    // They move to a new page as a whole and are not split.
    half.textBox(QStringLiteral("上一节"), 1440, 7000, 2000, 400);
    frame = PrintCurvePageHeader(half, *s);
    placeCurveChart(half, s->options.SettingsTable, chart, frame);
    ASSERT_EQ(half.pageCount(), 2);
    // Pages count from 0, so 1 is the second page. The shift is 0 because nothing stands above the
    // heading there.
    EXPECT_EQ(frame.page, 1);
    EXPECT_EQ(frame.shift, 0);
    const auto charts = [](const ReportPage& page) {
        return std::count_if(page.items.begin(), page.items.end(), [](const ReportItem& item) {
            return item.kind == ReportItem::Kind::Chart;
        });
    };
    // The chart has to follow frame.page; the page holding the earlier text must stay without one.
    EXPECT_EQ(charts(half.pages()[0]), 0);
    EXPECT_EQ(charts(half.pages()[1]), 1);
    EXPECT_TRUE(half.calls().contains(
        QStringLiteral("drawChart 1500 %1 60% 70%").arg(frame.top + ChartFrameGap)));

    // A frame that reaches below the label row takes the labels down with it.
    s->options.SettingsTable.setText(41, Field::B, u"-100");
    ReportDocument tall;
    tall.startDoc();
    frame = PrintCurvePageHeader(tall, *s);
    EXPECT_GT(frame.top + frame.height, 15000);
    EXPECT_TRUE(tall.calls().contains(
        QStringLiteral("textBox 1500 %1 2000 1000 \"试   验:\"").arg(frame.top + frame.height)));
}

// Counts the charts, titles and numbers on each page and not in the whole document, since totals
// of three would also be met by two charts on one page and none on another.
TEST(CurvePagePart, PagesInOrderWithTheirChartsAndNumbers) {
    std::unique_ptr<Session> s = cpgSession();
    SettingsRecords& settings = s->options.SettingsTable;
    // Records 2, 3 and 4 ask for the Q-s, s-lgt and s-lgQ curves. The pages do not follow the
    // record numbers: s-lgQ (4) comes before s-lgt (3).
    for (int record : {2, 3, 4}) settings.setText(record, Field::B, u"1");
    settings.setText(49, Field::C, u"2");
    settings.setText(45, Field::C, u"2");
    settings.setText(47, Field::C, u"1");
    // Each heading with and without the signature pictures (without them the frames are
    // tallest): a page per curve, its heading, chart and number together.
    for (const auto& [heading, pictures] : {std::pair{u"0", u"1"}, std::pair{u"0", u"0"},
                                            std::pair{u"1", u"1"}, std::pair{u"1", u"0"}}) {
        SCOPED_TRACE(cpgText(heading) + " " + cpgText(pictures));
        settings.setText(68, Field::B, heading);
        settings.setText(82, Field::A, pictures);
        ReportDocument doc;
        doc.startDoc();
        // The numbering is handed in by the caller and moved on by one for each page, so that a
        // part composed later can carry on from it. A new one starts each round at page 1.
        PageNumbering numbering;
        QStringList notes;
        composeCurvePart(doc, *s, numbering, &notes);
        EXPECT_TRUE(notes.isEmpty());
        ASSERT_EQ(doc.pageCount(), 3);
        EXPECT_EQ(numbering.index, 3);
        EXPECT_EQ(cpgCalls(doc, QStringLiteral("drawChart")).size(), 3);
        int number = 0;
        for (const ReportPage& page : doc.pages()) {
            int charts = 0, titles = 0;
            QStringList labels;
            for (const ReportItem& item : page.items) {
                charts += item.kind == ReportItem::Kind::Chart;
                titles += item.text == QStringLiteral("单桩竖向抗压静载试验曲线图");
                // The page number is recognised by its exact top, 15600. Comparing the list with a
                // single entry also makes sure that nothing else on the page starts at that
                // height.
                if (item.box.top() == 15600) labels << item.text;
            }
            EXPECT_EQ(charts, 1);
            EXPECT_EQ(titles, 1);
            EXPECT_EQ(labels, QStringList{QString::number(++number)});
        }
    }
    // The loop leaves the level table on and the pictures off; both are put back before the order
    // of the pages is checked.
    settings.setText(68, Field::B, u"0");
    settings.setText(82, Field::A, u"1");
    ReportDocument doc;
    doc.startDoc();
    PageNumbering numbering;
    // The list of notes is optional, and a null pointer is accepted for it.
    composeCurvePart(doc, *s, numbering, nullptr);
    // Q-s, s-lgQ, s-lgt: the chart titles in the order of the pages.
    QStringList titles;
    for (const ReportPage& page : doc.pages())
        for (const ReportItem& item : page.items)
            if (item.kind == ReportItem::Kind::Chart)
                for (const DrawCall& call : item.chart->calls())
                    if (call.kind == DrawCall::Kind::Text && call.text.endsWith(u"曲线"))
                        titles << call.text;
    ASSERT_EQ(titles.size(), 3);
    EXPECT_TRUE(titles[0].startsWith(u"Q-s"));
    EXPECT_TRUE(titles[1].startsWith(u"s-lgQ"));
    EXPECT_TRUE(titles[2].startsWith(u"s-lgt"));
}

// Most cases stop at the plan, which names the charts without drawing them; the two blocks after
// the loop compose real pages.
TEST(CurvePagePart, ChoiceOfTheChartsOfThePages) {
    struct Case {
        int dataKind, code;
        // Not every switch is a page of its own: 2, 4, 3 and 11 give three charts, because 11 only
        // changes which variant 3 draws. Record 7 turns the s-lgt page of an ordinary test into
        // s-t, but adds the converted curve for a self-balanced one.
        std::vector<int> switches;
        const char16_t* ticks;
        // The charts are expected in page order, whatever the order of the switches. Codes 124 and
        // 133 bring charts of their own with no switch on at all.
        QStringList charts;
    } cases[] = {
        {DataKindCode::Ordinary, 1, {2, 4, 3, 11}, u"0", {"uplift-qs", "delta-lgu", "delta-lgt"}},
        {DataKindCode::Ordinary, 1, {3, 11}, u"1", {"delta-lgt-ticks"}},
        {DataKindCode::Ordinary, 1, {3, 7}, u"0", {"s-t"}},
        {DataKindCode::Ordinary, 1, {2, 4, 58, 76, 77}, u"0", {"uplift-qs", "h-dy0-dh", "lgh-lgy"}},
        {DataKindCode::Ordinary, 124, {}, u"0", {"delta-s-lgt", "alpha-p"}},
        {DataKindCode::Ordinary, 133, {}, u"0", {"delta-s-lgt"}},
        {DataKindCode::Horizontal, 1, {2, 4}, u"0", {"h0-t-y0", "h0-dy0-dh"}},
        // A horizontal test has no s-lgt curve, whatever its box says.
        {DataKindCode::Horizontal, 1, {2, 3, 4}, u"0", {"h0-t-y0", "h0-dy0-dh"}},
        {DataKindCode::SelfBalanced, 1, {3, 7}, u"0", {"slgt", "qs-converted"}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Session> s = cpgSession();
        s->test.DataKind = c.dataKind;
        s->test.StandardCode = c.code;
        s->options.PrintOverride = {true, true}; // the variants as the switches choose them
        s->options.SettingsTable.setText(72, Field::A, c.ticks);
        for (int record : c.switches) s->options.SettingsTable.setText(record, Field::B, u"1");
        QStringList charts;
        for (const CurvePagePlan& plan : curvePagePlan(*s)) charts << plan.chart;
        EXPECT_EQ(charts, c.charts) << c.dataKind << ' ' << c.code;
    }

    // A self-balanced test's s-lgt chart and its converted curve are drawn on their pages.
    std::unique_ptr<Session> s = cpgSession();
    s->test.DataKind = DataKindCode::SelfBalanced;
    s->options.SettingsTable.setText(3, Field::B, u"1");
    s->options.SettingsTable.setText(7, Field::B, u"1");
    ReportDocument doc;
    doc.startDoc();
    // This numbering is used again for the reduced curves below and simply runs on; nothing there
    // depends on its value.
    PageNumbering numbering;
    QStringList notes;
    composeCurvePart(doc, *s, numbering, &notes);
    EXPECT_TRUE(notes.isEmpty()) << notes.join(u' ').toStdString();
    EXPECT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(cpgCalls(doc, QStringLiteral("drawChart")).size(), 2);

    // Reduced curves compose their own page instead of the pages per curve.
    s = cpgSession();
    ReportDocument reduced;
    reduced.startDoc();
    // Record 9 asks for the reduced curves and takes precedence over the page that record 2 would
    // get.
    for (int record : {2, 9}) s->options.SettingsTable.setText(record, Field::B, u"1");
    // The list is shared with the block above, so it is emptied to make sure that a note found
    // later comes from this part.
    notes.clear();
    composeCurvePart(reduced, *s, numbering, &notes);
    EXPECT_TRUE(notes.isEmpty());
    EXPECT_FALSE(cpgCalls(reduced, QStringLiteral("drawChart")).isEmpty());
    // Reduced charts are drawn at 33% by 38%, the pages per curve at 60% by 70%. A chart of the
    // second size here would mean that an ordinary page was composed as well.
    for (const QString& call : cpgCalls(reduced, QStringLiteral("drawChart")))
        EXPECT_TRUE(call.endsWith(QStringLiteral("33% 38%"))) << call.toStdString();
}

// The layout number decides how the export divides the page: one frame, two frames in a column, or
// the wide table of eight columns with two frame rows. Numbers outside 1 to 4 give no table, but
// the labels are still written.
TEST(CurvePageHeading, ExportFormsShapeTheirFramesByLayout) {
    std::unique_ptr<Session> s = cpgSession();
    SettingsRecords& settings = s->options.SettingsTable;
    struct Case {
        int layout;
        const char* cols;
        // Both tables are equally wide: 3 * 3000 and 8 * 1125 are both 9000.
        QString width;
        std::vector<int> frameRows;
        double frameHeight;
    } cases[] = {
        {1, "3", "3000", {3}, 11700},   {2, "3", "3000", {3, 4}, 5750},
        {3, "8", "1125", {3, 4}, 5750}, {4, "8", "1125", {3, 4}, 5750},
        {0, nullptr, {}, {}, 0},        {5, nullptr, {}, {}, 0},
    };
    for (const Case& c : cases) {
        ReportDocument doc;
        doc.startDoc();
        const CurveFrame frame = PrintCurvePageHeaderExport(doc, *s, c.layout);
        const QStringList calls = doc.calls();
        if (!c.cols) {
            // The space after "table" matters: it limits the check to the settings of table cells,
            // rows and columns.
            EXPECT_TRUE(cpgCalls(doc, QStringLiteral("table ")).isEmpty()) << c.layout;
        } else {
            EXPECT_TRUE(calls.contains(QStringLiteral("table 2 0 0 \"%1\"").arg(c.cols)));
            EXPECT_TRUE(calls.contains(QStringLiteral("table 13 0 0 \"%1\"").arg(c.width)));
            for (int row : c.frameRows)
                EXPECT_TRUE(calls.contains(cpgRowHeight(row, c.frameHeight))) << c.layout;
            // The returned frame covers all frame rows together, 2 * 5750 = 11500 for the divided
            // layouts, so that the labels land below the last of them.
            EXPECT_EQ(frame.height, c.frameHeight * c.frameRows.size());
        }
        // The labels alone, left in their boxes, at 14200 or right below frames reaching
        // further.
        EXPECT_EQ(cpgCalls(doc, QStringLiteral("textBox")), cpgLabels(frame, 14200));
        EXPECT_EQ(doc.alignment(), ReportAlign::Left);
        EXPECT_TRUE(cpgCalls(doc, QStringLiteral("loadPicture")).isEmpty());
    }
    // The wide layout's cells, and the frames with neither picture wanted.
    ReportDocument wide;
    wide.startDoc();
    PrintCurvePageHeaderExport(wide, *s, 3);
    // The last number is how many columns the cell spans. In row 1 the spans 5 from column 1 and 3
    // from column 6 fill the eight columns; in rows 3 and 4 the right-hand frame takes columns 5
    // to 8.
    for (const char* span : {"table 17 1 1 \"5\"", "table 17 1 6 \"3\"", "table 17 2 4 \"2\"",
                             "table 17 3 5 \"4\"", "table 17 4 5 \"4\""})
        EXPECT_TRUE(wide.calls().contains(QString::fromLatin1(span))) << span;
    settings.setText(82, Field::A, u"0");
    settings.setText(41, Field::B, u"10");
    ReportDocument one;
    one.startDoc();
    PrintCurvePageHeaderExport(one, *s, 1);
    // With neither picture wanted the frame gains 800, and the top increase of 10 takes 65: 11735.
    EXPECT_TRUE(one.calls().contains(cpgRowHeight(3, 11000 - 65 + 800)));
}

// In this form the frames are a table of their own after the level table, while the print form has
// the frame as the last row of the level table. The checks therefore look at that last table
// separately.
TEST(CurvePageLevelTable, ExportFormFramesTableAndLoadPattern) {
    std::unique_ptr<Session> s = cpgSession();
    SettingsRecords& settings = s->options.SettingsTable;
    s->derived.LevelSummary = {{240, 1.234, 1.234}, {480, 2.5, 3.734}};
    // Index 1 is the second and last level, so the table has 2 + 2 = 4 columns, each 9100 / 4 =
    // 2275 wide.
    s->derived.MaxLoadLevel = 1;
    s->derived.MaxLoad = 500;
    s->derived.LoadHasDecimals = false;
    s->test.RecordLayout = Layout::Vrt;
    struct Case {
        int layout;
        const char16_t* increments;
        int cols, rows;
        // The height is that of one row of frames, less the room kept free: layout 2 without
        // increments has two rows of 5510 - 300 = 5210, 10420 in all.
        double width, height;
    } cases[] = {
        {1, u"0", 1, 1, 9100, 11000 - 200},
        {1, u"1", 1, 1, 9100, 10220 - 300},
        {2, u"0", 1, 2, 9100, 5510 - 300},
        {2, u"1", 1, 2, 9100, 5320 - 600},
        {3, u"0", 2, 2, 4550, 5510 - 300},
        {4, u"1", 2, 2, 4550, 5797 - 600},
        {0, u"0", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        settings.setText(69, Field::B, c.increments);
        ReportDocument doc;
        doc.startDoc();
        const CurveFrame frame = PrintCurvePageHeaderTableExport(doc, *s, c.layout);
        const QStringList tables = cpgCalls(doc, QStringLiteral("startTable"));
        // The heading and the level table are always there; the frames' table is the third and is
        // missing for a layout that is not known.
        EXPECT_EQ(tables.size(), c.rows ? 3 : 2) << c.layout;
        // The export ignores whether the level loads have decimals.
        EXPECT_TRUE(doc.calls().contains(QStringLiteral("table 18 1 3 \"240.00\"")));
        EXPECT_TRUE(doc.calls().contains(QStringLiteral("table 13 0 0 \"%1\"").arg(9100.0 / 4)));
        if (c.rows) {
            const QStringList calls = doc.calls();
            // Only the calls from the last startTable on belong to the frames. The level table
            // sets its columns with the same kind of call, so a search through all calls could
            // find the wrong table's.
            const qsizetype last = calls.lastIndexOf(QStringLiteral("startTable"));
            const QStringList frameCalls = calls.mid(last);
            EXPECT_TRUE(frameCalls.contains(QStringLiteral("table 2 0 0 \"%1\"").arg(c.cols)));
            EXPECT_TRUE(frameCalls.contains(QStringLiteral("table 1 0 0 \"%1\"").arg(c.rows)));
            EXPECT_TRUE(frameCalls.contains(QStringLiteral("table 13 0 0 \"%1\"").arg(c.width)));
            EXPECT_TRUE(frameCalls.contains(QStringLiteral("table 7 0 0 \"%1\"").arg(c.height)))
                << c.layout << ' ' << c.height;
            EXPECT_EQ(frame.height, c.rows * c.height);
        }
        EXPECT_EQ(cpgCalls(doc, QStringLiteral("textBox")), cpgLabels(frame, 14200));
        // This heading leaves the document centred, whereas the plain export heading leaves it
        // aligned left. Text written after it takes on that alignment.
        EXPECT_EQ(doc.alignment(), ReportAlign::Centre);
    }
    // The print form keeps whole loads for loads without decimals.
    ReportDocument print;
    print.startDoc();
    PrintCurvePageHeaderTable(print, *s);
    // The same 240 that the export writes as 240.00: only the print form looks at LoadHasDecimals.
    EXPECT_TRUE(print.calls().contains(QStringLiteral("table 18 1 3 \"240\"")));
}

// Ten levels up to 4000 kN in columns narrowed by every margin the print dialog accepts: the
// table and its signature labels stay between the margins, and every value is drawn whole on
// one line ("1200.0", never "1200." over "0"), in the print form and the export form alike.
TEST(CurvePageLevelTable, ValuesKeepOneLineBetweenAnyMargins) {
    std::unique_ptr<Session> s = cpgSession();
    SettingsRecords& settings = s->options.SettingsTable;
    settings.setText(68, Field::B, u"1");
    settings.setText(69, Field::B, u"1");
    s->derived.LevelSummary.clear();
    // Level 3 has the load 1200 and level 10 the load 4000; the totals run from 10.5 + 2 = 12.5 to
    // 10.5 + 20 = 30.5. These are the values looked for at the end.
    for (int k = 1; k <= 10; ++k)
        s->derived.LevelSummary.push_back({400.0f * k, 0.5f + k, 10.5f + 2 * k});
    // The tenth level has index 9. A lower index would cut the table short and make its columns
    // wider, and the test would lose its narrowest case.
    s->derived.MaxLoadLevel = 9;
    s->derived.MaxLoad = 4000;
    s->derived.LoadHasDecimals = true;
    s->test.RecordLayout = Layout::Vrt;
    const int margins[][2] = {{0, 0}, {180, 0}, {0, 180}, {90, 90}};
    for (const auto& m : margins) {
        settings.setText(43, Field::B, QString::number(m[0]));
        settings.setText(44, Field::B, QString::number(m[1]));
        for (const bool exporting : {false, true}) {
            ReportDocument doc;
            // The headings are called directly here, so the test sets the document's margins
            // itself. They must match the settings: one unit is 20, and an increase of 180 gives
            // 1440 + 3600 = 5040.
            doc.setMargins(1440 + 20 * m[0], 1440, 1440 + 20 * m[1], 1440);
            doc.startDoc();
            if (exporting) {
                PrintCurvePageHeaderTableExport(doc, *s, 1);
            } else {
                PrintCurvePageHeaderTable(doc, *s);
            }
            const double room = doc.pageWidth() - doc.marginLeft() - doc.marginRight();
            const std::string at = std::to_string(m[0]) + '/' + std::to_string(m[1]) +
                                   (exporting ? " export" : " print");
            QStringList drawn;
            for (const ReportItem& item : doc.pages().front().items) {
                // Only texts are examined; other items have no wording or font size to compare.
                if (item.kind != ReportItem::Kind::Text) continue;
                drawn << item.text;
                // The signature labels move with the table too.
                if (!item.middle && item.text.contains(QStringLiteral("   ")) && m[0] + m[1] > 0) {
                    // A signature label is told from a table cell by the three spaces inside it
                    // and by not being centred in height. Its right edge is worked out from the
                    // width of the text, because the box may be wider than what is drawn in it.
                    EXPECT_GE(item.box.left(), doc.marginLeft()) << at;
                    EXPECT_LE(item.box.left() + reportTextWidth(item.text, item.fontSize),
                              doc.pageWidth() - doc.marginRight())
                        << at;
                }
                if (item.middle && m[0] + m[1] > 0) {
                    // A tolerance of 1 allows for column widths that are rounded.
                    EXPECT_GE(item.box.left(), doc.marginLeft() - 1) << at;
                    EXPECT_LE(item.box.right(), doc.marginLeft() + room + 1) << at;
                }
                // Narrow columns may make the text smaller to keep it on one line, but never below
                // 6 points.
                EXPECT_GE(item.fontSize, 6) << at;
            }
            // A value broken over two lines would be drawn as two items, "1200." and "0", and the
            // whole text would not be found. With a maximum load of 4000 the loads have one
            // decimal in both forms.
            for (const QString& value : {QStringLiteral("1200.0"), QStringLiteral("4000.0"),
                                         QStringLiteral("12.50"), QStringLiteral("30.50")})
                EXPECT_TRUE(drawn.contains(value)) << at << ' ' << value.toStdString();
        }
    }
}
