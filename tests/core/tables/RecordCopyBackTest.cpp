// Copying the record and load-settlement grids back into the test: untouched cells keep the
// test's values whole, edited cells are stored, counts and end marks follow the grid, and a
// copy that cannot be made stores nothing.
#include "core/tables/RecordGridStore.h"

#include "RecordTestFixture.h"
#include "core/tables/LoadSettlementTable.h"
#include "core/tables/RecordTableColumns.h"

#include <gtest/gtest.h>

using namespace vrt;
using namespace vrt::recordtests;

namespace {

constexpr int G = 2; // grid row of table row 0

TEST(RecordCopyBack, CellsNobodyEditedKeepTheTestsValuesToTheLastBit) {
    // Loads with fractions shown as whole numbers, gauges shown to two decimals, a plate test
    // whose forces are shown as pressures: none of it may be stored as shown.
    for (const bool perArea : {false, true}) {
        RecordTest t(threeLevels());
        if (perArea) {
            t.s->test.LoadInKn = false;
            t.s->test.PlateArea = 0.5f;
            setHeaderText(t.s->test.RecordTable, 7, Field::A, u"gg");
        }
        t.s->test.RecordTable[1].Values[Value::Load] = 120.3f;
        t.s->test.RecordTable[7].Values[Value::Stroke] = 12.345f;
        t.show();
        const RowTable before = t.s->test.RecordTable;
        ASSERT_EQ(storeRecordGrid(*t.s, t.grid), std::nullopt);
        for (int r = 0; r < 12; ++r)
            EXPECT_EQ(t.s->test.RecordTable[r], before[r])
                << "row " << r << " per area " << perArea;
        EXPECT_EQ(t.s->test.ReadingCount, 9);
    }
}

TEST(RecordCopyBack, AnEditedCellIsTheOnlyValueThatChanges) {
    RecordTest t(threeLevels(), Layout::VrtOil);
    const auto cols = recordtable::recordColumnsOf(*t.s);
    t.grid.setEditedText(G + 4, cols.gauge(2), u"0.7");
    t.grid.setEditedText(G + 5, recordtable::RecordColumns::Load, u"201.5");
    t.grid.setEditedText(G + 7, cols.time(), u"10:05");
    t.grid.setEditedText(G + 8, cols.oil(), u"--"); // no oil pressure to give
    t.grid.setEditedText(G + 2, cols.gauge(3), u"--");
    RowTable expected = t.s->test.RecordTable;
    expected[4].Values[Value::Gauge1 + 1] = 0.7f;
    expected[5].Values[Value::Load] = 201.5f;
    expected[7].Time.setAscii("10:05");
    expected[8].Values[Value::OilPressure] = recordtable::NoOilPressure;
    ASSERT_EQ(storeRecordGrid(*t.s, t.grid), std::nullopt);
    for (int r = 0; r < 12; ++r) EXPECT_EQ(t.s->test.RecordTable[r], expected[r]) << "row " << r;
}

TEST(RecordCopyBack, TheGridsRowsSetTheCountAndTheEndMark) {
    RecordTest t(threeLevels());
    const RowTable before = t.s->test.RecordTable;
    t.grid.setRows(t.grid.rows() - 3);
    ASSERT_EQ(storeRecordGrid(*t.s, t.grid), std::nullopt);
    EXPECT_EQ(t.s->test.ReadingCount, 6);
    EXPECT_TRUE(t.s->test.RecordTable[6].Time.is(ReadingEndMark));
    EXPECT_EQ(t.s->test.RecordTable[7], before[7]); // behind the mark, as it was
    EXPECT_EQ(t.s->test.RecordTable[8], before[8]);

    t.grid.setRows(G); // headings only
    ASSERT_EQ(storeRecordGrid(*t.s, t.grid), std::nullopt);
    EXPECT_EQ(t.s->test.ReadingCount, 0);
    EXPECT_EQ(t.s->test.LsRowCount, 0);
    EXPECT_TRUE(t.s->test.RecordTable[0].Time.is(ReadingEndMark));
    EXPECT_TRUE(t.s->test.RecordTable[0].LsTime.is(LsEndMark));
    EXPECT_EQ(t.s->derived.LevelCount(), -1);
    EXPECT_EQ(t.s->derived.ReadingPointCount(), -1);
}

TEST(RecordCopyBack, AGridLongerThanTheTableIsRefusedWhole) {
    RecordTest t(threeLevels());
    const RowTable before = t.s->test.RecordTable;
    t.grid.setEditedText(G, recordtable::RecordColumns::Load, u"150");
    t.grid.setRows(G + RowTable::RowCount); // 3301 readings leave no row for the end mark
    const auto refused = storeRecordGrid(*t.s, t.grid);
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->contains(u"3300"));
    EXPECT_EQ(t.s->test.RecordTable[0], before[0]);
    EXPECT_EQ(t.s->test.ReadingCount, 9);
}

