// Results row of a batch export and the report choices of the batch file's test.
#include "core/files/BatchResults.h"
#include "support/QtPrinters.h"

#include "core/model/Session.h"
#include "core/standards/StandardFacts.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <ostream>

// Readable failures: texts print as UTF-8.
using namespace vrt;

namespace {

LevelSummaryRow level(double load, double cumulativeSettlement, double cumulativeDuration) {
    LevelSummaryRow row;
    row.Load = load;
    row.CumulativeSettlement = cumulativeSettlement;
    row.CumulativeDuration = cumulativeDuration;
    return row;
}

// The second file of a batch of three, its results as the open left them.
std::unique_ptr<Session> batchFile(bool singlePile) {
    auto s = std::make_unique<Session>();
    // Setting 74 A picks the row's layout: 1 gives the single pile columns, another value the
    // foundation ones. It must be set before fillBatchResultsRow runs.
    s->options.SettingsTable.setText(74, Field::A, singlePile ? u"1" : u"0");
    // Four rows with the file at index 1 leave neighbours on both sides that the fill must not
    // touch, and make index 4 the first one outside.
    s->batch.BatchResults.resize(4);
    s->batch.BatchIndex = 1;
    s->batch.BatchResults[1].Position = 2;
    s->CurrentFilePath = QStringLiteral("/data/2024/S7.vrt");
    RowTable& t = s->test.RecordTable;
    setHeaderText(t, 8, Field::A, u" S7 ");
    // The date lies in two header items, year and month in 9 A and the day in 2 D; the row joins
    // them to 2024-03-18.
    setHeaderText(t, 9, Field::A, u"2024-03-");
    setHeaderText(t, 2, Field::D, u"18");
    setHeaderText(t, 10, Field::A, u"800");
    setHeaderText(t, 11, Field::A, u"0.50");
    s->test.StandardCode = 5;
    // These derived values are written by hand and nothing here recomputes them, so a test that
    // edits a level does not change them. They agree with the levels below: 300 and 20 at the
    // fourth level, 5 left after unloading to 0.
    s->derived.MaxLoad = 300;
    s->derived.MaxDisplacement = 20;
    s->derived.ResidualDisplacement = 5;
    // The load peaks at index 3 and then falls. Tests below rely on that index, and on the last
    // cumulative duration, 720, as the total.
    s->derived.LevelSummary = {level(0, 0, 0),      level(60, 1.1, 120), level(150, 4.5, 240),
                               level(300, 20, 480), level(150, 18, 540), level(0, 5, 720)};
    return s;
}

// Reads columns 0 to 11 in order. A column with nothing to show comes back as an invalid QVariant,
// which tells an empty cell from a zero.
std::vector<QVariant> columnsOf(const BatchResultRow& row) {
    std::vector<QVariant> out;
    for (int c = 0; c <= 11; ++c) out.push_back(batchResultColumn(row, c));
    return out;
}

} // namespace

TEST(BatchResults, ReactionWeightIsRoundedUpBySize) {
    const std::pair<float, double> cases[] = {
        {3000, 3600}, {1234, 1500},  {80, 96},        {830, 1000},   {9000, 11000},
        {84, 110},    {82.4f, 99},   {83334, 100001}, {0, 0},        {0.1f, 1},
        {1000, 1200}, {8333, 10000}, {8334, 11000},   {333.3f, 400},
    };
    for (auto [maxLoad, weight] : cases) EXPECT_EQ(ReactionWeight(maxLoad), weight) << maxLoad;
}

TEST(BatchResults, SinglePileRow) {
    auto s = batchFile(true);
    fillBatchResultsRow(*s);
    // Column 8 is the rebound ratio in percent, (20 - 5) / 20 = 75. Column 9 repeats the maximum
    // load as the bearing capacity, and column 10 is its reaction weight, 300 * 1.2 = 360.
    const std::vector<QVariant> expected{
        2,     u"S7"_qs, u"2024-03-18"_qs,    u"800"_qs, 300.0, 20.0, 720.0, 5.0, 75.0,
        300.0, 360.0,    u"慢速维持荷载法"_qs};
    EXPECT_EQ(columnsOf(s->batch.BatchResults[1]), expected);
    // The file the row stands for, and the unit of its loads.
    EXPECT_EQ(s->batch.BatchResults[1].FileName, QStringLiteral("S7.vrt"));
    EXPECT_EQ(s->batch.BatchResults[1].LoadInKn, std::optional<bool>(true));
    // The other rows of the batch are not touched.
    for (int r : {0, 2, 3})
        EXPECT_EQ(s->batch.BatchResults[r].layout, BatchResultRow::Layout::Unfilled) << r;
}

