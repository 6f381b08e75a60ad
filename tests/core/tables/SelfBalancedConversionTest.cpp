// The equivalent pile-top conversion of a self-balanced test, through its table (the family's
// view 2): the rounding of (Q − W) / γ, a worked conversion of both pile types, the cases that
// leave values out and the load formats.
#include "core/families/selfbalanced/SelfBalancedConversion.h"
#include "core/model/DataKinds.h"
#include "core/model/RecordTable.h"
#include "core/model/Session.h"
#include "core/platform/GridModel.h"
#include "core/platform/ToolStates.h"
#include "core/tables/TableViews.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace vrt;

namespace selfbalanced_conversion_tests {

namespace {

struct Level {
    double load;
    double downward; // cumulative, mm
    double upward;   // cumulative, mm
};

// A self-balanced test with these levels summarised and these header items in rows 61 to 66.
std::unique_ptr<Session> convertedTest(const std::vector<Level>& levels,
                                       const std::array<const char*, 6>& parameters,
                                       bool uplift = false) {
    auto s = std::make_unique<Session>();
    s->CurrentFilePath = QStringLiteral("/data/Z1.zph");
    s->test.DataKind = DataKindCode::SelfBalanced;
    s->test.StandardCode = 60;
    s->test.SelfBalancedUplift = uplift;
    for (int k = 0; k < 6; ++k)
        setHeaderText(s->test.RecordTable, 61 + k, Field::A,
                      QString::fromUtf8(parameters[std::size_t(k)]));
    for (const Level& l : levels) {
        s->derived.LevelSummary.push_back({.Load = l.load, .CumulativeSettlement = l.downward});
        s->derived.UpwardLevelSummary.push_back({.Load = l.load, .CumulativeSettlement = l.upward});
        s->derived.MaxLoad = std::max(s->derived.MaxLoad, float(l.load));
    }
    return s;
}

GridModel conversionTable(Session& s) {
    GridModel grid;
    ToolStates tools;
    s.view.TableView = 2;
    const CommandResult shown = showCurrentTable(s, {}, grid, tools);
    EXPECT_TRUE(shown.changed());
    return grid;
}

QStringList rowTexts(const GridModel& grid, int row) {
    QStringList texts;
    for (int c = 0; c < grid.cols(); ++c) texts << grid.text(row, c);
    return texts;
}

// L 12 m, Ep 3E+07 kPa, Ap 0.5 m², W 100 kN, γ 0.8: 2 × Ep × Ap is 3E+07.
constexpr std::array<const char*, 6> Pile = {"12", "3E+07", "0.5", "100", "0.8", "1.2"};

} // namespace

TEST(SelfBalancedConversion, ConvertsACompressionPileLevelByLevel) {
    auto s = convertedTest({{500, 2, 1}, {1000, 5, 2}, {1500, 9.1, 3}, {0, 4.3, 0.5}}, Pile);
    const GridModel grid = conversionTable(*s);
    ASSERT_EQ(grid.rows(), 6);
    ASSERT_EQ(grid.cols(), 8);
    EXPECT_EQ(rowTexts(grid, 0), (QStringList{"编号", "加载值(kN)", "Ql(kN)", "Qu(kN)", "(Qu-w)/r",
                                              "S1(mm)", "S2(mm)", "总位移(mm)"}));
    EXPECT_EQ(rowTexts(grid, 1), rowTexts(grid, 0));
    // Q + (Q − W) / γ; S2 = 1000 L ((Q − W) / γ + 2Q) / (2 Ep Ap); the total adds S1.
    EXPECT_EQ(rowTexts(grid, 2),
              (QStringList{"1", "1000", "500", "500", "500", "2.00", "0.60", "2.60"}));
    EXPECT_EQ(rowTexts(grid, 3),
              (QStringList{"2", "2125", "1000", "1000", "1125", "5.00", "1.25", "6.25"}));
    EXPECT_EQ(rowTexts(grid, 4),
              (QStringList{"3", "3250", "1500", "1500", "1750", "9.10", "1.90", "11.00"}));
    // The last level unloaded to nothing bears no weight: W counts as 0 there alone.
    EXPECT_EQ(rowTexts(grid, 5), (QStringList{"4", "0", "0", "0", "0", "4.30", "0.00", "4.30"}));

    const SelfBalancedConversion c = convertSelfBalanced(s->test, s->derived);
    ASSERT_EQ(c.levels.size(), 4u);
    EXPECT_FLOAT_EQ(*c.levels[1].load, 2125);
    EXPECT_NEAR(*c.levels[1].displacement, 6.25, 1e-5);
    EXPECT_FLOAT_EQ(c.levels[1].levelLoad, 1000);
}

TEST(SelfBalancedConversion, RoundsTheReducedLoadHalfToEven) {
    struct Case {
        double load;
        const char* weight;
        const char* correction;
        const char* equivalent; // Q + the reduced load rounded to a whole number
        const char* reduced;    // as the table shows it, in the load format
    } cases[] = {
        {200, "35", "2", "282.00", "82.50"},   // 82.5 adds 82
        {200, "33", "2", "284.00", "83.50"},   // 83.5 adds 84
        {200, "34.2", "2", "283.00", "82.90"}, // 82.9 adds 83
        {200, "300", "1", "200.00", "0.00"},   // below W the upper pile carries nothing
    };
    for (const Case& c : cases) {
        auto s =
            convertedTest({{c.load, 1, 1}}, {"12", "3E+07", "0.5", c.weight, c.correction, "1"});
        s->derived.LoadHasDecimals = true;
        const GridModel grid = conversionTable(*s);
        EXPECT_EQ(grid.text(2, 1), c.equivalent) << c.weight << " / " << c.correction;
        EXPECT_EQ(grid.text(2, 4), c.reduced) << c.weight << " / " << c.correction;
    }
}

TEST(SelfBalancedConversion, UpliftPileTakesTheUpwardSeriesAndItsOwnFactor) {
    struct Case {
        std::array<const char*, 6> parameters;
        QStringList row;
    } cases[] = {
        // Q / γ2; the upward displacement plus S2.
        {Pile, {"1", "833", "1000", "1000", "1125", "2.00", "1.25", "3.25"}},
        // γ2 of 0 counts as 1; W of 0 still adds S2 (with (Q − 0) / γ = 1250: 1.30).
        {{"12", "3E+07", "0.5", "0", "0.8", "0"},
         {"1", "1000", "1000", "1000", "1250", "2.00", "1.30", "3.30"}},
        // W below 0, or L, Ep, Ap or γ not given: no compression term, S2 shown as 0.
        {{"12", "3E+07", "0.5", "-5", "0.8", "2"},
         {"1", "500", "1000", "1000", "1256", "2.00", "0.00", "2.00"}},
        {{"", "3E+07", "0.5", "100", "0.8", "2"},
         {"1", "500", "1000", "1000", "1125", "2.00", "0.00", "2.00"}},
        {{"12", "3E+07", "0.5", "100", "abc", "2"},
         {"1", "500", "1000", "1000", "", "2.00", "0.00", "2.00"}},
    };
    for (const Case& c : cases) {
        auto s = convertedTest({{1000, 7, 2}}, c.parameters, true);
        EXPECT_EQ(rowTexts(conversionTable(*s), 2), c.row) << c.parameters[3];
    }
    // A level the upward series lacks keeps its displacement out.
    auto s = convertedTest({{1000, 7, 2}, {2000, 9, 3}}, Pile, true);
    s->derived.UpwardLevelSummary.pop_back();
    EXPECT_EQ(rowTexts(conversionTable(*s), 3),
              (QStringList{"2", "1667", "2000", "2000", "2375", "", "2.55", ""}));
}

TEST(SelfBalancedConversion, CompressionPileWithoutDivisorLeavesTheValuesOut) {
    // γ of 0: neither the load nor the compression term can be formed.
    auto noCorrection = convertedTest({{1000, 5, 2}}, {"12", "3E+07", "0.5", "100", "0", "1"});
    EXPECT_EQ(rowTexts(conversionTable(*noCorrection), 2),
              (QStringList{"1", "", "1000", "1000", "", "5.00", "", ""}));
    // Ep of 0: the load converts, the displacement cannot.
    auto noModulus = convertedTest({{1000, 5, 2}}, {"12", "0", "0.5", "100", "0.8", "1"});
    EXPECT_EQ(rowTexts(conversionTable(*noModulus), 2),
              (QStringList{"1", "2125", "1000", "1000", "1125", "5.00", "", ""}));
}

TEST(SelfBalancedConversion, LoadsTakeTheFormatOfTheMaximumLoad) {
    struct Case {
        bool decimals;
        float maxLoad;
        const char* load; // Q 500.25, the equivalent 500.25 + 500
    } cases[] = {
        {true, 999.99f, "1000.25"},
        {true, 1000, "1000.3"},
        {true, 10000, "1000"},
        {false, 999.99f, "1000"},
    };
    for (const Case& c : cases) {
        auto s = convertedTest({{500.25, 1, 1}}, {"12", "3E+07", "0.5", "100.25", "0.8", "1"});
        s->derived.LoadHasDecimals = c.decimals;
        s->derived.MaxLoad = c.maxLoad;
        const GridModel grid = conversionTable(*s);
        EXPECT_EQ(grid.text(2, 1), c.load) << c.maxLoad;
        EXPECT_EQ(grid.text(2, 2), grid.text(2, 3));
    }
}

TEST(SelfBalancedConversion, ParametersAreReadFromTheHeaderAtEveryUse) {
    auto s = convertedTest({{1000, 5, 2}}, Pile);
    EXPECT_EQ(conversionTable(*s).text(2, 1), "2125");
    setHeaderText(s->test.RecordTable, 64, Field::A, u"200");
    EXPECT_EQ(conversionTable(*s).text(2, 1), "2000");
    const ConversionParameters p = conversionParameters(s->test);
    EXPECT_FLOAT_EQ(p.modulus, 3e7f);
    EXPECT_FLOAT_EQ(p.weight, 200);
    EXPECT_FLOAT_EQ(p.upliftFactor, 1.2f);
}

} // namespace selfbalanced_conversion_tests
