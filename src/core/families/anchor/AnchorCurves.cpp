// The anchor family's curves: the load-displacement and elastic-plastic charts in the places of
// the vertical ones, and the creep, α-P and fatigue charts of its variants, by name.
#include "core/families/anchor/AnchorFamily.h"

#include "core/families/anchor/AnchorQsChart.h"
#include "core/families/anchor/CreepCharts.h"
#include "core/families/anchor/ElasticPlasticChart.h"
#include "core/families/anchor/FatigueChart.h"
#include "core/family/Family.h"
#include "core/model/SessionParts.h"
#include "core/standards/StandardFacts.h"

namespace vrt {

namespace {

// The chart's title as the curve command's name: "P-s曲线", "Q-s曲线", "P-W曲线" or "N-δ曲线" by
// the standard, "P-s曲线" for the three gauges' curves.
QString anchorPsCaption(const SessionParts& s) {
    if (isThreeGaugeStandard(s.test.StandardCode) && s.view.ThreeGaugeMode)
        return QStringLiteral("P-s曲线");
    return anchorchart::anchorTitles(s.test.StandardCode).title.remove(u' ');
}

QString elasticPlasticCaption(const SessionParts&) {
    return QStringLiteral("弹性位移、塑性位移曲线");
}

constexpr FamilyChart Charts[] = {
    {u"anchor-ps", drawWithoutContext<drawAnchorPs>, nullptr, true, true, anchorPsCaption},
    {u"anchor-ps-3", drawWithoutContext<drawAnchorPsThreeGauge>, nullptr, false},
    {u"elastic-plastic", drawWithoutContext<drawElasticPlasticChart>, nullptr, true, true,
     elasticPlasticCaption},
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