// Without levels there is no total duration (column 6), and a maximum displacement of 0 leaves the
// rebound ratio (column 8) without a divisor. Columns 7 and 10 stay filled because the residual
// displacement and the maximum load are still there.
TEST(BatchResults, SinglePileValuesThatCannotBeFoundStayEmpty) {
    auto s = batchFile(true);
    s->test.StandardCode = 9; // a custom standard names no method
    s->derived.MaxDisplacement = 0;
    s->derived.LevelSummary.clear();
    fillBatchResultsRow(*s);
    const std::vector<QVariant> columns = columnsOf(s->batch.BatchResults[1]);
    for (int c : {6, 8, 11}) EXPECT_FALSE(columns[c].isValid()) << c;
    EXPECT_EQ(columns[7], QVariant(5.0));
    EXPECT_EQ(columns[10], QVariant(360.0));
}

// Cutting the list to four levels removes the unloading. The formula would give (20 - 20) / 20 =
// 0, but the cell must be empty, since no rebound was measured.
TEST(BatchResults, ATestEndingAtItsMaximumLoadHasNoReboundRatio) {
    auto s = batchFile(true);
    s->derived.LevelSummary.resize(4); // the last level holds the maximum load of 300
    s->derived.ResidualDisplacement = 20;
    fillBatchResultsRow(*s);
    EXPECT_FALSE(columnsOf(s->batch.BatchResults[1])[8].isValid());
}

// What the maxima line of the summary cannot state stays out of the row: the largest load when
// a level has none, the largest displacement (and the ratio built on it) when the level of the
// largest load was never measured.
TEST(BatchResults, MaximaTheTestCannotStateStayEmpty) {
    const double none = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* what;
        double topLoad, topSettlement;
        bool loadKnown, displacementKnown;
    } cases[] = {
        {"the top level unmeasured", 300, none, true, false},
        {"a level without a load", none, 20, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool pile : {true, false}) {
            auto s = batchFile(pile);
            // Index 3 is the level of the maximum load. MaxLoad and MaxDisplacement keep their 300
            // and 20, so an empty column shows that the fill checks the levels and does not just
            // copy the derived values.
            s->derived.LevelSummary[3].Load = c.topLoad;
            s->derived.LevelSummary[3].CumulativeSettlement = c.topSettlement;
            fillBatchResultsRow(*s);
            const std::vector<QVariant> columns = columnsOf(s->batch.BatchResults[1]);
            EXPECT_EQ(columns[4].isValid(), c.loadKnown) << pile;
            EXPECT_EQ(columns[5].isValid(), c.displacementKnown) << pile;
            if (pile) {
                EXPECT_EQ(columns[8].isValid(), c.displacementKnown); // rebound ratio
                EXPECT_EQ(columns[9].isValid(), c.loadKnown);         // bearing capacity
                EXPECT_EQ(columns[10].isValid(), c.loadKnown);        // reaction weight
            } else {
                EXPECT_EQ(columns[6].isValid(), c.loadKnown); // characteristic value
            }
        }
    }
}

// Some codes share a name, 4 with 11 and 5 with 12. A code without a method, such as 9 or 90000,
// gives an empty text, for which the row leaves column 11 invalid.
TEST(BatchResults, MethodNamesOfTheStandards) {
    const std::pair<int, const char16_t*> cases[] = {
        {0, u"DGJ32/TJ 142-2012收敛法"},
        {1, u"GB50007-2011单桩"},
        {2, u"GB50007-2011平板"},
        {3, u"GB50007-2011岩基"},
        {4, u"快速维持荷载法"},
        {5, u"慢速维持荷载法"},
        {6, u"JGJ79-2012复合地基"},
        {7, u"快速(每级1小时)"},
        {8, u"快速(每级2小时)"},
        {9, u""},
        {10, u"DBJ/T 15-60-2019平板"},
        {11, u"快速维持荷载法"},
        {12, u"慢速维持荷载法"},
        {13, u""},
        {32, u"JGJ79-2012地基"},
        {33, u"JGJ79-2012单桩"},
        {90000, u""},
    };
    for (auto [code, name] : cases)
        EXPECT_EQ(batchMethodName(code), QString::fromUtf16(name)) << code;
}

