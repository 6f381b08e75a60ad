// The anchor family's curves: the load-displacement and elastic-plastic charts in the places of
// the vertical ones, and the creep, α-P and fatigue charts of its variants, by name.
#include "core/families/anchor/AnchorFamily.h"

#include "core/families/anchor/AnchorQsChart.h"
#include "core/families/anchor/CreepCharts.h"
#include "core/families/anchor/CreepReport.h"
#include "core/families/anchor/ElasticPlasticChart.h"
#include "core/families/anchor/ElasticPlasticReport.h"
#include "core/families/anchor/FatigueChart.h"
#include "core/family/Family.h"

namespace vrt {

namespace {

constexpr ScreenChart ScreenCharts[] = {
    {u"anchor-ps", drawWithoutContext<drawAnchorPsForGauges>},
    {u"elastic-plastic", drawWithoutContext<drawElasticPlasticForGauges>},
    {u"creep-slgt", drawWithoutContext<drawCreepSlgtOnScreen>},
    {u"alpha-p", drawWithoutContext<drawAlphaLoadOnScreen>},
    {u"creep-rb", drawWithoutContext<drawCreepSlgtTimeUp>},
    {u"creep-rbst", drawWithoutContext<drawCreepSlgtTimeAcross>},
    {u"delta-s-lgt", drawWithoutContext<drawDeltaSlgtOnScreen>},
    {u"fatigue", drawWithoutContext<drawFatigueChart>},
};

constexpr ReportChart ReportCharts[] = {
    {u"elastic-plastic", drawElasticPlasticReport},
    {u"elastic-plastic-3", drawElasticPlasticThreeGaugeReport},
    {u"fatigue", drawFatigueReport},
    {u"creep-slgt", drawCreepSlgtReport},
    {u"delta-s-lgt", drawDeltaSlgtReport},
    {u"alpha-p", drawAlphaLoadReport},
    {u"creep-rb", drawCreepRbReport},
    {u"creep-rbst", drawCreepRbstReport},
    {u"anchor-ps", drawReportAnchorPs},
    {u"anchor-ps-3", drawReportAnchorPsThreeGauge},
};

} // namespace

const FamilyCurves& anchorCurves() {
    static const FamilyCurves curves{
        .anchorCharts = true, .screenCharts = ScreenCharts, .reportCharts = ReportCharts};
    return curves;
}

} // namespace vrt
