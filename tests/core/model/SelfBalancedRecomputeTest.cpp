// The recompute of a self-balanced test: the load-settlement rows with the three gauge-group
// means, the three level summaries and their results, and the axis steps.
#include "core/families/selfbalanced/SelfBalancedRecompute.h"

#include "core/model/Recompute.h"
#include "core/model/Session.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace vrt;

// Named: the test files of this program are compiled a few to a unit.
namespace self_balanced_recompute_tests {

// Builds small sessions in memory, runs recompute on them and compares what it leaves in the
// record table and the derived results. Rows made by start and reading go through selfBalancedTest
// into a Session, and a test then changes the option, end mark or stale value it is about; that
// has to happen before recompute, which reads them. The results come back through lsRows, levels
// and points, which flatten them into plain values that can be compared whole. A result without a
// value is NaN, which equals nothing, so such lists pass through marked first. One axis test skips
// the session and calls chooseSelfBalancedAxisSteps on results filled in by hand.
struct Row {
    const char* time;
    // Stays 0 in most readings: the load of a load-settlement row comes from the start row of its
    // level, not from the reading.
    float load = 0;
    // Gauges left out of an initializer read 0, so {1.01f, 1.02f} sets the first two and leaves
    // six at zero.
    std::array<float, 8> gauges{};
};

// The time "--:--" is what makes a row the start of a level. Such a row gives the level its load
// and is not a reading, even when its gauges hold values.
Row start(float load, std::array<float, 8> gauges = {}) {
    return {"--:--", load, gauges};
}

// A reading whose two downward gauges read `down`, upward gauges `up` and four pile-top gauges
// `top`.
Row reading(float down, float up = 0, float top = 0, float load = 0) {
    // The order fits the usual grouping: gauges 1 and 2 downward, 3 and 4 upward, 5 to 8 at the
    // pile top. Under code 61 with eight gauges in use the groups are 1 to 3, 4 to 6 and 7 to 8,
    // so these arguments would no longer be the group means.
    return {"08:00", load, {down, down, up, up, top, top, top, top}};
}

// Lays the rows out as a stored record table. The default code 5 times loading readings at 0, 5
// and 15 minutes and gives the first unloading step 15 minutes.
std::unique_ptr<Session> selfBalancedTest(const std::vector<Row>& rows, int code = 5) {
    auto s = std::make_unique<Session>();
    // The path has to be filled: recompute takes an empty one to mean that no test is open and
    // leaves the derived results alone.
    s->CurrentFilePath = QStringLiteral("/data/S1.zph");
    s->test.DataKind = DataKindCode::SelfBalanced;
    s->test.RecordLayout = Layout::Vrt;
    s->test.StandardCode = code;
    RowTable& t = s->test.RecordTable;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        RecordRow& r = t[int(i)];
        r.Time.setAscii(rows[i].time);
        r.Values[Value::Load] = rows[i].load;
        // The eight gauges lie in consecutive value columns from Gauge1 on.
        for (int g = 0; g < 8; ++g) r.Values[Value::Gauge1 + g] = rows[i].gauges[std::size_t(g)];
    }
    // The mark goes one row past the last. Recompute finds the number of readings from it again,
    // so tests shorten a table by moving the mark forward.
    t[int(rows.size())].Time.setAscii(ReadingEndMark);
    s->test.ReadingCount = int(rows.size());
    return s;
}

// One load-settlement row as the tests compare it.
struct LsRow {
    std::string minutes;
    float load;
    float down;
    float up;
    float top;
    // Floats are compared exactly, and NaN differs even from itself. A row with no mean therefore
    // never equals its expected row until marked has replaced the NaN.
    bool operator==(const LsRow&) const = default;
};

// GoogleTest prints a row through this operator when a comparison fails; without it the message
// would show raw bytes.
std::ostream& operator<<(std::ostream& os, const LsRow& r) {
    return os << '(' << r.minutes << ", " << r.load << ", " << r.down << ", " << r.up << ", "
              << r.top << ')';
}

