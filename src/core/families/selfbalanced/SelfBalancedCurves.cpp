// The self-balanced family's curves: its Q-s, s-lgQ and s-lgt charts in the places of the
// vertical ones on screen, and the equivalent pile-top curve beside the conversion table.
#include "core/families/selfbalanced/SelfBalancedFamily.h"

#include "core/base/VbNumber.h"
#include "core/charts/CurveViews.h"
#include "core/families/selfbalanced/SelfBalancedCharts.h"
#include "core/families/selfbalanced/SelfBalancedConversion.h"
#include "core/family/Family.h"

namespace vrt {

namespace {

// Its load bar starts at a quarter of the maximum load, rounded to whole units (halves to even).
double quarterOfMaxLoad(double maxLoad) {
    return roundHalfEven(maxLoad / 4);
}

// The report draws the charts in its own style; it asks for the converted curve by the name of
// its place.
constexpr FamilyChart SelfBalancedChartList[] = {
    {u"zph-qs", drawWithoutContext<drawSelfBalancedQsChart>, nullptr, true, true},
    {u"zph-slgq", drawWithoutContext<drawSelfBalancedSlgqChart>, nullptr, true, true},
    {u"zph-slgt", drawWithoutContext<drawSelfBalancedSlgtChart>, nullptr, true, true},
    {ConvertedCurveChart, drawWithoutContext<drawSelfBalancedConvertedChart>, u"qs-converted"},
};

// The converted curve is drawn from the numbers of the conversion table, beside it; choosing
// another curve there shows the summary table, whose levels the other curves draw.
constexpr TableChart ConvertedCurveOfTable{ConvertedCurve, 2, ConvertedCurveChart,
                                           hasConvertedCurve, 3};

} // namespace

const FamilyCurves& selfBalancedCurves() {
    static const FamilyCurves curves{.qsChart = u"zph-qs",
                                     .slgqChart = u"zph-slgq",
                                     .slgtChart = u"zph-slgt",
                                     .loadBarOnEveryCurve = true,
                                     .automaticLoadStep = quarterOfMaxLoad,
                                     .reportQsChart = u"zph-qs",
                                     .reportSlgqChart = u"zph-slgq",
                                     .reportSlgtChart = u"zph-slgt",
                                     .charts = SelfBalancedChartList,
                                     .tableChart = &ConvertedCurveOfTable};
    return curves;
}

} // namespace vrt
