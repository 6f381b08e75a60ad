// The anchor family's curves: the load-displacement and elastic-plastic charts in the places of
// the vertical ones, and the creep, α-P and fatigue charts of its variants, by name.
#include "core/families/anchor/AnchorFamily.h"

#include "core/families/anchor/AnchorQsChart.h"
#include "core/families/anchor/CreepCharts.h"
#include "core/families/anchor/ElasticPlasticChart.h"
#include "core/families/anchor/FatigueChart.h"
#include "core/family/Family.h"

namespace vrt {

namespace {

constexpr FamilyChart Charts[] = {
    {u"anchor-ps", drawWithoutContext<drawAnchorPs>},
    {u"anchor-ps-3", drawWithoutContext<drawAnchorPsThreeGauge>, nullptr, false},
    {u"elastic-plastic", drawWithoutContext<drawElasticPlasticChart>},
    {u"elastic-plastic-3", drawWithoutContext<drawElasticPlasticThreeGaugeChart>, nullptr, false},
    {u"creep-slgt", drawWithoutContext<drawCreepSlgtChart>},
    {u"alpha-p", drawWithoutContext<drawAlphaLoadChart>},
    {u"creep-rb", drawAlike<drawCreepSlgtTimeUp>},
    {u"creep-rbst", drawAlike<drawCreepSlgtTimeAcross>},
    {u"delta-s-lgt", drawWithoutContext<drawDeltaSlgtChart>},
    {u"fatigue", drawAlike<drawFatigueChart>},
};

} // namespace

const FamilyCurves& anchorCurves() {
    static const FamilyCurves curves{.anchorCharts = true, .charts = Charts};
    return curves;
}

} // namespace vrt