// Reads the load-settlement rows back from columns of the record table itself. They are numbered
// apart from the readings: level starts are left out, so the reading in record row 1 has its means
// in row 0.
std::vector<LsRow> lsRows(const Session& s) {
    std::vector<LsRow> rows;
    for (int k = 0; k < s.test.LsRowCount; ++k) {
        const RecordRow& r = s.test.RecordTable[k];
        // Columns 10 and 16 must hold the same downward mean. Two NaNs agree as well but would
        // fail EXPECT_EQ, so that case is skipped; a NaN in one column alone still fails.
        const bool bothNone = std::isnan(r.Values[16]) && std::isnan(r.Values[10]);
        if (!bothNone) {
            EXPECT_EQ(r.Values[16], r.Values[10]) << "row " << k;
        }
        rows.push_back({std::string(r.LsTime.trimmedBytes()), r.Values[17], r.Values[10],
                        r.Values[11], r.Values[12]});
    }
    // The row after the last must carry the end mark. With a count of 0 that is row 0, so an empty
    // list is checked too.
    EXPECT_TRUE(s.test.RecordTable[s.test.LsRowCount].LsTime.is(LsEndMark));
    return rows;
}

// Goes through lsRows, so the check of the two downward columns and of the end mark runs here as
// well.
std::vector<std::string> elapsed(const Session& s) {
    std::vector<std::string> minutes;
    for (const LsRow& r : lsRows(s)) minutes.push_back(r.minutes);
    return minutes;
}

// Load, level displacement, cumulative displacement, duration, cumulative duration.
using Level = std::array<double, 5>;
std::vector<Level> levels(const std::vector<LevelSummaryRow>& summary) {
    std::vector<Level> rows;
    for (const LevelSummaryRow& l : summary)
        rows.push_back(
            {l.Load, l.LevelSettlement, l.CumulativeSettlement, l.Duration, l.CumulativeDuration});
    return rows;
}

// Values that are no number compared as one value that none of the tests' readings is.
constexpr float NoMean = -999999;
// Works on a copy, so the recomputed rows stay as they are. The expected lists write NoMean where
// a NaN is due.
std::vector<LsRow> marked(std::vector<LsRow> rows) {
    for (LsRow& r : rows)
        for (float* v : {&r.load, &r.down, &r.up, &r.top})
            if (std::isnan(*v)) *v = NoMean;
    return rows;
}
// The mark is a float stored into doubles here. As a whole number below 2 to the 24th it is exact
// in both types, so the comparison holds.
std::vector<Level> marked(std::vector<Level> rows) {
    for (Level& r : rows)
        for (double& v : r)
            if (std::isnan(v)) v = NoMean;
    return rows;
}

// Load, displacement, minutes, level.
using Point = std::array<float, 4>;
// The level in a point counts from 0, so readings of the second level carry 1.
std::vector<Point> points(const std::vector<ReadingPoint>& list) {
    std::vector<Point> rows;
    for (const ReadingPoint& p : list)
        rows.push_back({p.Load, p.Displacement, p.ElapsedMinutes, p.Level});
    return rows;
}

// Two levels of three and two readings: the load-settlement rows 0, 5, 15 and 0, 5 minutes.
std::vector<Row> twoLevels() {
    // Displacements run on from level to level: the second level ends at 1.9 downward, of which
    // 1.9 - 1.0 is its own. Its pile-top share is 1.2 - 0.5 and its upward share -1.1 + 0.4.
    return {start(100),
            reading(0.5f, -0.1f, 0.2f),
            reading(0.8f, -0.2f, 0.3f),
            reading(1.0f, -0.4f, 0.5f),
            start(200),
            reading(1.3f, -0.6f, 0.7f),
            reading(1.9f, -1.1f, 1.2f)};
}

