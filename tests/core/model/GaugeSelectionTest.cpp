// Gauge selection of three-gauge anchor tests: the saved gauges, one curve per selected gauge
// and the captions of the curve tools.
#include "model/GaugeSelection.h"
#include "model/Session.h"
#include "platform/ToolStates.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vrt;

namespace {

using Gauges = std::array<int, 4>;

std::unique_ptr<Session> readWith(int standardCode, Gauges on) {
    auto s = std::make_unique<Session>();
    s->StandardCode = standardCode;
    std::copy(on.begin(), on.end(), s->ChannelEnabled.begin());
    InitGaugeCurveSelection(*s);
    return s;
}

Gauges firstFour(const Session& s) {
    return {s.ChannelEnabled[0], s.ChannelEnabled[1], s.ChannelEnabled[2], s.ChannelEnabled[3]};
}

TEST(GaugeSelection, ReadingAFileSavesTheGaugesOfTheThreeGaugeStandards) {
    struct Case {
        int code;
        Gauges on;
        int mask;
        bool threeGauges;
        Gauges saved;
    };
    const Case cases[] = {
        {124, {1, 0, 1, 1}, 13, true, {1, 0, 1, 1}},  {264, {0, 1, 1, 1}, 14, true, {0, 1, 1, 1}},
        {205, {1, 1, 1, 1}, 15, false, {1, 1, 1, 1}}, {206, {1, 1, 0, 0}, 3, false, {1, 1, 0, 0}},
        {20, {1, 1, 1, 0}, 0, false, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto s = std::make_unique<Session>();
        s->GaugeCurveSet = 3;
        s->ThreeGaugeMode = true;
        s->GaugeMask = 7;
        s->ChannelEnabledSaved = {1, 1, 1, 1};
        s->StandardCode = c.code;
        std::copy(c.on.begin(), c.on.end(), s->ChannelEnabled.begin());
        InitGaugeCurveSelection(*s);
        EXPECT_EQ(s->GaugeMask, c.mask);
        EXPECT_EQ(s->ThreeGaugeMode, c.threeGauges);
        EXPECT_EQ(s->ChannelEnabledSaved, c.saved);
        EXPECT_EQ(s->GaugeCurveSet, 0);
    }
}

TEST(GaugeSelection, CurveNShowsTheNthSelectedGaugeAndNamesIt) {
    const QString names[4] = {QStringLiteral("位移一曲线"), QStringLiteral("位移二曲线"),
                              QStringLiteral("位移三曲线"), QStringLiteral("位移四曲线")};
    struct Case {
        Gauges on;
        std::array<int, 3> shown; // gauge index (0 for 1#) of curves 1, 2, 3
    };
    const Case cases[] = {
        {{1, 1, 1, 0}, {0, 1, 2}},
        {{1, 1, 0, 1}, {0, 1, 3}},
        {{1, 0, 1, 1}, {0, 2, 3}},
        {{0, 1, 1, 1}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        auto s = readWith(124, c.on);
        ToolStates tools;
        for (int curve = 1; curve <= 3; ++curve) {
            SCOPED_TRACE(testing::Message() << "mask " << s->GaugeMask << " curve " << curve);
            s->GaugeCurveSet = curve;
            UpdateGaugeCurveMenu(*s, tools);
            Gauges expected{};
            expected[c.shown[curve - 1]] = 1;
            EXPECT_EQ(firstFour(*s), expected);
            EXPECT_EQ(tools.caption("mnuCurve", QStringLiteral("miCJxfs%1").arg(curve)),
                      names[c.shown[curve - 1]]);
        }
        // The gauges past 4# are never touched.
        EXPECT_EQ(s->ChannelEnabled[4], 1);
    }
}

TEST(GaugeSelection, AllGaugesAndTheAverageRestoreTheGaugesAsRead) {
    auto s = readWith(206, {1, 0, 1, 1});
    ToolStates tools;
    s->GaugeCurveSet = 1;
    UpdateGaugeCurveMenu(*s, tools);
    ASSERT_EQ(firstFour(*s), (Gauges{1, 0, 0, 0}));

    // Sets 0 and 4 change neither the gauges nor a caption.
    s->GaugeCurveSet = 4;
    UpdateGaugeCurveMenu(*s, tools);
    EXPECT_EQ(firstFour(*s), (Gauges{1, 0, 0, 0}));
    EXPECT_EQ(tools.all().size(), 1u);
    RestoreGaugeSelection(*s);
    EXPECT_EQ(firstFour(*s), (Gauges{1, 0, 1, 1}));
}

TEST(GaugeSelection, WithoutThreeSelectedGaugesTheCommandsChangeNothing) {
    const std::pair<int, Gauges> cases[] = {{205, {1, 1, 1, 1}}, {20, {1, 1, 1, 0}}};
    for (auto [code, on] : cases) {
        SCOPED_TRACE(code);
        auto s = readWith(code, on);
        ToolStates tools;
        for (int curve = 0; curve <= 4; ++curve) {
            s->GaugeCurveSet = curve;
            UpdateGaugeCurveMenu(*s, tools);
            EXPECT_EQ(firstFour(*s), on);
        }
        s->ChannelEnabled[0] = 0;
        RestoreGaugeSelection(*s);
        EXPECT_EQ(s->ChannelEnabled[0], 0);
        EXPECT_TRUE(tools.all().empty());
    }
}

TEST(GaugeSelection, MarkersShrinkAsTheChartIsZoomed) {
    const std::pair<int, int> radii[] = {{-1, 7}, {0, 7}, {1, 7}, {2, 4},
                                         {3, 3},  {4, 2}, {5, 1}, {6, 1}};
    for (auto [zoom, radius] : radii) EXPECT_EQ(MarkerRadius(zoom), radius) << zoom;
}

} // namespace
