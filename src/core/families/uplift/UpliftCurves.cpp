// The uplift pile family's curves: the load-displacement, δ-lgU and δ-lgt charts in the places of
// the vertical ones, by name, which the variant standards of other families draw too.
#include "core/families/uplift/UpliftFamily.h"

#include "core/families/uplift/UpliftCharts.h"
#include "core/families/uplift/UpliftReportCharts.h"
#include "core/family/Family.h"

namespace vrt {

namespace {

constexpr ScreenChart ScreenCharts[] = {
    {u"uplift-qs", drawUpliftQsOnScreen},
    {u"delta-lgu", drawWithoutContext<drawUpliftLgUOnScreen>},
    {u"delta-lgt", drawWithoutContext<drawUpliftLgtOnScreen>},
    {u"delta-lgt-concise", drawWithoutContext<drawUpliftTickedLgtOnScreen>},
    // The s-lgt chart of the single-cycle anchor standards is the δ-lgt chart under s titles.
    {u"anchor-slgt", drawWithoutContext<drawAnchorSlgtChart>},
};

constexpr ReportChart ReportCharts[] = {
    {u"uplift-qs", drawReportUpliftQs},     {u"delta-lgu", drawReportDeltaLgU},
    {u"delta-lgt", drawReportDeltaLgt},     {u"delta-lgt-ticks", drawReportDeltaLgtTicks},
    {u"slgt-graded", drawReportSlgtGraded}, {u"s-t", drawReportSt},
};

} // namespace

const FamilyCurves& upliftCurves() {
    static const FamilyCurves curves{
        .upliftCharts = true, .screenCharts = ScreenCharts, .reportCharts = ReportCharts};
    return curves;
}

} // namespace vrt
