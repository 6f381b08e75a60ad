// The load-settlement table: frame and merged headings, rows and increments, formats, colours,
// the dragged mark, and the open test left as it was.
#include "core/tables/LoadSettlementTable.h"

#include "LevelTableFixtures.h"
#include "core/model/RecordTable.h"
#include "core/tables/TableContext.h"

#include <gtest/gtest.h>

#include <limits>

using namespace vrt;
using namespace vrt::leveltests;

namespace {

// Fills a fresh grid from a session through buildLoadSettlementTable, so that texts, colours and
// scroll position come from this one call and not from an earlier build. The tests set up a
// session with lsTest or levelsTest, change its options, derived values or drag context, build
// again and read the grid. The session is passed as const, and one test also compares its records
// before and after. Data starts at grid row 2, below two heading rows.
GridModel build(const Session& s, const TableContext& context = {}) {
    GridModel g;
    buildLoadSettlementTable(s, context, g);
    return g;
}

bool anyBackground(const GridModel& g) {
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c)
            if (g.cell(r, c).background) return true;
    return false;
}

// Each span is row, column, row count, column count: the first three columns merge their two
// heading rows, and the displacement heading covers columns 3 to 5 of row 0.
const std::vector<GridSpan> HeadingSpans{{0, 0, 2, 1}, {0, 1, 2, 1}, {0, 2, 2, 1}, {0, 3, 1, 3}};

TEST(LoadSettlementTable, HeadingsMergeButRepeatedLoadsBelowThemDoNot) {
    auto s = lsTest({{"0", 100, 0.5f}, {"5", 100, 0.8f}});
    const GridModel g = build(*s);
    EXPECT_EQ(g.cols(), 6);
    EXPECT_EQ(g.rows(), 4);
    EXPECT_EQ(g.fixedRows(), 2);
    EXPECT_EQ(rowTexts(g, 0),
              (Texts{"序号", "荷载(kN)", "时间(min)", "位移(mm)", "位移(mm)", "位移(mm)"}));
    EXPECT_EQ(rowTexts(g, 1), (Texts{"序号", "荷载(kN)", "时间(min)", "位移(mm)", "本次", "本级"}));
    EXPECT_EQ(g.mergeMode(), MergeMode::Restricted);
    EXPECT_EQ(g.spans(), HeadingSpans);
    EXPECT_TRUE(g.enabled());
}

TEST(LoadSettlementTable, ColumnWidthsFollowTheScreenWidth) {
    // Each pair of widths stands on either side of a limit, and the limit itself still belongs to
    // the narrower class: 1024 gives 1150, 1025 gives 1300.
    const std::pair<int, int> cases[] = {{800, 950},   {801, 1150},  {1024, 1150}, {1025, 1300},
                                         {1280, 1300}, {1281, 1450}, {1440, 1450}, {1441, 1550},
                                         {1920, 1550}, {1921, 1650}};
    auto s = lsTest({{"0", 100, 0.5f}});
    for (const auto& [px, twips] : cases) {
        SCOPED_TRACE(px);
        TableContext context;
        context.ScreenWidthPx = px;
        const GridModel g = build(*s, context);
        for (int c = 0; c < 6; ++c) {
            EXPECT_EQ(g.colWidth(c), twips);
            EXPECT_EQ(g.colAlign(c), Align::Centre);
        }
    }
}

