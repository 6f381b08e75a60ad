// The grid model: cells outside the grid, rows inserted and removed, merged areas.
#include "core/platform/GridModel.h"

#include <gtest/gtest.h>

#include <utility>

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

// The cells a table leaves are kept for the next one and written in place: no text, colour,
// weight, alignment or edited mark of a table may show through in the next, whatever its shape,
// and a text read before a cell was written over keeps what it read.
TEST(GridModel, CellsKeptForTheNextTableComeBackBlank) {
    GridModel g;
    g.setCols(4);
    g.setRows(6);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 4; ++c) {
            g.setEditedText(r, c, QString::number(r * 10 + c) + QStringLiteral(" mm"));
            g.setBackground(r, c, Colour{1, 2, 3});
            g.setForeground(r, c, Colour{4, 5, 6});
            g.setBold(r, c, true);
            g.setCellAlign(r, c, Align::Left);
        }
    const QString before = g.text(5, 3);
    const auto blankEverywhere = [](const GridModel& grid) {
        for (int r = 0; r < grid.rows(); ++r)
            for (int c = 0; c < grid.cols(); ++c)
                if (!(grid.cell(r, c) == GridCell{})) return false;
        return true;
    };
    const std::pair<int, int> shapes[] = {{4, 6}, {7, 3}, {2, 12}, {3, 8}};
    for (const auto& [cols, rows] : shapes) {
        g.clear();
        g.setCols(cols);
        g.setRows(rows);
        EXPECT_TRUE(blankEverywhere(g)) << cols << " columns, " << rows << " rows";
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) g.setText(r, c, QStringView(u"7.25"));
    }
    EXPECT_EQ(before, u"53 mm");

    // Rows taken away and given again, inserted and removed, are blank.
    g.setBackground(7, 2, Colour{9, 9, 9});
    g.setRows(2);
    g.setRows(8);
    EXPECT_EQ(g.text(1, 0), u"7.25");
    EXPECT_EQ(g.text(7, 2), u"");
    EXPECT_FALSE(g.cell(7, 2).background);
    g.insertRow(1);
    EXPECT_EQ(g.text(1, 0), u"");
    EXPECT_EQ(g.text(2, 0), u"7.25");
    g.removeRow(2);
    g.setRows(12);
    EXPECT_EQ(g.text(11, 2), u"");

    // A cell's own text, or a part of it, written back into it.
    g.setText(0, 0, QStringView(u"123.456"));
    g.setText(0, 0, g.textView(0, 0).mid(2));
    EXPECT_EQ(g.text(0, 0), u"3.456");
    g.setEditedText(0, 0, g.textView(0, 0).first(3));
    EXPECT_EQ(g.text(0, 0), u"3.4");
    EXPECT_TRUE(g.edited(0, 0));
    // Texts longer than a cell holds in itself, and parts of them either side of that length.
    const QString heading = QStringLiteral("千斤顶\r\n实际行程(mm) 第一级");
    g.setText(0, 0, heading);
    g.setText(0, 0, g.textView(0, 0).mid(1));
    EXPECT_EQ(g.text(0, 0), heading.mid(1));
    g.setText(0, 0, g.textView(0, 0).first(4));
    EXPECT_EQ(g.text(0, 0), heading.mid(1, 4));
    g.setText(0, 0, heading);
    g.setText(1, 0, g.text(0, 0).left(CellText::InlineCapacity));
    EXPECT_EQ(g.text(1, 0), heading.left(CellText::InlineCapacity));
    EXPECT_EQ(g.cell(0, 0), g.cell(0, 0));
    EXPECT_FALSE(g.cell(0, 0) == g.cell(1, 0));
    g.setText(0, 0, QStringView());
    EXPECT_TRUE(g.text(0, 0).isEmpty());
    EXPECT_FALSE(g.edited(0, 0));
}

// Short texts live in the cell and long ones are shared: moving cells (new columns, rows put in
// and taken out) and copying or moving a whole grid keep every text, and neither side of a copy
// sees the other's later writes.
TEST(GridModel, TextsOfEveryLengthSurviveCopiesAndMoves) {
    const QString texts[] = {QString(), QStringLiteral("1"), QStringLiteral("123456789012"),
                             QStringLiteral("1234567890123"),
                             QStringLiteral("千斤顶\r\n实际行程(mm)")};
    GridModel g;
    g.setCols(3);
    g.setRows(5);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c) g.setText(r, c, texts[(r + c) % 5]);
    const auto holds = [&](const GridModel& grid, int shift) {
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 3; ++c)
                if (grid.text(r + (r >= 2 ? shift : 0), c) != texts[(r + c) % 5]) return false;
        return true;
    };
    g.setCols(4);
    EXPECT_TRUE(holds(g, 0));
    g.insertRow(2);
    EXPECT_TRUE(holds(g, 1));
    g.removeRow(2);
    EXPECT_TRUE(holds(g, 0));

    GridModel copy = g;
    copy.setText(4, 2, QStringView(u"x"));
    copy.setText(0, 2, texts[4]);
    EXPECT_TRUE(holds(g, 0));
    GridModel moved = std::move(copy);
    EXPECT_EQ(moved.text(4, 2), u"x");
    EXPECT_EQ(moved.text(0, 2), texts[4]);
    g = moved;
    EXPECT_EQ(g.text(0, 2), texts[4]);
    g.clear();
    EXPECT_EQ(moved.text(0, 2), texts[4]);
}

} // namespace
