// The open test's curve on the Q-s chart: its points, the dotted unloading branch, the name
// label while files are compared, and the level-load labels of the variant layout.
#include "QsChartFixtures.h"
#include "core/charts/QsChart.h"

#include <gtest/gtest.h>

using namespace vrt;
using namespace vrt::qstests;

namespace {

// The calls from the curve's first segment on: the first call before the first circle.
std::vector<DrawCall> curveCalls(const ChartCanvas& canvas) {
    const auto& calls = canvas.calls();
    for (std::size_t i = 1; i < calls.size(); ++i)
        if (calls[i].kind == Kind::Circle)
            return {calls.begin() + static_cast<std::ptrdiff_t>(i - 1), calls.end()};
    return {};
}

ChartCanvas draw(const Session& s, const ChartContext& context = {}) {
    ChartCanvas canvas;
    EXPECT_TRUE(drawQsCurve(s, context, canvas).changed());
    return canvas;
}

TEST(QsCurve, OnePointPerLevelFromTheOrigin) {
    auto s = levelsTest({{400, 0.73}, {800, 1.41}, {400, 1.2}});
    s->test.AxisStepLoad = 160;
    s->test.AxisStepSettlement = 0.6f;
    const ChartCanvas canvas = draw(*s);

    const auto x = [](double q) { return q * 200 / 160; };
    const auto y = [](float settlement) { return 1000 - double(settlement) * 200 / 0.6f; };
    const std::vector<DrawCall> curve = curveCalls(canvas);
    ASSERT_GE(curve.size(), 6u);
    const std::vector<DrawCall> points(curve.begin(), curve.begin() + 6);
    EXPECT_EQ(points,
              (std::vector<DrawCall>{lineCall(0, 1000, x(400), y(0.73f)), circle(x(400), y(0.73f)),
                                     lineTo(x(800), y(1.41f)), circle(x(800), y(1.41f)),
                                     lineTo(x(400), y(1.2f)), circle(x(400), y(1.2f))}));
    EXPECT_NEAR(points[2].a, 1000, 1e-9);
    EXPECT_NEAR(points[2].b, 530, 1e-3);

    // Drawn solid, black and thick; nothing else carries circles.
    const auto& calls = canvas.calls();
    const std::size_t first = calls.size() - curve.size();
    const std::vector<DrawCall> pen(calls.begin() + static_cast<std::ptrdiff_t>(first) - 4,
                                    calls.begin() + static_cast<std::ptrdiff_t>(first));
    EXPECT_EQ(pen, (std::vector<DrawCall>{penStyle(PenStyle::Solid), penColour(Black),
                                          fillColour(Black), penWidth(2)}));
    EXPECT_EQ(callsOf(canvas, Kind::Circle).size(), 3u);
}

TEST(QsCurve, DottedUnloadingBranchOnRequest) {
    // The maximum load held at two levels in a row: dotted from the first of them on.
    auto s = levelsTest({{200, 1}, {400, 2}, {400, 3}, {200, 2.5}});
    s->options.SettingsTable.setText(85, Field::A, u"1");
    const ChartCanvas canvas = draw(*s);
    const std::vector<DrawCall> curve = curveCalls(canvas);
    const std::vector<DrawCall> expected{
        lineCall(0, 1000, 200, 900),
        circle(200, 900),
        lineTo(400, 800),
        circle(400, 800),
        penStyle(PenStyle::Dot),
        lineTo(400, 700),
        circle(400, 700),
        lineTo(200, 750),
        circle(200, 750),
    };
    ASSERT_GE(curve.size(), expected.size());
    EXPECT_EQ(std::vector<DrawCall>(curve.begin(), curve.begin() + 9), expected);
    // The whole curve is thin.
    const auto& calls = canvas.calls();
    EXPECT_EQ(calls[calls.size() - curve.size() - 1], penWidth(1));

    // A test that never unloads stays solid; so does any test with the option off.
    auto loading = levelsTest({{200, 1}, {400, 2}});
    loading->options.SettingsTable.setText(85, Field::A, u"1");
    const std::vector<DrawCall> loadingCurve = curveCalls(draw(*loading));
    EXPECT_EQ(std::count(loadingCurve.begin(), loadingCurve.begin() + 4, penStyle(PenStyle::Dot)),
              0);
    s->options.SettingsTable.setText(85, Field::A, u"0");
    const std::vector<DrawCall> off = curveCalls(draw(*s));
    EXPECT_EQ(std::count(off.begin(), off.begin() + 8, penStyle(PenStyle::Dot)), 0);
}

TEST(QsCurve, NameLabelWhileFilesAreCompared) {
    auto s = levelsTest({{200, 1}, {400, 2}, {400, 3}, {200, 2.5}});
    s->view.CompareSlotNames[0] = QStringLiteral(" S-12 ");
    EXPECT_TRUE(textsOf(draw(*s)).back() != u"S-12"); // only the open test shown

    s->view.CompareCount = 2;
    const std::vector<DrawCall> texts = callsOf(draw(*s), Kind::Text);
    ASSERT_GE(texts.size(), 2u);
    // Both levels at the maximum load carry it.
    EXPECT_EQ(texts[texts.size() - 2], textAt(458, 820, "S-12"));
    EXPECT_EQ(texts.back(), textAt(458, 720, "S-12"));
}

TEST(QsCurve, NothingBeyondTheFrameWithoutLoadSettlementRows) {
    auto s = levelsTest({{200, 1}});
    s->test.LsRowCount = 0;
    setHeaderText(s->test.RecordTable, 50, Field::C, u"200");
    setHeaderText(s->test.RecordTable, 51, Field::C, u"1");
    const ChartCanvas canvas = draw(*s);
    EXPECT_TRUE(callsOf(canvas, Kind::Circle).empty());
    EXPECT_EQ(textsOf(canvas).size(), 3u + 6 + 6);                  // titles and axis labels
    EXPECT_EQ(callsOf(canvas, Kind::PenWidth).back(), penWidth(2)); // the curve's pen, no marks

    // One level: a line from the origin and one circle.
    s->test.LsRowCount = 2;
    const std::vector<DrawCall> one = curveCalls(draw(*s));
    EXPECT_EQ(one[0], lineCall(0, 1000, 200, 900));
    EXPECT_EQ(one[1], circle(200, 900));
}

TEST(QsCurve, AxesFixedBackwardsPlaceNoPoints) {
    // A negative step would fold every point out of the plot, to the left or above it.
    for (const auto& [stepLoad, stepSettlement] : {std::pair{-200.0f, 2.0f}, {200.0f, -2.0f}}) {
        for (const char* option : {"0", "1"}) {
            auto s = levelsTest({{200, 1}, {400, 2}});
            s->test.AxisStepLoad = stepLoad;
            s->test.AxisStepSettlement = stepSettlement;
            s->options.SettingsTable.setText(71, Field::A, QString::fromUtf8(option));
            setHeaderText(s->test.RecordTable, 50, Field::C, u"200");
            setHeaderText(s->test.RecordTable, 51, Field::C, u"1.5");
            const ChartCanvas canvas = draw(*s);
            EXPECT_TRUE(callsOf(canvas, Kind::Circle).empty());
            for (const DrawCall& call : callsOf(canvas, Kind::Text))
                EXPECT_FALSE(call.text.startsWith(u"Q=")) << "no mark";
        }
    }
}

TEST(QsCurve, LevelLoadLayoutLabelsTheLoadingLevels) {
    auto s = levelsTest({{100, 1}, {200, 2}, {300, 3}, {300, 4}, {100, 3}});
    s->options.SettingsTable.setText(71, Field::A, u"1");
    s->test.AxisStepLoad = 100;
    s->view.CompareCount = 2;
    s->view.CompareSlotNames[0] = QStringLiteral("S-3");
    setHeaderText(s->test.RecordTable, 6, Field::B, u"50");
    const ChartCanvas canvas = draw(*s);

    // After the curve: "0" at the origin, the load step's tick, then each loading level up to
    // the first at the maximum load, with its name label.
    const std::vector<DrawCall> pass = callsFrom(canvas, Kind::Text, 0, 1042);
    const std::vector<DrawCall> expected{
        textAt(0, 1042, "0"),          penStyle(PenStyle::Solid),
        lineCall(100, 985, 100, 1000), fontSize(30),
        textAt(200, 1042, "100"),      penStyle(PenStyle::Solid),
        lineCall(200, 985, 200, 1000), fontSize(30),
        textAt(400, 1042, "200"),      penStyle(PenStyle::Solid),
        lineCall(400, 985, 400, 1000), fontSize(30),
        textAt(600, 1042, "300"),      penStyle(PenStyle::Solid),
        lineCall(600, 985, 600, 1000), textAt(658, 720, "S-3"),
    };
    ASSERT_GE(pass.size(), expected.size());
    EXPECT_EQ(std::vector<DrawCall>(pass.begin(), pass.begin() + 16), expected);
    EXPECT_EQ(pass[16], penColour(paletteColour(12))); // the marks follow
    const Texts texts = textsOf(canvas);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), u"S-3"), 1);

    // A level beyond five and a half steps (steps fixed by hand) has no label or tick, and its
    // point past the frame is not drawn: the curve is cut at the frame.
    auto far = levelsTest({{300, 1}, {600, 2}});
    far->options.SettingsTable.setText(71, Field::A, u"1");
    far->test.AxisStepLoad = 100;
    const ChartCanvas farCanvas = draw(*far);
    EXPECT_EQ(callsOf(farCanvas, Kind::Circle).size(), 1u);
    const Texts farTexts = textsOf(farCanvas);
    EXPECT_EQ(std::count(farTexts.begin(), farTexts.end(), u"300"), 1);
    EXPECT_EQ(std::count(farTexts.begin(), farTexts.end(), u"600"), 0);
    EXPECT_EQ(callsFrom(farCanvas, Kind::Line, 1200, 985).size(), 0u);
}

TEST(QsCurve, LevelLoadLabelsShowDecimalsByLayoutAndMaximumLoad) {
    struct Case {
        int layout;
        bool decimals;
        double load;
        const char* label;
    };
    const Case cases[] = {
        {2, true, 150.5, "150.50"}, {3, true, 1500.25, "1500.3"}, {1, true, 12000.5, "12000"},
        {0, true, 150.5, "150"},    {0, true, 151.5, "152"},      {2, false, 150.5, "150"},
    };
    for (const Case& c : cases) {
        auto s = levelsTest({{c.load, 1}});
        s->options.SettingsTable.setText(71, Field::A, u"1");
        s->test.RecordLayout = c.layout;
        s->derived.LoadHasDecimals = c.decimals;
        s->test.AxisStepLoad = static_cast<float>(c.load);
        const std::vector<DrawCall> pass = callsFrom(draw(*s), Kind::Text, 0, 1042);
        ASSERT_GE(pass.size(), 4u);
        // Without a load step in the header the origin has no tick.
        EXPECT_EQ(pass[2], fontSize(30));
        EXPECT_EQ(pass[3].text, QString::fromUtf8(c.label)) << c.load;
    }
}

} // namespace
