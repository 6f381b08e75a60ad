// The report's creep and fatigue charts.
#include "core/families/anchor/CreepReport.h"

#include "core/families/anchor/CreepCharts.h"
#include "core/families/anchor/FatigueChart.h"

namespace vrt {

namespace {

// The report writes "α=" 60 units right of a level's last point, and a creep table without a
// displacement or coefficient above 0 still gets an axis of 1 mm steps.
constexpr CreepChartStyle ReportStyle{60, true};

} // namespace

void drawCreepSlgtReport(const SessionParts& s, ChartCanvas& canvas) {
    drawCreepSlgt(s, ReportStyle, canvas);
}

void drawDeltaSlgtReport(const SessionParts& s, ChartCanvas& canvas) {
    drawDeltaSlgt(s, ReportStyle, canvas);
}

void drawAlphaLoadReport(const SessionParts& s, ChartCanvas& canvas) {
    drawAlphaLoad(s, ReportStyle, canvas);
}

// The creep s-lgt and fatigue charts of the report are the screen's pictures.
void drawCreepRbReport(const SessionParts& s, ChartCanvas& canvas) {
    drawCreepSlgtTimeUp(s, canvas);
}

void drawCreepRbstReport(const SessionParts& s, ChartCanvas& canvas) {
    drawCreepSlgtTimeAcross(s, canvas);
}

void drawFatigueReport(const SessionParts& s, ChartCanvas& canvas) {
    drawFatigueChart(s, canvas);
}

} // namespace vrt
