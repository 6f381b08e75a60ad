// Shared display and text helpers.
#include "core/model/Helpers.h"

#include <gtest/gtest.h>

using namespace vrt;

namespace {

// A maximum load of exactly 1000 or 10000 already belongs to the coarser format: 999.9 gives two
// decimals, 1000 one and 10000 none.
TEST(DisplayFormats, LoadDecimalsFollowTheMaximumLoadAndRockStandardsShowThreeDecimals) {
    EXPECT_EQ(FormatLoadValue(12.345f, 999.9f), u"12.35");
    EXPECT_EQ(FormatLoadValue(12.345f, 1000), u"12.3");
    EXPECT_EQ(FormatLoadValue(12.345f, 10000), u"12");
    EXPECT_EQ(FormatSettlement(1.2345f, 22), u"1.235");
    EXPECT_EQ(FormatSettlement(1.2345f, 21), u"1.23");
}

TEST(FirmwareCheck, TheLastMatchingModelDecides) {
    // VRT7K2BS also contains 7K2B, whose limit of 3.7.7 would refuse 2.3.0; the later match
    // overrides it. Model names are case-sensitive, and V2.30 does not pass for 2.3.0.
    const std::pair<const char16_t*, bool> cases[] = {
        {u"VRT6K1 V2.3.0", true},  {u"VRT6K1 V2.2.9", false},    {u"7K2B 3.7.7", true},
        {u"7K2B 3.7.6", false},    {u"vrt6k1 2.3.0", false},     {u"7k2b 3.7.7", false},
        {u"VRT7K2BS 2.3.0", true}, {u"VRT7K2CS(4) 2.3.0", true}, {u"VRT7K2CS 2.2.0", false},
        {u"VRT6K1 V2.30", false},  {u"OTHER 9.9.9", false},      {u"", false},
    };
    for (auto [id, extras] : cases)
        EXPECT_EQ(FirmwareCheck(QString::fromUtf16(id)), extras)
            << QString::fromUtf16(id).toStdString();
}

TEST(TextHelpers, JunkCharactersAreRemovedInOrder) {
    EXPECT_EQ(StripJunkChars(u"a?b碱c€d@e？f"), u"abcdef");
    // Ordinary Chinese text, spaces and hyphens must survive.
    EXPECT_EQ(StripJunkChars(u"桩号 S-1"), u"桩号 S-1");
}

TEST(TextHelpers, WithinHalfStepAndSorting) {
    // Half of step 4 is 2, and the limit itself counts: 12 is 2 from 10. 13 is 3 from 10 and 7
    // from 20, so it fails, but passes once the third value is 15.
    EXPECT_TRUE(WithinHalfStep(10, 12, 20, 4));
    EXPECT_FALSE(WithinHalfStep(10, 13, 20, 4));
    EXPECT_TRUE(WithinHalfStep(10, 13, 15, 4));
    std::vector<double> v{3, 1, 2, 1};
    SortAscending(v);
    EXPECT_EQ(v, (std::vector<double>{1, 1, 2, 3}));
    std::vector<double> one{7};
    SortAscending(one);
    EXPECT_EQ(one, std::vector<double>{7});
}

} // namespace
