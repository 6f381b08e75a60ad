// The reading counts of an inserted level: loaded and unloaded counts by standard code, and the
// loading-level lists by test category, with their defaults.
#include "core/standards/LevelReadings.h"

#include <QString>

#include <gtest/gtest.h>

using namespace vrt;

namespace {

// The load is held as text, because the function parses it itself: empty and non-numeric text are
// cases here beside real numbers.
struct NewLevelCase {
    int code;
    const char16_t* load;
    int expected;
};

struct LoadingLevelCase {
    int testType;
    int code;
    int expected;
};

} // namespace

// Code 1 shows how the load text is judged: "", "abc", "0.0" and "-0" count as zero and give 8,
// while "0.01" already counts as a load and gives 4. Codes 0 and 141 give one count for either
// load.
TEST(LevelReadingsTest, NewLevelCountsByCodeAndZeroLoad) {
    const NewLevelCase cases[] = {
        {1, u"120", 4},  {1, u"0", 8},    {1, u"", 8},     {1, u"abc", 8},   {1, u"0.0", 8},
        {1, u"-0", 8},   {1, u"0.01", 4}, {0, u"0", 5},    {0, u"300", 5},   {141, u"0", 2},
        {141, u"50", 2}, {68, u"0", 13},  {68, u"0.5", 5}, {89, u"0", 19},   {90, u"-10", 7},
        {9, u"0", 6},    {9, u"200", 4},  {150, u"0", 6},  {409, u"200", 4}, {90000, u"0", 6},
        {77, u"0", 4},   {77, u"100", 3}, {155, u"0", 6},  {147, u"0", 8},   {6, u"0", 7},
        {6, u"100", 2},  {92, u"0", 10},  {74, u"0", 10},
    };
    for (const NewLevelCase& c : cases)
        EXPECT_EQ(readingsForNewLevel(c.code, QStringView(c.load)), c.expected)
            << "code " << c.code << " load " << QString::fromUtf16(c.load).toStdString();
}

// The rows put the test type first but the function takes the code first; both are int, so swapped
// arguments would still compile. Code 31 gives 3, 7 or 9 under types 3, 1 and 2, so neither
// argument decides alone.
TEST(LevelReadingsTest, LoadingLevelCountsByCategory) {
    const LoadingLevelCase cases[] = {
        {1, 5, 8},   {1, 263, 7},  {1, 0, 13},  {1, 9, 7},   {1, 90001, 7}, {3, 20, 4},
        {3, 130, 1}, {3, 106, 1},  {3, 114, 1}, {3, 150, 3}, {3, 204, 3},   {3, 300, 3},
        {3, 23, 4},  {3, 30, 4},   {3, 31, 3},  {4, 62, 1},  {4, 77, 5},    {6, 1, 1},
        {7, 1, 1},   {-1, 1, 1},   {8, 5, 1},   {1, 118, 7}, {5, 118, 6},   {1, 31, 7},
        {2, 31, 9},  {0, 155, 13}, {0, 1, 7},   {2, 286, 8}, {5, 169, 9},   {3, 247, 1},
    };
    for (const LoadingLevelCase& c : cases)
        EXPECT_EQ(readingsPerLoadingLevel(c.code, c.testType), c.expected)
            << "type " << c.testType << " code " << c.code;
}

// Equality is allowed, since code 141 gives 2 both ways. The sweep also runs over numbers that no
// standard uses, but stops far below the custom codes from 90000.
TEST(LevelReadingsTest, UnloadedCountNeverBelowLoadedCount) {
    for (int code = 0; code <= 410; ++code)
        EXPECT_GE(readingsForNewLevel(code, u"0"), readingsForNewLevel(code, u"1")) << code;
}