TEST(LoadSettlementTable, RowsShowMinutesDisplacementsAndTheChangesWithinEachLevel) {
    // The fifth column is the change from the row above, the sixth the change from the end of the
    // previous level, which is 0 for the first level. At 200 kN the first row gives 1.40 - 0.95 =
    // 0.45 in both; the next gives 1.60 - 1.40 = 0.20 and 1.60 - 0.95 = 0.65. Had "x" been read as
    // 0, it would have started a level and its last column would show 0.15, not 0.95.
    auto s = lsTest({{"0", 100, 0.50f},
                     {"05", 100, 0.80f},
                     {"x", 100, 0.95f}, // no number: shown as missing, not as a level start
                     {"0", 200, 1.40f},
                     {"7.5", 200, 1.60f},
                     {"30", 200, 1.55f}});
    const GridModel g = build(*s);
    ASSERT_EQ(g.rows(), 8);
    EXPECT_EQ(rowTexts(g, 2), (Texts{"1", "100", "0", "0.50", "0.50", "0.50"}));
    EXPECT_EQ(rowTexts(g, 3), (Texts{"2", "100", "5", "0.80", "0.30", "0.80"}));
    EXPECT_EQ(rowTexts(g, 4), (Texts{"3", "100", "--", "0.95", "0.15", "0.95"}));
    EXPECT_EQ(rowTexts(g, 5), (Texts{"4", "200", "0", "1.40", "0.45", "0.45"}));
    EXPECT_EQ(rowTexts(g, 6), (Texts{"5", "200", "8", "1.60", "0.20", "0.65"}));
    EXPECT_EQ(rowTexts(g, 7), (Texts{"6", "200", "30", "1.55", "-0.05", "0.60"}));
    EXPECT_EQ(g.topRow(), 7); // scrolled to the last row
}

TEST(LoadSettlementTable, LoadsAndDisplacementsThatAreNoFiniteNumberShowAsMissing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // A bad load blanks its own cell, but a bad displacement also blanks both changes, since they
    // are computed from it.
    auto s = lsTest({{"0", 100, 0.50f}, {"5", nan, 0.80f}, {"10", 100, inf}, {"0", 200, 1.40f}});
    const GridModel g = build(*s);
    ASSERT_EQ(g.rows(), 6);
    EXPECT_EQ(rowTexts(g, 3)[1], "--");
    EXPECT_EQ(rowTexts(g, 4), (Texts{"3", "100", "10", "--", "--", "--"}));
}

TEST(LoadSettlementTable, RowsEndAtTheEndMarkOrAreNotShownAtAll) {
    auto s = lsTest({});
    for (int k = 0; k < 20; ++k) {
        RecordRow& r = s->test.RecordTable[k];
        r.LsTime.setAscii(k == 9 ? "99999" : "5");
        r.Values[Value::LsLoad] = 100;
    }
    // The count claims 20 rows, but the mark in record 9 ends the table earlier: records 0 to 8
    // are shown, which makes 2 + 9 = 11 grid rows.
    s->test.LsRowCount = 20;
    GridModel g = build(*s);
    EXPECT_EQ(g.rows(), 11);
    EXPECT_EQ(g.text(10, 0), u"9");

    // Headings only: no rows counted, or the end mark on the first row.
    s->test.LsRowCount = 0;
    g = build(*s);
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(g.mergeMode(), MergeMode::FixedOnly);
    EXPECT_EQ(g.spans(), HeadingSpans);
    s->test.LsRowCount = 3;
    s->test.RecordTable[0].LsTime.setAscii("99999");
    g = build(*s);
    // With the mark in record 0 the grid still has the three counted rows, 2 + 3 = 5, but they
    // stay blank and uncoloured.
    EXPECT_EQ(g.rows(), 5);
    EXPECT_EQ(g.text(2, 0), u"");
    EXPECT_FALSE(anyBackground(g));
}

TEST(LoadSettlementTable, LoadDecimalsFollowTheLayoutTheLoadsAndTheMaximumLoad) {
    struct Case {
        int layout;
        bool decimals;
        float maxLoad;
        const char16_t* shown;
    } cases[] = {
        {Layout::Vrt, true, 999.9f, u"500.25"}, {Layout::Vrt, true, 1000, u"500.3"},
        {Layout::Vrt, true, 10000, u"500"},     {Layout::Vmk, true, 999.9f, u"500.25"},
        {Layout::VrtOil, true, 500, u"500.25"}, {Layout::Vrt, false, 999.9f, u"500"},
        {Layout::Vhn, true, 999.9f, u"500"},
    };
    // Decimals appear only when the layout allows them and LoadHasDecimals is set; then the
    // maximum load decides how many: two below 1000, one from 1000, none at 10000. The value
    // 500.25 is exact in a float, so 500.3 shows that a half is rounded up here.
    auto s = lsTest({{"0", 500.25f, 1}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxLoad);
        s->test.RecordLayout = c.layout;
        s->derived.LoadHasDecimals = c.decimals;
        s->derived.MaxLoad = c.maxLoad;
        EXPECT_EQ(build(*s).text(2, 1), QString::fromUtf16(c.shown));
    }
}

