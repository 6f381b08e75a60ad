// The gauge-group means of a self-balanced test round as the vertical settlement does: pairs
// of readings whose mean is an exact decimal half, through the edit, the record table, the
// load-settlement rows, the level summaries, the conversion and the printed tables.
#include "core/families/selfbalanced/SelfBalancedColumns.h"
#include "support/AgreeingAsker.h"
#include "core/families/selfbalanced/SelfBalancedRecordRows.h"
#include "core/model/DataKinds.h"
#include "core/model/HeaderItems.h"
#include "core/model/LevelWalk.h"
#include "core/model/Recompute.h"
#include "core/model/RecordTable.h"
#include "core/model/Session.h"
#include "core/platform/GridModel.h"
#include "core/platform/ToolStates.h"
#include "core/tables/AfterEdit.h"
#include "core/tables/TableViews.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>


using namespace vrt;

namespace selfbalanced_mean_rounding_tests {

namespace {

constexpr int FirstRow = 2; // grid row of record row 0
constexpr int Code = 60;

// L 12 m, Ep 3E+07 kPa, Ap 0.5 m², W 100 kN, γ 0.8: a level of 500 kN compresses 0.60 mm.
constexpr std::array<const char*, 6> Pile = {"12", "3E+07", "0.5", "100", "0.8", "1.2"};

// Gauges 1#, 3#, 5#, 7# read `a`, the others `b`: every group's mean is that of a and b.
// Gauge 1# reads 0 until the test types `a` into it.
std::unique_ptr<Session> halvesTest(float a, float b) {
    auto s = std::make_unique<Session>();
    s->CurrentFilePath = QStringLiteral("/data/Z1.zph");
    validateSettings(s->options.SettingsTable);
    StoredTest& t = s->test;
    t.DataKind = DataKindCode::SelfBalanced;
    t.RecordLayout = Layout::Vrt;
    t.StandardCode = Code;
    t.ChannelEnabled = {1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0};
    for (int k = 0; k < 4; ++k) setHeaderText(t.RecordTable, gaugeInUseItem(k), u"1");
    for (int k = 0; k < 6; ++k)
        setHeaderText(t.RecordTable, 61 + k, Field::A, QString::fromUtf8(Pile[std::size_t(k)]));
    t.RecordTable[0].Time.setAscii(LevelStartMark);
    t.RecordTable[0].Values[Value::Load] = 500;
    RecordRow& reading = t.RecordTable[1];
    reading.Time.setAscii("09:05");
    reading.Values[Value::Load] = 500;
    for (int k = 0; k < 8; ++k) {
        const float v = k % 2 == 0 ? a : b;
        reading.Values[std::size_t(Value::Gauge1 + k)] = k == 0 ? 0.0f : v;
        reading.Raw[std::size_t(Value::Gauge1 + k)] = v;
    }
    t.RecordTable[2].Time.setAscii(ReadingEndMark);
    t.ReadingCount = 2;
    recompute(*s);
    return s;
}

GridModel shown(Session& s, int view) {
    GridModel grid;
    ToolStates tools;
    s.view.TableView = view;
    EXPECT_TRUE(showCurrentTable(s, {}, grid, tools).changed());
    return grid;
}

} // namespace

TEST(SelfBalancedMeanRounding, AnExactHalfGoesToTheEvenDigitInEveryPlaceAsTheVerticalMeanDoes) {
    struct Case {
        float a, b;
        const char* mean;      // of a and b, as every table shows it
        const char* converted; // the mean plus the 0.60 mm of the pile above the box
    };
    const Case cases[] = {
        {9.45f, 9.68f, "9.56", "10.16"},
        {0.70f, 1.19f, "0.94", "1.54"},
        {8.05f, 8.08f, "8.06", "8.66"},
        {8.42f, 8.45f, "8.44", "9.04"}, // the singles' mean lies just below the half: up to 4
        {-9.45f, -9.68f, "-9.56", "-8.96"},
        {1.01f, 1.02f, "1.02", "1.62"},
    };
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.a) + " / " + std::to_string(c.b);
        const QString mean = QString::fromLatin1(c.mean);
        auto s = halvesTest(c.a, c.b);
        const SelfBalancedColumns& cols = selfBalancedColumns(s->test);

        // Typing gauge 1#: both means of the row follow in the grid.
        GridModel grid = shown(*s, 1);
        const int g = FirstRow + 1;
        grid.setEditedText(g, cols.gauges[0], QString::number(double(c.a), 'f', 2));
        grid.setCurrent(g, cols.gauges[0]);
        EXPECT_TRUE(afterCellEdit(*s, grid, g, cols.gauges[0], agreeingAsker()).changed()) << name;
        EXPECT_EQ(grid.text(g, cols.downward), mean) << name << " edited";
        EXPECT_EQ(grid.text(g, cols.upward), mean) << name << " edited";

        // The vertical settlement of gauges 1# and 2#, and the three group means of the
        // load-settlement row.
        const RecordRow& row = s->test.RecordTable[1];
        const std::optional<float> vertical = readingSettlement(row, {1, 1, 0, 0}, Code);
        ASSERT_TRUE(vertical) << name;
        EXPECT_EQ(formatNumber(*vertical, u"##0.00"), mean) << name << " vertical";
        const RecordRow& ls = s->test.RecordTable[0];
        EXPECT_EQ(ls.Values[10], *vertical) << name << " downward";
        EXPECT_EQ(ls.Values[11], *vertical) << name << " upward";
        EXPECT_EQ(ls.Values[12], *vertical) << name << " pile top";

        // The level summaries of the three series and the pile-top conversion.
        for (const auto* series : {&s->derived.LevelSummary, &s->derived.UpwardLevelSummary,
                                   &s->derived.PileTopLevelSummary}) {
            ASSERT_EQ(series->size(), 1u) << name;
            EXPECT_EQ(float(series->back().CumulativeSettlement), *vertical) << name << " summary";
        }
        const GridModel conversion = shown(*s, 2);
        EXPECT_EQ(conversion.text(2, 5), mean) << name << " S1";
        EXPECT_EQ(conversion.text(2, 7), QString::fromLatin1(c.converted)) << name << " total";

        // The record table shown afresh, the printed record table and the raw-data means.
        const GridModel table = shown(*s, 1);
        EXPECT_EQ(table.text(g, cols.downward), mean) << name << " table";
        EXPECT_EQ(table.text(g, cols.upward), mean) << name << " table";
        const PrintRows printed = selfBalancedRecordRows(*s, SelfBalancedRecordForm::FormatOne);
        ASSERT_EQ(printed.rowCount(), 2) << name;
        EXPECT_EQ(printed.rows[1][7], mean) << name << " printed";
        EXPECT_EQ(printed.rows[1][8], mean) << name << " printed";
        QString down, up;
        selfBalancedRawMeans(*s, 1, down, up);
        EXPECT_EQ(down, mean) << name << " raw";
        EXPECT_EQ(up, mean) << name << " raw";
    }
}

} // namespace selfbalanced_mean_rounding_tests
