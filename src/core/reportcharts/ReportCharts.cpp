// The report charts by name.
#include "core/reportcharts/ReportCharts.h"

#include "core/platform/ChartCanvas.h"
#include "core/reportcharts/ReportVerticalCharts.h"

namespace vrt {

namespace {

using ReportChartDrawer = void (*)(const Session&, ChartCanvas&);

struct ReportChartEntry {
    const char16_t* name;
    ReportChartDrawer draw;
};

// One line per chart; the drawers live with their families.
constexpr ReportChartEntry Entries[] = {
    {u"", nullptr}, // keeps the table valid while no family has registered
    {u"qs", drawReportQsChart},
    {u"qs-levels", drawReportQsLevelsChart},
    {u"slgq", drawReportSlgqChart},
    {u"slgt", drawReportSlgtChart},
    {u"slgt-concise", drawReportSlgtConciseChart},
};

} // namespace

QStringList reportCharts() {
    QStringList names;
    for (const ReportChartEntry& e : Entries)
        if (e.draw) names << QString::fromUtf16(e.name);
    return names;
}

bool drawReportChart(const Session& s, const QString& name, ChartCanvas& canvas) {
    for (const ReportChartEntry& e : Entries)
        if (e.draw && name == QStringView(e.name)) {
            e.draw(s, canvas);
            return true;
        }
    return false;
}

} // namespace vrt
