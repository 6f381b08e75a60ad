// The charts by name over the family table: the names the inspection tool lists, in its order,
// and what a name no family draws leaves on the canvas.
#include "core/charts/ChartContext.h"
#include "core/charts/NamedCurves.h"
#include "core/reportcharts/ReportChartTestSupport.h"
#include "core/reportcharts/ReportCharts.h"

using namespace vrt;
using namespace vrt::reportchartstests;

namespace {

TEST(ChartNames, TheInspectionToolListsEveryChartInItsOrder) {
    EXPECT_EQ(namedCurves(),
              QStringList({"anchor-ps", "elastic-plastic", "creep-slgt", "alpha-p", "uplift-qs",
                           "delta-lgu", "delta-lgt", "delta-lgt-concise", "anchor-slgt", "creep-rb",
                           "creep-rbst", "delta-s-lgt", "fatigue", "h0-t-y0", "h0-dy0-dh", "zph-qs",
                           "zph-slgq", "zph-slgt", "zph-converted"}));
    EXPECT_EQ(reportCharts(), QStringList({"elastic-plastic",
                                           "elastic-plastic-3",
                                           "fatigue",
                                           "creep-slgt",
                                           "delta-s-lgt",
                                           "alpha-p",
                                           "creep-rb",
                                           "creep-rbst",
                                           "uplift-qs",
                                           "delta-lgu",
                                           "uplift-slgq",
                                           "anchor-ps",
                                           "anchor-ps-3",
                                           "delta-lgt",
                                           "delta-lgt-ticks",
                                           "slgt-graded",
                                           "s-t",
                                           "qs",
                                           "qs-levels",
                                           "slgq",
                                           "slgt",
                                           "slgt-concise",
                                           "h0-t-y0",
                                           "h0-dy0-dh",
                                           "h-dy0-dh",
                                           "lgh-lgy",
                                           "lgh-lgy-steps",
                                           "lgh-lgy-decades",
                                           "zph-qs",
                                           "zph-slgq",
                                           "zph-slgt",
                                           "qs-converted"}));
}

TEST(ChartNames, ANameNoFamilyDrawsDrawsNothing) {
    const auto s = levelTest({{100, 1}, {200, 2}});
    ChartCanvas canvas;
    canvas.text(0, 0, QStringLiteral("earlier chart"));
    const std::size_t before = canvas.calls().size();
    // The report asks for the converted curve by its place's name, not the screen's.
    EXPECT_FALSE(drawReportChart(*s, QStringLiteral("zph-converted"), canvas));
    EXPECT_FALSE(drawNamedCurve(*s, u"qs", canvas)); // the command's curve, not a named one
    EXPECT_FALSE(drawNamedCurve(*s, u"no-such-chart", canvas));
    EXPECT_EQ(canvas.calls().size(), before);

    // A curve command handing the test to it shows an empty chart, not the earlier one.
    const CommandResult shown = showNamedCurve(*s, u"no-such-chart", ChartContext{}, canvas);
    EXPECT_TRUE(shown.changed());
    EXPECT_TRUE(canvas.calls().empty());
}

} // namespace
