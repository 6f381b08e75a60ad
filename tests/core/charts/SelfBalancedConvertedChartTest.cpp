// The equivalent pile-top curve of a self-balanced test: its steps from the converted levels,
// the compression pile's curve down from the load axis along the top and the uplift pile's up
// from the one along the bottom, as the converted-curve view draws them; and the converted curve
// kept beside the conversion table after every command.
#include "core/charts/ChartContext.h"
#include "core/charts/CurveViews.h"
#include "core/families/selfbalanced/SelfBalancedCharts.h"
#include "core/families/selfbalanced/SelfBalancedConversion.h"
#include "core/model/DataKinds.h"
#include "core/model/RecordTable.h"
#include "core/model/Session.h"
#include "core/model/Settings.h"
#include "core/platform/ChartCanvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vrt::selfbalancedconvertedcharttests {

TEST(SelfBalancedConvertedSteps, FromTheLargestLoadAndDisplacement) {
    struct Case {
        std::vector<std::pair<float, float>> levels; // converted load, displacement
        float loadStep, displacementStep;
    };
    const Case cases[] = {
        // A fifth of the largest equivalent load, taken up to a round step.
        {{{100, 10}, {1234.4f, 40}}, 250, 8.4f},
        {{{1002.5f, 360}}, 250, 84},
        {{{1003.5f, 359.9f}}, 250, 72},
        {{{6762, 30}}, 1500, 7.2f},
        {{{2999, 30}}, 600, 7.2f},
        {{{11106, 30}}, 2500, 7.2f},
        {{{500, 500}}, 100, 84}, // the top band stays at 70
        {{{10, 3}}, 2, 1.2f},
        {{{10, 2.99f}}, 2, 0.6f},
        {{{1, -50}, {0.5f, 0.5f}}, 0.2f, 0.6f},
        {{}, 0.2f, 0.6f},
    };
    for (const Case& c : cases) {
        SelfBalancedConversion conversion;
        for (const auto& [load, displacement] : c.levels) {
            ConvertedLevel level;
            level.load = load;
            level.displacement = displacement;
            conversion.levels.push_back(level);
        }
        conversion.levels.push_back({}); // an empty level counts as 0 and raises nothing
        const ConvertedCurveSteps steps = convertedCurveSteps(conversion);
        EXPECT_FLOAT_EQ(steps.load, c.loadStep) << c.loadStep;
        EXPECT_FLOAT_EQ(steps.displacement, c.displacementStep) << c.displacementStep;
    }
}

// Parameters that keep the arithmetic plain: no pile above the box (no compression term), no
// weight, γ and γ2 of 1. A compression pile's equivalent load is then twice the level load and its
// displacement the downward one; an uplift pile's the level load and the upward displacement.
Session convertedTest(bool uplift) {
    Session s;
    s.CurrentFilePath = QStringLiteral("/data/Z1.zph");
    validateSettings(s.options.SettingsTable);
    s.test.DataKind = DataKindCode::SelfBalanced;
    s.test.StandardCode = 60;
    s.test.RecordLayout = 1;
    s.test.LsRowCount = 8;
    s.test.SelfBalancedUplift = uplift;
    const char* parameters[] = {"0", "1", "1", "0", "1", "1"};
    for (int k = 0; k < 6; ++k)
        setHeaderText(s.test.RecordTable, 61 + k, Field::A, QString::fromLatin1(parameters[k]));
    const double loads[] = {200, 400, 500, 200}, down[] = {10, 20, 40, 30}, up[] = {5, 8, 12, 9};
    for (int k = 0; k < 4; ++k) {
        s.derived.LevelSummary.push_back({.Load = loads[k], .CumulativeSettlement = down[k]});
        s.derived.UpwardLevelSummary.push_back({.Load = loads[k], .CumulativeSettlement = up[k]});
    }
    s.derived.MaxLoad = 500;
    return s;
}

ChartCanvas shownConverted(Session& s) {
    ChartCanvas canvas;
    ChartContext context;
    EXPECT_TRUE(showCurve(s, ConvertedCurve, context, canvas).changed());
    return canvas;
}

