// Reading the anchor level plans data: what a line gives a code, and a malformed line stopping
// with its number.
#include "core/files/AnchorSchemeTables.h"

#include <QString>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace vrt;

namespace {

const QString PlanDataHeader = u"# plans\ncode\tsingleCycle\tcycleScheme\tcycleReadings\n"_qs;

} // namespace

TEST(AnchorPlanData, ALineGivesItsCodeThePlanOrTheScheme) {
    const AnchorPlanTable table =
        parseAnchorPlans(PlanDataHeader + u"7\t1,2.5,10/3,16/8,0/2,2\t\t\n"
                                          u"8\t\t1,3,1@3,7.5,3\t2,16;2,2,16/2;\n"
                                          u"9\t1,10/2//\t\t\n"_qs);
    ASSERT_EQ(table.size(), 3u);
    const AnchorPlanRow& single = table.at(7);
    ASSERT_TRUE(single.single);
    EXPECT_EQ(single.single->loading, (std::vector<float>{1, 2.5f, 10}));
    EXPECT_EQ(single.single->loadingReadings, (std::vector<int>{3, 16}));
    EXPECT_EQ(single.single->unloading, (std::vector<float>{8, 0}));
    EXPECT_EQ(single.single->unloadingReadings, (std::vector<int>{2, 2}));
    EXPECT_TRUE(single.cycles.empty());

    const AnchorPlanRow& cyclic = table.at(8);
    EXPECT_FALSE(cyclic.single);
    EXPECT_EQ(cyclic.cycles, (std::vector<std::vector<float>>{{1, 3, 1}, {3, 7.5f, 3}}));
    EXPECT_EQ(cyclic.cycleLoadingReadings, (std::vector<std::vector<int>>{{2, 16}, {2, 2, 16}}));
    // An empty unloading list of a cycle is kept in its place, not dropped.
    EXPECT_EQ(cyclic.cycleUnloadingReadings, (std::vector<std::vector<int>>{{2}, {}}));

    EXPECT_TRUE(table.at(9).single->unloading.empty());
}

TEST(AnchorPlanData, AMalformedLineStopsWithItsNumber) {
    const struct {
        const char* what;
        const char* line;
        const char* message;
    } cases[] = {
        {"three plan lists", "7\t1,2/3,3/1\t\t", "line 3: singleCycle must be"},
        {"no loading level", "7\t/1/1/1\t\t", "line 3: singleCycle has no loading level"},
        {"a level that is no number", "7\t1,x/1,1//\t\t", "the level \"x\" is not a number"},
        {"a signed level", "7\t1,-2/1,1//\t\t", "the level \"-2\" is not a number"},
        {"an empty level", "7\t1,,2/1,1//\t\t", "the level \"\" is not a number"},
        {"a count that is no number", "7\t1,2/1,1.5//\t\t", "\"1.5\" is not a whole number"},
        {"a plan and a scheme", "7\t1/1//\t1,3,1\t", "single-cycle plan or a cycle scheme"},
        {"an empty cycle", "7\t\t1,3,1@@1,5,1\t", "cycleScheme has an empty cycle"},
        {"readings without halves", "7\t\t1,3,1\t2,2", "cycleReadings must be"},
        {"readings for no scheme", "7\t\t\t2/2", "as many cycles as cycleScheme"},
        {"more loading cycles", "7\t\t1,3,1\t2;2/2", "as many cycles as cycleScheme"},
        {"fewer unloading cycles", "7\t\t1,3,1@1,5,1\t2;2/2", "as many cycles as cycleScheme"},
        {"a code that is no number", "7a\t1/1//\t\t", "line 3: code \"7a\""},
        {"too few fields", "7\t1/1//\t", "line 3: 3 fields where 4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            parseAnchorPlans(PlanDataHeader + QString::fromUtf8(c.line));
            ADD_FAILURE() << "parsed";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    try {
        parseAnchorPlans(PlanDataHeader + u"7\t1/1//\t\t\n7\t2/1//\t\t"_qs);
        ADD_FAILURE() << "parsed";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("line 4: code 7 is already listed on line 3"),
                  std::string::npos)
            << e.what();
    }
}