// Seven record rows give five load-settlement rows, as the two level starts drop out. The minutes
// come from the standard's schedule, since the readings here share the clock time 08:00, and they
// begin again at 0 in each level.
TEST(SelfBalancedRecompute, LoadSettlementRowsHoldTheThreeGroupMeansOfEveryReading) {
    auto s = selfBalancedTest(twoLevels());
    recompute(*s);
    EXPECT_EQ(lsRows(*s), (std::vector<LsRow>{{"0", 100, 0.5f, -0.1f, 0.2f},
                                              {"5", 100, 0.8f, -0.2f, 0.3f},
                                              {"15", 100, 1.0f, -0.4f, 0.5f},
                                              {"0", 200, 1.3f, -0.6f, 0.7f},
                                              {"5", 200, 1.9f, -1.1f, 1.2f}}));
    EXPECT_EQ(s->test.LsRowCount, 5);
}

// A level is summed up by its last reading, so the first has 15 minutes and the second 5, or 20 in
// all. The three summaries differ in displacement alone.
TEST(SelfBalancedRecompute, TheThreeSummariesShareLevelsLoadsAndDurations) {
    auto s = selfBalancedTest(twoLevels());
    recompute(*s);
    const DerivedResults& d = s->derived;
    // The differences are worked out in float from the same readings, because the comparison is
    // exact: 1.2f - 0.5f is not the same number as 0.7f.
    const float down = 1.9f - 1.0f, up = -1.1f - -0.4f, top = 1.2f - 0.5f;
    EXPECT_EQ(levels(d.LevelSummary),
              (std::vector<Level>{{100, 1.0f, 1.0f, 15, 15}, {200, down, 1.9f, 5, 20}}));
    EXPECT_EQ(levels(d.UpwardLevelSummary),
              (std::vector<Level>{{100, -0.4f, -0.4f, 15, 15}, {200, up, -1.1f, 5, 20}}));
    EXPECT_EQ(levels(d.PileTopLevelSummary),
              (std::vector<Level>{{100, 0.5f, 0.5f, 15, 15}, {200, top, 1.2f, 5, 20}}));
    // The reading at 0 minutes of each level is not listed, so five readings leave three points.
    EXPECT_EQ(points(d.ReadingPoints),
              (std::vector<Point>{{100, 0.8f, 5, 0}, {100, 1.0f, 15, 0}, {200, 1.9f, 5, 1}}));
    EXPECT_EQ(points(d.UpwardReadingPoints),
              (std::vector<Point>{{100, -0.2f, 5, 0}, {100, -0.4f, 15, 0}, {200, -1.1f, 5, 1}}));
    // These counts are the index of the last entry: two levels give 1 and three points give 2.
    // MaxLoadLevel is likewise an index from 0.
    EXPECT_EQ(d.LevelCount(), 1);
    EXPECT_EQ(d.ReadingPointCount(), 2);
    EXPECT_EQ(d.MaxElapsedMinutes, 15);
    EXPECT_EQ(d.MaxLoad, 200);
    EXPECT_EQ(d.MaxLoadLevel, 1);
    EXPECT_EQ(d.MaxDisplacement, 1.9f);
    // The residual displacement is that of the last level. It equals the largest one here because
    // the test ends at its highest load.
    EXPECT_EQ(d.ResidualDisplacement, 1.9f);
}

