// Placing the texts of marks that stand together: the placement ends for every set of marks and
// writes every text, on the labels themselves and on an anchor test's screen and report charts.
#include "core/charts/MarkLabels.h"
#include "core/charts/CurveMarks.h"
#include "core/charts/QsChart.h"
#include "core/platform/ChartCanvas.h"
#include "core/reportcharts/ReportCharts.h"
#include "support/OpenedFixture.h"
#include "support/TimeLimit.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <set>

using namespace vrt;

namespace {

QStringList writtenTexts(const ChartCanvas& canvas) {
    QStringList texts;
    for (const DrawCall& call : canvas.calls())
        if (call.kind == DrawCall::Kind::Text) texts << call.text;
    return texts;
}

// `count` labels of one text at one point (y = `y`), in a window with y up (the charts') or down.
// Points whose places below one another do not come out exact in binary are the ones that hung.
ChartCanvas equalLabels(int count, double windowHeight, double y) {
    ChartCanvas canvas;
    canvas.setWindow(-150, 1200, 1300, windowHeight);
    canvas.setFontSize(30);
    MarkLabels labels;
    for (int i = 0; i < count; ++i) labels.add(320, y, QStringLiteral("Q=2kN  s=1.50mm"));
    labels.draw(canvas);
    return canvas;
}

TEST(MarkLabelPlacement, EqualMarksEndAndWriteEveryText) {
    for (const int count : {3, 4, 8, 40})
        for (const double height : {-1300.0, 1300.0})
            for (const double y : {850.0, 0.1, 1.0 / 3, 5.0 / 3}) {
                SCOPED_TRACE(testing::Message()
                             << count << " labels at y " << y << ", window height " << height);
                ASSERT_ENDS_WITHIN(5, equalLabels(count, height, y));
                const ChartCanvas canvas = equalLabels(count, height, y);
                const QStringList texts = writtenTexts(canvas);
                EXPECT_EQ(texts.size(), count);
                EXPECT_EQ(texts.count(QStringLiteral("Q=2kN  s=1.50mm")), count);
                // One below the other, each at a place of its own.
                std::set<double> places;
                for (const DrawCall& call : canvas.calls())
                    if (call.kind == DrawCall::Kind::Text) places.insert(call.b);
                EXPECT_EQ(places.size(), std::size_t(count));
            }
}

// The anchor fixture with marks 1 to 3 at one point, stored through the mark dialog's form.
std::unique_ptr<Session> anchorWithEqualMarks() {
    auto s = openFixture("anchor-cycles.vrt");
    if (!s) return s;
    CurveMarkForm form(*s);
    for (int k = 1; k <= 3; ++k) {
        form.setBox(3 * k - 3, QStringLiteral("2"));
        form.setBox(3 * k - 2, QStringLiteral("1.5"));
        form.setBox(3 * k - 1, QStringLiteral("标记"));
    }
    form.accept(*s);
    return s;
}

ChartCanvas anchorScreenChart(const Session& s) {
    ChartCanvas canvas;
    drawQsCurve(s, {}, canvas);
    return canvas;
}

ChartCanvas anchorReportChart(const Session& s) {
    ChartCanvas canvas;
    drawReportChart(s, QStringLiteral("anchor-ps"), canvas);
    return canvas;
}

TEST(MarkLabelPlacement, AnAnchorTestWithThreeEqualMarksDrawsItsCharts) {
    const auto s = anchorWithEqualMarks();
    ASSERT_TRUE(s);
    ASSERT_ENDS_WITHIN(10, anchorScreenChart(*s));
    ASSERT_ENDS_WITHIN(10, anchorReportChart(*s));
    for (const QStringList& texts :
         {writtenTexts(anchorScreenChart(*s)), writtenTexts(anchorReportChart(*s))}) {
        EXPECT_EQ(texts.count(QStringLiteral("标记")), 3);
        EXPECT_EQ(texts.filter(QStringLiteral("=2kN")).size(), 3) << texts.join(u'|').toStdString();
    }
}

} // namespace
