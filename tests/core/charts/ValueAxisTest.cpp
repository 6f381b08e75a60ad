// The range of a five-step value axis: the test's step kept while it holds the values, grown
// through the automatic steps when it does not, negative values in whole steps before zero; and
// the labels of displacement axes.
#include "core/charts/ValueAxis.h"

#include <gtest/gtest.h>

using namespace vrt;

namespace {

TEST(ValueAxis, AutomaticStepsGrowUntilTheyHoldEveryValue) {
    struct Case {
        float step;
        bool fixedByHand;
        double smallest, largest;
        float expectedStep;
        int expectedBelowZero;
    };
    const Case cases[] = {
        {1.2f, false, 0, 5.95, 1.2f, 0},      // five steps reach 6 mm: kept
        {1.2f, false, 0, 6.0, 1.2f, 0},       // exactly at the axis's end
        {1.2f, false, 0, 8.84, 1.8f, 0},      // the first automatic step reaching 8.84: 9 mm
        {0.5f, false, 0, 2.9, 0.6f, 0},       // a step not of the table grows into it
        {1.8f, false, -5.19, 7.41, 3.0f, 2},  // -6 to 9: two steps above zero, three below
        {1.2f, false, -2.94, 5.95, 2.4f, 2},  // -4.8 to 7.2
        {1.2f, false, -0.5, 0, 1.2f, 1},      // only a small negative value: one step for it
        {1.2f, true, -5.19, 30, 1.2f, 0},     // fixed by hand: kept, what it leaves out is cut
        {-1.0f, false, 0, 30, -1.0f, 0},      // a step that places nothing is left alone
        {72.0f, false, -400, 800, 400.0f, 1}, // past the table: a third of the span
    };
    for (const Case& c : cases) {
        ValueSpan span;
        span.include(c.smallest);
        span.include(c.largest);
        const ValueAxis axis = holdingAxis(c.step, c.fixedByHand, span);
        EXPECT_FLOAT_EQ(axis.step, c.expectedStep) << c.smallest << " to " << c.largest;
        EXPECT_EQ(axis.stepsBelowZero, c.expectedBelowZero) << c.smallest << " to " << c.largest;
    }
}

TEST(ValueAxis, PlacesValuesFromItsStartAndLabelsThemWithTwoDecimals) {
    const ValueAxis axis{3.0f, 2};
    EXPECT_EQ(axis.start(), -6);
    EXPECT_NEAR(axis.units(-5.19, 200), 0.81 * 200 / 3, 1e-9);
    EXPECT_DOUBLE_EQ(axis.valueAt(1000, 200), 9);
    // Rounded once, halves to the even digit, and no "-0.00".
    EXPECT_EQ(displacementAxisLabel(-6), u"-6.00");
    EXPECT_EQ(displacementAxisLabel(1.666), u"1.67");
    EXPECT_EQ(displacementAxisLabel(0.125), u"0.12");
    EXPECT_EQ(displacementAxisLabel(-0.001), u"0.00");
}

} // namespace