// Runs recompute three times on one session, with fewer readings each time, so anything kept from
// an earlier run would show up in the later results.
TEST(SelfBalancedRecompute, EveryRunRebuildsTheResultsWhole) {
    auto s = selfBalancedTest(twoLevels());
    recompute(*s);
    // Left with the first level's first reading alone.
    s->test.RecordTable[2].Time.setAscii(ReadingEndMark);
    // Planted leftovers: recompute has to clear these lists although this test gives it nothing to
    // put in them.
    s->derived.CreepTable.resize(3);
    s->derived.TimeTicks = {15, 5};
    recompute(*s);
    const DerivedResults& d = s->derived;
    // The end mark now stands in row 2, which leaves the level start and one reading. That reading
    // is at 0 minutes, so the level has a summary but no reading point.
    EXPECT_EQ(s->test.ReadingCount, 2);
    EXPECT_EQ(lsRows(*s), (std::vector<LsRow>{{"0", 100, 0.5f, -0.1f, 0.2f}}));
    EXPECT_EQ(levels(d.UpwardLevelSummary), (std::vector<Level>{{100, -0.1f, -0.1f, 0, 0}}));
    EXPECT_EQ(d.PileTopLevelSummary.size(), 1u);
    EXPECT_TRUE(d.ReadingPoints.empty());
    EXPECT_TRUE(d.UpwardReadingPoints.empty());
    EXPECT_TRUE(d.CreepTable.empty());
    EXPECT_TRUE(d.TimeTicks.empty());
    EXPECT_EQ(d.MaxElapsedMinutes, 0);
    EXPECT_EQ(d.MaxDisplacement, 0.5f);

    // Emptied: no level but an empty one, and the end mark stays in the first row.
    s->test.RecordTable[0].Time.setAscii(ReadingEndMark);
    s->test.ReadingCount = 0;
    recompute(*s);
    // The two marks sit in different columns of the same row: Time ends the readings, LsTime ends
    // the load-settlement rows.
    EXPECT_TRUE(s->test.RecordTable[0].Time.is(ReadingEndMark));
    EXPECT_TRUE(s->test.RecordTable[0].LsTime.is(LsEndMark));
    EXPECT_EQ(s->test.LsRowCount, 0);
    // Nothing was read: the one level has settled in no series.
    constexpr double n = NoMean;
    EXPECT_EQ(marked(levels(s->derived.LevelSummary)), (std::vector<Level>{{0, n, n, 0, 0}}));
    EXPECT_EQ(marked(levels(s->derived.UpwardLevelSummary)), (std::vector<Level>{{0, n, n, 0, 0}}));
    EXPECT_EQ(s->derived.MaxLoad, 0);
    EXPECT_EQ(s->derived.ResidualDisplacement, 0);
    // With no displacement at all the largest one comes out as 0.1, while the residual one is 0.
    EXPECT_EQ(s->derived.MaxDisplacement, 0.1f);
}

TEST(SelfBalancedRecompute, ReadingsRecordedByHandOrUnderPressureAreListed) {
    auto s = selfBalancedTest(twoLevels());
    RowTable& t = s->test.RecordTable;
    // One status for each raw row: the level start and the last reading have none, the reading at
    // 08:01 is by hand and the one at 08:02 under pressure.
    const char16_t* statuses[] = {u"", u"手动", u"欠压", u""};
    for (int r = 0; r < 4; ++r) {
        t[r].RawTime.setAscii(r == 0 ? "--:--" : "08:0" + std::to_string(r));
        t[r].Raw[0] = 100;
        t[r].Status.setText(QStringView(statuses[r]));
    }
    // The raw rows have a time column and an end mark of their own, apart from those that
    // selfBalancedTest has filled in.
    t[4].RawTime.setAscii(ReadingEndMark);
    s->test.RawRowCount = 4;
    recompute(*s);
    auto times = [](const std::vector<FlaggedReading>& list) {
        std::vector<std::string> texts;
        for (const FlaggedReading& f : list) texts.emplace_back(f.RawTime.trimmedBytes());
        return texts;
    };
    // The first list takes the reading by hand alone; the second takes both, in the order of the
    // rows.
    EXPECT_EQ(times(s->derived.FlaggedReadings1), (std::vector<std::string>{"08:01"}));
    EXPECT_EQ(times(s->derived.FlaggedReadings2), (std::vector<std::string>{"08:01", "08:02"}));
}

TEST(SelfBalancedRecompute, WithNoTestOpenNothingChanges) {
    auto s = selfBalancedTest(twoLevels());
    s->CurrentFilePath.clear();
    // The 7 and the 3 are values this test could not produce: its largest load is 200 and its load
    // step 40. Finding them unchanged shows that neither the results nor the axis steps were
    // worked out.
    s->derived.MaxLoad = 7;
    s->test.AxisStepLoad = 3;
    recompute(*s);
    EXPECT_EQ(s->test.LsRowCount, 0);
    EXPECT_TRUE(s->test.RecordTable[0].LsTime.is(LsEndMark));
    EXPECT_EQ(s->derived.MaxLoad, 7);
    EXPECT_EQ(s->test.AxisStepLoad, 3);
}

