// Mouse presses on the main grid: selection mode, the remembered column, the menu refresh and
// the context menus with their row commands.
#include "core/tables/GridMouse.h"

#include "core/model/Session.h"
#include "core/platform/ToolStates.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vrt;

namespace {

const QString Table = QStringLiteral("mnuTable");
const QString InsertOne = QStringLiteral("miTinsertOne");
const QString DeleteOne = QStringLiteral("miTdeleteOne");

class GridMouse : public testing::Test {
protected:
    GridMouse() : s(std::make_unique<Session>()) {
        s->view.TableView = 1;
        withReadings(true);
    }
    void withReadings(bool on) { s->test.RecordTable[0].Time.setAscii(on ? "--:--" : "11111"); }
    MouseDownOutcome press(int button, int row, int col, GridSelection selection = {3, 2, 3, 2}) {
        return pressOnGrid(*s, state, tools, button, row, col, Rows, selection);
    }
    static constexpr int Rows = 12; // headings and ten readings

    std::unique_ptr<Session> s;
    GridMouseState state;
    ToolStates tools;
};

TEST_F(GridMouse, ARowNumberClickSelectsWholeRowsAndTheRightButtonThenOpensTheEditMenu) {
    MouseDownOutcome out = press(MouseLeft, 5, 0);
    EXPECT_TRUE(out.selectionModeSet);
    EXPECT_TRUE(out.wholeRows);
    EXPECT_TRUE(state.RowSelectMode);
    EXPECT_TRUE(out.refresh.testFlag(Refresh::Menus));
    EXPECT_EQ(state.MouseColumn, 0);

    out = press(MouseRight, 6, 3, {5, 1, 5, 7});
    EXPECT_EQ(out.contextMenu, u"mnuEdit");
    EXPECT_FALSE(out.selectCell);
    EXPECT_FALSE(out.selectionModeSet); // the right button leaves the mode
    EXPECT_FALSE(tools.contains(Table, InsertOne));
    EXPECT_EQ(state.MouseColumn, 3);
    // The number cell of a selected row offers the same menu, and keeps the selection.
    out = press(MouseRight, 5, 0, {5, 1, 5, 7});
    EXPECT_EQ(out.contextMenu, u"mnuEdit");
    EXPECT_FALSE(out.selectCell);
    EXPECT_TRUE(state.RowSelectMode);

    // A click on a data cell returns to free cells; the table menu opens again.
    out = press(MouseLeft, 6, 3);
    EXPECT_TRUE(out.selectionModeSet);
    EXPECT_FALSE(out.wholeRows);
    EXPECT_FALSE(state.RowSelectMode);
    EXPECT_EQ(press(MouseRight, 6, 3).contextMenu, Table);

    // The row numbers of the headings are no rows to select.
    press(MouseLeft, 5, 0);
    press(MouseLeft, 1, 0);
    EXPECT_FALSE(state.RowSelectMode);
}

TEST_F(GridMouse, TheRowCommandsAreOfferedForOneRowAndASingleCellFollowsTheClick) {
    struct Case {
        GridSelection selection;
        bool enabled;
        bool moves;
    } cases[] = {
        {{3, 2, 5, 2}, false, false}, // three rows: both commands off, the selection kept
        {{5, 4, 3, 4}, false, false}, // the same, selected upwards
        {{3, 2, 3, 2}, true, true},   // one cell: the clicked cell is selected
        {{3, 1, 3, 6}, true, false},  // several cells of one row stay selected
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.selection.firstRow << "-" << c.selection.lastRow << " "
                                        << c.selection.firstCol << "-" << c.selection.lastCol);
        tools.setEnabled(Table, InsertOne, !c.enabled);
        tools.setEnabled(Table, DeleteOne, !c.enabled);
        const MouseDownOutcome out = press(MouseRight, 8, 4, c.selection);
        EXPECT_EQ(out.contextMenu, Table);
        EXPECT_EQ(tools.enabled(Table, InsertOne), c.enabled);
        EXPECT_EQ(tools.enabled(Table, DeleteOne), c.enabled);
        EXPECT_EQ(out.selectCell, c.moves ? std::optional(std::pair(8, 4)) : std::nullopt);
    }
}

// Outside whole-row selection the row numbers and headings open no menu.
TEST_F(GridMouse, OnlyDataCellsOpenAMenu) {
    const std::pair<int, int> places[] = {{0, 3}, {1, 3}, {5, 0}, {-1, 3}, {5, -1}, {Rows, 3}};
    for (const auto& [row, col] : places) {
        SCOPED_TRACE(testing::Message() << row << " " << col);
        const MouseDownOutcome out = press(MouseRight, row, col);
        EXPECT_TRUE(out.contextMenu.isEmpty());
        EXPECT_TRUE(out.refresh.testFlag(Refresh::Menus));
        EXPECT_EQ(state.MouseColumn, col);
    }
    EXPECT_TRUE(tools.all().empty());
}

TEST_F(GridMouse, EachViewDecidesItsMenuAndSelectionMode) {
    struct Case {
        int view;
        bool readings;
        QString menu;
        bool updateMenus;
    } cases[] = {
        {1, true, Table, true},   {1, false, Table, true},
        {2, true, {}, false}, // the load-settlement rows follow from the readings
        {2, false, Table, false}, {3, true, {}, false},
        {3, false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.view << " " << c.readings);
        s->view.TableView = c.view;
        withReadings(c.readings);
        state.RowSelectMode = false;
        const MouseDownOutcome out = press(MouseRight, 4, 2);
        EXPECT_EQ(out.contextMenu, c.menu);
        EXPECT_EQ(out.refresh.testFlag(Refresh::Menus), c.updateMenus);
        // Outside the record view the grid selects free cells whatever the button.
        EXPECT_EQ(out.selectionModeSet, c.view != 1);
        EXPECT_FALSE(out.wholeRows);
    }
}

TEST_F(GridMouse, OutsideTheRecordViewTheRowModeIsKept) {
    state.RowSelectMode = true;
    s->view.TableView = 3;
    const MouseDownOutcome out = press(MouseLeft, 5, 0);
    EXPECT_TRUE(out.selectionModeSet);
    EXPECT_FALSE(out.wholeRows);
    EXPECT_TRUE(state.RowSelectMode);
    EXPECT_FALSE(out.refresh.testFlag(Refresh::Menus));
}

TEST_F(GridMouse, WithoutReadingsOrWithTheMiddleButtonTheModeStays) {
    state.RowSelectMode = true;
    withReadings(false);
    MouseDownOutcome out = press(MouseLeft, 6, 3);
    EXPECT_FALSE(out.selectionModeSet);
    EXPECT_TRUE(state.RowSelectMode);
    EXPECT_TRUE(out.refresh.testFlag(Refresh::Menus));

    withReadings(true);
    out = press(4, 5, 0); // middle button
    EXPECT_FALSE(out.selectionModeSet);
    EXPECT_TRUE(state.RowSelectMode);
    EXPECT_TRUE(out.refresh.testFlag(Refresh::Menus));
    EXPECT_TRUE(out.contextMenu.isEmpty());
    EXPECT_EQ(state.MouseColumn, 0);
    EXPECT_TRUE(tools.all().empty());
}

} // namespace
