// The s-lgt command: the hand-over to the charts of other test families, the frame, the
// standard time decades and the displacement axis.
#include "SlgtTestSupport.h"

#include "core/model/Session.h"
#include "core/platform/ChartCanvas.h"

#include <gtest/gtest.h>

using namespace vrt;
using namespace vrt::slgttests;

namespace {

Session closedTest() {
    Session s = slgtTest({});
    s.CurrentFilePath.clear();
    return s;
}

TEST(SlgtFrame, WithoutADocumentOnlyTheFrameIsDrawn) {
    Session s = closedTest();
    ChartCanvas canvas;
    canvas.line(1, 2, 3, 4); // an earlier drawing is cleared
    const CommandResult outcome = drawSlgtCurve(s, {}, canvas);
    EXPECT_TRUE(outcome.changed());
    EXPECT_TRUE(outcome.message.isEmpty());

    const auto& calls = canvas.calls();
    ASSERT_GE(calls.size(), 20u);
    EXPECT_EQ(calls[0], call(Kind::Window, -150, 1300, 1200, -1300));
    EXPECT_EQ(calls[1].kind, Kind::PenColour);
    EXPECT_EQ(calls[2].kind, Kind::FillColour);
    EXPECT_EQ(calls[3].kind, Kind::TextColour);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(calls[i].colour, Colour::fromValue(0));
    EXPECT_EQ(calls[4].kind, Kind::Font);
    EXPECT_EQ(calls[4].text, QStringLiteral("Tahoma"));
    EXPECT_EQ(calls[4].a, 30);
    EXPECT_EQ(calls[5], call(Kind::PenWidth, 2));
    EXPECT_EQ(calls[6].style, PenStyle::Solid);
    EXPECT_EQ(calls[7].a, 45);
    expectCalls({calls.begin() + 8, calls.begin() + 9}, {text(500, 1150, "s-lgt 曲线")});
    EXPECT_EQ(calls[9].a, 30);
    expectCalls({calls.begin() + 10, calls.begin() + 18},
                {text(1060, 980, "lgt(min)"), text(60, -40, "s(mm)"), line(0, -70, 0, 1000),
                 line(0, 1000, 1070, 1000), line(0, -70, -6, -45), line(0, -70, 4, -45),
                 line(1070, 1000, 1045, 1006), line(1070, 1000, 1045, 995)});

    // Nothing of a curve: no pen of the curves, no circle, no level label.
    EXPECT_TRUE(callsOf(canvas, Kind::Circle).empty());
    EXPECT_EQ(callsOf(canvas, Kind::PenWidth).size(), 1u);
}

// The decades of the time axis: three up to 1000 minutes while the longest level is shorter,
// four up to 10000 from 1000 minutes on.
TEST(SlgtFrame, TheLongestLevelChoosesThreeOrFourDecades) {
    struct Case {
        int maxElapsed;
        double decade;
        std::vector<const char*> labels;
    };
    const std::vector<Case> cases{{999, 1000.0 / 3, {"1", "10", "100", "1000"}},
                                  {1000, 250, {"1", "10", "100", "1000", "10000"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxElapsed);
        Session s = closedTest();
        s.derived.MaxElapsedMinutes = c.maxElapsed;
        ChartCanvas canvas;
        drawSlgtCurve(s, {}, canvas);

        const int decades = int(c.labels.size()) - 1;
        std::vector<DrawCall> minor, major, labels;
        for (const DrawCall& call : canvas.calls()) {
            if (call.kind == Kind::Line && call.b == 1000 && call.d == 990) minor.push_back(call);
            if (call.kind == Kind::Line && call.b == 1000 && call.d == 985) major.push_back(call);
            if (call.kind == Kind::Text && call.b == 1042) labels.push_back(call);
        }
        ASSERT_EQ(minor.size(), std::size_t(8 * decades));
        EXPECT_NEAR(minor[0].a, c.decade * std::log10(2.0), 1e-9);       // 2 minutes
        EXPECT_NEAR(minor[1].a, c.decade * (1 + std::log10(2.0)), 1e-9); // 20 minutes
        EXPECT_NEAR(minor.back().a, c.decade * (decades - 1 + std::log10(9.0)), 1e-9);

        ASSERT_EQ(major.size(), std::size_t(decades));
        ASSERT_EQ(labels.size(), c.labels.size());
        for (int k = 0; k <= decades; ++k) {
            EXPECT_EQ(labels[k].text, QString::fromUtf8(c.labels[k]));
            EXPECT_NEAR(labels[k].a, k * c.decade, 1e-9);
            if (k > 0) {
                EXPECT_NEAR(major[k - 1].a, k * c.decade, 1e-9);
            }
        }
    }
}

// The displacement axis reads 0 at the top and five steps at the bottom; a step of 0 counts as
// 1 mm; settings record 71 A set to 1 labels every 100 units instead of every 200.
TEST(SlgtFrame, DisplacementLabelsFollowTheStepAndTheTickMode) {
    struct Case {
        float step;
        const char* tickMode;
        std::vector<const char*> labels; // from the bottom (y 0) up
    };
    const std::vector<Case> cases{
        {0, "0", {"5.00", "4.00", "3.00", "2.00", "1.00", "0.00"}},
        {0,
         "1",
         {"5.00", "4.50", "4.00", "3.50", "3.00", "2.50", "2.00", "1.50", "1.00", "0.50", "0.00"}},
        {2.5f, "0", {"12.50", "10.00", "7.50", "5.00", "2.50", "0.00"}},
        {0.3f, "x", {"1.50", "1.20", "0.90", "0.60", "0.30", "0.00"}}, // no number: "五段"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        Session s = closedTest();
        s.test.AxisStepSettlement = c.step;
        s.options.SettingsTable.setText(71, Field::A, QString::fromLatin1(c.tickMode));
        ChartCanvas canvas;
        drawSlgtCurve(s, {}, canvas);

        std::vector<DrawCall> ticks, labels;
        for (const DrawCall& call : canvas.calls()) {
            if (call.kind == Kind::Line && call.a == 0 && call.b == call.d && call.c <= 15)
                ticks.push_back(call);
            if (call.kind == Kind::Text && call.a == -60) labels.push_back(call);
        }
        ASSERT_EQ(ticks.size(), 51u);
        ASSERT_EQ(labels.size(), c.labels.size());
        const int every = 1000 / int(c.labels.size() - 1);
        for (std::size_t k = 0; k < labels.size(); ++k) {
            EXPECT_EQ(labels[k].text, QString::fromLatin1(c.labels[k]));
            EXPECT_EQ(labels[k].b, double(k * every + 15));
        }
        // Tick lengths at 0, 20, 100 and 200 units.
        const bool byHundreds = every == 100;
        EXPECT_EQ(ticks[0].c, 15);
        EXPECT_EQ(ticks[1].c, 9);
        EXPECT_EQ(ticks[5].c, byHundreds ? 15 : 12);
        EXPECT_EQ(ticks[10].c, 15);
    }
}

TEST(SlgtCommand, TestFamiliesWithAChartOfTheirOwnAreHandedOver) {
    struct Case {
        int dataKind;
        int code;
        int testType;
        const char* conciseAxis; // settings record 72 A
        const char* message;     // empty: this chart is drawn
    };
    const std::vector<Case> cases{
        {2, 5, 1, "0", ""},   // the self-balanced chart
        {2, 130, 3, "0", ""}, // whatever its code
        {0, 111, 6, "0", ""}, // the single-cycle anchor chart
        {0, 42, 1, "1", ""},
        {0, 13, 1, "1", ""},  // the concise δ-lgt chart
        {0, 183, 1, "0", ""}, // the δ-lgt chart
        {0, 5, 5, "0", ""},
        {0, 42, 5, "0", ""},  // an uplift test of the single-cycle chart
        {0, 130, 3, "0", ""}, // the creep s-lgt chart, not the multi-cycle anchor chart
        {0, 227, 3, "0", ""},
        {0, 289, 3, "0", ""},
        {0, 124, 3, "0", ""}, // the creep-coefficient
                              // chart
        {0, 264, 3, "0", ""},
        {0, 5, 1, "0", ""},
        {0, 136, 1, "1", ""},
        {4, 5, 7, "0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dataKind << " " << c.code << " " << c.testType);
        Session s = slgtTest({{0, 100, 10, 0.5f}});
        s.test.DataKind = c.dataKind;
        s.test.StandardCode = c.code;
        s.test.TestTypeCode = c.testType;
        s.options.SettingsTable.setText(72, Field::A, QString::fromLatin1(c.conciseAxis));
        ChartCanvas canvas;
        const CommandResult outcome = drawSlgtCurve(s, {}, canvas);
        EXPECT_EQ(outcome.message.text, QString::fromUtf8(c.message));
        EXPECT_EQ(outcome.changed(), outcome.message.isEmpty());
        EXPECT_EQ(canvas.calls().empty(), !outcome.changed());
    }
}

// Settings record 72 A set to 1 gives the concise time axis: the end of the axis at 1000 in
// place of the decades; any other value, a text that is no number included, the decades.
TEST(SlgtCommand, TheAbscissaModeChoosesTheTimeAxis) {
    for (const char* mode : {"1", "0", "2", "简洁"}) {
        SCOPED_TRACE(mode);
        Session s = slgtTest({{0, 100, 10, 0.5f}, {0, 100, 20, 0.6f}});
        s.options.SettingsTable.setText(72, Field::A, QString::fromUtf8(mode));
        ChartCanvas canvas;
        EXPECT_TRUE(drawSlgtCurve(s, {}, canvas).changed());
        const std::vector<QString> texts = textsOf(canvas.calls());
        const bool concise = std::string(mode) == "1";
        EXPECT_EQ(std::count(texts.begin(), texts.end(), QStringLiteral("40")), concise ? 1 : 0);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), QStringLiteral("1000")), concise ? 0 : 1);
    }
}

// The curves are drawn 2 wide, or 1 wide when settings record 85 A is set; a value that is no
// number keeps the width of 2.
TEST(SlgtCommand, TheCurvePenFollowsTheDashedUnloadingOption) {
    for (const auto& [option, width] :
         std::vector<std::pair<const char*, double>>{{"0", 2}, {"1", 1}, {"abc", 2}}) {
        SCOPED_TRACE(option);
        Session s = slgtTest({{0, 100, 10, 0.5f}});
        s.options.SettingsTable.setText(85, Field::A, QString::fromLatin1(option));
        ChartCanvas canvas;
        drawSlgtCurve(s, {}, canvas);
        EXPECT_EQ(canvas.penWidth(), width);
        EXPECT_EQ(canvas.penStyle(), PenStyle::Solid);
    }
}

} // namespace
