// Loads and gauge readings that are no number where a level is decided, in the files of each
// family as the engineer opens them: a level's load comes from its readings' loads that are
// numbers, its settlement from its last reading that has one, else "--" and no point; no
// summary, chart or conversion makes a number of what is none.
#include "core/charts/ChartContext.h"
#include "core/charts/CurveViews.h"
#include "core/families/selfbalanced/SelfBalancedConversion.h"
#include "core/model/DataKinds.h"
#include "core/platform/ChartCanvas.h"
#include "core/platform/GridModel.h"
#include "support/DamagedFixture.h"
#include "support/GridTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

using namespace vrt;

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

using Damage = std::function<void(Session&)>;

// The cells under the two heading rows, a list a row.
std::vector<QStringList> body(const GridModel& grid) {
    std::vector<QStringList> rows = gridTexts(grid);
    rows.erase(rows.begin(), rows.begin() + std::min<std::size_t>(2, rows.size()));
    return rows;
}

std::vector<DrawCall> drawn(Session& s, int view) {
    ChartCanvas canvas;
    ChartContext context;
    showCurve(s, view, context, canvas);
    return canvas.calls();
}

// The curves each family draws on the screen: vertical and self-balanced Q-s, s-lgQ and s-lgt,
// the horizontal H0-t-Y0 and H0-ΔY0/ΔH0.
std::vector<int> curveViews(const Session& s) {
    return s.test.DataKind == DataKindCode::Horizontal ? std::vector<int>{1, 2}
                                                       : std::vector<int>{1, 2, 3};
}

// Every call of every curve the family draws lies at numbers: what is none is not drawn.
void expectDrawnAtNumbers(Session& s) {
    for (const int view : curveViews(s))
        for (const DrawCall& c : drawn(s, view))
            EXPECT_TRUE(std::isfinite(c.a) && std::isfinite(c.b) && std::isfinite(c.c) &&
                        std::isfinite(c.d))
                << "view " << view << " call " << int(c.kind);
}

int circles(const std::vector<DrawCall>& calls) {
    return int(std::count_if(calls.begin(), calls.end(),
                             [](const DrawCall& c) { return c.kind == DrawCall::Kind::Circle; }));
}

const QString Vertical = QStringLiteral("slow-test.vrt");
const QString Horizontal = QStringLiteral("horizontal-maintained.vwy");
const QString SelfBalanced = QStringLiteral("selfbalanced-converted.zph");

// Loads of reading records (vertical and self-balanced) or of horizontal rows.
Damage noLoads(std::vector<int> rows) {
    return [rows](Session& s) {
        for (const int r : rows) {
            if (s.test.DataKind == DataKindCode::Horizontal)
                s.test.RecordTableSP[std::size_t(r)].Load = NaN;
            else
                s.test.RecordTable[r].Values[Value::Load] = NaN;
        }
    };
}

class MissingLevelValues : public testing::Test {
protected:
    ReopenedFile damaged(const QString& fixture, const Damage& damage) {
        return reopenedDamaged(dir, fixture, QStringLiteral("damaged-%1-").arg(++n) + fixture,
                               damage);
    }
    static ReopenedFile sound(const QString& fixture) {
        return openWithSettings(QStringLiteral(VRT_FIXTURES "/files/") + fixture, {});
    }
    QTemporaryDir dir;
    int n = 0;
};

// The readings of each level carry its load: a level start without one changes nothing that the
// summary, the curves or the conversion show. Level 2 starts at record 6 of the vertical file,
// record 5 of the self-balanced one and row 6 of the horizontal one.
TEST_F(MissingLevelValues, ALevelStartWithoutALoadTakesItsReadingsLoad) {
    const struct {
        QString fixture;
        int levelStart;
    } cases[] = {{Vertical, 5},   {Vertical, 0},     {Horizontal, 5},
                 {Horizontal, 0}, {SelfBalanced, 4}, {SelfBalanced, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture.toStdString() + " row " + std::to_string(c.levelStart));
        ReopenedFile expected = sound(c.fixture);
        ReopenedFile opened = damaged(c.fixture, noLoads({c.levelStart}));
        ASSERT_TRUE(expected.session && opened.session);
        EXPECT_EQ(body(familyTable(*opened.session, 3)), body(familyTable(*expected.session, 3)));
        for (const int view : curveViews(*expected.session))
            EXPECT_EQ(drawn(*opened.session, view), drawn(*expected.session, view)) << view;
        if (c.fixture == SelfBalanced) {
            EXPECT_EQ(body(familyTable(*opened.session, 2)),
                      body(familyTable(*expected.session, 2)));
        }
    }
}

