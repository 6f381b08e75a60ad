// The report Q-s chart and its variant labelled at the level loads: which chart a test is handed
// to, the load and settlement label sets, the curve and its unloading branch, the marks, and that
// drawing leaves the test as it was.
#include "core/charts/ChartContext.h"
#include "core/model/RecordTable.h"
#include "core/reportcharts/ReportChartTestSupport.h"
#include "core/reportcharts/ReportCharts.h"
#include "core/reportcharts/ReportVerticalCharts.h"

using namespace vrt;
using namespace vrt::reportchartstests;

namespace {

// Texts under the load axis and left of the settlement axis of the report's plot box.
constexpr double QsLoadLabelY = 80 + 1042;
constexpr double QsSettlementLabelX = -60;

void setQsMark(Session& s, int k, const char* load, const char* displacement, const char* text) {
    setHeaderText(s.test.RecordTable, 47 + 3 * k, Field::C, QString::fromUtf8(load));
    setHeaderText(s.test.RecordTable, 48 + 3 * k, Field::C, QString::fromUtf8(displacement));
    setHeaderText(s.test.RecordTable, 49 + 3 * k, Field::C, QString::fromUtf8(text));
}

ChartCanvas drawnQs(const Session& s, const char* name = "qs") {
    ChartCanvas canvas;
    EXPECT_TRUE(drawReportChart(s, QString::fromUtf8(name), canvas));
    return canvas;
}

TEST(ReportQsChart, HandsEachKindOfTestToItsOwnChart) {
    const KindCase cases[] = {
        {2, 5, 1, false, "0", "zph-qs"},
        {0, 56, 1, false, "0", "uplift-qs"},  // in both lists: uplift first
        {0, 7, 5, false, "0", "uplift-qs"},   // an uplift test of any code
        {0, 205, 3, false, "0", "anchor-ps"}, // three-gauge standard, gauges not so
        {0, 205, 3, true, "0", "anchor-ps-3"},
        {0, 25, 1, false, "1", "anchor-ps"}, // the code decides before the option
        {0, 203, 1, false, "0", ""},         // in neither list
        {0, 203, 1, false, "1", "qs-levels"},
    };
    for (const KindCase& c : cases)
        EXPECT_EQ(reportQsHandOver(*kindTest(c, 71)), QString::fromUtf8(c.chart)) << c.code;
}

TEST(ReportQsChart, LoadLabelsFollowTheLayoutAndTheMaximumLoad) {
    struct Case {
        int layout;
        float maxLoad;
        bool decimals;
        float step;
        QStringList labels;
    } cases[] = {
        {2, 850, true, 200, {"0", "200.00", "400.00", "600.00", "800.00", "1000.00"}},
        {0, 850, true, 200, {"0", "200", "400", "600", "800", "1000"}},
        {2, 1000, true, 300, {"0", "300.0", "600.0", "900.0", "1200.0", "1500.0"}},
        {2, 10000, true, 2500, {"0", "2500", "5000", "7500", "10000", "12500"}},
        {2, 850, false, 150, {"0", "150", "300", "450", "600", "750"}},
    };
    for (const Case& c : cases) {
        auto s = levelTest({{100, 1}, {200, 2}});
        s->test.RecordLayout = c.layout;
        s->test.AxisStepLoad = c.step;
        s->derived.MaxLoad = c.maxLoad;
        s->derived.LoadHasDecimals = c.decimals;
        EXPECT_EQ(textsAtHeight(drawnQs(*s), QsLoadLabelY), c.labels)
            << c.layout << " " << c.maxLoad;
    }
}

TEST(ReportQsChart, SettlementLabelsRoundOnceToTwoDecimals) {
    auto s = levelTest({{100, 1}});
    EXPECT_EQ(textsAtX(drawnQs(*s), QsSettlementLabelX),
              (QStringList{"5.00", "4.00", "3.00", "2.00", "1.00", "0.00"}));
    // 0.3333 mm a step: two decimals on every standard, the rock codes' too, each label rounded
    // once.
    s->test.AxisStepSettlement = 0.3333f;
    EXPECT_EQ(textsAtX(drawnQs(*s), QsSettlementLabelX),
              (QStringList{"1.67", "1.33", "1.00", "0.67", "0.33", "0.00"}));
    s->test.StandardCode = 22;
    EXPECT_EQ(textsAtX(drawnQs(*s), QsSettlementLabelX),
              (QStringList{"1.67", "1.33", "1.00", "0.67", "0.33", "0.00"}));
    // Half steps: a value half-way between two hundredths goes to the even one.
    s->test.StandardCode = 5;
    s->test.AxisStepSettlement = 0.25f;
    s->options.SettingsTable.setText(71, Field::A, u"1");
    EXPECT_EQ(textsAtX(drawnQs(*s, "qs-levels"), QsSettlementLabelX),
              (QStringList{"1.25", "1.12", "1.00", "0.88", "0.75", "0.62", "0.50", "0.38", "0.25",
                           "0.12", "0.00"}));
}

TEST(ReportQsChart, CurveRunsFromTheOriginAndItsUnloadingBranchIsBrokenOnRequest) {
    auto s = levelTest({{200, 1}, {400, 2.5}, {200, 2}});
    s->options.SettingsTable.setText(85, Field::A, u"1");
    const ChartCanvas canvas = drawnQs(*s);
    const auto circles = callsOf(canvas, Kind::Circle);
    ASSERT_EQ(circles.size(), 3u);
    // 200 kN on a step of 200 lies 200 units right of the origin; 1 mm 200 units below the axis.
    EXPECT_DOUBLE_EQ(circles[0].a, 200);
    EXPECT_DOUBLE_EQ(circles[0].b, 80 + 1000 - 200);
    EXPECT_DOUBLE_EQ(circles[1].b, 80 + 1000 - 500);
    // The pen turns to the broken style after the maximum load, and the curve is 1 wide.
    const auto& calls = canvas.calls();
    const auto peak = std::find(calls.begin(), calls.end(), circles[1]);
    const auto broken = std::find_if(peak, calls.end(), [](const DrawCall& c) {
        return c.kind == Kind::PenStyle && c.style == PenStyle::Dash;
    });
    ASSERT_NE(broken, calls.end());
    EXPECT_EQ(std::next(broken)->kind, Kind::LineTo);
    EXPECT_EQ(callsOf(canvas, Kind::PenWidth).back().a, 1);
}

TEST(ReportQsChart, ComparedCurvesEachSetTheirOwnPenAndTheirNamesShow) {
    auto s = levelTest({{200, 1}, {400, 2.5}, {200, 2}});
    s->options.SettingsTable.setText(85, Field::A, u"1");
    s->view.CompareCount = 2;
    s->view.CompareSlotNames[0] = QStringLiteral(" P1 ");
    s->view.CompareSlotNames[1] = QStringLiteral("P2");
    ChartContext context;
    context.CompareActive = true;
    for (auto [load, settlement] : {std::pair{300.0, 1.5}, {600.0, 4.0}}) {
        LevelSummaryRow row;
        row.Load = load;
        row.CumulativeSettlement = settlement;
        context.LevelSummaryDown.push_back(row);
    }
    context.CompareLastRow1 = 1;
    context.CompareMaxLoad = 600;
    ChartCanvas canvas;
    drawReportQsChart(*s, context, canvas);
    const auto& calls = canvas.calls();
    // The compared curve starts solid in dark blue, though the open test ended broken.
    const auto start = std::find_if(calls.begin(), calls.end(), [](const DrawCall& c) {
        return c.kind == Kind::PenColour && c.colour == Colour{0, 0, 128};
    });
    ASSERT_NE(start, calls.end());
    EXPECT_EQ(std::prev(start)->kind, Kind::PenStyle);
    EXPECT_EQ(std::prev(start)->style, PenStyle::Solid);
    const DrawCall p1 = textCall(canvas, QStringLiteral("P1"));
    EXPECT_DOUBLE_EQ(p1.a, 400 + 58);
    const DrawCall p2 = textCall(canvas, QStringLiteral("P2"));
    EXPECT_DOUBLE_EQ(p2.a, 600 + 58);
    EXPECT_DOUBLE_EQ(p2.b, 80 + 1000 - 800 + 20);
}

TEST(ReportQsChart, MarkLabelsAndTheFirstMarkOfTheLevelChart) {
    auto s = levelTest({{500, 5}, {1000, 12}, {1500, 30}});
    s->test.AxisStepLoad = 400;
    s->test.AxisStepSettlement = 10;
    setQsMark(*s, 1, "1500", "25.456", "极限");
    setQsMark(*s, 2, "1000", "12.30", "");
    QStringList texts = allTexts(drawnQs(*s));
    EXPECT_TRUE(texts.contains("Q=1500kN  s=25.46mm"));
    EXPECT_TRUE(texts.contains("Q=1000kN  s=12.30mm"));
    EXPECT_TRUE(texts.contains("极限"));

    s->test.StandardCode = 22; // on rock
    EXPECT_TRUE(allTexts(drawnQs(*s)).contains("Q=1500kN  s=25.456mm"));

    s->test.StandardCode = 5;
    s->test.LoadInKn = false;
    texts = allTexts(drawnQs(*s));
    EXPECT_TRUE(texts.contains("p=1500kPa  s=25.46mm"));
    EXPECT_TRUE(texts.contains("p=1000kPa s=12.30mm"));

    // The level-load chart shows the first mark's depth as stored, the others formatted.
    s->test.LoadInKn = true;
    setQsMark(*s, 1, "1000", "12.30", "");
    texts = allTexts(drawnQs(*s, "qs-levels"));
    EXPECT_TRUE(texts.contains("Q=1000kN  s=12.3mm"));
    EXPECT_TRUE(texts.contains("Q=1000kN  s=12.30mm"));
    // Less than a whole millimetre is not marked there.
    setQsMark(*s, 2, "1000", "0.8", "");
    EXPECT_FALSE(allTexts(drawnQs(*s, "qs-levels")).contains("Q=1000kN  s=0.80mm"));
    EXPECT_TRUE(allTexts(drawnQs(*s)).contains("Q=1000kN  s=0.80mm"));
}

TEST(ReportQsChart, LevelChartLabelsTheLoadingLevelsOnly) {
    auto s = levelTest({{100, 0.5},
                        {200, 1},
                        {300, 1.5},
                        {400, 2},
                        {500, 2.5},
                        {600, 3},
                        {700, 3.5},
                        {800, 4},
                        {900, 4.5},
                        {1000, 5},
                        {600, 4.8},
                        {0, 3}});
    EXPECT_EQ(
        textsAtHeight(drawnQs(*s, "qs-levels"), QsLoadLabelY),
        (QStringList{"0", "100", "200", "300", "400", "500", "600", "700", "800", "900", "1000"}));
    // A level 1100 units out is labelled; one at 1100.5 is not, and later ones still are.
    s = levelTest({{1100, 1}, {1100.5, 2}, {500, 3}, {1200, 4}, {100, 2}});
    EXPECT_EQ(textsAtHeight(drawnQs(*s, "qs-levels"), QsLoadLabelY),
              (QStringList{"0", "1100", "500"}));
    // Decimals by the maximum load; whole numbers to the even one otherwise.
    struct Case {
        int layout;
        bool decimals;
        float maxLoad;
        double load;
        const char* label;
    } cases[] = {{2, true, 999.9f, 120, "120.00"}, {2, true, 1000, 120, "120.0"},
                 {2, true, 10000, 120, "120"},     {0, true, 999.9f, 2.5, "2"},
                 {2, false, 999.9f, 3.5, "4"},     {0, false, 5000, 1250.5, "1250"}};
    for (const Case& c : cases) {
        s = levelTest({{c.load, 1}});
        // The level a step out, clear of the origin's "0".
        s->test.AxisStepLoad = float(c.load);
        s->test.RecordLayout = c.layout;
        s->derived.LoadHasDecimals = c.decimals;
        s->derived.MaxLoad = c.maxLoad;
        EXPECT_EQ(textsAtHeight(drawnQs(*s, "qs-levels"), QsLoadLabelY),
                  (QStringList{"0", QString::fromUtf8(c.label)}))
            << c.label;
    }
}

TEST(ReportQsChart, WithoutATestOrLevelsOnlyTheFrameIsDrawn) {
    auto s = levelTest({{100, 1}});
    setQsMark(*s, 1, "abc", "", "");
    s->CurrentFilePath.clear();
    s->test.AxisStepLoad = 333;
    ChartCanvas canvas = drawnQs(*s, "qs-levels");
    EXPECT_EQ(textsAtHeight(canvas, QsLoadLabelY),
              (QStringList{"0", "166", "333", "499", "666", "832", "999", "1165", "1332", "1498",
                           "1665"}));
    EXPECT_EQ(textsAtX(canvas, QsSettlementLabelX).size(), 11);
    EXPECT_TRUE(callsOf(canvas, Kind::Circle).empty());
    // A test with no load-settlement rows: no load label at all, no curve.
    s->CurrentFilePath = QStringLiteral("/data/R1.vrt");
    s->test.LsRowCount = 0;
    canvas = drawnQs(*s, "qs-levels");
    EXPECT_TRUE(textsAtHeight(canvas, QsLoadLabelY).isEmpty());
    EXPECT_TRUE(callsOf(canvas, Kind::Circle).empty());
    EXPECT_TRUE(callsOf(drawnQs(*s), Kind::Circle).empty());
}

TEST(ReportQsChart, DrawingLeavesTheTestAsItWas) {
    auto s = levelTest({{100, 1}, {200, 3}});
    s->test.AxisStepLoad = 0;
    s->test.AxisStepSettlement = 0;
    setQsMark(*s, 1, "abc", "", "");
    const RowTable header = s->test.RecordTable;
    for (const char* name : {"qs", "qs-levels"}) {
        const ChartCanvas canvas = drawnQs(*s, name);
        // Steps of 0 draw with 200 and 1 and stay 0 in the test.
        EXPECT_DOUBLE_EQ(callsOf(canvas, Kind::Circle)[1].b, 80 + 1000 - 600);
        EXPECT_EQ(s->test.AxisStepLoad, 0);
        EXPECT_EQ(s->test.AxisStepSettlement, 0);
        EXPECT_TRUE(s->test.RecordTable == header);
    }
}

} // namespace
