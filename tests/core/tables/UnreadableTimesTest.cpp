// A reading's time that holds no readable text (bytes of a damaged or random file) shows "--" in
// every family's record table, the raw-data table and the printed record rows, as the open's
// notice names it "无法识别的时间", never as mojibake; an edit of another cell keeps its bytes.
#include "RecordTestFixture.h"
#include "SelfBalancedRowsFixture.h"
#include "support/AgreeingAsker.h"

#include "core/families/horizontal/HorizontalFiles.h"
#include "core/model/HorizontalSummary.h"
#include "core/model/Recompute.h"
#include "core/platform/ToolStates.h"
#include "core/tables/AfterEdit.h"
#include "core/tables/TableViews.h"

#include <gtest/gtest.h>

using namespace vrt;

namespace {

constexpr int G = 2;
// ",P" then bytes that decode to nothing readable, as a random file gave them.
const QByteArray Garbled("\x2cP\x9a\x01K", 5);

GridModel recordGridOf(Session& s) {
    GridModel grid;
    ToolStates tools;
    showRecordTable(s, {}, grid, tools);
    return grid;
}

TEST(UnreadableTimes, ShowDashesAndKeepTheirBytesInEveryFamily) {
    // Ordinary readings.
    recordtests::RecordTest ordinary({{"--:--", 100, {}},
                                      {"08:00", 100, {0.5f, 0.5f, 0.5f, 0.5f}},
                                      {"08:10", 100, {0.6f, 0.6f, 0.6f, 0.6f}}});
    ordinary.s->test.RecordTable[2].Time.setBytes(Garbled);
    recompute(*ordinary.s);
    GridModel grid = recordGridOf(*ordinary.s);
    EXPECT_EQ(grid.text(G + 2, 2), u"--");
    EXPECT_EQ(grid.text(G + 1, 2), u"08:00");
    grid.setEditedText(G + 2, 3, u"0.70");
    afterCellEdit(*ordinary.s, grid, G + 2, 3, agreeingAsker());
    EXPECT_EQ(ordinary.s->test.RecordTable[2].Time.view(), Garbled);

    // Self-balanced readings, whose copy of the grid reads every row's time.
    auto balanced = selfbalancedtests::levelsTest({{100, {"08:00", "08:10"}}});
    balanced->test.RecordTable[2].Time.setBytes(Garbled);
    recompute(*balanced);
    GridModel balancedGrid = recordGridOf(*balanced);
    EXPECT_EQ(balancedGrid.text(G + 2, 2), u"--");
    balancedGrid.setEditedText(G + 2, 1, u"110");
    EXPECT_TRUE(afterCellEdit(*balanced, balancedGrid, G + 2, 1, agreeingAsker()).changed());
    EXPECT_EQ(balanced->test.RecordTable[2].Time.view(), Garbled);

    // Horizontal readings, likewise.
    auto horizontal = std::make_unique<Session>();
    horizontal->CurrentFilePath = QStringLiteral("/data/H1.vwy");
    horizontal->test.DataKind = DataKindCode::Horizontal;
    horizontal->test.LoadStep = 40;
    for (int i = 0; i < 3; ++i) {
        RecordRowSP& r = horizontal->test.RecordTableSP.at(std::size_t(i));
        r.Time.setText(QStringLiteral("08:0%1").arg(i));
        r.Load = 40;
        r.Cycle = std::int16_t(i + 1);
        r.Gauges.fill(1);
    }
    horizontal->test.RecordTableSP.at(1).Time.setBytes(Garbled + QByteArray(5, ' '));
    horizontal->test.RowCountSP = horizontal->test.ReadingCount = 3;
    horizontal->test.RecordTableSP.at(3).Load = RecordRowSP::EmptyLoad;
    recomputeHorizontal(*horizontal);
    GridModel horizontalGrid = recordGridOf(*horizontal);
    EXPECT_EQ(horizontalGrid.text(G + 1, 2), u"--");
    horizontalGrid.setEditedText(G + 1, 4, u"1.50");
    EXPECT_TRUE(afterCellEdit(*horizontal, horizontalGrid, G + 1, 4, agreeingAsker()).changed());
    EXPECT_EQ(horizontal->test.RecordTableSP.at(1).Time.view().first(5), Garbled);
}

TEST(UnreadableTimes, AReadableTimeThatIsNoClockTimeStaysAsItStands) {
    FixedText<5> time;
    time.setAscii("99:99");
    EXPECT_EQ(shownTimeText(time), u"99:99");
    time.setBytes(Garbled);
    EXPECT_EQ(shownTimeText(time), u"--");
    time.setText(u"--:--");
    EXPECT_EQ(shownTimeText(time), u"--:--");
}

} // namespace