TEST(LoadSettlementTable, DisplacementsAndChangesTakeThePrecisionOfTheStandard) {
    auto s = lsTest({{"0", 100, 1.2345f}, {"5", 100, 1.5f}});
    s->test.StandardCode = 90; // on rock: three decimals, the half to the even digit
    GridModel g = build(*s);
    EXPECT_EQ(rowTexts(g, 2), (Texts{"1", "100", "0", "1.234", "1.234", "1.234"}));
    // The change is 1.5 - 1.2345 = 0.2655, shown as 0.266 under code 90 and as 0.27 under code 5.
    EXPECT_EQ(rowTexts(g, 3), (Texts{"2", "100", "5", "1.500", "0.266", "1.500"}));
    s->test.StandardCode = 5;
    g = build(*s);
    EXPECT_EQ(rowTexts(g, 3), (Texts{"2", "100", "5", "1.50", "0.27", "1.50"}));
}

TEST(LoadSettlementTable, TheLoadUnitFollowsTheTestTypeAndTheOpenTestStaysAsItWas) {
    auto s = lsTest({});
    for (int k = 0; k < 40; ++k) s->test.RecordTable[k].LsTime.setAscii(k % 10 == 0 ? "0" : "5");
    for (const int count : {40, 5}) {
        SCOPED_TRACE(count);
        s->test.LsRowCount = count;
        // The flag contradicts the header text "0" set next, which stands for kPa. The heading
        // must follow the header text, and the flag must still be true afterwards, because
        // building may not refresh the session.
        s->test.LoadInKn = true; // not yet refreshed from the test type
        setHeaderText(s->test.RecordTable, 36, Field::A, u"0");
        setHeaderText(s->test.RecordTable, 32, Field::A, u"x");
        s->test.ChannelEnabled[1] = 0;
        const RowTable before = s->test.RecordTable;
        const GridModel g = build(*s);
        // The kPa heading ends in a space that the kN heading does not have, so the comparison has
        // to include it.
        EXPECT_EQ(g.text(0, 1), u"荷载(kPa) ");
        EXPECT_TRUE(s->test.RecordTable == before);
        EXPECT_TRUE(s->test.LoadInKn);
        EXPECT_EQ(s->test.ChannelEnabled[1], 0);
        EXPECT_EQ(s->view.TableView, 0);
    }
    // A test type that is no number stands for a test in kN.
    setHeaderText(s->test.RecordTable, 36, Field::A, u"?");
    s->test.LoadInKn = false;
    EXPECT_EQ(build(*s).text(1, 1), u"荷载(kN)");
}

TEST(LoadSettlementTable, TheTableIsEditableOnlyWhileTheTestHoldsNoReadings) {
    auto s = lsTest({{"0", 100, 1}});
    GridModel g;
    g.setGridLineColour(Colour::fromValue(255));
    buildLoadSettlementTable(*s, {}, g);
    EXPECT_TRUE(g.editable());
    EXPECT_EQ(g.gridLineColour(), Colour::fromValue(255)); // the selector's choice stays
    // Even this text, which is no clock time, counts as a reading. It ends editing only; the grid
    // stays enabled.
    s->test.RecordTable[0].Time.setAscii("--:--");
    buildLoadSettlementTable(*s, {}, g);
    EXPECT_FALSE(g.editable());
    EXPECT_TRUE(g.enabled());
}

