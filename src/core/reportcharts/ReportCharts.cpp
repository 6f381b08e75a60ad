// The report charts by name: the vertical charts every family shares, and the charts each family
// lists in its curves.
#include "core/reportcharts/ReportCharts.h"

#include "core/charts/ChartContext.h"
#include "core/charts/QsChart.h"
#include "core/charts/SlgqChart.h"
#include "core/charts/SlgtChart.h"
#include "core/family/Family.h"
#include "core/reportcharts/ReportVerticalCharts.h"

#include <algorithm>
#include <iterator>

namespace vrt {

namespace {

void drawQsPlace(const SessionParts& s, const ChartContext& context, ChartPlace,
                 ChartCanvas& canvas) {
    drawReportQsChart(s, context, canvas);
}

void drawQsByLevels(const SessionParts& s, const ChartContext& context, ChartPlace place,
                    ChartCanvas& canvas) {
    drawQsChart(s, context, qschart::QsLayout::ByLevels, place, canvas);
}

// The vertical charts every family shares: the report's Q-s, s-lgQ and s-lgt places (which hand
// other kinds of test over by name) and the variants the places hand over to.
constexpr FamilyChart SharedCharts[] = {
    // The concise s-lgQ chart, by its old name.
    {u"uplift-slgq", drawWithoutContext<drawConciseSlgqChart>, nullptr, false},
    {u"qs", drawQsPlace, nullptr, false},
    {u"qs-levels", drawQsByLevels, nullptr, false},
    {u"slgq", drawAlike<drawReportSlgqChart>, nullptr, false},
    {u"slgt", drawAlike<drawReportSlgtChart>, nullptr, false},
    {u"slgt-concise", drawWithoutContext<drawConciseSlgtChart>, nullptr, false},
};

// The order the inspection tool has always listed the charts in, which groups them by chart
// rather than by family; a chart not named here follows, in the order of the family table.
constexpr const char16_t* ListingOrder[] = {
    u"elastic-plastic",
    u"elastic-plastic-3",
    u"fatigue",
    u"creep-slgt",
    u"delta-s-lgt",
    u"alpha-p",
    u"creep-rb",
    u"creep-rbst",
    u"uplift-qs",
    u"delta-lgu",
    u"uplift-slgq",
    u"anchor-ps",
    u"anchor-ps-3",
    u"delta-lgt",
    u"delta-lgt-ticks",
    u"slgt-graded",
    u"s-t",
    u"qs",
    u"qs-levels",
    u"slgq",
    u"slgt",
    u"slgt-concise",
};

// The name the report plan asks for a chart by.
QStringView reportName(const FamilyChart& chart) {
    return chart.reportName ? chart.reportName : chart.name;
}

// Every chart the report may ask for, the shared ones first: a family cannot draw a shared name
// its own way.
template <class Visit> void forEachChart(Visit visit) {
    for (const FamilyChart& chart : SharedCharts) visit(chart);
    for (const Family* family : families())
        for (const FamilyChart& chart : family->curves.charts)
            if (chart.inReport) visit(chart);
}

std::ptrdiff_t listingPlace(const QString& name) {
    const auto* at =
        std::find_if(std::begin(ListingOrder), std::end(ListingOrder),
                     [&](const char16_t* listed) { return name == QStringView(listed); });
    return std::distance(std::begin(ListingOrder), at);
}

} // namespace

QStringList reportCharts() {
    QStringList names;
    forEachChart([&names](const FamilyChart& chart) {
        if (const QString name = reportName(chart).toString(); !names.contains(name)) names << name;
    });
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return listingPlace(a) < listingPlace(b);
    });
    return names;
}

bool drawReportChart(const SessionParts& s, const QString& name, ChartCanvas& canvas) {
    const FamilyChart* found = nullptr;
    forEachChart([&](const FamilyChart& chart) {
        if (!found && name == reportName(chart)) found = &chart;
    });
    if (!found) return false;
    found->draw(s, ChartContext{}, ChartPlace::Report, canvas);
    canvas.keepLabelsClear();
    return true;
}

} // namespace vrt