std::vector<QPointF> circles(const ChartCanvas& canvas) {
    std::vector<QPointF> points;
    for (const DrawCall& call : canvas.calls())
        if (call.kind == DrawCall::Kind::Circle) points.emplace_back(call.a, call.b);
    return points;
}

QString textAt(const ChartCanvas& canvas, double x, double y) {
    for (const DrawCall& call : canvas.calls())
        if (call.kind == DrawCall::Kind::Text && std::abs(call.a - x) < 0.01 &&
            std::abs(call.b - y) < 0.01)
            return call.text;
    return QStringLiteral("(none)");
}

double lastPenWidth(const ChartCanvas& canvas) {
    double width = 0;
    for (const DrawCall& call : canvas.calls())
        if (call.kind == DrawCall::Kind::PenWidth) width = call.a;
    return width;
}

TEST(SelfBalancedConvertedChart, CompressionPileDownFromTheTop) {
    Session s = convertedTest(false);
    const ChartCanvas canvas = shownConverted(s);
    EXPECT_EQ(textAt(canvas, 500, 1150), QStringLiteral("Q-s 曲线"));
    EXPECT_EQ(textAt(canvas, 1060, 980), QStringLiteral("Q(kN)"));
    // Loads of 1000 kN at most (step 200), displacements of 40 mm (step 8.4) down from the top.
    EXPECT_EQ(textAt(canvas, 1000, 1042), QStringLiteral("1000"));
    const QStringList labels{"42.00", "33.60", "25.20", "16.80", "8.40", "0.00"};
    for (int i = 0; i <= 5; ++i) EXPECT_EQ(textAt(canvas, -60, i * 200 + 15), labels[i]) << i;
    // Every level in test order, the unloading one too.
    const std::vector<QPointF> points = circles(canvas);
    ASSERT_EQ(points.size(), 4u);
    EXPECT_NEAR(points[2].x(), 1000, 0.01);
    EXPECT_NEAR(points[2].y(), 1000 - 40 * 200 / 8.4, 0.01);
    EXPECT_NEAR(points[3].x(), 400, 0.01);
    EXPECT_EQ(lastPenWidth(canvas), 2);
    EXPECT_EQ(s.view.CurveView, ConvertedCurve) << "a redraw draws it again";
    EXPECT_EQ(curveToRedraw(s), ConvertedCurve);

    s.options.SettingsTable.setText(85, Field::A, u"1");
    EXPECT_EQ(lastPenWidth(shownConverted(s)), 1);
    // Without load-settlement rows the compression pile has the frame only.
    s.test.LsRowCount = 0;
    EXPECT_TRUE(circles(shownConverted(s)).empty());
}

TEST(SelfBalancedConvertedChart, UpliftPileUpFromTheBottom) {
    Session s = convertedTest(true);
    s.test.LsRowCount = 0; // drawn all the same
    ChartCanvas canvas = shownConverted(s);
    EXPECT_EQ(textAt(canvas, 500, 1150), QStringLiteral("U-δ 曲线"));
    EXPECT_EQ(textAt(canvas, 1070, 40), QStringLiteral("U(kN)"));
    EXPECT_EQ(textAt(canvas, 60, 1040), QStringLiteral("δ(mm)"));
    // Loads of 500 kN (step 100) along the bottom, displacements of 12 mm (the band from 12 mm:
    // step 3) upward.
    EXPECT_EQ(textAt(canvas, 1000, -14), QStringLiteral("500"));
    EXPECT_EQ(textAt(canvas, -60, 15), QStringLiteral("0.00"));
    EXPECT_EQ(textAt(canvas, -60, 1015), QStringLiteral("15.00"));
    const std::vector<QPointF> points = circles(canvas);
    ASSERT_EQ(points.size(), 4u);
    EXPECT_NEAR(points[2].x(), 1000, 0.01);
    EXPECT_NEAR(points[2].y(), 800, 0.01);
    EXPECT_NEAR(points[3].y(), 600, 0.01);

    // Titled as the uplift chart of the standard, save 184, whose converted curve keeps its own.
    const std::pair<int, const char*> titles[] = {
        {100, "P-s  曲线"}, {55, "Q-s  曲线"}, {183, "Q-s  曲线"}, {184, "U-δ 曲线"}};
    for (const auto& [code, title] : titles) {
        s.test.StandardCode = code;
        EXPECT_EQ(textAt(shownConverted(s), 500, 1150), QString::fromUtf8(title)) << code;
    }
    // No test: the frame alone.
    s.CurrentFilePath.clear();
    EXPECT_TRUE(circles(shownConverted(s)).empty());
}