TEST(LoadSettlementTable, RowsAreColouredByTheLevelsOfTheModelNotByTheShownLoads) {
    // Loads shown as whole numbers never read back as the maximum load 800.4.
    auto s = levelsTest({{400.4f, 1}, {800.4f, 2}, {400.4f, 1.5f}});
    s->test.RecordLayout = Layout::Vhn;
    s->derived.MaxLoad = 800.4f;
    const Colour green = Colour::fromValue(65280), red = Colour::fromValue(255);
    s->options.SettingsTable.setText(61, Field::B, u"65280");
    s->options.SettingsTable.setText(61, Field::C, u"255");
    struct Case {
        const char16_t* mode;
        std::vector<Colour> levels;
    } cases[] = {
        {u"0", {green, green, red}}, // loading up to the end of the maximum-load level
        {u"x", {green, green, red}}, // an option that is no number takes its default
        {u"1", {green, red, green}}, // odd and even levels
    };
    // Row 61 holds the mode in A and the two colours in B and C. In mode 0 the 800.4 level is the
    // last one in B's colour; in mode 1 the levels alternate, so the third is green again. Each
    // level has two rows, hence (row - 2) / 2, and the number column stays uncoloured.
    for (const Case& c : cases) {
        s->options.SettingsTable.setText(61, Field::A, c.mode);
        const GridModel g = build(*s);
        ASSERT_EQ(g.rows(), 8);
        for (int row = 2; row < 8; ++row) {
            SCOPED_TRACE(row);
            EXPECT_FALSE(g.cell(row, 0).background);
            for (int col = 1; col < 6; ++col)
                EXPECT_EQ(g.cell(row, col).background, c.levels[(row - 2) / 2]);
        }
    }
    // The mode is still "1" from the last case, and the first level takes B's colour there too, so
    // row 2 shows the default used for a text that is no number.
    s->options.SettingsTable.setText(61, Field::B, u"grey");
    EXPECT_EQ(build(*s).cell(2, 1).background, Colour::fromValue(15987699));
}

TEST(LoadSettlementTable, TheDraggedPointIsScrolledToAndMarked) {
    // Three levels of two rows each (0 and 30 minutes): grid rows 2-3, 4-5, 6-7.
    auto s = levelsTest({{100, 1}, {200, 2}, {300, 3}});
    TableContext drag;
    drag.PointDragging = true;
    struct Case {
        int curve, level, point;
        int top, marked;
    } cases[] = {
        {1, 1, 0, 4, 5},  // Q-s: the level's last row
        {3, 2, 1, 6, 5},  // s-lgt: the level at the top, the second reading point marked
        {1, 7, 0, 7, -1}, // no such level: no mark, the table stays scrolled to its end
        {3, 0, 9, 2, -1}, // no such reading point
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        s->view.CurveView = c.curve;
        (c.curve == 3 ? drag.DragLevel : drag.DragLevelSaved) = c.level;
        drag.HoverPointIndex = c.point;
        const GridModel g = build(*s, drag);
        EXPECT_EQ(g.topRow(), c.top);
        for (int row = 2; row < g.rows(); ++row) {
            const bool marked = row == c.marked;
            EXPECT_EQ(g.cell(row, 3).bold, marked);
            EXPECT_EQ(g.cell(row, 3).foreground,
                      marked ? std::optional(Colour{255, 0, 0}) : std::nullopt);
        }
        if (c.marked >= 0) {
            EXPECT_EQ(g.currentRow(), c.marked);
            EXPECT_EQ(g.currentCol(), 3);
        }
    }
    drag.PointDragging = false;
    drag.DragLevelSaved = 1;
    s->view.CurveView = 1;
    // Row 5 was marked for this same level and curve in the first case, so only PointDragging can
    // account for the missing mark.
    EXPECT_FALSE(build(*s, drag).cell(5, 3).bold);
}

} // namespace
