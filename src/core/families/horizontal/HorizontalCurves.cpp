// The horizontal family's curves: the H0-t-Y0 and ΔY0/ΔH-H charts in the places of curves 1 and
// 2, and the report's charts of horizontal tests, by name.
#include "core/families/horizontal/HorizontalFamily.h"

#include "core/families/horizontal/HorizontalCharts.h"
#include "core/family/Family.h"

namespace vrt {

namespace {

// The multi-cycle charts on the screen and in the report; the single-cycle charts (of tests
// read as vertical ones, whose standard or category asks for them) in the report only.
constexpr FamilyChart HorizontalChartList[] = {
    {u"h0-t-y0", drawWithoutContext<drawHorizontalTimeChart>, nullptr, true, true},
    {u"h0-dy0-dh", drawWithoutContext<drawHorizontalRatioChart>, nullptr, true, true},
    {u"h-dy0-dh", drawWithoutContext<drawLevelRatioChart>, nullptr, false, true},
    {u"lgh-lgy", drawWithoutContext<drawLevelLogChart>, nullptr, false, true},
    {u"lgh-lgy-steps", drawWithoutContext<drawLevelLogStepsChart>, nullptr, false, true},
    {u"lgh-lgy-decades", drawWithoutContext<drawLevelLogDecadesChart>, nullptr, false, true},
};

constexpr const char16_t* HorizontalCurveViews[] = {u"h0-t-y0", u"h0-dy0-dh"};

} // namespace

const FamilyCurves& horizontalCurves() {
    // Its pictures are named for its own H0-t-Y0 and H0-△Y0△H0 curves.
    static const FamilyCurves curves{.verticalCurves = false,
                                     .pictureNameEndings = {u"H0-t-Y0", u"H0-△Y0△H0", u""},
                                     .charts = HorizontalChartList,
                                     .curveViewCharts = HorizontalCurveViews,
                                     .pointUnderPointer = horizontalPointUnderPointer,
                                     .ownScales = &horizontalScaleControls()};
    return curves;
}

} // namespace vrt
