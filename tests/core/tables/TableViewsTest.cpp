// The three table commands: grid-line colour, the table built for the kind of test, and the
// check marks and row commands that follow the table on screen.
#include "core/tables/TableViews.h"
#include "core/files/OpenFile.h"
#include "core/model/Session.h"
#include "core/platform/GridModel.h"
#include "core/platform/ToolStates.h"

#include <gtest/gtest.h>

using namespace vrt;

namespace {

std::unique_ptr<Session> openedTest() {
    Session previous;
    validateSettings(previous.options.SettingsTable);
    return openRecordFile(QStringLiteral(VRT_FIXTURES "/files/slow-test.vrt"), previous,
                          OpenEntry::ByName)
        .session;
}

TEST(TableCommands, MarkTheirTableAndSwitchTheRowCommands) {
    auto s = openedTest();
    ASSERT_TRUE(s);
    GridModel grid;
    ToolStates tools;
    const TableContext context;

    EXPECT_TRUE(showLoadSettlementTable(*s, context, grid, tools).changed());
    EXPECT_EQ(s->view.TableView, 2);
    EXPECT_TRUE(tools.checked("mnuChart", "miChzcjb"));
    EXPECT_TRUE(tools.checked("barStandard", "miChzcjb"));
    EXPECT_FALSE(tools.checked("mnuChart", "miCjlb"));
    // Load-settlement rows derived from readings are not edited here.
    EXPECT_FALSE(tools.enabled("mnuMain", "mnuTable"));
    EXPECT_FALSE(tools.enabled("barStandard", "miTinsertOne"));

    EXPECT_TRUE(showRecordTable(*s, context, grid, tools).changed());
    EXPECT_EQ(s->view.TableView, 1);
    EXPECT_TRUE(tools.checked("mnuChart", "miCjlb"));
    EXPECT_FALSE(tools.checked("barStandard", "miChzcjb"));
    EXPECT_TRUE(tools.enabled("barStandard", "miTdeleteOne"));
    EXPECT_EQ(grid.text(3, 3), u"08:00"); // the oil-pressure layout: time after the oil column

    EXPECT_TRUE(showSummaryTable(*s, context, grid, tools).changed());
    EXPECT_EQ(s->view.TableView, 3);
    EXPECT_FALSE(tools.enabled("mnuMain", "mnuTable"));
    s->view.TableView = 2;
    EXPECT_TRUE(showCurrentTable(*s, context, grid, tools).changed());
    EXPECT_TRUE(tools.checked("mnuChart", "miChzcjb"));
}

TEST(TableCommands, GridLinesTakeTheColourOfTheSettings) {
    auto s = openedTest();
    GridModel grid;
    ToolStates tools;
    s->options.SettingsTable.setText(90, Field::A, u" 1");
    s->options.SettingsTable.setText(90, Field::B, u"255");
    showRecordTable(*s, {}, grid, tools);
    EXPECT_EQ(grid.gridLineColour(), (Colour{255, 0, 0}));
    s->options.SettingsTable.setText(90, Field::A, u"0");
    showSummaryTable(*s, {}, grid, tools);
    EXPECT_FALSE(grid.gridLineColour().has_value());
}

TEST(TableCommands, CyclicAnchorStandardsGetTheirOwnSummary) {
    auto s = openedTest();
    GridModel grid;
    ToolStates tools;
    s->test.StandardCode = 20;
    showSummaryTable(*s, {}, grid, tools);
    EXPECT_EQ(grid.text(0, 1), QStringLiteral("循环次数"));
    EXPECT_TRUE(tools.checked("mnuChart", "miChzb"));
}

} // namespace

namespace {

std::unique_ptr<Session> openedFixture(const char* name) {
    Session previous;
    validateSettings(previous.options.SettingsTable);
    return openRecordFile(QStringLiteral(VRT_FIXTURES "/files/") + QString::fromLatin1(name),
                          previous, OpenEntry::ByName)
        .session;
}

// The span of the heading cell at the top of `col`, or that cell alone.
GridSpan topSpan(const GridModel& grid, int col) {
    for (const GridSpan& span : grid.spans())
        if (span.row == 0 && span.col <= col && col < span.col + span.colSpan) return span;
    return {0, col, 1, 1};
}

} // namespace

// A column whose two heading rows hold the same words shows them once, over both rows, in every
// table of every family (the conversion table repeated "Qu(kN)" over "Qu(kN)"); a heading over a
// group of columns stands above its own.
TEST(TableCommands, HeadingsAlikeInBothRowsAreMergedInEveryTable) {
    for (const char* fixture :
         {"slow-test.vrt", "plate-rebound.vrt", "anchor-cycles.vrt", "integer-loads.vhn",
          "old-format.vmk", "horizontal-rows.vwy", "horizontal-pairs.vwy",
          "selfbalanced-converted.zph", "selfbalanced-oil.zph", "selfbalanced-code61.zph"}) {
        auto s = openedFixture(fixture);
        ASSERT_TRUE(s) << fixture;
        for (int view = 1; view <= 3; ++view) {
            GridModel grid;
            ToolStates tools;
            s->view.TableView = view;
            if (!showCurrentTable(*s, {}, grid, tools).changed()) continue;
            if (grid.fixedRows() < 2) continue;
            for (int col = 0; col < grid.cols(); ++col) {
                const QString top = grid.text(0, col);
                if (top.isEmpty() || top != grid.text(1, col)) continue;
                // A heading over a group of columns ("位移(mm)" over "位移(mm)", "本次", "本级")
                // names the group, not the column.
                const GridSpan span = topSpan(grid, col);
                if (span.colSpan > 1 && span.rowSpan == 1) continue;
                EXPECT_EQ(span.rowSpan, 2)
                    << fixture << " view " << view << " column " << col << " " << top.toStdString();
            }
        }
    }
}