TEST(SelfBalancedRecompute, ALevelWithoutReadingsHasNoSettlement) {
    // The first level's start row carries readings of its own, and the first row's means are
    // stale from another table: a level start is no reading all the same.
    auto s = selfBalancedTest({start(100, {2, 2, 4, 4, 6, 6, 6, 6}), start(200),
                               reading(1.0f, 2.0f, 3.0f), start(300), start(400),
                               reading(4.0f, 5.0f, 6.0f), start(0)});
    // Row 0 holds the first level start and also the first load-settlement row. That level has no
    // reading, so its row must be overwritten with NaN or 7.77 would pass for its mean.
    s->test.RecordTable[0].Values[10] = 7.77f;
    recompute(*s);
    constexpr float n = NoMean;
    // A level without readings still gets one row, at 0 minutes with its load and no means, so
    // five levels give five rows from two readings.
    EXPECT_EQ(marked(lsRows(*s)), (std::vector<LsRow>{{"0", 100, n, n, n},
                                                      {"0", 200, 1, 2, 3},
                                                      {"0", 300, n, n, n},
                                                      {"0", 400, 4, 5, 6},
                                                      {"0", 0, n, n, n}}));
    // A level after one without a settlement has no settlement of its own level either.
    EXPECT_EQ(marked(levels(s->derived.LevelSummary)), (std::vector<Level>{{100, n, n, 0, 0},
                                                                           {200, n, 1, 0, 0},
                                                                           {300, n, n, 0, 0},
                                                                           {400, n, 4, 0, 0},
                                                                           {0, n, n, 0, 0}}));
}

TEST(SelfBalancedRecompute, ReadingsAreTimedByTheStandardsSchedule) {
    // Loading 5, 5, 5, 15, 15, 15, 30; unloading 15, 15, 30, ...
    std::vector<Row> rows{start(100)};
    for (int i = 0; i < 10; ++i) rows.push_back(reading(1));
    // A start row opens a new level even at an unchanged load. Only a lower load switches to the
    // unloading steps: 100 after 100 goes 0, 5, 10, while 50 goes 0, 15, 30.
    rows.insert(rows.end(), {start(100), reading(1), reading(1), reading(1), start(50), reading(1),
                             reading(1), reading(1)});
    auto s = selfBalancedTest(rows, 1);
    recompute(*s);
    EXPECT_EQ(elapsed(*s), (std::vector<std::string>{"0", "5", "10", "15", "30", "45", "60", "90",
                                                     "120", "150",   // past the seventh: 30 each
                                                     "0", "5", "10", // the same load loads
                                                     "0", "15", "30"})); // a lower one unloads
}

TEST(SelfBalancedRecompute, ElapsedMinutesOfALongLevelStopBelowTheEndMark) {
    // Unloading every 60 minutes from the fourth reading: 3000 readings pass 32767 minutes.
    std::vector<Row> rows{start(100), reading(1), start(50)};
    for (int i = 0; i < 3000; ++i) rows.push_back(reading(1));
    auto s = selfBalancedTest(rows, 60);
    recompute(*s);
    const RowTable& t = s->test.RecordTable;
    // Row 0 belongs to the first level, so row 600 is the 600th reading of the second. The first
    // four stand at 0, 15, 30 and 60 minutes and 596 more steps of 60 follow: 60 + 35760 = 35820.
    EXPECT_TRUE(t[600].LsTime.is("35820"));
    EXPECT_TRUE(t[s->test.LsRowCount - 1].LsTime.is("99998"));
    // The readings past it are counted for the engineer, with the longest time they had.
    EXPECT_EQ(s->derived.ElapsedCutOff.firstLevel, 2);
    EXPECT_GT(s->derived.ElapsedCutOff.readings, 1000);
    // The time is still added up in full past the limit: 2999 steps lead to the last reading, 15,
    // 15 and 30 and then 2996 of 60, which is 179820 minutes.
    EXPECT_EQ(s->derived.ElapsedCutOff.longest, 60LL * 2996 + 15 + 15 + 30);
    EXPECT_EQ(s->derived.MaxElapsedMinutes, LongestElapsedMinutes);
    // The second level's 3000 readings without the one at 0 minutes; the first level has no other
    // reading to add.
    ASSERT_EQ(s->derived.UpwardReadingPoints.size(), 2999u);
    EXPECT_EQ(s->derived.UpwardReadingPoints.back().ElapsedMinutes, LongestElapsedMinutes);
    // A fifth of 99998 is 19999.6, which comes out as 20000.
    EXPECT_EQ(s->test.TimeAxisStep, 20000);
}

