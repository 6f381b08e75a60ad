// Re-timing one level of the load-settlement view after a row insert or delete.
#include "core/tables/LoadSettlementRetime.h"
#include "support/QtPrinters.h"

#include "core/platform/GridModel.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <vector>

using namespace vrt;

namespace {

// A load-settlement grid: two heading rows, then per row a load (column 1) and elapsed minutes
// (column 2), with a displacement in column 3 the re-timing must not touch.
struct LsGrid {
    explicit LsGrid(const std::vector<std::pair<QString, QStringList>>& levels) {
        int rows = 2;
        for (const auto& lv : levels) rows += int(lv.second.size());
        grid.setRows(rows);
        grid.setCols(4);
        grid.setText(0, 2, u"时间(min)");
        int r = 2;
        for (const auto& [load, minutes] : levels)
            for (const QString& m : minutes) {
                grid.setText(r, 1, load);
                grid.setText(r, 2, m);
                grid.setText(r++, 3, u"1.00");
            }
    }
    QStringList minutes() const {
        QStringList out;
        for (int r = 2; r < grid.rows(); ++r) out << grid.text(r, 2);
        return out;
    }
    GridModel grid;
};

RetimeSheet lsSheet(double maxLoad, int standardCode = 5) {
    RetimeSheet sheet;
    sheet.StandardCode = standardCode;
    sheet.MaxLoad = maxLoad;
    sheet.LoadReadIntervals = {5, 10, 15, 15, 15, 30, 30};
    sheet.UnloadReadIntervals = {15, 15, 30, 30, 30, 30, 30};
    return sheet;
}

} // namespace

TEST(LoadSettlementRetime, InsertAndDeleteFollowTheSchedule) {
    // A row inserted below the level's first row copied its load and reads "1".
    LsGrid inserted({{"100", {"0", "1", "5", "15", "30"}}, {"200", {"0", "5"}}});
    EXPECT_TRUE(FixAfterInsertRow(inserted.grid, 2, lsSheet(200)));
    EXPECT_EQ(inserted.minutes(), QStringList({"0", "5", "15", "30", "45", "0", "5"}));

    // The second row of 0, 5, 15, 30, 45 removed; the row that took its place is current.
    LsGrid deleted({{"100", {"0", "15", "30", "45"}}, {"200", {"0", "5"}}});
    EXPECT_TRUE(FixAfterDeleteRow(deleted.grid, 3, lsSheet(200)));
    EXPECT_EQ(deleted.minutes(), QStringList({"0", "5", "15", "30", "0", "5"}));
    EXPECT_EQ(deleted.grid.text(3, 3), "1.00");
}

TEST(LoadSettlementRetime, DirectionAndStandardChooseTheIntervals) {
    struct Case {
        const char* name;
        std::vector<std::pair<QString, QStringList>> levels;
        int row, standardCode;
        double maxLoad;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"at the maximum before a smaller load",
         {{"100", {"0", "9"}}, {"200", {"0", "9", "9", "9"}}, {"100", {"0", "9"}}},
         5,
         5,
         200,
         {"0", "9", "0", "5", "15", "30", "0", "9"}},
        {"unloading",
         {{"200", {"0", "9"}}, {"100", {"0", "9", "9", "9", "9"}}, {"0", {"0", "9"}}},
         5,
         5,
         200,
         {"0", "9", "0", "15", "30", "60", "90", "0", "9"}},
        {"155 unloaded to zero",
         {{"100", {"0", "9"}}, {"0", {"0", "9", "9", "9", "9", "9", "9"}}},
         5,
         155,
         100,
         {"0", "9", "0", "10", "30", "60", "120", "180", "240"}},
        {"a single level loads", {{"100", {"0", "9", "9"}}}, 3, 5, 300, {"0", "5", "15"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LsGrid ls(c.levels);
        EXPECT_TRUE(FixAfterInsertRow(ls.grid, c.row, lsSheet(c.maxLoad, c.standardCode)));
        EXPECT_EQ(ls.minutes(), c.expected);
    }
    LsGrid staged({{"100", {"0", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9"}},
                   {"200", {"0"}}});
    FixAfterInsertRow(staged.grid, 2, lsSheet(200, 155));
    EXPECT_EQ(staged.minutes(), QStringList({"0", "5", "15", "30", "45", "60", "90", "120", "135",
                                             "150", "165", "195", "225", "0"}));
}

// With no "0" row at or above the current row there is no level: nothing changes.
TEST(LoadSettlementRetime, NoLevelStartChangesNothing) {
    LsGrid ls({{"100", {"3", "9", "9"}}});
    const QStringList before = ls.minutes();
    EXPECT_FALSE(FixAfterDeleteRow(ls.grid, 3, lsSheet(100)));
    EXPECT_EQ(ls.minutes(), before);
    EXPECT_EQ(ls.grid.text(1, 2), "");
}