// A level none of whose records has a load: the vertical walk leaves it out with its readings;
// the horizontal and self-balanced summaries keep it with "--", and the curves leave its points
// out.
TEST_F(MissingLevelValues, ALevelWithoutAnyLoadInventsNone) {
    {
        ReopenedFile opened = damaged(Vertical, noLoads({5, 6, 7, 8, 9}));
        ASSERT_TRUE(opened.session);
        const std::vector<QStringList> levels = body(familyTable(*opened.session, 3));
        ASSERT_EQ(levels.size(), 2u);
        EXPECT_EQ(levels[0][1], u"400");
        EXPECT_EQ(levels[1][1], u"400");
    }
    {
        ReopenedFile expected = sound(Horizontal);
        ReopenedFile opened = damaged(Horizontal, noLoads({5, 6, 7, 8, 9}));
        ASSERT_TRUE(expected.session && opened.session);
        std::vector<QStringList> levels = body(familyTable(*expected.session, 3));
        ASSERT_EQ(levels.size(), 8u);
        levels[1][1] = QStringLiteral("--");
        EXPECT_EQ(body(familyTable(*opened.session, 3)), levels);
        expectDrawnAtNumbers(*opened.session);
    }
    {
        ReopenedFile expected = sound(SelfBalanced);
        ReopenedFile opened = damaged(SelfBalanced, noLoads({4, 5, 6, 7}));
        ASSERT_TRUE(expected.session && opened.session);
        std::vector<QStringList> levels = body(familyTable(*expected.session, 3));
        ASSERT_EQ(levels.size(), 6u);
        levels[1][1] = QStringLiteral("--");
        EXPECT_EQ(body(familyTable(*opened.session, 3)), levels);
        // Both series lose the level's point, and nothing else moves.
        EXPECT_EQ(circles(drawn(*opened.session, 1)), circles(drawn(*expected.session, 1)) - 2);
        const std::vector<QStringList> converted = body(familyTable(*opened.session, 2));
        ASSERT_EQ(converted.size(), 6u);
        EXPECT_EQ(converted[1].mid(1, 4), (QStringList{"", "--", "--", ""}));
        EXPECT_EQ(converted[1][7], u"");
        expectDrawnAtNumbers(*opened.session);
    }
}

// The gauges of a level's last reading without a reading: the level settles at its reading
// before. Vertical: gauges 1# to 4# of record 10 (level 2 ends 1.38 mm at record 9, not 1.41);
// horizontal: the lower gauges of row 15 (level 3 ends at 1.60 and 0.40 mm at row 14, not 1.60 and
// 0.41); self-balanced: the downward gauges 1# and 2# of record 8 (level 2 ends at 1.31 mm at
// record 7, not 1.36 nor 0.00).
TEST_F(MissingLevelValues, ALevelSettlesAtItsLastReadingThatHasOne) {
    {
        ReopenedFile opened = damaged(Vertical, [](Session& s) {
            for (int g = 0; g < 4; ++g) s.test.RecordTable[9].Values[Value::Gauge1 + g] = NaN;
        });
        ASSERT_TRUE(opened.session);
        const std::vector<QStringList> levels = body(familyTable(*opened.session, 3));
        ASSERT_EQ(levels.size(), 3u);
        EXPECT_EQ(levels[1].mid(2, 2), (QStringList{"0.65", "1.38"}));
        EXPECT_EQ(levels[2].mid(2, 2), (QStringList{"-0.18", "1.20"}));
    }
    {
        ReopenedFile opened = damaged(Horizontal, [](Session& s) {
            for (const int g : {2, 3, 6, 7}) s.test.RecordTableSP[14].Gauges[std::size_t(g)] = NaN;
        });
        ASSERT_TRUE(opened.session);
        const std::vector<QStringList> levels = body(familyTable(*opened.session, 3));
        ASSERT_EQ(levels.size(), 8u);
        EXPECT_EQ(levels[2].mid(3, 2), (QStringList{"1.60", "0.40"}));
    }
    {
        ReopenedFile expected = sound(SelfBalanced);
        ReopenedFile opened = damaged(SelfBalanced, [](Session& s) {
            s.test.RecordTable[7].Values[Value::Gauge1] = NaN;
            s.test.RecordTable[7].Values[Value::Gauge1 + 1] = NaN;
        });
        ASSERT_TRUE(expected.session && opened.session);
        const std::vector<QStringList> levels = body(familyTable(*opened.session, 3));
        ASSERT_EQ(levels.size(), 6u);
        EXPECT_EQ(levels[1].mid(4, 2), (QStringList{"0.73", "1.31"}));
        EXPECT_EQ(levels[2].mid(4, 2), (QStringList{"1.19", "2.50"}));
        EXPECT_EQ(levels[1].mid(6, 2), (QStringList{"0.64", "1.07"})); // the upward series as read
        const std::vector<QStringList> converted = body(familyTable(*opened.session, 2));
        ASSERT_EQ(converted.size(), 6u);
        EXPECT_EQ(converted[1].mid(5, 3), (QStringList{"1.31", "2.02", "3.33"}));
        // The Q-s point of the level where its settlement is, not on the zero line.
        expected.session->derived.LevelSummary[1].CumulativeSettlement = 1.31f;
        EXPECT_EQ(drawn(*opened.session, 1), drawn(*expected.session, 1));
    }
    {
        // No reading of level 2 has a downward mean: the level has no settlement.
        ReopenedFile expected = sound(SelfBalanced);
        ReopenedFile opened = damaged(SelfBalanced, [](Session& s) {
            for (const int r : {5, 6, 7})
                for (const int g : {0, 1}) s.test.RecordTable[r].Values[Value::Gauge1 + g] = NaN;
        });
        ASSERT_TRUE(expected.session && opened.session);
        const std::vector<QStringList> levels = body(familyTable(*opened.session, 3));
        ASSERT_EQ(levels.size(), 6u);
        EXPECT_EQ(levels[1].mid(4, 2), (QStringList{"--", "--"}));
        EXPECT_EQ(levels[2].mid(4, 2), (QStringList{"--", "2.50"}));
        const std::vector<QStringList> converted = body(familyTable(*opened.session, 2));
        ASSERT_EQ(converted.size(), 6u);
        EXPECT_EQ(converted[1].mid(5, 3), (QStringList{"", "2.02", ""}));
        EXPECT_EQ(circles(drawn(*opened.session, 1)), circles(drawn(*expected.session, 1)) - 1);
        expectDrawnAtNumbers(*opened.session);
    }
}

} // namespace