TEST(SelfBalancedRecompute, InstrumentLoadsInKnBecomePressuresOnThePlate) {
    // A load is divided by the plate area for the first two marks, and then only while LoadInKn is
    // off; another mark leaves it as recorded.
    struct Case {
        const char* mark;
        float plateArea;
        bool loadInKn;
        std::vector<float> levelLoads; // of the levels 25, 27 and 30 kN
        bool plateAreaMissing;
    };
    const Case cases[] = {
        {"7K2A", 2, false, {12, 14, 15}, false}, // 12.5 and 13.5 to the even number
        {"gg", 2, false, {12, 14, 15}, false},
        {"other", 2, false, {25, 27, 30}, false},
        {"7K2A", 2, true, {25, 27, 30}, false},
        // No area to divide by: each level keeps the load before it, from -10 before the first.
        {"7K2A", 0, false, {-10, -10, -10}, true},
    };
    for (const Case& c : cases) {
        // The first level needs two readings, because the time of the second one, 5 or 15 minutes,
        // shows whether the level was taken as loading or unloading.
        auto s = selfBalancedTest(
            {start(25), reading(1), reading(1), start(27), reading(1), start(30), reading(1)});
        setHeaderText(s->test.RecordTable, HeaderItem::ReadingOrigin, QString::fromLatin1(c.mark));
        s->test.PlateArea = c.plateArea;
        s->test.LoadInKn = c.loadInKn;
        recompute(*s);
        std::vector<float> loads;
        for (const LevelSummaryRow& l : s->derived.LevelSummary) loads.push_back(float(l.Load));
        EXPECT_EQ(loads, c.levelLoads) << c.mark << ' ' << c.plateArea;
        EXPECT_EQ(s->derived.PlateAreaMissing, c.plateAreaMissing) << c.mark;
        // A level whose load could not be worked out counts as unloading (15 minutes).
        EXPECT_EQ(elapsed(*s)[1], c.plateAreaMissing ? "15" : "5") << c.mark;
    }
}

// Each gauge reads its own number, so a mean tells which gauges went into it: 1.5 is gauges 1 and
// 2, while 2 is gauges 1 to 3 or gauge 2 alone. A group with no gauge in use gives 0, not NaN as a
// level without readings does.
TEST(SelfBalancedRecompute, GaugeGroupsFollowTheStandardAndTheGaugesInUse) {
    struct Case {
        int code;
        std::array<int, 8> inUse;
        std::array<float, 3> means; // downward, upward, pile top
    };
    const Case cases[] = {
        {5, {1, 1, 1, 1, 1, 1, 1, 1}, {1.5f, 3.5f, 6.5f}},
        {61, {1, 1, 1, 1, 1, 1, 1, 1}, {2, 5, 7.5f}},    // three below, three above, two at the top
        {61, {1, 1, 1, 1, 0, 0, 0, 0}, {1.5f, 3.5f, 0}}, // four gauges: the usual groups
        {5, {0, 1, 0, 0, 0, 0, 0, 1}, {2, 0, 8}},        // one gauge in use; none
    };
    for (const Case& c : cases) {
        auto s = selfBalancedTest({start(100), {"08:00", 100, {1, 2, 3, 4, 5, 6, 7, 8}}}, c.code);
        std::copy(c.inUse.begin(), c.inUse.end(), s->test.ChannelEnabled.begin());
        recompute(*s);
        // Row 0 of the table is the level start, but its mean columns belong to the first
        // load-settlement row, that is to the one reading.
        const RecordRow& r = s->test.RecordTable[0];
        EXPECT_EQ((std::array<float, 3>{r.Values[10], r.Values[11], r.Values[12]}), c.means)
            << "code " << c.code;
    }
}

