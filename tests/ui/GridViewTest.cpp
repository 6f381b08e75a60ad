// A grid shown in the real QTableView: merged areas, texts, colours and widths through the widget.
#include "core/files/OpenFile.h"
#include "core/model/Session.h"
#include "core/platform/ToolStates.h"
#include "core/tables/TableViews.h"
#include "ui/tables/GridTableModel.h"

#include <QApplication>
#include <QTableView>
#include <gtest/gtest.h>

using namespace vrt;

namespace {

// Checks how a GridModel appears once a GridTableModel hands it to a QTableView. The widget tests
// call app() first, because Qt needs a QApplication before a widget is made. They then give the
// grid to the model and the model to the view, and call applyGridLayout before reading spans back.
// One grid is built by hand, another comes from an opened fixture, and the last test checks the
// twips conversion without a view.
void app() {
    // Static because QApplication keeps a reference to argc and uses argv for its whole life,
    // which outlasts this call.
    static int argc = 1;
    static char name[] = "ui_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
}

GridModel headedGrid() {
    GridModel g;
    g.setRows(3);
    g.setCols(4);
    g.setFixedRows(2);
    const char16_t* top[] = {u"序号", u"荷载(kN)", u"位移(mm)", u"位移(mm)"};
    for (int c = 0; c < 4; ++c) g.setText(0, c, QString::fromUtf16(top[c]));
    g.setText(1, 0, u"序号");
    g.setText(1, 1, u"荷载(kN)");
    g.setText(1, 2, u"1#");
    g.setText(1, 3, u"2#");
    g.setText(2, 2, u"1.24");
    // Equal neighbours are expected to join only along flagged lines: columns 0 and 1 down the two
    // heading rows, columns 2 and 3 across row 0. Row 1 is unflagged and its 1# and 2# differ, so
    // they stay apart.
    g.setMergeRow(0, true);
    g.setMergeCol(0, true);
    g.setMergeCol(1, true);
    g.setMergeMode(MergeMode::FixedOnly);
    g.setColWidth(2, 1440);
    g.setForeground(2, 2, paletteColour(12));
    g.setBold(2, 2, true);
    return g;
}

TEST(GridView, TheTableViewShowsMergedHeadingsAndCells) {
    app();
    GridTableModel model;
    model.setGrid(headedGrid());
    QTableView view;
    view.setModel(&model);
    applyGridLayout(view, model.grid());
    view.resize(400, 200);
    view.show();

    EXPECT_EQ(view.rowSpan(0, 0), 2); // "序号" and the load heading down both heading rows
    EXPECT_EQ(view.rowSpan(0, 1), 2);
    EXPECT_EQ(view.columnSpan(0, 0), 1);
    EXPECT_EQ(view.columnSpan(0, 2), 2); // "位移(mm)" over gauges 1# and 2#
    EXPECT_EQ(view.columnSpan(1, 2), 1);
    EXPECT_EQ(view.model()->index(2, 2).data().toString(), u"1.24");
    EXPECT_EQ(view.model()->index(2, 2).data(Qt::ForegroundRole).value<QBrush>().color(),
              QColor(255, 0, 0));
    EXPECT_TRUE(view.model()->index(2, 2).data(Qt::FontRole).value<QFont>().bold());
    // 1440 twips are one inch, so the width equals the view's own DPI, whatever the screen.
    EXPECT_EQ(view.columnWidth(2), twipsToPixels(1440, view.logicalDpiX()));
    EXPECT_GT(view.visualRect(view.model()->index(2, 2)).width(), 0);
    EXPECT_FALSE(view.model()->flags(view.model()->index(2, 2)) & Qt::ItemIsEditable);
}

TEST(GridView, TheSummaryOfAnOpenedTestShowsInTheTableView) {
    app();
    Session previous;
    validateSettings(previous.options.SettingsTable);
    auto opened = openRecordFile(QStringLiteral(VRT_FIXTURES "/files/slow-test.vrt"), previous,
                                 OpenEntry::ByName);
    // Stops here on a failed open, since the session is dereferenced below.
    ASSERT_TRUE(opened.session);
    GridModel grid;
    ToolStates tools;
    ASSERT_TRUE(showSummaryTable(*opened.session, {}, grid, tools).changed());

    GridTableModel model;
    model.setGrid(grid);
    QTableView view;
    view.setModel(&model);
    applyGridLayout(view, model.grid());
    view.show();
    EXPECT_EQ(view.rowSpan(0, 0), 2);    // "序号" over both heading rows
    EXPECT_EQ(view.columnSpan(0, 2), 2); // "位移(mm)" over the level and cumulative settlement
    EXPECT_EQ(view.model()->index(0, 2).data().toString(), QStringLiteral("位移(mm)"));
    EXPECT_EQ(view.model()->index(3, 3).data().toString(), u"1.41");
    EXPECT_EQ(view.model()->rowCount(), 5);
}

TEST(GridView, TwipsBecomePixelsAtTheScreensDpi) {
    EXPECT_EQ(twipsToPixels(1440, 96), 96);
    EXPECT_EQ(twipsToPixels(720, 96), 48);
    // 1000 * 120 / 1440 is 83.33, so the result must be a whole pixel count.
    EXPECT_EQ(twipsToPixels(1000, 120), 83);
}

} // namespace
