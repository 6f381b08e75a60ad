// The uplift pile family's curves: the load-displacement, δ-lgU and δ-lgt charts in the places of
// the vertical ones, by name, which the variant standards of other families draw too.
#include "core/families/uplift/UpliftFamily.h"

#include "core/families/uplift/UpliftCharts.h"
#include "core/family/Family.h"

namespace vrt {

namespace {

constexpr FamilyChart Charts[] = {
    {u"uplift-qs", drawUpliftQs},
    {u"delta-lgu", drawWithoutContext<drawUpliftLgU>},
    {u"delta-lgt", drawWithoutContext<drawUpliftLgt>},
    {u"delta-lgt-concise", drawWithoutContext<drawUpliftTickedLgt>, u"delta-lgt-ticks"},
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
