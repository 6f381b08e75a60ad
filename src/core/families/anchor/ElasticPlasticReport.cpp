// The report's elastic and plastic displacement charts.
#include "core/families/anchor/ElasticPlasticReport.h"

#include "core/families/anchor/ElasticPlasticChart.h"

namespace vrt {

namespace {

// The report's window: x -150 to 1050, y 0 to 1300 (the screen's runs to 1150 and 1200).
constexpr ElasticPlasticStyle ReportStyle{1300, 1200};

} // namespace

void drawElasticPlasticReport(const SessionParts& s, ChartCanvas& canvas) {
    drawElasticPlastic(s, ReportStyle, canvas);
}

void drawElasticPlasticThreeGaugeReport(const SessionParts& s, ChartCanvas& canvas) {
    drawElasticPlasticThreeGauge(s, ReportStyle, canvas);
}

} // namespace vrt
