// Logarithms of the time axes.
#include "core/base/Logarithm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

using namespace vrt;

namespace {

// Pins two logarithms that differ at the low end: Log10Min1 raises its argument to at least 1, so
// its result is never negative, while Log10 gives negative results below 1 and an empty optional
// for zero, negative or non-finite arguments.
TEST(Logarithm, ValuesBelowOneCountAsOneAndTheArgumentIsLeftAlone) {
    const std::pair<double, double> cases[] = {{-3, 0}, {0, 0},  {0.5, 0},
                                               {1, 0},  {10, 1}, {100, 2}};
    for (auto [x, lg] : cases) EXPECT_DOUBLE_EQ(Log10Min1(x), lg) << x;
    double minutes = 0.5;
    Log10Min1(minutes);
    EXPECT_EQ(minutes, 0.5);
}

TEST(Logarithm, Log10HasNoLowerLimitAndNothingWhereNoLogarithmExists) {
    EXPECT_NEAR(*Log10(0.5), -0.30103, 1e-5);
    EXPECT_DOUBLE_EQ(*Log10(1000), 3);
    for (double x : {0.0, -2.0, std::nan(""), std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(Log10(x).has_value()) << x;
}

} // namespace
