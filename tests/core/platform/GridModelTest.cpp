// The grid model: cells outside the grid, rows inserted and removed, merged areas.
#include "core/platform/GridModel.h"

#include <gtest/gtest.h>

using namespace vrt;

namespace {

GridModel heading() {
    // Two heading rows over six columns, as the load-settlement table writes them.
    GridModel g;
    g.setRows(4);
    g.setCols(6);
    g.setFixedRows(2);
    const char16_t* top[] = {u"序号", u"荷载", u"时间", u"沉降(mm)", u"沉降(mm)", u"沉降(mm)"};
    const char16_t* second[] = {u"序号", u"荷载", u"时间", u"累计", u"本次", u"本级"};
    for (int c = 0; c < 6; ++c) {
        g.setText(0, c, QString::fromUtf16(top[c]));
        g.setText(1, c, QString::fromUtf16(second[c]));
    }
    g.setText(2, 0, u"1");
    g.setText(3, 0, u"2");
    g.setText(2, 1, u"100");
    g.setText(3, 1, u"100");
    g.setMergeRow(0, true);
    for (int c = 0; c <= 4; ++c) g.setMergeCol(c, true);
    return g;
}

TEST(GridModel, FixedOnlyMergingJoinsHeadingsAcrossAndDown) {
    GridModel g = heading();
    g.setMergeMode(MergeMode::FixedOnly);
    const std::vector<GridSpan> expected{{0, 0, 2, 1}, {0, 1, 2, 1}, {0, 2, 2, 1}, {0, 3, 1, 3}};
    EXPECT_EQ(g.spans(), expected); // the repeated load below the headings stays apart
}

TEST(GridModel, RestrictedMergingFollowsTheColumnToTheLeft) {
    GridModel g = heading();
    g.setMergeMode(MergeMode::Restricted);
    // Column 1 may join its repeated load only where column 0 joins too: serial numbers never
    // repeat, so the data rows stay apart.
    for (const GridSpan& s : g.spans()) EXPECT_LT(s.row, 2);
    g.setText(3, 0, u"1");
    const auto spans = g.spans();
    EXPECT_NE(std::find(spans.begin(), spans.end(), GridSpan{2, 1, 2, 1}), spans.end());
}

TEST(GridModel, CellsOutsideTheGridAreEmptyAndRowsMoveWithTheirCells) {
    GridModel g = heading();
    g.setText(9, 9, u"x");
    EXPECT_EQ(g.text(9, 9), u"");
    g.setBold(2, 1, true);
    g.insertRow(2);
    EXPECT_EQ(g.rows(), 5);
    EXPECT_EQ(g.text(2, 1), u"");
    EXPECT_EQ(g.text(3, 1), u"100");
    EXPECT_TRUE(g.cell(3, 1).bold);
    g.removeRow(2);
    EXPECT_EQ(g.text(2, 1), u"100");
    g.setCols(3);
    EXPECT_EQ(g.text(1, 2), u"时间");
    EXPECT_EQ(g.text(1, 3), u"");
    EXPECT_EQ(paletteColour(12), (Colour{255, 0, 0}));
    EXPECT_EQ(Colour::fromValue(15987699), (Colour{243, 243, 243}));
}

// Clearing empties the grid for the next table; the row-number column stays fixed, so every
// table keeps its numbers in place while its data scroll sideways.
TEST(GridModel, ClearingKeepsTheGridsFrameButNotItsContents) {
    GridModel g = heading();
    g.setFixedCols(1);
    g.setGridLineColour(Colour{255, 0, 0});
    g.setDefaultRowHeight(300);
    g.setEditable(true);
    g.clear();
    EXPECT_EQ(g.rows(), 0);
    EXPECT_EQ(g.cols(), 0);
    EXPECT_EQ(g.fixedRows(), 0);
    EXPECT_FALSE(g.editable());
    EXPECT_EQ(g.fixedCols(), 1);
    EXPECT_EQ(g.gridLineColour(), (Colour{255, 0, 0}));
    EXPECT_EQ(g.defaultRowHeight(), 300);
}

} // namespace
