// The main window's start-up state and the command-line file.
#include "core/app/StartupState.h"
#include "core/model/Session.h"
#include "core/platform/GridModel.h"
#include "core/platform/ToolStates.h"

#include <QDir>
#include <gtest/gtest.h>

#include <memory>

using namespace vrt;

// Checks what the main window starts with: the column width picked from the screen's pixels, the
// state InitMainWindow writes into the session, grid and tool states handed to it, and the path
// taken from the argument list. The width limits are inclusive, so 800 still gives 950 and 801
// already gives 1150.
TEST(StartupState, ColumnWidthsFollowTheScreen) {
    const std::pair<int, int> cases[] = {{800, 950},   {801, 1150},  {1024, 1150}, {1025, 1300},
                                         {1440, 1450}, {1920, 1550}, {1921, 1650}};
    for (auto [px, twips] : cases) EXPECT_EQ(startupColumnWidth(px), twips) << px;
}

TEST(StartupState, TheEmptyGridAndTheTableMarks) {
    auto s = std::make_unique<Session>();
    // A path left from before, so the isEmpty check shows that InitMainWindow clears it, not
    // merely that a new session has none.
    s->CurrentFilePath = QStringLiteral("/old.vrt");
    GridModel grid;
    ToolStates tools;
    InitMainWindow(*s, grid, tools, 1366);
    EXPECT_TRUE(s->CurrentFilePath.isEmpty());
    EXPECT_EQ(s->view.CurveView, 1);
    EXPECT_EQ(s->test.AxisStepLoad, 100);
    EXPECT_TRUE(s->test.RecordTable[0].Time.is("11111"));
    EXPECT_EQ(grid.rows(), 32);
    EXPECT_EQ(grid.cols(), 6);
    EXPECT_EQ(grid.colWidth(3), 1450);
    EXPECT_EQ(grid.text(1, 4), QStringLiteral("本次"));
    // The numbering starts two rows down, so the last row, 31, shows 30.
    EXPECT_EQ(grid.text(31, 0), u"30");
    EXPECT_FALSE(grid.enabled());
    const auto spans = grid.spans();
    EXPECT_NE(std::find(spans.begin(), spans.end(), GridSpan{0, 3, 1, 3}), spans.end());
    EXPECT_NE(std::find(spans.begin(), spans.end(), GridSpan{0, 0, 2, 1}), spans.end());
    EXPECT_TRUE(tools.checked("mnuChart", "miChzb"));
    EXPECT_FALSE(tools.checked("barStandard", "miCjlb"));
}

TEST(StartupState, TheCommandLineFileLosesItsQuotesAndIsMadeAbsolute) {
    // Quotes come off only as a pair around the whole argument; a single one stays part of the
    // name. A blank or missing argument gives an empty path, not the current folder.
    const std::pair<QStringList, QString> cases[] = {
        {{"vrt", "\"/d/my test.vrt\""}, "/d/my test.vrt"},
        {{"vrt", "/d/a.vrt\""}, "/d/a.vrt\""},
        {{"vrt", "\""}, QDir::current().filePath("\"")},
        {{"vrt", "samples/../samples//x.vrt"}, QDir::current().filePath("samples/x.vrt")},
        {{"vrt", "/d/./e/../a.vrt"}, "/d/a.vrt"},
        {{"vrt", "   "}, ""},
        {{"vrt"}, ""},
        {{"vrt", "  /d/a.vrt "}, "/d/a.vrt"},
    };
    for (const auto& [args, path] : cases)
        EXPECT_EQ(commandLineFile(args), path) << args.join(' ').toStdString();
}
