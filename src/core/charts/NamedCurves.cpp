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
    if (name == u"uplift-qs") {
        DrawChartQS1(s, ChartContext{}, canvas);
        return true;
    }
    if (name == u"delta-lgu") {
        DrawChartlgQ1(s, canvas);
        return true;
    }
    if (name == u"delta-lgt") {
        DrawChartlgt1(s, canvas);
        return true;
    }
    if (name == u"delta-lgt-concise") {
        DrawChartlgt1_Clickmax(s, canvas);
        return true;
    }
    if (name == u"anchor-slgt") {
        DrawChartlgt111(s, canvas);
        return true;
    }
    if (name == u"creep-rb") {
        DrawChartlgtRB(s, canvas);
        return true;
    }
    if (name == u"creep-rbst") {
        DrawChartlgtRBst(s, canvas);
        return true;
    }
    if (name == u"delta-s-lgt") {
        DrawChartsslgt124(s, canvas);
        return true;
    }
    if (name == u"fatigue") {
        DrawChartlgt133(s, canvas);
        return true;
    }
    return false;
}

} // namespace vrt
