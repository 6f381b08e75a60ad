// "位移反向" and "在本级之后插入一级" carried out by the main window on the grid it shows.
#include "UiTestSupport.h"

#include "core/base/ClockText.h"
#include "core/platform/Asker.h"
#include "core/tables/Retime.h"

#include <QAction>
#include <QTableView>
#include <algorithm>
#include <gtest/gtest.h>

using namespace vrt;
using namespace vrt::uitests;

namespace {

// A reading row of the record table and its first gauge cell that shows a value other than 0.
std::optional<std::pair<int, int>> shownGaugeCell(const QAbstractItemModel& model, int timeCol) {
    // A row whose time shows "--:--" holds no reading and is passed over. The search takes the
    // first match in row order, then column order, over the four columns right of timeCol, and
    // returns nullopt when none matches, so callers must check the result before using it.
    for (int r = 2; r < model.rowCount(); ++r) {
        if (model.index(r, timeCol).data().toString() == u"--:--") continue;
        for (int c = timeCol + 1; c < timeCol + 5; ++c) {
            const QString text = model.index(r, c).data().toString();
            // A zero would equal its own negation, so a reversal could not be seen on it. Text
            // that is no number also converts to 0 and is skipped by the same test.
            if (text != u"--" && text.toDouble() != 0) return std::make_pair(r, c);
        }
    }
    return std::nullopt;
}

TEST(DisplacementReversalUi, TheRecordTableShowsTheReversedReadingsAndUndoBringsThemBack) {
    OpenWindow w;
    MainWindow& window = *w.window;
    window.runCommand("miCjlb");
    const Session& s = window.session();
    QAbstractItemModel* model = window.grid()->model();
    const auto cell = shownGaugeCell(*model, retimeSheetOf(s).timeCol);
    ASSERT_TRUE(cell);
    const auto [row, col] = *cell;
    // Read as a number before the command runs. Changing the sign of the same decimal text gives
    // exactly the negated double, so the comparisons below need no tolerance.
    const double shown = model->index(row, col).data().toString().toDouble();
    window.grid()->setCurrentIndex(model->index(row, col));

    window.runCommand("miTWYreverse");
    EXPECT_EQ(model->index(row, col).data().toString().toDouble(), -shown);
    EXPECT_TRUE(s.DataModified);
    EXPECT_EQ(window.grid()->currentIndex().row(), row);
    window.runCommand("miEUndo");
    EXPECT_EQ(model->index(row, col).data().toString().toDouble(), shown);
    // Undo being disabled again shows that the reversal was a single step and that opening the
    // table had added none.
    EXPECT_FALSE(window.action("barStandard", "miEUndo")->isEnabled());
}

// With the oil-pressure column: a level inserted between two levels of the record table, the
// later readings moved by its span and one minute, the level list gaining its load.
TEST(DisplacementReversalUi, ALevelInsertedBetweenTwoLevelsOfTheOilLayout) {
    OpenWindow w;
    MainWindow& window = *w.window;
    window.runCommand("miCjlb");
    const Session& s = window.session();
    ASSERT_EQ(s.test.RecordLayout, Layout::VrtOil);
    QAbstractItemModel* model = window.grid()->model();
    const auto text = [&](int r, int c) { return model->index(r, c).data().toString(); };
    // These column numbers hold for the oil layout, which is why the layout is asserted first.
    constexpr int Load = 1, Time = 3;
    // The first loading level with readings that a higher level follows.
    int start = -1, next = -1;
    // Rows showing "--:--" head the levels. A heading becomes the new start unless readings lie
    // between it and the old start and its load is higher. With headings at rows 2, 3 and 8 and
    // loads 0, 100 and 200, row 3 replaces row 2 because nothing lies between them, then row 8
    // becomes next, leaving start at 3.
    for (int r = 2; r < model->rowCount() && next < 0; ++r) {
        if (text(r, Time) != u"--:--") continue;
        if (start >= 0 && r - start > 1 && text(r, Load).toDouble() > text(start, Load).toDouble())
            next = r;
        else
            start = r;
    }
    ASSERT_GT(next, 0);
    // Both headings are left out: start 3 and next 8 give four readings, rows 4 to 7. The span
    // runs from the first of them to the last, so 10:00 to 11:30 is 90 minutes.
    const int readings = next - start - 1;
    const int span = TimeToMinutes(text(next - 1, Time)) - TimeToMinutes(text(start + 1, Time));
    // The later times and the level count must be taken before the insertion, since the model and
    // the session change with it.
    QStringList later;
    for (int r = next; r < model->rowCount(); ++r) later << text(r, Time);
    const double newLoad = (text(start, Load).toDouble() + text(next, Load).toDouble()) / 2;
    const std::size_t levels = s.derived.LevelSummary.size();

    // The current cell decides which level the command follows, here the last reading of the lower
    // one.
    window.grid()->setCurrentIndex(model->index(next - 1, Load));
    ScriptedAsker asker;
    window.setAsker(asker);
    asker.expect(QStringLiteral("要在本级之后插入一级吗？"), Answer::Yes);
    window.runCommand("miTinsertOneJi");
    EXPECT_TRUE(asker.done());
    // The new level brings one heading and as many readings as the level before it. With four
    // readings and next at 8, the old row 8 moves to row 13. The assertion also keeps the row
    // indexes of the loop below valid.
    ASSERT_EQ(model->rowCount() - int(later.size()), next + readings + 1);
    EXPECT_EQ(text(next, Load).toDouble(), newLoad);
    for (int k = 0; k < later.size(); ++k) {
        // Headings keep their "--:--", while clock times wrap at midnight: 23:30 with a span of 90
        // becomes 1410 + 91 = 1501, which modulo 1440 is 61, or 01:01.
        const QString expected = later[k] == u"--:--"
                                     ? later[k]
                                     : MinutesToTime((TimeToMinutes(later[k]) + span + 1) % 1440);
        EXPECT_EQ(text(next + readings + 1 + k, Time), expected) << k;
    }
    ASSERT_EQ(s.derived.LevelSummary.size(), levels + 1);
    const auto inserted = std::find_if(s.derived.LevelSummary.begin(), s.derived.LevelSummary.end(),
                                       [&](const LevelSummaryRow& l) { return l.Load == newLoad; });
    EXPECT_NE(inserted, s.derived.LevelSummary.end());
    EXPECT_TRUE(s.DataModified);
    window.runCommand("miEUndo");
    EXPECT_EQ(s.derived.LevelSummary.size(), levels);
}

// Without the oil-pressure column the level is inserted after the question, as one undo step.
TEST(DisplacementReversalUi, ALevelInsertIntoAPlainRecordTableAsksFirst) {
    OpenWindow w;
    MainWindow& window = *w.window;
    window.openFile(QStringLiteral(VRT_FIXTURES "/files/integer-loads.vhn"));
    window.runCommand("miCjlb");
    const int rows = window.grid()->model()->rowCount();
    ScriptedAsker asker;
    window.setAsker(asker);
    // Answering no must leave both the row count and the modified flag as they were, so the second
    // round starts from an untouched table.
    asker.expect(QStringLiteral("要在本级之后插入一级吗？"), Answer::No);
    window.runCommand("miTinsertOneJi");
    EXPECT_TRUE(asker.done());
    EXPECT_EQ(window.grid()->model()->rowCount(), rows);
    EXPECT_FALSE(window.session().DataModified);

    asker.expect(QStringLiteral("要在本级之后插入一级吗？"), Answer::Yes);
    window.runCommand("miTinsertOneJi");
    EXPECT_TRUE(asker.done());
    EXPECT_GT(window.grid()->model()->rowCount(), rows);
    EXPECT_TRUE(window.session().DataModified);
    // A single undo has to take out the heading and its readings together.
    window.runCommand("miEUndo");
    EXPECT_EQ(window.grid()->model()->rowCount(), rows);
}

} // namespace