// The order of the roundings shows in the result. On rock 1.2346 becomes 1.235 and then 1.24,
// where a single rounding would give 1.23; and 0.004 with 0.014 would give 0.009 and so 0.01 if
// the readings were not rounded first.
TEST(SelfBalancedRecompute, MeansAreRoundedToTheStandardThenToTwoDecimals) {
    struct Case {
        int code;
        float gauge1;
        float gauge2;
        float mean;
    };
    const Case cases[] = {
        {5, 1.234f, 1.234f, 1.23f},
        {5, 1.01f, 1.02f, 1.02f},     // 1.015 to the even digit
        {3, 1.2346f, 1.2346f, 1.24f}, // on rock first 1.235, then two decimals
        // Each reading rounded first, as every average of gauges: 0.00 and 0.01 give 0.005, to
        // the even 0.00, as the table's cells of the two gauges read.
        {5, 0.004f, 0.014f, 0.0f},
    };
    for (const Case& c : cases) {
        auto s = selfBalancedTest({start(100), {"08:00", 100, {c.gauge1, c.gauge2}}}, c.code);
        recompute(*s);
        EXPECT_EQ(s->test.RecordTable[0].Values[10], c.mean) << c.gauge1;
    }
}

// The search covers the whole test, so a reload to 250 after a drop to 150 still counts. Of two
// levels at 200 the first wins, and with loads of 0, -50 and -100 the answer is the 0 of level 0.
TEST(SelfBalancedRecompute, TheLargestLoadIsTheEarliestLevelThatCarriesIt) {
    struct Case {
        std::vector<float> loads;
        float maxLoad;
        int maxLoadLevel;
    };
    const Case cases[] = {
        {{0, 100, 200, 150, 250}, 250, 4},
        {{0, 100, 200, 150, 100}, 200, 2},
        {{0, 100, 200, 200, 0}, 200, 2},
        {{0, -50, -100}, 0, 0},
        {{100}, 100, 0},
    };
    for (const Case& c : cases) {
        std::vector<Row> rows;
        for (const float load : c.loads) rows.insert(rows.end(), {start(load), reading(1)});
        auto s = selfBalancedTest(rows);
        recompute(*s);
        for (const auto* summary : {&s->derived.LevelSummary, &s->derived.UpwardLevelSummary,
                                    &s->derived.PileTopLevelSummary}) {
            std::vector<float> loads;
            for (const LevelSummaryRow& l : *summary) loads.push_back(float(l.Load));
            EXPECT_EQ(loads, c.loads);
        }
        EXPECT_EQ(s->derived.MaxLoad, c.maxLoad) << c.loads.size();
        EXPECT_EQ(s->derived.MaxLoadLevel, c.maxLoadLevel) << c.loads.size();
    }
}

// LoadHasDecimals follows the load of the level, LoadDecimalsEdited also a fraction in the load of
// a reading: 100 with a reading at 100.5 sets the second alone. Under Layout::Vhn the same
// fractions set neither.
TEST(SelfBalancedRecompute, LoadDecimalsAndTheReadingCount) {
    struct Case {
        float levelLoad;
        float readingLoad;
        int recordLayout;
        bool hasDecimals;
        bool edited;
    };
    const Case cases[] = {
        {12.5f, 12, Layout::Vrt, true, true},
        {100, 100.5f, Layout::Vrt, false, true},
        {-12.5f, 100, Layout::VrtOil, false, false}, // a negative load's fraction does not count
        {12.5f, 100.5f, Layout::Vhn, false, false},
    };
    for (const Case& c : cases) {
        std::vector<Row> rows{start(c.levelLoad), reading(1, 0, 0, c.readingLoad)};
        // The other readings carry a whole load, so a fraction can come from the first two rows
        // alone. They bring the table to 40 rows, and the end mark put into row 30 must cut the
        // count to 30.
        for (int i = 0; i < 38; ++i) rows.push_back(reading(1, 0, 0, 100));
        auto s = selfBalancedTest(rows);
        s->test.RecordLayout = c.recordLayout;
        s->test.RecordTable[30].Time.setAscii(ReadingEndMark);
        recompute(*s);
        EXPECT_EQ(s->derived.LoadHasDecimals, c.hasDecimals) << c.levelLoad;
        EXPECT_EQ(s->derived.LoadDecimalsEdited, c.edited) << c.readingLoad;
        EXPECT_EQ(s->test.ReadingCount, 30);
    }
    // An emptied table counts no readings, whatever count it was left with.
    auto s = selfBalancedTest({start(100), reading(1)});
    s->test.RecordTable[0].Time.setAscii(ReadingEndMark);
    recompute(*s);
    EXPECT_EQ(s->test.ReadingCount, 0);
}

