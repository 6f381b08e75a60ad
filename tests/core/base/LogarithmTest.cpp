// Logarithms of the time axes.
#include "core/base/Logarithm.h"

#include <gtest/gtest.h>

#include <utility>

using namespace vrt;

namespace {

TEST(Logarithm, ValuesBelowOneCountAsOneAndTheArgumentIsLeftAlone) {
    const std::pair<double, double> cases[] = {{-3, 0}, {0, 0},  {0.5, 0},
                                               {1, 0},  {10, 1}, {100, 2}};
    for (auto [x, lg] : cases) EXPECT_DOUBLE_EQ(Log10Min1(x), lg) << x;
    double minutes = 0.5;
    Log10Min1(minutes);
    EXPECT_EQ(minutes, 0.5);
}

} // namespace
