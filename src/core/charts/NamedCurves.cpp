// The family curves by name.
#include "core/charts/NamedCurves.h"

#include "core/charts/AnchorQsChart.h"
#include "core/charts/CreepCharts.h"
#include "core/charts/ElasticPlasticChart.h"
#include "core/model/Session.h"
#include "core/standards/StandardFacts.h"

namespace vrt {

namespace {

bool threeGauges(const Session& s) {
    return isThreeGaugeStandard(s.test.StandardCode) && s.view.ThreeGaugeMode;
}

} // namespace

QStringList namedCurves() {
    return {QStringLiteral("anchor-ps"), QStringLiteral("elastic-plastic"),
            QStringLiteral("creep-slgt"), QStringLiteral("alpha-p")};
}

bool drawNamedCurve(const Session& s, const QString& name, ChartCanvas& canvas) {
    if (name == u"anchor-ps") {
        threeGauges(s) ? DrawChartQsmgjb_Click124fs(s, canvas)
                       : DrawChartQsmgjb_Click124(s, canvas);
        return true;
    }
    if (name == u"elastic-plastic") {
        threeGauges(s) ? DrawChartlgQmgts_Click124fs(s, canvas)
                       : DrawChartlgQmgts_Click124(s, canvas);
        return true;
    }
    if (name == u"creep-slgt") {
        DrawChartslgt124(s, canvas);
        return true;
    }
    if (name == u"alpha-p") {
        DrawChartap124(s, canvas);
        return true;
    }
    return false;
}

} // namespace vrt
