// The family curves by name.
#include "core/charts/NamedCurves.h"

#include "core/charts/ChartContext.h"
#include "core/family/Family.h"
#include "core/platform/ChartCanvas.h"

#include <algorithm>
#include <iterator>

namespace vrt {

namespace {

// The order the inspection tool has always listed the curves in, which groups them by chart
// rather than by family; a curve not named here follows, in the order of the family table.
constexpr const char16_t* ListingOrder[] = {
    u"anchor-ps", u"elastic-plastic",   u"creep-slgt",  u"alpha-p",  u"uplift-qs",  u"delta-lgu",
    u"delta-lgt", u"delta-lgt-concise", u"anchor-slgt", u"creep-rb", u"creep-rbst", u"delta-s-lgt",
    u"fatigue"};

const FamilyChart* findScreenChart(QStringView name) {
    // The first family listing the name on screen decides, so a name shared by several families
    // must mean the same chart in each. The pointer returned refers to the family's own entry, not
    // to a copy.
    for (const Family* family : families())
        for (const FamilyChart& chart : family->curves.charts)
            if (chart.onScreen && name == QStringView(chart.name)) return &chart;
    return nullptr;
}

std::ptrdiff_t listingPlace(const QString& name) {
    const auto* at =
        std::find_if(std::begin(ListingOrder), std::end(ListingOrder),
                     [&](const char16_t* listed) { return name == QStringView(listed); });
    // A name not listed gets the array's length, 13, and so sorts behind "fatigue" at 12.
    return std::distance(std::begin(ListingOrder), at);
}

} // namespace

QStringList namedCurves() {
    QStringList names;
    // A chart shared by several families is named once, at its first appearance.
    for (const Family* family : families())
        for (const FamilyChart& chart : family->curves.charts)
            if (const QString name = QString::fromUtf16(chart.name);
                chart.onScreen && !names.contains(name))
                names << name;
    // The sort must be stable: unlisted names all compare equal, and only stability keeps them in
    // family order.
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return listingPlace(a) < listingPlace(b);
    });
    return names;
}

bool drawNamedCurve(const SessionParts& s, QStringView name, ChartCanvas& canvas) {
    return drawNamedCurve(s, name, ChartContext{}, canvas);
}

bool drawNamedCurve(const SessionParts& s, QStringView name, const ChartContext& context,
                    ChartCanvas& canvas) {
    const FamilyChart* chart = findScreenChart(name);
    // Left before anything is drawn, which is what keeps the canvas untouched for an unknown name
    // and lets showNamedCurve decide to clear it.
    if (!chart) return false;
    chart->draw(s, context, ChartPlace::Screen, canvas);
    canvas.keepLabelsClear();
    return true;
}

QString namedCurveCaption(const SessionParts& s, QStringView name) {
    const FamilyChart* chart = name.isEmpty() ? nullptr : findScreenChart(name);
    // A chart may have no caption function; it then gives an empty string, just like an unknown
    // name.
    return chart && chart->caption ? chart->caption(s) : QString();
}

CommandResult showNamedCurve(const SessionParts& s, QStringView name, const ChartContext& context,
                             ChartCanvas& canvas) {
    // Both outcomes report the view as shown, so the cleared canvas is presented too instead of
    // the previous picture staying up.
    if (!drawNamedCurve(s, name, context, canvas)) canvas.clear();
    return CommandResult::viewShown();
}

} // namespace vrt