// A test of load-settlement rows only, in its own view.
struct LsOnly {
    LsOnly() : t({}) {
        t.s->view.TableView = 2;
        for (int k = 0; k < 13; ++k) {
            RecordRow& row = t.s->test.RecordTable[k];
            row.LsTime.setAscii(k % 3 == 0 ? "0" : "30");
            row.Values[Value::LsLoad] = 100.0f * float(k / 3 + 1);
            row.Values[Value::LsDisplacement] = 0.1234f * float(k);
        }
        t.s->test.LsRowCount = 13;
        t.s->test.RecordTable[13].LsTime.setAscii(LsEndMark);
        buildLoadSettlementTable(*t.s, {}, t.grid);
    }
    RecordTest t;
};

TEST(LoadSettlementCopyBack, RowsCountAndEndMarkFollowTheGridAndUntouchedValuesStay) {
    LsOnly ls;
    Session& s = *ls.t.s;
    ASSERT_EQ(ls.t.grid.rows(), G + 13);
    const RowTable before = s.test.RecordTable;
    ls.t.grid.setRows(G + 12);
    ls.t.grid.setEditedText(G + 1, 1, u"12.5");
    ls.t.grid.setEditedText(G + 1, 2, u"120");
    ASSERT_EQ(storeLoadSettlementGrid(s, ls.t.grid), std::nullopt);
    EXPECT_EQ(s.test.LsRowCount, 12);
    EXPECT_TRUE(s.test.RecordTable[12].LsTime.is(LsEndMark));
    EXPECT_EQ(s.test.RecordTable[12].Values[Value::LsLoad], before[12].Values[Value::LsLoad]);
    EXPECT_TRUE(s.test.RecordTable[13].LsTime.is(LsEndMark));
    EXPECT_EQ(s.test.RecordTable[1].Values[Value::LsLoad], 12.5f);
    EXPECT_EQ(std::string(s.test.RecordTable[1].LsTime.bytes.data(), 5), "120  ");
    // Displacements are shown to two decimals but stored as they were.
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(s.test.RecordTable[k].Values[Value::LsDisplacement],
                  before[k].Values[Value::LsDisplacement]);
}

TEST(LoadSettlementCopyBack, ACellThatIsNoNumberStoresNothingAtAll) {
    LsOnly ls;
    Session& s = *ls.t.s;
    const RowTable before = s.test.RecordTable;
    ls.t.grid.setEditedText(G, 3, u"1.5");
    ls.t.grid.setEditedText(G + 2, 3, u"");
    ls.t.grid.setRows(G + 5);
    const auto refused = storeLoadSettlementGrid(s, ls.t.grid);
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->contains(u"第3行"));
    for (int k = 0; k < 14; ++k) EXPECT_EQ(s.test.RecordTable[k], before[k]) << "row " << k;
    EXPECT_EQ(s.test.LsRowCount, 13);
}

} // namespace
