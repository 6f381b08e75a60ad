// The report charts by name: the vertical charts every family shares, and the charts each family
// lists in its curves.
#include "core/reportcharts/ReportCharts.h"

#include "core/family/Family.h"
#include "core/reportcharts/ReportVerticalCharts.h"

#include <algorithm>
#include <iterator>

namespace vrt {

namespace {

constexpr ReportChart SharedCharts[] = {
    {u"uplift-slgq", drawReportSlgqConciseChart}, // the concise s-lgQ chart, by its old name
    {u"qs", drawReportQsChart},
    {u"qs-levels", drawReportQsLevelsChart},
    {u"slgq", drawReportSlgqChart},
    {u"slgt", drawReportSlgtChart},
    {u"slgt-concise", drawReportSlgtConciseChart},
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

// Every chart, the shared ones first: a family cannot draw a shared name its own way.
template <class Visit> void forEachChart(Visit visit) {
    for (const ReportChart& chart : SharedCharts) visit(chart);
    for (const Family* family : families())
        for (const ReportChart& chart : family->curves.reportCharts) visit(chart);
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
    forEachChart([&names](const ReportChart& chart) {
        if (const QString name = QString::fromUtf16(chart.name); !names.contains(name))
            names << name;
    });
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return listingPlace(a) < listingPlace(b);
    });
    return names;
}

bool drawReportChart(const SessionParts& s, const QString& name, ChartCanvas& canvas) {
    const ReportChart* found = nullptr;
    forEachChart([&](const ReportChart& chart) {
        if (!found && name == QStringView(chart.name)) found = &chart;
    });
    if (!found) return false;
    found->draw(s, canvas);
    return true;
}

} // namespace vrt
