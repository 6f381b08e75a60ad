// The summary table: layouts by options and standard, level rows, loading time and creep rate
// of each level, the dragged level, and the open test left as it was.
#include "core/tables/SummaryTable.h"

#include "LevelTableFixtures.h"
#include "core/model/Recompute.h"
#include "core/tables/TableContext.h"

#include <gtest/gtest.h>

using namespace vrt;
using namespace vrt::leveltests;

namespace {

// The window recomputes after every change of the test; the table reads what that leaves.
GridModel build(Session& s, const TableContext& context = {}) {
    // The table is built from derived results, so the recompute has to come first. A test may
    // change the session and call this again; each call fills a fresh grid from the changed data.
    recompute(s);
    GridModel g;
    buildSummaryTable(s, context, g);
    return g;
}

// A test with readings: a level-start row and the clock times of each level's readings, every
// gauge reading d and gauge 12# holding `gauge12`.
void addReadings(Session& s,
                 std::initializer_list<std::pair<float, std::vector<const char*>>> levels,
                 float gauge12) {
    // The row index runs on across levels, so level-start rows and readings lie in one unbroken
    // sequence. The gauge value d is not reset at a new level either: levels of two readings give
    // 0.5, 0.6, then 0.7, 0.8, so settlement keeps growing.
    int n = 0;
    float d = 0.5f;
    for (const auto& [load, times] : levels) {
        s.test.RecordTable[n].Time.setAscii("--:--");
        s.test.RecordTable[n++].Values[Value::Load] = load;
        for (const char* time : times) {
            RecordRow& r = s.test.RecordTable[n++];
            r.Time.setAscii(time);
            r.Values[Value::Load] = load;
            for (int g = 0; g < 4; ++g) r.Values[Value::Gauge1 + g] = d;
            // Gauges are numbered from one and stored one after another, so 12# lies 11 places
            // after Gauge1.
            r.Values[Value::Gauge1 + 11] = gauge12;
            d += 0.1f;
        }
    }
    // The count takes in the level-start rows as well: three levels of two readings give 9, not 6.
    s.test.ReadingCount = n;
}

// Six columns are the base. Only the exact text "1" adds the loading time, so "x" counts as off,
// and standards 130 and 289 add the creep rate: 289 with the option on gives 6 + 1 + 1 = 8.
TEST(SummaryTable, ColumnsFollowTheLoadingTimeOptionAndTheCreepStandards) {
    struct Case {
        int code;
        const char16_t* option;
        int cols;
    } cases[] = {{5, u"0", 6}, {5, u"1", 7}, {5, u"x", 6}, {130, u"0", 7}, {289, u"1", 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto s = levelsTest({{100, 1}});
        s->test.StandardCode = c.code;
        s->options.SettingsTable.setText(64, Field::A, c.option);
        EXPECT_EQ(build(*s).cols(), c.cols);
    }

    auto s = lsTest({});
    s->CurrentFilePath.clear(); // no test open: the headings above 30 empty rows
    s->test.StandardCode = 130;
    s->options.SettingsTable.setText(64, Field::A, u"1");
    s->test.LoadInKn = false;
    const GridModel g = build(*s);
    EXPECT_EQ(g.rows(), 32);
    EXPECT_EQ(g.fixedRows(), 2);
    EXPECT_FALSE(g.editable());
    EXPECT_EQ(rowTexts(g, 0), (Texts{"序号", "荷载(kPa) ", "位移(mm)", "位移(mm)", "历时(min)",
                                     "历时(min)", "历时(min)", "蠕变率"}));
    EXPECT_EQ(rowTexts(g, 1),
              (Texts{"序号", "荷载(kPa) ", "本级 ", "累计", "本级", "累计", "加载", "蠕变率"}));
    // Each span is row, column, rows covered, columns covered. A heading alike in both rows covers
    // two rows, while a group heading covers its columns in the top row only: {0, 4, 1, 3} spans
    // the three time columns 4 to 6.
    const std::vector<GridSpan> spans{
        {0, 0, 2, 1}, {0, 1, 2, 1}, {0, 2, 1, 2}, {0, 4, 1, 3}, {0, 7, 2, 1}};
    EXPECT_EQ(g.spans(), spans);
    EXPECT_EQ(g.text(2, 0), u"");
}

TEST(SummaryTable, ColumnsOneOnTakeTheScreensWidthAndColumnZeroKeepsItsOwn) {
    auto s = levelsTest({{100, 1}});
    // The pairs probe the edges of the width bands: 1024 pixels still takes the narrower width and
    // 1025 the next one.
    for (const auto& [px, twips] :
         {std::pair{800, 950}, {1024, 1150}, {1025, 1300}, {1921, 1650}}) {
        GridModel g;
        // The grid is prepared by hand because build starts from a new one, which would have no
        // width of column 0 to keep.
        g.setCols(1);
        g.setColWidth(0, 777);
        TableContext context;
        context.ScreenWidthPx = px;
        buildSummaryTable(*s, context, g);
        EXPECT_EQ(g.colWidth(0), 777);
        for (int c = 1; c < g.cols(); ++c) {
            EXPECT_EQ(g.colWidth(c), twips);
            EXPECT_EQ(g.colAlign(c), Align::Centre);
        }
    }
}

TEST(SummaryTable, OneRowPerLevelWithSettlementsAndWholeMinutes) {
    // The second level's own settlement is 1.90 - 0.80 = 1.10. Half minutes go to the even number,
    // so 7.5 shows as 8 and 6.5 as 6, and the running total is 14.
    auto s = lsTest({{"0", 100, 0.5f}, {"7.5", 100, 0.8f}, {"0", 200, 1.4f}, {"6.5", 200, 1.9f}});
    GridModel g = build(*s);
    ASSERT_EQ(g.rows(), 4);
    EXPECT_EQ(rowTexts(g, 2), (Texts{"1", "100", "0.80", "0.80", "8", "8"}));
    EXPECT_EQ(rowTexts(g, 3), (Texts{"2", "200", "1.10", "1.90", "6", "14"}));
    EXPECT_EQ(g.spans().size(), 4u); // the headings only: data rows never merge

    s->test.StandardCode = 3; // on rock: three decimals
    EXPECT_EQ(rowTexts(build(*s), 3), (Texts{"2", "200", "1.100", "1.900", "6", "14"}));

    auto one = levelsTest({{100, 1}});
    g = build(*one);
    EXPECT_EQ(g.rows(), 3);
    // No load-settlement rows, whether none are counted or the first is the end mark.
    one->test.RecordTable[0].LsTime.setAscii("99999");
    EXPECT_EQ(build(*one).rows(), 2);
    one->test.LsRowCount = 0;
    EXPECT_EQ(build(*one).rows(), 2);
}

// In the Vrt layout the decimals shrink as the maximum load grows: two below 1000, one from 1000,
// none from 10000. The Vhn layout shows none even for a small maximum.
TEST(SummaryTable, LoadDecimalsFollowTheLayoutTheLoadsAndTheMaximumLoad) {
    struct Case {
        int layout;
        float maxLoad;
        const char16_t* shown;
    } cases[] = {{Layout::Vrt, 999.9f, u"500.25"},
                 {Layout::Vrt, 1000, u"500.3"},
                 {Layout::Vrt, 10000, u"500"},
                 {Layout::Vhn, 999.9f, u"500"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxLoad);
        // The load under test is the first level, shown in row 2; the second level only sets the
        // maximum.
        auto s = levelsTest({{500.25f, 1}, {c.maxLoad, 2}}); // the maximum load is the rows'
        s->test.RecordLayout = c.layout;
        s->derived.LoadHasDecimals = true;
        EXPECT_EQ(build(*s).text(2, 1), QString::fromUtf16(c.shown));
    }
}

TEST(SummaryTable, TheLoadingColumnShowsTheMinutesTheLoadTookToChange) {
    // Standard 130 keeps gauge 12# in the level summary's last column; the table shows the
    // loading time from the clock times around each level start instead.
    auto s = lsTest({});
    s->test.StandardCode = 130;
    s->options.SettingsTable.setText(64, Field::A, u"1");
    // Loading time runs from the last reading of one level to the first of the next: 23:30 to
    // 23:34 is 4, and 23:58 to 00:03 is 5. The first level has nothing before it and shows 0.
    // Gauge 12# holds 9.5, a value that would stand out if it were shown instead.
    addReadings(*s,
                {{100, {"23:00", "23:30"}}, {200, {"23:34", "23:58"}}, {300, {"00:03", "00:33"}}},
                9.5f);
    const GridModel g = build(*s);
    ASSERT_EQ(g.rows(), 5);
    EXPECT_EQ(columnTexts(g, 6), (Texts{"0", "4", "5"})); // across midnight

    // Without readings no loading time is known.
    auto t = levelsTest({{100, 1}, {200, 2}});
    t->options.SettingsTable.setText(64, Field::A, u"1");
    EXPECT_EQ(columnTexts(build(*t), 6), (Texts{"--", "--"}));
}

TEST(SummaryTable, ACreepRateIsShownOnlyWhereTheLevelHasOne) {
    auto s = lsTest({{"0", 100, 0.1f},
                     {"15", 100, 0.2f},
                     {"30", 100, 0.5f}, // rate
                     {"0", 200, 0.9f},
                     {"10", 200, 1.0f},
                     {"30", 200, 1.2f}, // no 15-min reading
                     {"0", 300, 1.5f},
                     {"1", 300, 1.5f}, // lg 1 = lg 0
                     {"0", 400, 2.0f},
                     {"15", 400, 2.0f},
                     {"30", 400, 2.0f}}); // no creep: 0
    s->test.StandardCode = 130;
    const GridModel g = build(*s);
    // The first rate agrees with (0.5 - 0.2) / (lg 30 - lg 15) = 0.3 / 0.301, shown as 1.00. A
    // level without a rate shows dashes, which keeps it apart from a true rate of zero.
    EXPECT_EQ(columnTexts(g, 6), (Texts{"1.00", "--", "--", "0.00"}));
}

TEST(SummaryTable, TheDraggedLevelIsMarkedInItsCumulativeSettlement) {
    auto s = levelsTest({{100, 1}, {200, 2}, {300, 3}});
    TableContext drag;
    drag.PointDragging = true;
    drag.DragLevelSaved = 1;
    drag.DragLevel = 2;
    struct Case {
        int curve, saved, marked;
    } cases[] = {{1, 1, 3}, {3, 1, 4}, {1, 3, -1}, {1, -1, -1}};
    // Levels count from zero below two heading rows, so saved level 1 is row 3. Curve 3 expects
    // row 4 instead, where DragLevel 2 lies. Index 3 is past the last of three levels and -1 is no
    // level, so neither marks a row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        s->view.CurveView = c.curve;
        drag.DragLevelSaved = c.saved;
        const GridModel g = build(*s, drag);
        // Every cell is checked, headings included, so a mark in a wrong place fails too.
        for (int row = 0; row < g.rows(); ++row)
            for (int col = 0; col < g.cols(); ++col)
                EXPECT_EQ(g.cell(row, col).bold, row == c.marked && col == 3);
        if (c.marked >= 0) {
            EXPECT_EQ(g.cell(c.marked, 3).foreground, (Colour{255, 0, 0}));
            EXPECT_EQ(g.currentRow(), c.marked);
            EXPECT_EQ(g.currentCol(), 3);
        }
    }
}

TEST(SummaryTable, TheTableReadsTheRecomputedLevelsAndChangesNothing) {
    auto s = lsTest({});
    addReadings(*s, {{100, {"08:00", "08:05", "08:15", "08:30"}}, {200, {"08:35", "08:40"}}}, 0);
    // Recomputing before the copies are taken leaves the table builder as the only call that could
    // cause a difference; build would recompute again in between.
    recompute(*s);
    const RowTable before = s->test.RecordTable;
    const int lsRows = s->test.LsRowCount;
    const std::size_t levels = s->derived.LevelSummary.size();
    GridModel g;
    buildSummaryTable(*s, {}, g);
    EXPECT_EQ(g.rows(), 4);
    EXPECT_EQ(g.text(3, 1), u"200");
    EXPECT_TRUE(s->test.RecordTable == before);
    EXPECT_EQ(s->test.LsRowCount, lsRows);
    EXPECT_EQ(s->derived.LevelSummary.size(), levels);
    EXPECT_FALSE(s->test.AnchorTableMode);
}

TEST(SummaryTable, TheBasicMultiCycleAnchorStandardsShowTheCyclicTable) {
    // Eight columns alone would not prove the cyclic layout, since standard 289 with loading time
    // also has eight; the texts settle it.
    for (const int code : {20, 23}) {
        auto s = levelsTest({{50, 1}});
        s->test.StandardCode = code;
        s->options.SettingsTable.setText(64, Field::A, u"1");
        const GridModel g = build(*s);
        EXPECT_EQ(g.cols(), 8);
        EXPECT_EQ(g.text(0, 1), u"循环次数");
        EXPECT_EQ(g.text(2, 1), u"初始荷载");
    }
}

} // namespace