TEST(SelfBalancedAxisSteps, StepsFromTheLargestLoadTheDisplacementsAndTheLongestLevel) {
    // The load step is a fifth of the largest load, halves going to the even number: 202.5 gives
    // 202 and 203.5 gives 204. A load of 0 gives 1. The displacement step jumps with the range it
    // must cover: 299.9 takes 60, but 300 already takes 72, five of which reach 360.
    struct Case {
        float maxLoad;
        float downward;
        float upward;
        float pileTop;
        int longestMinutes;
        float loadStep;
        float displacementStep;
        int timeStep;
    };
    const Case cases[] = {
        {1000, 300, 0, 0, 62, 200, 72, 12},
        {1012.5f, 299.9f, 0, 0, 0, 202, 60, 0},
        {1017.5f, 360, 0, 0, 0, 204, 72, 0},
        {0, 400, 0, 0, 0, 1, 80, 0},
        {100, 0.5f, 0.8f, 0, 0, 20, 0.6f, 0},
        {100, 2, -65, 0, 0, 20, 18, 0},   // the upward series counts by its size
        {100, 2, 1, 500, 0, 20, 0.6f, 0}, // the pile top does not widen the axis
    };
    for (const Case& c : cases) {
        // The results are filled in directly, so a case can pair loads, displacements and times
        // that no set of readings would have to produce together.
        DerivedResults d;
        d.MaxLoad = c.maxLoad;
        d.MaxElapsedMinutes = c.longestMinutes;
        d.LevelSummary = {{}, {.CumulativeSettlement = c.downward}};
        d.UpwardLevelSummary = {{}, {.CumulativeSettlement = c.upward}};
        d.PileTopLevelSummary = {{}, {.CumulativeSettlement = c.pileTop}};
        StoredTest test;
        chooseSelfBalancedAxisSteps(test, d);
        EXPECT_EQ(test.AxisStepLoad, c.loadStep) << c.maxLoad;
        // Steps such as 0.6 have no exact float, so this one is compared within rounding; the load
        // and time steps are whole numbers.
        EXPECT_FLOAT_EQ(test.AxisStepSettlement, c.displacementStep) << c.downward;
        EXPECT_EQ(test.TimeAxisStep, c.timeStep) << c.longestMinutes;
    }
}

// Uses one session for both halves: the fixed steps outlive a recompute, and the same readings
// replace them once ManualAxes is off, with 200 / 5 = 40 for the load and 15 / 5 = 3 for the time.
TEST(SelfBalancedAxisSteps, StepsTheEngineerFixedStay) {
    auto s = selfBalancedTest(twoLevels());
    s->test.ManualAxes = true;
    s->test.AxisStepLoad = 7;
    s->test.AxisStepSettlement = 3;
    s->test.TimeAxisStep = 9;
    recompute(*s);
    EXPECT_EQ(s->test.AxisStepLoad, 7);
    EXPECT_EQ(s->test.AxisStepSettlement, 3);
    EXPECT_EQ(s->test.TimeAxisStep, 9);
    s->test.ManualAxes = false;
    recompute(*s);
    EXPECT_EQ(s->test.AxisStepLoad, 40);
    EXPECT_FLOAT_EQ(s->test.AxisStepSettlement, 0.6f);
    EXPECT_EQ(s->test.TimeAxisStep, 3);
}

} // namespace self_balanced_recompute_tests
