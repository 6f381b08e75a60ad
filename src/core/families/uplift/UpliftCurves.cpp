// The uplift pile family's curves: the load-displacement, δ-lgU and δ-lgt charts in the places of
// the vertical ones, by name, which the variant standards of other families draw too.
#include "core/families/uplift/UpliftFamily.h"

#include "core/families/uplift/UpliftCharts.h"
#include "core/family/Family.h"
#include "core/model/SessionParts.h"
#include "core/standards/StandardFacts.h"

namespace vrt {

namespace {

// The names of the curve commands that show these charts: their titles, as the drawers choose
// them by the standard and the print choice of horizontal single-cycle curves.
QString upliftQsCaption(const SessionParts& s) {
    const StandardFacts& facts = factsOf(s.test.StandardCode);
    if (facts.in(StandardFamily::UpliftPsTitle)) return QStringLiteral("P-s曲线");
    if (facts.in(StandardFamily::UpliftQsTitle)) return QStringLiteral("Q-s曲线");
    if (horizontalSingleCycleTitles(s, Setting::PrintQsCurve)) return QStringLiteral("H-Y0曲线");
    return QStringLiteral("U-δ曲线");
}

QString deltaLgUCaption(const SessionParts&) {
    return QStringLiteral("δ-lgU曲线");
}

QString deltaLgtCaption(const SessionParts& s) {
    return horizontalSingleCycleTitles(s, Setting::PrintSlgtCurve) ? QStringLiteral("Y0-lgt曲线")
                                                                   : QStringLiteral("δ-lgt曲线");
}

constexpr FamilyChart Charts[] = {
    {u"uplift-qs", drawUpliftQs, nullptr, true, true, upliftQsCaption},
    {u"delta-lgu", drawWithoutContext<drawUpliftLgU>, nullptr, true, true, deltaLgUCaption},
    {u"delta-lgt", drawWithoutContext<drawUpliftLgt>, nullptr, true, true, deltaLgtCaption},
    {u"delta-lgt-concise", drawWithoutContext<drawUpliftTickedLgt>, u"delta-lgt-ticks", true, true,
     deltaLgtCaption},
    // The s-lgt chart of the single-cycle anchor standards is the δ-lgt chart under s titles.
    {u"anchor-slgt", drawWithoutContext<drawGradedSlgt>, u"slgt-graded"},
    {u"s-t", drawWithoutContext<drawUpliftSt>, nullptr, false},
};

} // namespace

const FamilyCurves& upliftCurves() {
    static const FamilyCurves curves{.upliftCharts = true, .charts = Charts};
    return curves;
}

} // namespace vrt