TEST(BatchResults, FoundationRow) {
    const struct {
        const char* what;
        const char* layoutSetting;
        float maxLoad;
        QVariant halfLoadSettlement;
    } cases[] = {
        // The first level of half the maximum load, the loading one, not the unloading one.
        {"a level of half the load", "0", 300, 4.5},
        {"no level of half the load", "0", 320, QVariant()},
        {"a layout setting that is no number", "single", 300, 4.5},
        {"a layout setting other than 1", "2", 300, 4.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = batchFile(false);
        s->options.SettingsTable.setText(74, Field::A, QString::fromLatin1(c.layoutSetting));
        s->derived.MaxLoad = c.maxLoad;
        fillBatchResultsRow(*s);
        // Half of 300 is 150, which is in the list; half of 320 is 160, which matches no level, so
        // column 7 stays empty while columns 6 and 8 still show 160.
        const double half = c.maxLoad / 2.0;
        const std::vector<QVariant> expected{
            2,    u"S7"_qs,  u"2024-03-18"_qs,     u"0.50"_qs, double(c.maxLoad),
            20.0, half,      c.halfLoadSettlement, half,       720.0,
            5.0,  QVariant()};
        EXPECT_EQ(columnsOf(s->batch.BatchResults[1]), expected);
    }
}

TEST(BatchResults, RowOutsideTheTableWritesNothing) {
    for (int index : {-1, 4}) {
        SCOPED_TRACE(index);
        auto s = batchFile(true);
        s->batch.BatchIndex = index;
        s->test.TestTypeCode = TestType::Uplift;
        fillBatchResultsRow(*s);
        for (const BatchResultRow& row : s->batch.BatchResults)
            EXPECT_EQ(row.layout, BatchResultRow::Layout::Unfilled);
        EXPECT_EQ(s->test.ReportUpliftCurves, true); // the test's report choices still follow it
    }
}

// Each choice can come from header item 36 A, the standard code or the test type: 5 in 36 A turns
// the uplift curves on, and so do codes 97 and 178 while both types are 1. Item 36 A is read as a
// number, so " 5.0 " counts as 5 and "abc" selects neither.
TEST(BatchResults, ReportCurvesFollowTheTestAndLeaveThePrintSettings) {
    const struct {
        const char* storedType; // header item 36 A
        int code, type;
        bool uplift, singleCycleHorizontal;
    } cases[] = {
        {"1", 287, 5, true, false},  {"1", 5, 1, false, false},    {"5", 5, 1, true, false},
        {"1", 97, 1, true, false},   {"1", 178, 1, true, false},   {"1", 203, 1, false, true},
        {"1", 403, 1, false, true},  {"7", 5, 1, false, true},     {"1", 404, 7, false, true},
        {"abc", 5, 1, false, false}, {" 5.0 ", 5, 1, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "36 A " << c.storedType << ", code " << c.code << ", type " << c.type);
        auto s = batchFile(true);
        setHeaderText(s->test.RecordTable, 36, Field::A, QString::fromLatin1(c.storedType));
        s->test.StandardCode = c.code;
        s->test.TestTypeCode = c.type;
        // The user's print settings say the opposite; opening the file must not change them.
        s->options.SettingsTable.setText(11, Field::B, c.uplift ? u"0" : u"1");
        s->options.SettingsTable.setText(58, Field::B, c.singleCycleHorizontal ? u"0" : u"1");
        // The whole table is copied and compared after the fill, so a change to any setting fails
        // the test, not just one to 11 B or 58 B.
        const SettingsRecords settings = s->options.SettingsTable;
        fillBatchResultsRow(*s);
        EXPECT_EQ(reportUpliftCurves(*s), c.uplift);
        EXPECT_EQ(reportSingleCycleHorizontalCurves(*s), c.singleCycleHorizontal);
        EXPECT_EQ(s->options.SettingsTable, settings);
    }
}

// No fill runs here, so the session has no choices of its own and both functions fall back to
// settings 11 B and 58 B. A text that is no number, such as "x", counts as off.
TEST(BatchResults, ReportCurvesFollowThePrintSettingsUntilABatchFileIsOpened) {
    auto s = std::make_unique<Session>();
    s->options.SettingsTable.setText(11, Field::B, u"1");
    s->options.SettingsTable.setText(58, Field::B, u"x");
    EXPECT_TRUE(reportUpliftCurves(*s));
    EXPECT_FALSE(reportSingleCycleHorizontalCurves(*s));
}
