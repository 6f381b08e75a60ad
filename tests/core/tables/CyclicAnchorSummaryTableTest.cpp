// The cyclic anchor summary: cycle labels, load percentages, load texts, frame and headings.
#include "core/tables/CyclicAnchorSummaryTable.h"

#include "LevelTableFixtures.h"
#include "core/model/Recompute.h"
#include "core/tables/TableContext.h"

#include <gtest/gtest.h>

using namespace vrt;
using namespace vrt::leveltests;

namespace {

// The window recomputes after every change of the test; the table reads what that leaves.
GridModel build(Session& s, const TableContext& context = {}) {
    recompute(s);
    GridModel g;
    buildCyclicAnchorSummaryTable(s, context, g);
    return g;
}

// An anchor test of the given level loads (cumulative settlement 1 mm each).
std::unique_ptr<Session> anchorTest(std::vector<float> loads, float maxTestLoad) {
    auto s = levelsTest({});
    int k = 0;
    for (const float load : loads) {
        for (const char* minutes : {"0", "5"}) {
            RecordRow& r = s->test.RecordTable[k++];
            r.LsTime.setAscii(minutes);
            r.Values[Value::LsLoad] = load;
            r.Values[Value::LsDisplacement] = 1;
        }
    }
    s->test.LsRowCount = k;
    s->test.StandardCode = 20;
    s->test.MaxTestLoad = maxTestLoad;
    return s;
}

const QString Initial = QStringLiteral("初始荷载");
const QString First = QStringLiteral("第一循环");
const QString Second = QStringLiteral("第二循环");
const QString Third = QStringLiteral("第三循环");

TEST(CyclicAnchorSummary, ALevelUnloadingToATenthOfTheMaximumTestLoadClosesItsCycle) {
    struct Case {
        const char* name;
        std::vector<float> loads;
        float maxTestLoad;
        Texts labels;
        Texts percents;
    } cases[] = {
        {"three cycles",
         {50, 150, 250, 50, 150, 300, 50, 150},
         500,
         {Initial, First, First, First, Second, Second, Second, Third},
         {"10", "30", "50", "10", "30", "60", "10", "30"}},
        // A tenth that no product or quotient of singles reaches exactly.
        {"decimal tenth",
         {4.2f, 10, 20, 4.2f, 30, 4.2f, 10},
         42,
         {Initial, First, First, First, Second, Second, Third},
         {"10", "24", "48", "10", "71", "10", "24"}},
        // A first level below the tenth; loading up to the tenth closes nothing.
        {"loading to the tenth",
         {40, 50, 150, 50, 150},
         500,
         {Initial, First, First, First, Second},
         {"8", "10", "30", "10", "30"}},
        // No maximum test load: no percentages, and every level after the first in cycle one.
        {"no maximum test load",
         {50, 150, 50, 150},
         0,
         {Initial, First, First, First},
         {"--", "--", "--", "--"}},
        // Halves go to the even neighbour.
        {"halves", {62.5f, 67.5f}, 500, {Initial, First}, {"12", "14"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GridModel g = build(*anchorTest(c.loads, c.maxTestLoad));
        ASSERT_EQ(g.rows(), int(c.loads.size()) + 2);
        EXPECT_EQ(columnTexts(g, 1), c.labels);
        EXPECT_EQ(columnTexts(g, 2), c.percents);
    }
}

TEST(CyclicAnchorSummary, CyclesPastTheEighthHaveNoLabelButTheirValues) {
    std::vector<float> loads{50};
    for (int cycle = 0; cycle < 9; ++cycle) loads.insert(loads.end(), {150, 50});
    const GridModel g = build(*anchorTest(loads, 500));
    ASSERT_EQ(g.rows(), 21);
    EXPECT_EQ(g.text(17, 1), u"第八循环");
    EXPECT_EQ(g.text(18, 1), u"第八循环"); // unloads to the tenth: closes the eighth cycle
    EXPECT_EQ(g.text(20, 1), u"");
    EXPECT_EQ(rowTexts(g, 19), (Texts{"18", "", "30", "150", "0.00", "1.00", "5", "90"}));
}

TEST(CyclicAnchorSummary, LoadsShowTheirDecimalsOrTheirPlainNumber) {
    struct Case {
        int layout;
        bool decimals;
        float load;
        const char16_t* shown;
    } cases[] = {
        {Layout::Vhn, false, 612.4f, u"612.4"}, // where the ordinary summary shows 612
        {Layout::Vrt, true, 612.4f, u"612.40"},    {Layout::Vrt, true, 1612.46f, u"1612.5"},
        {Layout::Vrt, true, 12000.5f, u"12000.5"}, {Layout::Vrt, false, 612.4f, u"612.4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.load);
        auto s = anchorTest({c.load}, 5000);
        s->test.RecordLayout = c.layout;
        s->derived.LoadHasDecimals = c.decimals;
        EXPECT_EQ(build(*s).text(2, 3), QString::fromUtf16(c.shown));
    }
}

TEST(CyclicAnchorSummary, FrameHeadingsAndRowCounts) {
    auto s = anchorTest({50, 150}, 500);
    s->test.LoadInKn = false;
    TableContext context;
    context.ScreenWidthPx = 1440;
    GridModel g;
    g.setCols(1);
    g.setColWidth(0, 600);
    recompute(*s);
    buildCyclicAnchorSummaryTable(*s, context, g);
    EXPECT_EQ(g.cols(), 8);
    EXPECT_EQ(g.fixedRows(), 2);
    EXPECT_FALSE(g.editable());
    EXPECT_EQ(g.colWidth(0), 600);
    for (int c = 1; c < 8; ++c) EXPECT_EQ(g.colWidth(c), 1450);
    EXPECT_EQ(rowTexts(g, 0), (Texts{"序号", "循环次数", "加荷增量Asfptk(%)", "荷载(kPa) ",
                                     "位移(mm)", "位移(mm)", "历时(min)", "历时(min)"}));
    EXPECT_EQ(rowTexts(g, 1), (Texts{"序号", "循环次数", "加荷增量Asfptk(%)", "荷载(kPa) ", "本级 ",
                                     "累计", "本级", "累计"}));
    EXPECT_EQ(rowTexts(g, 3), (Texts{"2", "第一循环", "30", "150", "0.00", "1.00", "5", "10"}));
    const std::vector<GridSpan> spans{{0, 0, 2, 1}, {0, 1, 2, 1}, {0, 2, 2, 1},
                                      {0, 3, 2, 1}, {0, 4, 1, 2}, {0, 6, 1, 2}};
    EXPECT_EQ(g.spans(), spans);

    // Repeated cycle labels of consecutive levels stay apart: the serial numbers never repeat.
    EXPECT_EQ(build(*anchorTest({50, 150, 250, 300}, 500)).spans(), spans);

    EXPECT_EQ(build(*anchorTest({50}, 500)).rows(), 3);
    auto none = anchorTest({}, 500);
    EXPECT_EQ(build(*none).rows(), 2);
    none->CurrentFilePath.clear();
    EXPECT_EQ(build(*none).rows(), 32);
}

TEST(CyclicAnchorSummary, TheDraggedLevelIsMarkedInItsCumulativeSettlement) {
    auto s = anchorTest({50, 150, 250}, 500);
    TableContext drag;
    drag.PointDragging = true;
    drag.DragLevelSaved = 2;
    drag.DragLevel = 0;
    s->view.CurveView = 1;
    GridModel g = build(*s, drag);
    EXPECT_TRUE(g.cell(4, 5).bold);
    EXPECT_EQ(g.cell(4, 5).foreground, (Colour{255, 0, 0}));
    EXPECT_EQ(g.currentRow(), 4);
    EXPECT_EQ(g.currentCol(), 5);
    s->view.CurveView = 3; // the s-lgt point's level
    g = build(*s, drag);
    EXPECT_TRUE(g.cell(2, 5).bold);
    EXPECT_FALSE(g.cell(4, 5).bold);
}

} // namespace
