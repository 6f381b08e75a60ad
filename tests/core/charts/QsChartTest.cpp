// The Q-s command: which tests it draws, which it hands to curves of their own, and the whole
// chart of a test opened from its file.
#include "core/charts/QsChart.h"
#include "QsChartFixtures.h"
#include "core/files/OpenFile.h"

#include <gtest/gtest.h>

using namespace vrt;
using namespace vrt::qstests;

namespace {

TEST(QsChartCommand, TestsWithCurvesOfTheirOwnAreNotDrawnHere) {
    struct Case {
        int dataKind;
        int standard;
        int testType;
        bool threeGauges;
        const char* message;
    };
    // Self-balanced tests draw their own chart about a middle load axis, whatever the abscissa
    // option and the standard.
    for (const int standard : {5, 124}) {
        auto s = levelsTest({{200, 1}});
        s->test.DataKind = DataKindCode::SelfBalanced;
        s->test.StandardCode = standard;
        s->options.SettingsTable.setText(71, Field::A, u"1");
        ChartCanvas canvas;
        const CommandResult outcome = drawQsCurve(*s, {}, canvas);
        EXPECT_TRUE(outcome.changed()) << standard;
        EXPECT_TRUE(outcome.message.isEmpty()) << standard;
        ASSERT_GE(textsOf(canvas).size(), 2u);
        EXPECT_EQ(textsOf(canvas)[0], QStringLiteral("Q-s 曲线")) << standard;
        EXPECT_EQ(textsOf(canvas)[2], QStringLiteral("δ(mm)")) << standard;
    }
    // Anchor standards and test types draw the anchor chart, titled "P-s 曲线" here.
    const Case anchors[] = {{0, 124, 1, false, ""},
                            {0, 205, 1, true, ""},
                            {0, 294, 1, false, ""},
                            {0, 5, 6, false, ""}};
    for (const Case& c : anchors) {
        auto s = levelsTest({{200, 1}});
        s->test.StandardCode = c.standard;
        s->test.TestTypeCode = c.testType;
        s->view.ThreeGaugeMode = c.threeGauges;
        ChartCanvas canvas;
        EXPECT_TRUE(drawQsCurve(*s, {}, canvas).changed()) << c.standard;
        ASSERT_FALSE(textsOf(canvas).empty());
        EXPECT_EQ(textsOf(canvas)[0], QStringLiteral("P-s 曲线")) << c.standard;
    }
    // Uplift tests and the variant standards draw the uplift chart, titled by code.
    const Case uplifts[] = {{0, 56, 1, false, "Q-s  曲线"},
                            {0, 184, 1, false, "Q-s  曲线"},
                            {0, 280, 1, false, "P-s  曲线"},
                            {0, 5, 5, false, "U-δ 曲线"}};
    for (const Case& c : uplifts) {
        auto s = levelsTest({{200, 1}});
        s->test.StandardCode = c.standard;
        s->test.TestTypeCode = c.testType;
        ChartCanvas canvas;
        EXPECT_TRUE(drawQsCurve(*s, {}, canvas).changed()) << c.standard;
        ASSERT_FALSE(textsOf(canvas).empty());
        EXPECT_EQ(textsOf(canvas)[0], QString::fromUtf8(c.message)) << c.standard;
    }
    // Codes just beside the lists are ordinary vertical tests.
    for (int standard : {54, 57, 203, 286}) {
        auto s = levelsTest({{200, 1}});
        s->test.StandardCode = standard;
        ChartCanvas canvas;
        EXPECT_TRUE(drawQsCurve(*s, {}, canvas).changed()) << standard;
        EXPECT_EQ(callsOf(canvas, Kind::Circle).size(), 1u) << standard;
    }
}

TEST(QsChartCommand, AbscissaOptionChoosesTheLevelLoadLayout) {
    auto s = levelsTest({{200, 1}, {400, 2}});
    for (const char* option : {"0", "2", "x", "1"}) {
        s->options.SettingsTable.setText(71, Field::A, QString::fromUtf8(option));
        ChartCanvas canvas;
        EXPECT_TRUE(drawQsCurve(*s, {}, canvas).changed());
        // The five-step layout has a dotted grid line at x = 200; the level-load layout none.
        const bool grid = !callsFrom(canvas, Kind::Line, 200, 0).empty();
        EXPECT_EQ(grid, std::string(option) != "1") << option;
    }
    ChartCanvas direct;
    drawQsChartByLevels(*s, {}, direct);
    ChartCanvas viaCommand;
    drawQsCurve(*s, {}, viaCommand);
    EXPECT_EQ(direct.calls(), viaCommand.calls());
}

TEST(QsChartCommand, ChartOfAnOpenedFile) {
    Session previous;
    validateSettings(previous.options.SettingsTable);
    ReadOutcome opened = openRecordFile(QStringLiteral(VRT_FIXTURES "/files/slow-test.vrt"),
                                        previous, OpenEntry::ByName);
    ASSERT_TRUE(opened.session);
    const Session& s = *opened.session;
    ASSERT_EQ(s.derived.LevelCount(), 2);
    const float stepLoad = s.test.AxisStepLoad, stepSettlement = s.test.AxisStepSettlement;
    EXPECT_EQ(stepLoad, 160);
    EXPECT_FLOAT_EQ(stepSettlement, 0.6f);

    ChartCanvas canvas;
    const Session before = s.duplicate();
    ASSERT_TRUE(drawQsCurve(s, {}, canvas).changed());

    const Texts texts = textsOf(canvas);
    const Texts expected{"Q-s 曲线", "Q(kN)", "s(mm)", "0",    "160",  "320",  "480", "640",
                         "800",      "3.00",  "2.40",  "1.80", "1.20", "0.60", "0.00"};
    EXPECT_EQ(texts, expected);

    // The levels 400 kN 0.73 mm, 800 kN 1.41 mm, 400 kN 1.20 mm from the origin.
    const auto x = [&](double q) { return q * 200 / stepLoad; };
    const auto y = [&](float settlement) {
        return 1000 - double(settlement) * 200 / stepSettlement;
    };
    const std::vector<DrawCall> curve = callsOf(canvas, Kind::Circle);
    ASSERT_EQ(curve.size(), 3u);
    const std::pair<double, float> levels[] = {{400, 0.73f}, {800, 1.41f}, {400, 1.20f}};
    for (std::size_t r = 0; r < 3; ++r) {
        EXPECT_NEAR(curve[r].a, x(levels[r].first), 1e-6) << r;
        EXPECT_NEAR(curve[r].b, y(levels[r].second), 1e-4) << r;
    }
    EXPECT_NEAR(curve[1].b, 530, 0.01);
    const std::vector<DrawCall> segments = callsOf(canvas, Kind::LineTo);
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[1].a, curve[2].a);
    EXPECT_EQ(segments[1].b, curve[2].b);
    EXPECT_FALSE(callsFrom(canvas, Kind::Line, 0, 1000).empty());

    // Drawing changed nothing of the test.
    EXPECT_TRUE(s.test.RecordTable == before.test.RecordTable);
    EXPECT_EQ(s.test.AxisStepLoad, before.test.AxisStepLoad);
}

} // namespace
