// Gauge selection of three-gauge anchor tests: the saved gauges, one curve per selected gauge
// and the captions of the curve tools.
#include "core/model/GaugeSelection.h"
#include "core/app/GaugeCurveMenu.h"
#include "core/model/Session.h"
#include "core/platform/ToolStates.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vrt;

namespace {

using Gauges = std::array<int, 4>;

// Only the first four flags are overwritten; the later channels keep the session's defaults. The
// selection is initialised last because it reads the code and the flags set before it.
std::unique_ptr<Session> readWith(int standardCode, Gauges on) {
    auto s = std::make_unique<Session>();
    s->test.StandardCode = standardCode;
    std::copy(on.begin(), on.end(), s->test.ChannelEnabled.begin());
    InitGaugeCurveSelection(*s);
    return s;
}

Gauges firstFour(const Session& s) {
    return {s.test.ChannelEnabled[0], s.test.ChannelEnabled[1], s.test.ChannelEnabled[2],
            s.test.ChannelEnabled[3]};
}

TEST(GaugeSelection, ReadingAFileSavesTheGaugesOfTheThreeGaugeStandards) {
    struct Case {
        int code;
        Gauges on;
        int mask;
        bool threeGauges;
        Gauges saved;
    };
    // The mask has one bit for each gauge, 1# lowest: {1, 0, 1, 1} gives 1 + 4 + 8 = 13. Code 205
    // with four gauges saves them but does not enter three-gauge mode, and code 20 saves nothing
    // although three gauges are on.
    const Case cases[] = {
        {124, {1, 0, 1, 1}, 13, true, {1, 0, 1, 1}},  {264, {0, 1, 1, 1}, 14, true, {0, 1, 1, 1}},
        {205, {1, 1, 1, 1}, 15, false, {1, 1, 1, 1}}, {206, {1, 1, 0, 0}, 3, false, {1, 1, 0, 0}},
        {20, {1, 1, 1, 0}, 0, false, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto s = std::make_unique<Session>();
        // The view starts with values left from another test, so the expected zeros and false show
        // that they are reset and not just never set.
        s->view.GaugeCurveSet = 3;
        s->view.ThreeGaugeMode = true;
        s->view.GaugeMask = 7;
        s->view.ChannelEnabledSaved = {1, 1, 1, 1};
        s->test.StandardCode = c.code;
        std::copy(c.on.begin(), c.on.end(), s->test.ChannelEnabled.begin());
        InitGaugeCurveSelection(*s);
        EXPECT_EQ(s->view.GaugeMask, c.mask);
        EXPECT_EQ(s->view.ThreeGaugeMode, c.threeGauges);
        EXPECT_EQ(s->view.ChannelEnabledSaved, c.saved);
        // A newly read file starts on all gauges, whatever curve was shown before.
        EXPECT_EQ(s->view.GaugeCurveSet, 0);
    }
}

TEST(GaugeSelection, CurveNShowsTheNthSelectedGaugeAndNamesIt) {
    const QString names[4] = {QStringLiteral("位移一曲线"), QStringLiteral("位移二曲线"),
                              QStringLiteral("位移三曲线"), QStringLiteral("位移四曲线")};
    struct Case {
        Gauges on;
        std::array<int, 3> shown; // gauge index (0 for 1#) of curves 1, 2, 3
    };
    // The four ways to pick three gauges out of four.
    const Case cases[] = {
        {{1, 1, 1, 0}, {0, 1, 2}},
        {{1, 1, 0, 1}, {0, 1, 3}},
        {{1, 0, 1, 1}, {0, 2, 3}},
        {{0, 1, 1, 1}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        auto s = readWith(124, c.on);
        ToolStates tools;
        // The curves are selected one after another without restoring in between. After curve 1 a
        // single flag is left on, so curves 2 and 3 can be found only from the gauges saved at
        // reading.
        for (int curve = 1; curve <= 3; ++curve) {
            SCOPED_TRACE(testing::Message() << "mask " << s->view.GaugeMask << " curve " << curve);
            s->view.GaugeCurveSet = curve;
            SelectGaugeCurve(*s);
            UpdateGaugeCurveMenu(*s, tools);
            // Exactly one flag is on. For gauges {1, 0, 1, 1}, curve 2 gives {0, 0, 1, 0}.
            Gauges expected{};
            expected[c.shown[curve - 1]] = 1;
            // Selecting a curve works by narrowing the in-use flags of the test itself, so
            // whatever is computed from them next sees this one gauge.
            EXPECT_EQ(firstFour(*s), expected);
            EXPECT_EQ(tools.caption("mnuCurve", QStringLiteral("miCJxfs%1").arg(curve)),
                      names[c.shown[curve - 1]]);
        }
        // The gauges past 4# are never touched.
        EXPECT_EQ(s->test.ChannelEnabled[4], 1);
    }
}

TEST(GaugeSelection, AllGaugesAndTheAverageRestoreTheGaugesAsRead) {
    // Code 206 with three gauges on works as 124 does; with two, as in the table above, it does
    // not enter the mode.
    auto s = readWith(206, {1, 0, 1, 1});
    ToolStates tools;
    s->view.GaugeCurveSet = 1;
    SelectGaugeCurve(*s);
    UpdateGaugeCurveMenu(*s, tools);
    ASSERT_EQ(firstFour(*s), (Gauges{1, 0, 0, 0}));

    // Sets 0 and 4 change neither the gauges nor a caption.
    s->view.GaugeCurveSet = 4;
    // Choosing set 4 does not bring the other gauges back: 1# stays alone until the restore below.
    SelectGaugeCurve(*s);
    UpdateGaugeCurveMenu(*s, tools);
    EXPECT_EQ(firstFour(*s), (Gauges{1, 0, 0, 0}));
    // The one entry is the caption written for curve 1.
    EXPECT_EQ(tools.all().size(), 1u);
    RestoreGaugeSelection(*s);
    EXPECT_EQ(firstFour(*s), (Gauges{1, 0, 1, 1}));
}

TEST(GaugeSelection, WithoutThreeSelectedGaugesTheCommandsChangeNothing) {
    // One case fails on the number of gauges, four instead of three, the other on the standard, as
    // 20 is not one of the three-gauge codes.
    const std::pair<int, Gauges> cases[] = {{205, {1, 1, 1, 1}}, {20, {1, 1, 1, 0}}};
    for (auto [code, on] : cases) {
        SCOPED_TRACE(code);
        auto s = readWith(code, on);
        ToolStates tools;
        for (int curve = 0; curve <= 4; ++curve) {
            s->view.GaugeCurveSet = curve;
            SelectGaugeCurve(*s);
            UpdateGaugeCurveMenu(*s, tools);
            EXPECT_EQ(firstFour(*s), on);
        }
        // A changed flag makes a restore visible: under 205 the saved flag of 1# is 1, so a
        // restore that ignored the mode would turn it on again.
        s->test.ChannelEnabled[0] = 0;
        RestoreGaugeSelection(*s);
        EXPECT_EQ(s->test.ChannelEnabled[0], 0);
        EXPECT_TRUE(tools.all().empty());
    }
}

TEST(GaugeSelection, MarkersShrinkAsTheChartIsZoomed) {
    // Levels up to 1, negative ones included, share radius 7; from 2 on it falls through 4, 3 and
    // 2 to 1 and stays there, so a marker never vanishes.
    const std::pair<int, int> radii[] = {{-1, 7}, {0, 7}, {1, 7}, {2, 4},
                                         {3, 3},  {4, 2}, {5, 1}, {6, 1}};
    for (auto [zoom, radius] : radii) EXPECT_EQ(MarkerRadius(zoom), radius) << zoom;
}

} // namespace
