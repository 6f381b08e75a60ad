// The load-settlement and summary tables of a data file opened as the program opens it.
#include "core/files/OpenFile.h"
#include "core/model/Session.h"
#include "core/tables/LoadSettlementTable.h"
#include "core/tables/SummaryTable.h"
#include "core/tables/TableContext.h"

#include "LevelTableFixtures.h"

#include <gtest/gtest.h>

using namespace vrt;
using namespace vrt::leveltests;

namespace {

TEST(LevelTablesOfAFile, TheSlowMaintainedLoadTestShowsItsRowsAndLevels) {
    Session previous;
    validateSettings(previous.options.SettingsTable);
    previous.options.SettingsTable.setText(61, Field::C, u"255"); // unloading rows in red
    previous.options.SettingsTable.setText(64, Field::A, u"1");   // with the loading time
    ReadOutcome read = openRecordFile(QStringLiteral(VRT_FIXTURES "/files/slow-test.vrt"), previous,
                                      OpenEntry::ByName);
    ASSERT_EQ(read.outcome, OpenOutcome::Opened);
    const Session& s = *read.session;
    const RowTable before = s.test.RecordTable;

    GridModel g;
    buildLoadSettlementTable(s, {}, g);
    ASSERT_EQ(g.rows(), 14);
    EXPECT_FALSE(g.editable()); // derived from the readings
    EXPECT_EQ(rowTexts(g, 2), (Texts{"1", "400", "0", "0.54", "0.54", "0.54"}));
    EXPECT_EQ(rowTexts(g, 6), (Texts{"5", "800", "0", "1.23", "0.50", "0.50"}));
    EXPECT_EQ(rowTexts(g, 13), (Texts{"12", "400", "60", "1.20", "-0.01", "-0.21"}));
    EXPECT_EQ(g.cell(9, 1).background, Colour::fromValue(15987699)); // last row at 800 kN
    EXPECT_EQ(g.cell(10, 1).background, Colour::fromValue(255));     // unloading

    buildSummaryTable(s, {}, g);
    ASSERT_EQ(g.rows(), 5);
    EXPECT_EQ(rowTexts(g, 2), (Texts{"1", "400", "0.73", "0.73", "30", "30", "0"}));
    EXPECT_EQ(rowTexts(g, 3), (Texts{"2", "800", "0.68", "1.41", "30", "60", "5"}));
    EXPECT_EQ(rowTexts(g, 4), (Texts{"3", "400", "-0.21", "1.20", "60", "120", "5"}));

    // The same test read as a multi-cycle anchor test of maximum test load 4000 kN.
    Session anchor = s.duplicate();
    anchor.test.StandardCode = 20;
    anchor.test.MaxTestLoad = 4000;
    buildSummaryTable(anchor, {}, g);
    EXPECT_EQ(columnTexts(g, 1), (Texts{"初始荷载", "第一循环", "第一循环"}));
    EXPECT_EQ(columnTexts(g, 2), (Texts{"10", "20", "10"}));
    EXPECT_EQ(columnTexts(g, 5), (Texts{"0.73", "1.41", "1.20"}));

    EXPECT_TRUE(s.test.RecordTable == before);
}

} // namespace
