// The displacement correction of ordinary tests: the rows each scope reaches, adding and
// multiplying, the columns and values it refuses, and the copy into the test with its recompute.
#include "core/tables/DisplacementCorrection.h"
#include "support/QtPrinters.h"

#include "LevelTableFixtures.h"
#include "RecordTestFixture.h"
#include "core/tables/LoadSettlementTable.h"
#include "core/tables/RecordGridStore.h"
#include "core/tables/RecordTableColumns.h"

#include <gtest/gtest.h>
#include <set>

using namespace vrt;
using namespace vrt::recordtests;

namespace {

// Grid rows and table rows differ by the two heading rows, so grid row = table row + 2: table row
// 4 is edited at grid row 6. Calls into the grid need the offset, while direct reads of
// RecordTable must leave it out.
constexpr int CorrFirstRow = 2; // grid row of table row 0
// Column positions of a default-constructed layout. Tests that switch on the stroke column or use
// the oil layout ask recordColumnsOf for the session's own positions instead.
const recordtable::RecordColumns CorrCols{};

// Takes a grid row, not a table row. The current cell has to be set before the call, because the
// correction takes no row argument: the Following, Preceding and Level scopes are measured from
// the grid's current row.
CommandResult correctAt(RecordTest& t, int gridRow, int col, bool multiply, double value,
                        CorrectionScope scope) {
    t.grid.setCurrent(gridRow, col);
    return correctDisplacements(*t.s, t.grid, col, {multiply, value, scope});
}

// Reads the stored value, not the shown text, so precision lost by a correction becomes visible.
// Here k is the one-based gauge number, as in "2#", and tableRow carries no heading offset.
float gaugeOf(const RecordTest& t, int tableRow, int k) {
    return t.s->test.RecordTable[tableRow].Values[Value::Gauge1 + k - 1];
}

TEST(DisplacementCorrection, EachScopeReachesItsRowsOfTheColumnOnly) {
    struct Case {
        CorrectionScope scope;
        int currentTableRow;
        std::set<int> changed; // table rows whose gauge 2# changes
    };
    // Table rows 0, 3 and 6 are level starts without readings, which is why they appear in no
    // expected set. Following and Preceding both include the current row: from row 4 they give 4,
    // 5, 7, 8 and 1, 2, 4. Level gives the same two rows whether the cursor stands on the start
    // row 3 or on reading 4.
    const Case cases[] = {
        {CorrectionScope::Following, 4, {4, 5, 7, 8}},
        {CorrectionScope::Preceding, 4, {1, 2, 4}},
        {CorrectionScope::Whole, 4, {1, 2, 4, 5, 7, 8}},
        {CorrectionScope::Level, 4, {4, 5}},
        {CorrectionScope::Level, 3, {4, 5}}, // the level that starts on the current row
        {CorrectionScope::Level, 8, {7, 8}},
        {CorrectionScope::Level, 1, {1, 2}},
    };
    for (const Case& c : cases) {
        RecordTest t(threeLevels());
        // An untouched twin built from the same readings. It supplies both the stored values, for
        // rows that must not change, and the shown texts, from which the corrected values are
        // computed.
        const RecordTest before(threeLevels());
        const CommandResult out =
            correctAt(t, CorrFirstRow + c.currentTableRow, CorrCols.gauge(2), false, 1, c.scope);
        EXPECT_TRUE(out.changed());
        EXPECT_EQ(out.undo, UndoStep::Push);
        EXPECT_TRUE(t.s->DataModified);
        for (int r = 0; r < 9; ++r) {
            // Rows outside the scope must keep the stored value at full precision; only corrected
            // rows start again from the rounded text. A reading stored as 0.611 and shown as 0.61
            // therefore becomes 1.61, not 1.611.
            const float was = gaugeOf(before, r, 2);
            // A corrected reading is the shown reading plus 1, rounded to two decimals.
            const float expected =
                c.changed.count(r)
                    ? float(*toNumber(before.grid.text(CorrFirstRow + r, CorrCols.gauge(2)))) + 1
                    : was;
            EXPECT_FLOAT_EQ(gaugeOf(t, r, 2), expected) << int(c.scope) << " row " << r;
            // Exact comparison on purpose: storing the corrected column must not round its
            // neighbours to their shown decimals.
            for (int k : {1, 3, 4}) EXPECT_EQ(gaugeOf(t, r, k), gaugeOf(before, r, k)) << r;
        }
    }
}

TEST(DisplacementCorrection, AFactorMultipliesTheShownReadingsAndTheAverageAndLevelsFollow) {
    RecordTest t(threeLevels());
    // Taken before the correction because the call also recomputes the derived data, after which
    // the old settlement is gone.
    const double settlementBefore = t.s->derived.LevelSummary[1].CumulativeSettlement;
    const CommandResult out =
        correctAt(t, CorrFirstRow + 5, CorrCols.gauge(1), true, 2, CorrectionScope::Level);
    ASSERT_TRUE(out.changed());
    EXPECT_TRUE(out.refresh.testFlag(Refresh::Table));
    EXPECT_TRUE(out.refresh.testFlag(Refresh::Curve));
    EXPECT_FLOAT_EQ(gaugeOf(t, 4, 1), 1.22f); // "0.61" doubled
    EXPECT_FLOAT_EQ(gaugeOf(t, 5, 1), 1.40f); // "0.70" doubled
    // Row 7 belongs to the next level, so it keeps all three stored decimals and is neither
    // doubled nor rounded.
    EXPECT_FLOAT_EQ(gaugeOf(t, 7, 1), 0.456f);
    // Readings of the other gauges keep their full precision.
    EXPECT_FLOAT_EQ(gaugeOf(t, 5, 2), 0.705f);
    // The average is read from the grid, so the grid is shown again from the corrected test first.
    t.show();
    // (1.40 + 0.705 + 0.709 + 0.713) / 4
    EXPECT_EQ(t.grid.text(CorrFirstRow + 5, CorrCols.average()), u"0.88");
    // Doubling adds about 0.70 to one of four gauges, which lifts their mean by about 0.70 / 4 =
    // 0.175. The margin of 0.1 tells that rise from mere rounding and shows that the recompute has
    // run.
    EXPECT_GT(t.s->derived.LevelSummary[1].CumulativeSettlement, settlementBefore + 0.1);
}

TEST(DisplacementCorrection, ThreeDecimalStandardsKeepThreeDecimals) {
    RecordTest t(threeLevels(), Layout::Vrt, 3);
    ASSERT_EQ(t.grid.text(CorrFirstRow + 1, CorrCols.gauge(1)), u"0.234");
    // A subtraction is an addition with a negative value. Starting at the first reading, Following
    // runs through the later levels to row 8, the last reading.
    correctAt(t, CorrFirstRow + 1, CorrCols.gauge(1), false, -0.012, CorrectionScope::Following);
    EXPECT_FLOAT_EQ(gaugeOf(t, 1, 1), 0.222f); // 0.234 - 0.012
    EXPECT_FLOAT_EQ(gaugeOf(t, 8, 1), 0.432f); // 0.444 - 0.012
}

TEST(DisplacementCorrection, ColumnsWithoutGaugeReadingsAreRefusedUnchanged) {
    RecordTest t(threeLevels());
    // The channel index is zero-based, so this switches off gauge 4#, and the grid is shown again
    // to match. Gauge 4# then has to be refused like the columns that never hold gauge readings.
    t.s->test.ChannelEnabled[3] = 0;
    t.show();
    const RowTable before = t.s->test.RecordTable;
    // One test object serves all these columns. That works only because each refusal leaves it
    // unchanged, and it lets the checks after the loop cover every attempt at once.
    for (int col : {0, CorrCols.Load, CorrCols.time(), CorrCols.average(), CorrCols.gauge(4), 40}) {
        const CommandResult out =
            correctAt(t, CorrFirstRow + 4, col, false, 1, CorrectionScope::Whole);
        EXPECT_FALSE(out.changed()) << col;
        EXPECT_EQ(out.undo, UndoStep::None);
        EXPECT_EQ(out.message.text, u"不可修改当前列数据！") << col;
    }
    EXPECT_FALSE(t.s->DataModified);
    // Twelve rows cover the nine readings and the first rows behind them, so a write past the last
    // reading would show up too.
    for (int r = 0; r < 12; ++r) EXPECT_EQ(t.s->test.RecordTable[r], before[r]) << r;
}

// The jack stroke, where the record table shows it, is corrected as a gauge column is, keeping
// its one decimal; the level starts' "--" stay.
TEST(DisplacementCorrection, TheJackStrokeIsCorrectedLikeAGauge) {
    for (const int layout : {Layout::Vrt, Layout::VrtOil}) {
        std::vector<Reading> readings = threeLevels();
        RecordTest t(readings, layout);
        // Each row gets its own stroke, 40 to 48, so that a correction landing on a wrong row
        // cannot pass unnoticed. Level starts get one as well, although the grid shows "--" for
        // them.
        for (int r = 0; r < 9; ++r) t.s->test.RecordTable[r].Values[Value::Stroke] = 40.0f + r;
        t.s->test.StrokeColumnOn = true;
        t.show();
        // Asked for only after the stroke column is on, since the positions depend on the
        // session's settings. The next check makes sure the column exists before its index is
        // used.
        const recordtable::RecordColumns cols = recordtable::recordColumnsOf(*t.s);
        ASSERT_GE(cols.stroke(), 0);
        const CommandResult out =
            correctAt(t, CorrFirstRow + 4, cols.stroke(), false, 2.5, CorrectionScope::Level);
        ASSERT_TRUE(out.changed()) << out.message.text.toStdString();
        EXPECT_EQ(out.undo, UndoStep::Push);
        // Row 4 held 44.0 and row 5 held 45.0, each raised by 2.5. Rows 3 and 7 border the
        // corrected level and keep 43.0 and 47.0.
        EXPECT_FLOAT_EQ(t.s->test.RecordTable[4].Values[Value::Stroke], 46.5f);
        EXPECT_FLOAT_EQ(t.s->test.RecordTable[5].Values[Value::Stroke], 47.5f);
        EXPECT_FLOAT_EQ(t.s->test.RecordTable[3].Values[Value::Stroke], 43.0f); // level start
        EXPECT_FLOAT_EQ(t.s->test.RecordTable[7].Values[Value::Stroke], 47.0f); // next level
        EXPECT_FLOAT_EQ(gaugeOf(t, 4, 1), 0.611f);                              // gauges alone
        t.show();
        EXPECT_EQ(t.grid.text(CorrFirstRow + 5, cols.stroke()), u"47.5");
        EXPECT_EQ(t.grid.text(CorrFirstRow + 3, cols.stroke()), u"--");
    }
}

// A result the column would refuse when typed is refused with the field, the row and the range
// named, and nothing changes: a correction never stores a reading the average cannot hold.
TEST(DisplacementCorrection, AResultBeyondTheColumnsRangeIsRefusedNamingTheField) {
    // The permitted range depends on the layout: 9999 either way for Vrt, 99999 for VrtOil. The
    // message counts rows from one, so table row 4 is named as row 5, and it gives the result
    // computed from the shown text: 0.61 * -20000 = -12200.00.
    struct Case {
        int layout;
        int gauge;
        bool multiply;
        double value;
        const char16_t* message;
    };
    const Case cases[] = {
        {Layout::Vrt, 2, false, 999999,
         u"位移 2#：第 5 行修正后为 999999.60，超出 -9999 至 9999 的范围，数据没有修改。"},
        {Layout::Vrt, 1, true, -20000,
         u"位移 1#：第 5 行修正后为 -12200.00，超出 -9999 至 9999 的范围，数据没有修改。"},
        {Layout::VrtOil, 3, false, 123456,
         u"位移 3#：第 5 行修正后为 123456.60，超出 -99999 至 99999 的范围，数据没有修改。"},
    };
    for (const Case& c : cases) {
        RecordTest t(threeLevels(), c.layout);
        const RowTable before = t.s->test.RecordTable;
        const recordtable::RecordColumns cols = recordtable::recordColumnsOf(*t.s);
        const CommandResult out = correctAt(t, CorrFirstRow + 4, cols.gauge(c.gauge), c.multiply,
                                            c.value, CorrectionScope::Following);
        EXPECT_FALSE(out.changed());
        EXPECT_EQ(out.undo, UndoStep::None);
        EXPECT_EQ(out.message.text, QString::fromUtf16(c.message));
        EXPECT_FALSE(t.s->DataModified);
        for (int r = 0; r < 12; ++r) EXPECT_EQ(t.s->test.RecordTable[r], before[r]) << r;
    }
    // Within the range the same column takes the correction.
    RecordTest t(threeLevels(), Layout::VrtOil);
    // Adding 99990 to a reading below 1 stays under 99999, so the oil layout accepts it, while the
    // limit of 9999 would have refused it.
    const int col = recordtable::recordColumnsOf(*t.s).gauge(3);
    EXPECT_TRUE(
        correctAt(t, CorrFirstRow + 4, col, false, 99990, CorrectionScope::Following).changed());
}

TEST(DisplacementCorrection, CorrectionsThatChangeNoReadingLeaveTheTestAlone) {
    struct Case {
        bool multiply;
        double value;
        CorrectionScope scope;
    };
    // Adding 0 or multiplying by 1 must skip the store altogether. Carried out on the shown text,
    // either would replace a stored 0.611 by 0.61 and so alter the test without any visible
    // correction.
    const Case cases[] = {
        {false, 5, CorrectionScope::None},
        {false, 0, CorrectionScope::Whole},
        {true, 1, CorrectionScope::Whole},
        {true, 0, CorrectionScope::Whole},    // a factor of 0 is never applied
        {true, 1e38, CorrectionScope::Whole}, // a result no single holds refuses it all
    };
    for (const Case& c : cases) {
        std::vector<Reading> readings = threeLevels();
        readings[8].gauges[0] = 50; // 50 * 1e38 is beyond a single
        RecordTest t(readings);
        const RowTable before = t.s->test.RecordTable;
        const GridModel gridBefore = t.grid;
        const CommandResult out =
            correctAt(t, CorrFirstRow + 4, CorrCols.gauge(1), c.multiply, c.value, c.scope);
        EXPECT_FALSE(out.changed()) << c.value;
        EXPECT_EQ(out.undo, UndoStep::None);
        // Even when nothing is changed the user gets a message, so the command does not end
        // silently.
        EXPECT_FALSE(out.message.isEmpty());
        EXPECT_FALSE(t.s->DataModified);
        for (int r = 0; r < 12; ++r) EXPECT_EQ(t.s->test.RecordTable[r], before[r]) << r;
        // Of the five cases only the factor 1e38 passes this condition. The grid itself is
        // compared there, because a refusal halfway through the column could leave some cells
        // corrected while the test still looked untouched.
        if (c.scope != CorrectionScope::None && c.value != 0 && c.value != 1) {
            // Nothing was written before the refusal.
            for (int r = 0; r < t.grid.rows(); ++r)
                EXPECT_EQ(t.grid.text(r, CorrCols.gauge(1)), gridBefore.text(r, CorrCols.gauge(1)));
        }
    }
}

TEST(DisplacementCorrection, HeadingRowsAreNeverWrittenAndALevelNeedsItsStartRow) {
    // A grid without level-start rows: the level around a reading cannot be told.
    RecordTest t({{"--:--", 100, {}}, {"08:15", 100, {0.6f, 0.6f}}});
    const int col = CorrCols.gauge(1);
    // Only the grid text is replaced; the test still holds "--:--" in this row. The level search
    // works on the grid, so it now finds no start row at or above the current one.
    t.grid.setText(CorrFirstRow, CorrCols.time(), QStringLiteral("08:00"));
    t.grid.setText(1, col, QStringLiteral("7")); // a heading that reads as a number
    t.grid.setText(0, col, QStringLiteral("7"));
    const RowTable before = t.s->test.RecordTable;
    const CommandResult level =
        correctAt(t, CorrFirstRow + 1, col, false, 1, CorrectionScope::Level);
    EXPECT_FALSE(level.changed());
    EXPECT_EQ(level.message.text, u"没有找到当前行所在荷载级的起始行，数据没有修改。");
    for (int r = 0; r < 4; ++r) EXPECT_EQ(t.s->test.RecordTable[r], before[r]);

    // Both scopes reach up towards the headings, which now read as numbers and would be corrected
    // if the walk did not stop at the first data row. The two corrections run on the same test and
    // add up: 0.6 + 1 + 1 = 2.6.
    for (CorrectionScope scope : {CorrectionScope::Preceding, CorrectionScope::Whole}) {
        const CommandResult out = correctAt(t, CorrFirstRow + 1, col, false, 1, scope);
        EXPECT_TRUE(out.changed());
        EXPECT_EQ(t.grid.text(0, col), u"7");
        EXPECT_EQ(t.grid.text(1, col), u"7");
    }
    EXPECT_FLOAT_EQ(gaugeOf(t, 1, 1), 2.6f);
}

// In this table a level starts at the time "0" and its start row carries a displacement of its
// own. Level therefore corrects the start row as well, unlike the record table, where start rows
// hold no reading.
TEST(DisplacementCorrection, TheLoadSettlementTableOfATestWithoutReadingsIsCorrectedByLevel) {
    auto s = leveltests::lsTest(
        {{"0", 100, 0.5f}, {"5", 100, 0.8f}, {"0", 200, 1.5f}, {"5", 200, 1.9f}});
    // The view is set to match the grid built next; the correction receives both the session and
    // the grid, and they have to describe the same table.
    s->view.TableView = 2;
    GridModel grid;
    buildLoadSettlementTable(*s, {}, grid);
    grid.setCurrent(CorrFirstRow + 2, 5); // any column: the displacement is corrected
    const CommandResult out =
        correctDisplacements(*s, grid, 5, {false, 0.25, CorrectionScope::Level});
    ASSERT_TRUE(out.changed());
    EXPECT_EQ(out.undo, UndoStep::Push);
    const RowTable& t = s->test.RecordTable;
    EXPECT_FLOAT_EQ(t[0].Values[Value::LsDisplacement], 0.5f);
    EXPECT_FLOAT_EQ(t[1].Values[Value::LsDisplacement], 0.8f);
    // Rows 2 and 3 form the level with load 200: 1.5 + 0.25 = 1.75 and 1.9 + 0.25 = 2.15. The
    // level before it keeps its values.
    EXPECT_FLOAT_EQ(t[2].Values[Value::LsDisplacement], 1.75f);
    EXPECT_FLOAT_EQ(t[3].Values[Value::LsDisplacement], 2.15f);
}

// The result is either the number or an error with text and title, so the alternative is checked
// before it is read.
TEST(DisplacementCorrection, TheValueBoxTakesNumbersOnlyAndNoFactorOfZero) {
    for (const char* bad : {"", "-", ".", "1..2", "1.2.", "--1"}) {
        const auto v = correctionValue(QString::fromLatin1(bad), false);
        ASSERT_TRUE(std::holds_alternative<CorrectionValueError>(v)) << bad;
        EXPECT_EQ(std::get<CorrectionValueError>(v).text, u"请输入数字！");
        EXPECT_EQ(std::get<CorrectionValueError>(v).title, u"警告！");
    }
    // Zero is refused only as a factor, also when written "-0.00"; as a value to add it is
    // accepted below. "1e39" fits a double but exceeds the largest single, about 3.4e38, and is
    // refused too.
    EXPECT_TRUE(std::holds_alternative<CorrectionValueError>(correctionValue("0", true)));
    EXPECT_TRUE(std::holds_alternative<CorrectionValueError>(correctionValue("-0.00", true)));
    EXPECT_TRUE(std::holds_alternative<CorrectionValueError>(correctionValue("1e39", false)));
    EXPECT_EQ(std::get<double>(correctionValue("0", false)), 0.0);
    EXPECT_EQ(std::get<double>(correctionValue("-0.5", true)), -0.5);
    // The key filter judges each character alone, without regard to its position. Digits, "." and
    // "-" pass, so "1.-5" can be typed although it is no number; checking the whole text remains
    // the task of correctionValue.
    QString kept;
    for (QChar key : QStringLiteral("1a.-e 5,"))
        if (correctionKeyAccepted(key)) kept += key;
    EXPECT_EQ(kept, u"1.-5");
}

} // namespace
