// The family curves by name.
#include "core/charts/NamedCurves.h"

#include "core/charts/AnchorQsChart.h"
#include "core/charts/ChartContext.h"
#include "core/charts/CreepCharts.h"
#include "core/charts/ElasticPlasticChart.h"
#include "core/charts/FatigueChart.h"
#include "core/charts/UpliftCharts.h"
#include "core/model/Session.h"
#include "core/standards/StandardFacts.h"

namespace vrt {

namespace {

bool threeGauges(const Session& s) {
    return isThreeGaugeStandard(s.test.StandardCode) && s.view.ThreeGaugeMode;
}

} // namespace

QStringList namedCurves() {
    return {QStringLiteral("anchor-ps"),   QStringLiteral("elastic-plastic"),
            QStringLiteral("creep-slgt"),  QStringLiteral("alpha-p"),
            QStringLiteral("uplift-qs"),   QStringLiteral("delta-lgu"),
            QStringLiteral("delta-lgt"),   QStringLiteral("delta-lgt-concise"),
            QStringLiteral("anchor-slgt"), QStringLiteral("creep-rb"),
            QStringLiteral("creep-rbst"),  QStringLiteral("delta-s-lgt"),
            QStringLiteral("fatigue")};
}

bool drawNamedCurve(const Session& s, const QString& name, ChartCanvas& canvas) {
    if (name == u"anchor-ps") {
        threeGauges(s) ? drawAnchorPsThreeGaugeChart(s, canvas) : drawAnchorPsChart(s, canvas);
        return true;
    }
    if (name == u"elastic-plastic") {
        threeGauges(s) ? drawElasticPlasticThreeGaugeOnScreen(s, canvas)
                       : drawElasticPlasticOnScreen(s, canvas);
        return true;
    }
    if (name == u"creep-slgt") {
        drawCreepSlgtOnScreen(s, canvas);
        return true;
    }
    if (name == u"alpha-p") {
        drawAlphaLoadOnScreen(s, canvas);
        return true;
    }
    if (name == u"uplift-qs") {
        drawUpliftQsOnScreen(s, ChartContext{}, canvas);
        return true;
    }
    if (name == u"delta-lgu") {
        drawUpliftLgUOnScreen(s, canvas);
        return true;
    }
    if (name == u"delta-lgt") {
        drawUpliftLgtOnScreen(s, canvas);
        return true;
    }
    if (name == u"delta-lgt-concise") {
        drawUpliftTickedLgtOnScreen(s, canvas);
        return true;
    }
    if (name == u"anchor-slgt") {
        drawAnchorSlgtChart(s, canvas);
        return true;
    }
    if (name == u"creep-rb") {
        drawCreepSlgtTimeUp(s, canvas);
        return true;
    }
    if (name == u"creep-rbst") {
        drawCreepSlgtTimeAcross(s, canvas);
        return true;
    }
    if (name == u"delta-s-lgt") {
        drawDeltaSlgtOnScreen(s, canvas);
        return true;
    }
    if (name == u"fatigue") {
        drawFatigueChart(s, canvas);
        return true;
    }
    return false;
}

} // namespace vrt
