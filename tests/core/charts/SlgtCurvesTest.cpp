// The level curves of the s-lgt chart on the standard time axis, and the level labels.
#include "SlgtTestSupport.h"

#include "core/charts/SlgtCurves.h"
#include "core/model/Session.h"

#include <gtest/gtest.h>

#include <limits>

using namespace vrt;
using namespace vrt::slgttests;

namespace {

// Builds small tests in memory with slgtTest, draws them through curveCalls and compares the draw
// calls one by one, so their order counts as much as their position. The box is 1000 units each
// way and displacement runs down from y = 1000: with the step of 1 mm, s mm lands at 1000 - 200 s.
// Minutes run on a log scale whose decades share the width, 1000 / 3 each for three decades and
// 250 for four. The last test calls slgtLevelLabel directly and checks the label text alone.
constexpr double Third = 1000.0 / 3;

// log10(0.5) is negative, so the half-minute reading is held at x = 0; its 0.2 mm gives y = 1000 -
// 40 = 960. A reading at exactly 1 minute has log10 = 0 and stands there too. Each label sits 120
// right of and 10 under the last point of its level, here (333.3, 920) to (453.3, 910).
TEST(SlgtLoadingCurves, EachLevelUpToTheMaximumLoadIsAPolylineLabelledAtItsEnd) {
    const Session s = slgtTest({
        {0, 100, 0.5f, 0.2f}, // under a minute: on the displacement axis
        {0, 100, 10, 0.4f},
        {1, 200, 1, 0.6f},
        {1, 200, 10, 0.8f},
        {1, 200, 100, 1.0f},
        {2, 100, 10, 0.9f}, // unloading: not drawn
    });
    expectCalls(curveCalls(s), {
                                   moveTo(0, 960),
                                   circle(0, 960),
                                   lineTo(Third, 920),
                                   circle(Third, 920),
                                   text(Third + 120, 910, "  (1) 100(kN)"),
                                   moveTo(0, 880),
                                   circle(0, 880),
                                   lineTo(Third, 840),
                                   circle(Third, 840),
                                   lineTo(2 * Third, 800),
                                   circle(2 * Third, 800),
                                   text(2 * Third + 120, 790, "  (2) 200(kN)"),
                               });
}

// A level of one reading is a circle and a label; a level without timed readings keeps its
// number; a label that would start right of the box starts at 1040.
TEST(SlgtLoadingCurves, SingleReadingsSkippedLevelsAndLabelsPastTheBox) {
    // Level index 1 has no readings, yet index 2 still prints as (3). log10(500) = 2.699 puts its
    // circle at x = 899.7, and the usual 120 more would give 1019.7, past the 1000 of the box.
    Session s = slgtTest({{0, 100, 10, 0.1f}, {2, 300, 500, 0.5f}});
    const double x500 = Third * std::log10(500.0);
    expectCalls(curveCalls(s), {
                                   moveTo(Third, 980),
                                   circle(Third, 980),
                                   text(Third + 120, 970, "  (1) 100(kN)"),
                                   moveTo(x500, 900),
                                   circle(x500, 900),
                                   text(1040, 890, "  (3) 300(kN)"),
                               });
}

// One test drawn both ways. A loading level of 1000 minutes gives four decades to every curve.
// The unloading curves start with the level that repeats the maximum load; every unloading
// level is labelled, a level of one reading as well, and nothing is drawn for the loading
// levels, not even a mark at the first reading.
TEST(SlgtCurves, TheUnloadingOptionDrawsTheLevelsAfterTheMaximumLoadInstead) {
    // slgtTest moves MaxLoadLevel only on a strictly greater load, so index 2, which repeats 200
    // kN, does not take it over and counts as unloading. With four decades x is 250 log10(t): 10
    // minutes at 250, 1000 minutes at 750.
    const Session base = slgtTest({
        {0, 100, 1, 0.1f},
        {0, 100, 1000, 0.2f},
        {1, 200, 10, 0.3f},
        {2, 200, 1, 0.4f},
        {3, 100, 1, 0.5f},
        {3, 100, 10, 0.6f},
        {3, 100, 100, 0.7f},
        {4, 0, 10, 0.8f},
        {4, 0, 1000, 0.9f},
    });
    // Both expected lists rest on this index: indices 0 and 1 are drawn as loading, 2 to 4 as
    // unloading.
    ASSERT_EQ(base.derived.MaxLoadLevel, 1);
    const std::vector<DrawCall> loading{
        moveTo(0, 980),
        circle(0, 980),
        lineTo(750, 960),
        circle(750, 960),
        text(870, 950, "  (1) 100(kN)"),
        moveTo(250, 940),
        circle(250, 940),
        text(370, 930, "  (2) 200(kN)"),
    };
    const std::vector<DrawCall> unloading{
        moveTo(0, 920),
        circle(0, 920),
        text(120, 910, "  (3) 200(kN)"),
        moveTo(0, 900),
        circle(0, 900),
        lineTo(250, 880),
        circle(250, 880),
        lineTo(500, 860),
        circle(500, 860),
        text(620, 850, "  (4) 100(kN)"),
        moveTo(250, 840),
        circle(250, 840),
        lineTo(750, 820),
        circle(750, 820),
        text(870, 810, "  (5) 0(kN)"),
    };
    // Text that is no number reads as off, just like 0, while 2 switches the option on as 1 does.
    for (const char* option : {"0", "不", "1", "2"}) {
        SCOPED_TRACE(option);
        Session s = base.duplicate();
        s.options.SettingsTable.setText(60, Field::C, QString::fromUtf8(option));
        const bool unloadingOn = std::string(option) == "1" || std::string(option) == "2";
        expectCalls(curveCalls(s), unloadingOn ? unloading : loading);
    }
}

TEST(SlgtCurves, NothingIsDrawnForLevelsThatAreNotThere) {
    struct Case {
        const char* name;
        std::vector<Reading> readings;
        const char* unloadingOption;
    };
    const std::vector<Case> cases{
        {"no readings, loading", {}, "0"},
        {"no readings, unloading", {}, "1"},
        {"no unloading level, four decades", {{0, 100, 1, 0.1f}, {0, 100, 1000, 0.2f}}, "1"},
        {"single level", {{0, 100, 30, 0.1f}}, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The readings are pushed by hand after slgtTest has run on an empty list, so the maximum
        // load and the longest time have to be set here as well, and MaxLoadLevel stays as the
        // empty test leaves it.
        Session s = slgtTest({});
        for (const Reading& r : c.readings)
            s.derived.ReadingPoints.push_back(
                {r.load, r.displacement, r.minutes, float(r.level), r.displacement});
        s.derived.MaxLoad = 100;
        // back() needs at least one reading. The readings of a case are in rising time order, so
        // the last one is the longest: 1000 minutes in the four-decade case.
        s.derived.MaxElapsedMinutes = c.readings.empty() ? 0 : int(c.readings.back().minutes);
        s.options.SettingsTable.setText(60, Field::C, QString::fromLatin1(c.unloadingOption));
        // An empty list cannot hide a chart that drew nothing at all: curveCalls itself reports a
        // failure when the frame or the two pen calls are missing.
        EXPECT_TRUE(curveCalls(s).empty());
    }
}

TEST(SlgtLevelLabel, LoadFormatUnitAndDisplacementSuffix) {
    constexpr float NoNumber = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        int layout;
        bool decimals;
        float maxLoad;
        float load;
        bool kn;
        const char* withSettlement; // settings record 80 A
        int code;
        const char* label; // nullptr: no label
    };
    // The maximum load picks the decimals: two under 1000, one from 1000, none from 10000. Without
    // decimals a half goes to the even neighbour, 10000.5 to 10000 and 10001.5 to 10002, but
    // 1000.25 with one decimal becomes 1000.3. Vhn prints whole loads even with decimals set. A
    // NaN maximum fits no range and gives no label.
    const std::vector<Case> cases{
        {Layout::Vrt, true, 999.5f, 999.5f, true, "0", 5, "  (11) 999.50(kN)"},
        {Layout::Vmk, true, 1000, 1000.25f, true, "0", 5, "  (11) 1000.3(kN)"},
        {Layout::VrtOil, true, 10000, 10000.5f, true, "0", 5, "  (11) 10000(kN)"},
        {Layout::VrtOil, true, 10000, 10001.5f, true, "0", 5, "  (11) 10002(kN)"},
        {Layout::Vhn, true, 500, 402.5f, true, "0", 5, "  (11) 402(kN)"},
        {Layout::Vrt, false, 500, 403.5f, true, "0", 5, "  (11) 404(kN)"},
        {Layout::Vrt, false, 500, 250, false, "0", 5, "  (11) 250(kPa)"},
        {Layout::Vrt, false, 500, 250, true, " 1 ", 22, "  (11) 250(kN), 1.235(mm)"},
        {Layout::Vrt, false, 500, 250, true, "1", 1, "  (11) 250(kN), 1.23(mm)"},
        {Layout::Vrt, false, 500, 250, true, "是", 22, "  (11) 250(kN)"},
        {Layout::Vrt, true, NoNumber, 250, true, "0", 5, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label ? c.label : "none");
        Session s = slgtTest({});
        // Index 10 prints as (11). The two displacements differ on purpose: the label must print
        // the last field, 1.2345, and not the 1.0.
        s.derived.ReadingPoints.push_back({c.load, 1.0f, 30, 10, 1.2345f});
        s.test.RecordLayout = c.layout;
        s.derived.LoadHasDecimals = c.decimals;
        s.derived.MaxLoad = c.maxLoad;
        s.test.LoadInKn = c.kn;
        s.test.StandardCode = c.code;
        s.options.SettingsTable.setText(80, Field::A, QString::fromUtf8(c.withSettlement));
        const std::optional<QString> label = slgtLevelLabel(s, 0);
        if (c.label)
            EXPECT_EQ(label, QString::fromUtf8(c.label));
        else
            EXPECT_FALSE(label.has_value());
    }
    EXPECT_FALSE(slgtLevelLabel(slgtTest({}), 0).has_value()); // no such reading
}

} // namespace
