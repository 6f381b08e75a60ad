// The report charts by name.
#include "core/reportcharts/ReportCharts.h"

#include "core/platform/ChartCanvas.h"
#include "core/reportcharts/CreepReport.h"
#include "core/reportcharts/ElasticPlasticReport.h"
#include "core/reportcharts/ReportVerticalCharts.h"
#include "core/reportcharts/UpliftReportCharts.h"

namespace vrt {

namespace {

using ReportChartDrawer = void (*)(const Session&, ChartCanvas&);

struct ReportChartEntry {
    const char16_t* name;
    ReportChartDrawer draw;
};

// One line per chart; the drawers live with their families.
constexpr ReportChartEntry Entries[] = {
    {u"elastic-plastic", drawElasticPlasticReport},
    {u"elastic-plastic-3", drawElasticPlasticThreeGaugeReport},
    {u"fatigue", drawFatigueReport},
    {u"creep-slgt", drawCreepSlgtReport},
    {u"delta-s-lgt", drawDeltaSlgtReport},
    {u"alpha-p", drawAlphaLoadReport},
    {u"creep-rb", drawCreepRbReport},
    {u"creep-rbst", drawCreepRbstReport},
    {u"uplift-qs", drawReportUpliftQs},
    {u"delta-lgu", drawReportDeltaLgU},
    {u"uplift-slgq", drawReportUpliftSlgq},
    {u"anchor-ps", drawReportAnchorPs},
    {u"anchor-ps-3", drawReportAnchorPsThreeGauge},
    {u"delta-lgt", drawReportDeltaLgt},
    {u"delta-lgt-ticks", drawReportDeltaLgtTicks},
    {u"slgt-graded", drawReportSlgtGraded},
    {u"s-t", drawReportSt},
    {u"qs", drawReportQsChart},
    {u"qs-levels", drawReportQsLevelsChart},
    {u"slgq", drawReportSlgqChart},
    {u"slgt", drawReportSlgtChart},
    {u"slgt-concise", drawReportSlgtConciseChart},
};

} // namespace

QStringList reportCharts() {
    QStringList names;
    for (const ReportChartEntry& e : Entries) names << QString::fromUtf16(e.name);
    return names;
}

bool drawReportChart(const Session& s, const QString& name, ChartCanvas& canvas) {
    for (const ReportChartEntry& e : Entries)
        if (name == QStringView(e.name)) {
            e.draw(s, canvas);
            return true;
        }
    return false;
}

} // namespace vrt