TEST(SelfBalancedConvertedCurve, IsOfferedWhereTheParametersFormOne) {
    Session s = convertedTest(false);
    EXPECT_TRUE(hasConvertedCurve(s));
    s.test.LsRowCount = 0; // the compression curve needs load-settlement rows
    EXPECT_FALSE(hasConvertedCurve(s));
    s.test.SelfBalancedUplift = true; // the uplift curve does not
    EXPECT_TRUE(hasConvertedCurve(s));
    Session noCorrection = convertedTest(false);
    setHeaderText(noCorrection.test.RecordTable, 65, Field::A, u"0"_qs); // γ 0: no load formed
    EXPECT_FALSE(hasConvertedCurve(noCorrection));
    Session closed = convertedTest(false);
    closed.CurrentFilePath.clear();
    EXPECT_FALSE(hasConvertedCurve(closed));
}

TEST(SelfBalancedConvertedCurve, StaysBesideTheConversionTableAndNoOther) {
    struct Case {
        const char* what;
        int tableView, curveView; // shown before
        Refreshes refresh;        // what the command shows
        int table, curve;         // as the command names them
        Refreshes wantRefresh;    // after the pairing
        int wantTable, wantCurve;
    };
    const Refreshes table = Refresh::Table, curve = Refresh::Curve, both = table | curve;
    const Case cases[] = {
        {"a restored conversion table brings its curve", 2, 1, both, 0, 0, both, 0, 6},
        {"a table restored beside the converted curve takes the Q-s chart", 1, 6, both, 0, 0, both,
         0, 1},
        {"the converted curve chosen brings its table", 1, 1, curve, 0, 6, both, 2, 6},
        {"another curve chosen on the conversion table shows the summary", 2, 6, curve, 0, 1, both,
         3, 1},
        {"another table chosen takes the converted curve away", 2, 6, table, 3, 0, both, 3, 1},
        {"the conversion table shown afresh draws its curve again", 2, 6, table, 0, 0, both, 0, 6},
        {"the pair named together stays", 1, 1, both, 2, 6, both, 2, 6},
        {"a command that shows nothing leaves the pair", 2, 6, {}, 0, 0, {}, 0, 0},
        {"other tables and curves are left alone", 3, 2, table, 1, 0, table, 1, 0},
    };
    for (const Case& c : cases) {
        Session s = convertedTest(false);
        s.view.TableView = c.tableView;
        s.view.CurveView = c.curveView;
        CommandResult result;
        result.change = Change::View;
        result.refresh = c.refresh;
        result.table = c.table;
        result.curve = c.curve;
        pairChartWithTable(s, result);
        EXPECT_EQ(result.refresh, c.wantRefresh) << c.what;
        EXPECT_EQ(result.table, c.wantTable) << c.what;
        EXPECT_EQ(result.curve, c.wantCurve) << c.what;
    }
    // A family without a chart of its table is never touched.
    Session vertical = convertedTest(false);
    vertical.test.DataKind = DataKindCode::Ordinary;
    vertical.view.TableView = 2;
    vertical.view.CurveView = 1;
    CommandResult shown;
    shown.refresh = Refresh::Table;
    pairChartWithTable(vertical, shown);
    EXPECT_EQ(shown.refresh, Refreshes(Refresh::Table));
    EXPECT_EQ(shown.curve, 0);
}

} // namespace vrt::selfbalancedconvertedcharttests
