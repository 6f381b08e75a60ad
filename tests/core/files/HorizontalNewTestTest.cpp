// New horizontal tests: the readings of a multi-cycle test (levels of five cycles under load and
// at zero load), their pairing into the horizontal record table with its load step and load
// axis, nothing kept of the test open before, and a save that reads back the same.
#include "core/files/HorizontalCycleRecords.h"
#include "core/files/NewTestRecords.h"

#include "core/families/horizontal/HorizontalFiles.h"
#include "core/files/HeaderPanel.h"
#include "core/files/OpenFile.h"
#include "core/files/SaveFile.h"
#include "core/model/DataKinds.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "core/standards/StandardFacts.h"
#include "support/ScriptedRandom.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;
using vrt::testsupport::ConstantUniform;
using vrt::testsupport::SeededUniform;

namespace {

constexpr int MultiCycleCode = 62;

// The scripted numbers, then 0 for every later draw.
class ScriptedThenZero : public UniformSource {
public:
    explicit ScriptedThenZero(std::vector<double> numbers) : numbers_(std::move(numbers)) {}
    double next() override { return drawn_ < numbers_.size() ? numbers_[drawn_++] : 0.0; }

private:
    std::vector<double> numbers_;
    std::size_t drawn_ = 0;
};

HorizontalCyclePlan threeLevelsOf50() {
    HorizontalCyclePlan p;
    p.LoadStep = 50;
    p.MaxLoad = 150;
    p.FirstLevel = 1;
    p.LevelTotal = 3;
    p.wholeLoads = true;
    p.startMinutes = 8 * 60 + 30;
    p.InitialDisp = 0.5f;
    p.MaxDisp = 12;
    return p;
}

std::unique_ptr<Session> sessionBeforeNewTest() {
    auto s = std::make_unique<Session>();
    validateSettings(s->options.SettingsTable);
    return s;
}

// The dialog set for a horizontal test of `code` at 08:30 with displacements and the four gauges.
void chooseHorizontal(NewTestForm& d, int code, const char* maxLoad, const char* levels,
                      const char* firstLevel) {
    d.chooseKind(FamilyId::Horizontal);
    d.selectPosition(StandardCatalogue::shipped().positionOf(FamilyId::Horizontal, code, true));
    ASSERT_EQ(d.EntryStandardCode(), code);
    d.setBoxText(NewTestBox::MaxLoad, QString::fromLatin1(maxLoad));
    d.setBoxText(NewTestBox::LevelCount, QString::fromLatin1(levels));
    d.setBoxText(NewTestBox::StartLevel, QString::fromLatin1(firstLevel));
    d.setMakeDisplacements(true);
    d.setBoxText(NewTestBox::InitialDisplacement, QStringLiteral("0.5"));
    d.setBoxText(NewTestBox::MaxDisplacement, QStringLiteral("12"));
    d.setStartTime(QDateTime(QDate(2026, 12, 18), QTime(8, 30)));
}

} // namespace

TEST(HorizontalCycleRecords, ThreeLevelsFromHalfPastEight) {
    struct Case {
        double r;
        bool wholeLoads;
        const char16_t* secondLevelStart; // the first reading of level 2
        float cycleLoad;                  // a drawn load of level 1
    };
    const Case cases[] = {
        {0.3, true, u"08:56", 46}, {0.6, true, u"08:57", 52}, {0.6, false, u"08:57", 52.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        StoredTest t;
        HorizontalCyclePlan p = threeLevelsOf50();
        p.wholeLoads = c.wholeLoads;
        ConstantUniform random(c.r);
        ASSERT_FALSE(generateHorizontalCycleRecords(t, p, random));
        EXPECT_EQ(t.ReadingCount, 33);
        EXPECT_EQ(t.FileRowCount, 33);
        const RowTable& rows = t.RecordTable;
        const float levelStarts[] = {50, 100, 150};
        for (int level = 0; level < 3; ++level) {
            const RecordRow& start = rows[11 * level];
            EXPECT_EQ(start.Time.text(), u"--:--");
            EXPECT_EQ(start.Values[Value::Load], levelStarts[level]);
            EXPECT_EQ(start.Values[Value::Gauge1 + 11], 0); // no cycle on a level start
            EXPECT_EQ(rows[11 * level + 1].Values[Value::Load], 50.0f * (level + 1));
        }
        const char16_t* times[] = {u"08:30", u"08:32", u"08:36", u"08:38", u"08:42",
                                   u"08:44", u"08:48", u"08:50", u"08:54", u"08:56"};
        for (int k = 1; k <= 10; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(rows[k].Time.text(), QString::fromUtf16(times[k - 1]));
            EXPECT_EQ(rows[k].Values[Value::Gauge1 + 11], (k + 1) / 2); // the cycle
            if (k % 2 == 0) {
                EXPECT_EQ(rows[k].Values[Value::Load], 0);
            } else if (k > 1) {
                EXPECT_EQ(rows[k].Values[Value::Load], c.cycleLoad);
            }
        }
        EXPECT_EQ(rows[12].Time.text(), QString::fromUtf16(c.secondLevelStart));
    }
}

// A level under 10 kN draws loads below its own by up to 10 kN: none is stored below 0.
TEST(HorizontalCycleRecords, CycleLoadsNeverGoBelowZero) {
    for (bool wholeLoads : {true, false}) {
        SCOPED_TRACE(wholeLoads);
        StoredTest t;
        HorizontalCyclePlan p = threeLevelsOf50();
        p.LoadStep = 4;
        p.MaxLoad = 12;
        p.wholeLoads = wholeLoads;
        ConstantUniform lowest(0);
        ASSERT_FALSE(generateHorizontalCycleRecords(t, p, lowest));
        for (int r = 0; r < t.ReadingCount; ++r)
            EXPECT_GE(t.RecordTable[r].Values[Value::Load], 0) << r;
        EXPECT_EQ(t.RecordTable[3].Values[Value::Load], 0);  // 4 - 10 kN drawn
        EXPECT_EQ(t.RecordTable[25].Values[Value::Load], 2); // level 3: 12 - 10 kN
    }
}

// The reading at zero load from the one under load before it: a small one to five sixths, three
// quarters or seven tenths, a larger one to two thirds and up to 0.029 mm. Only gauge 1# is in
// use: the others read 0.
TEST(HorizontalCycleRecords, ReadingsAtZeroLoadReboundFromTheReadingBefore) {
    struct Case {
        float underLoad;
        std::vector<double> rebound; // the numbers the rebound draws
        float atZeroLoad;
    };
    const Case cases[] = {{0.3f, {0.0}, 0.25f},
                          {0.3f, {0.4}, 0.225f},
                          {0.3f, {0.7}, 0.21f},
                          {3.0f, {0.0, 0.0}, 2.0f},
                          {3.0f, {0.99, 0.99}, 2.029f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.underLoad << " " << c.rebound[0]);
        HorizontalCyclePlan p = threeLevelsOf50();
        p.LevelTotal = 1;
        p.gauges = {true, false, false, false};
        p.InitialDisp = c.underLoad;
        // 16 for the starting displacements, 2 for each of rows 0 and 1, then row 2: its load
        // and its 2 jitters, all 0, so that gauge 1# reads the starting displacement.
        std::vector<double> numbers(16 + 2 + 2 + 1 + 2, 0.0);
        numbers.insert(numbers.end(), c.rebound.begin(), c.rebound.end());
        ScriptedThenZero random(numbers);
        StoredTest t;
        ASSERT_FALSE(generateHorizontalCycleRecords(t, p, random));
        EXPECT_FLOAT_EQ(t.RecordTable[1].Values[Value::Gauge1], c.underLoad);
        EXPECT_NEAR(t.RecordTable[2].Values[Value::Gauge1], c.atZeroLoad, 1e-6);
        for (int r = 0; r < t.ReadingCount; ++r)
            for (int g = 1; g < 4; ++g) EXPECT_EQ(t.RecordTable[r].Values[Value::Gauge1 + g], 0);
    }
}

TEST(HorizontalCycleRecords, WithoutDisplacementsEveryGaugeReadsZero) {
    HorizontalCyclePlan p = threeLevelsOf50();
    p.makeDisplacements = false;
    StoredTest t;
    SeededUniform random(4);
    ASSERT_FALSE(generateHorizontalCycleRecords(t, p, random));
    ASSERT_EQ(t.ReadingCount, 33);
    for (int r = 0; r < t.ReadingCount; ++r)
        for (int g = 0; g < 4; ++g) EXPECT_EQ(t.RecordTable[r].Values[Value::Gauge1 + g], 0);
}

TEST(HorizontalCycleRecords, LevelsThatWouldNotFitAreRefused) {
    HorizontalCyclePlan p = threeLevelsOf50();
    p.LevelTotal = 300; // 3300 rows and the end mark: the whole table
    StoredTest t;
    SeededUniform random(1);
    ASSERT_FALSE(generateHorizontalCycleRecords(t, p, random));
    EXPECT_EQ(t.ReadingCount, 3300);
    p.LevelTotal = 301;
    StoredTest refused;
    const auto message = generateHorizontalCycleRecords(refused, p, random);
    ASSERT_TRUE(message);
    EXPECT_EQ(*message, u"数据记录表需要3311行（每级11行），最多3300行，请减少分级数!");
    EXPECT_EQ(refused.ReadingCount, 0);
    EXPECT_EQ(refused.RecordTable[0].Time.text(), u"11111");
}

// The dialog's OK makes a multi-cycle horizontal test: five rows a level in the horizontal
// record table, the load step of its levels and a load axis of at least ten steps.
TEST(HorizontalNewTest, LevelsBecomeRowsOfFiveCyclesWithTheirLoadStepAndAxis) {
    struct Case {
        const char *maxLoad, *levels, *firstLevel;
        int rows;
        float loadStep, maxLoadAxis;
        int loadSteps;
    };
    const Case cases[] = {
        {"150", "3", "1", 15, 50, 500, 10},
        {"200", "1", "1", 5, 200, 2000, 10},
        {"600", "12", "1", 60, 50, 600, 12},
        {"1000", "10", "2", 45, 100, 1000, 10},
    };
    const auto open = sessionBeforeNewTest();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levels);
        NewTestForm d(*open, StandardCatalogue::shipped());
        chooseHorizontal(d, MultiCycleCode, c.maxLoad, c.levels, c.firstLevel);
        SeededUniform random(11);
        ScriptedAsker asker; // no question, no warning
        const NewTestOutcome out = d.ok(asker, newTestRecordGenerator(random));
        ASSERT_TRUE(out.test);
        const Session& n = *out.test;
        const StoredTest& t = n.test;
        EXPECT_EQ(t.DataKind, DataKindCode::Horizontal);
        EXPECT_EQ(t.RowCountSP, c.rows);
        EXPECT_EQ(t.ReadingCount, c.rows);
        EXPECT_TRUE(t.RecordTableSP[std::size_t(c.rows)].isEmpty());
        for (int r = 0; r < c.rows; ++r) {
            const RecordRowSP& row = t.RecordTableSP[std::size_t(r)];
            EXPECT_EQ(row.Cycle, r % 5 + 1) << r;
            EXPECT_EQ(QString::fromLatin1(row.Time.bytes.data(), 10).mid(5), u"     ") << r;
        }
        EXPECT_EQ(t.RecordTableSP[0].Time.text(), u"08:30");
        EXPECT_EQ(t.RecordTableSP[0].Load, c.loadStep * QString::fromLatin1(c.firstLevel).toInt());
        EXPECT_EQ(t.RecordTableSP[std::size_t(c.rows - 5)].Load,
                  QString::fromLatin1(c.maxLoad).toFloat());
        EXPECT_EQ(t.LoadStep, c.loadStep);
        EXPECT_EQ(n.derived.MaxLoad, QString::fromLatin1(c.maxLoad).toFloat());
        EXPECT_EQ(n.derived.LoadAxisTopSP, c.maxLoadAxis);
        EXPECT_EQ(n.derived.LoadStepsSP, c.loadSteps);
        EXPECT_GT(n.derived.LevelSummarySP.size(), 0u);
        EXPECT_EQ(n.CurrentFilePath, u"新文件.vwy");
        EXPECT_TRUE(n.Untitled);
        EXPECT_TRUE(n.DataModified);
        EXPECT_EQ(n.view.TableView, 1);
        EXPECT_EQ(n.view.CurveView, 1);
    }
}

// Whatever is drawn, the paired rows keep the shape of the test: loads not below 0, readings
// under load that never fall within a level, and readings at zero load below them.
TEST(HorizontalNewTest, PairedReadingsRiseUnderLoadAndFallAtZeroLoad) {
    const auto open = sessionBeforeNewTest();
    for (unsigned seed : {1u, 5u, 23u}) {
        SCOPED_TRACE(seed);
        NewTestForm d(*open, StandardCatalogue::shipped());
        chooseHorizontal(d, MultiCycleCode, "80", "8", "1");
        d.setWholeLoads(false);
        SeededUniform random(seed);
        ScriptedAsker asker;
        const NewTestOutcome out = d.ok(asker, newTestRecordGenerator(random));
        ASSERT_TRUE(out.test);
        const StoredTest& t = out.test->test;
        ASSERT_EQ(t.RowCountSP, 40);
        for (int r = 0; r < t.RowCountSP; ++r) {
            SCOPED_TRACE(r);
            const RecordRowSP& row = t.RecordTableSP[std::size_t(r)];
            EXPECT_GE(row.Load, 0);
            for (std::size_t g = 0; g < 4; ++g) {
                EXPECT_GT(row.Gauges[g], 0);
                EXPECT_LT(row.Gauges[g + 4], row.Gauges[g]);
                if (row.Cycle > 1) {
                    EXPECT_GE(row.Gauges[g], t.RecordTableSP[std::size_t(r - 1)].Gauges[g]);
                }
            }
        }
    }
}

// Nothing of the horizontal test open before survives: not its rows, header texts, marks,
// gauge spacing, fixed scales or load axis.
TEST(HorizontalNewTest, NothingOfThePreviousTestsScalesOrRowsSurvives) {
    Session previous;
    validateSettings(previous.options.SettingsTable);
    ReadOutcome read = openRecordFile(QStringLiteral(VRT_FIXTURES "/files/horizontal-rows.vwy"),
                                      previous, OpenEntry::ByName);
    ASSERT_EQ(read.outcome, OpenOutcome::Opened);
    Session& open = *read.session;
    ASSERT_EQ(open.test.RowCountSP, 13);
    // The engineer had fixed a long load axis.
    open.test.ManualAxes = true;
    open.test.AxisStepLoad = 300;
    open.test.LoadLevelsSP = 7;
    recomputeHorizontal(open);
    ASSERT_EQ(open.derived.LoadAxisTopSP, 3000);

    NewTestForm d(open, StandardCatalogue::shipped());
    chooseHorizontal(d, MultiCycleCode, "20", "2", "1");
    SeededUniform random(3);
    ScriptedAsker asker;
    const NewTestOutcome out = d.ok(asker, newTestRecordGenerator(random));
    ASSERT_TRUE(out.test);
    const Session& n = *out.test;
    EXPECT_EQ(n.test.RowCountSP, 10);
    EXPECT_TRUE(n.test.RecordTableSP[10].isEmpty());
    EXPECT_EQ(n.test.RecordTableSP[11], RecordRowSP{});
    EXPECT_FALSE(n.test.ManualAxes);
    EXPECT_EQ(n.test.LoadLevelsSP, 0);
    EXPECT_EQ(n.test.LoadStep, 10);
    EXPECT_EQ(n.derived.MaxLoad, 20);
    EXPECT_EQ(n.derived.LoadAxisTopSP, 100);
    EXPECT_EQ(n.derived.LoadStepsSP, 10);
    EXPECT_FLOAT_EQ(n.test.AxisStepSettlement, 0.1f);
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(n.test.RecordTableSP[std::size_t(r)].Text2.text(), u"") << r;
    EXPECT_EQ(n.test.RecordTableSP[20].Number, 0);
    EXPECT_EQ(n.test.RecordTableSP[5].Text2.text(), u"500");
    EXPECT_EQ(n.test.GaugeSpacingSP, 500);
    EXPECT_EQ(headerPanelOf(n).captions[2], u"上下表距: 500");
}

// Saved as, the new test reads back with the same rows, standard, gauges and load axis; with
// the oil-pressure column it has the column again and asks for no equipment (its oil pressures
// are not worked out from the loads).
TEST(HorizontalNewTest, SavedAsItReadsBackTheSame) {
    const auto open = sessionBeforeNewTest();
    for (bool withOil : {true, false}) {
        SCOPED_TRACE(withOil);
        NewTestForm d(*open, StandardCatalogue::shipped());
        chooseHorizontal(d, MultiCycleCode, "300", "6", "1");
        d.setIncludeOil(withOil);
        d.setGauge(1, false); // gauge 2# not in use
        SeededUniform random(withOil ? 8 : 9);
        ScriptedAsker asker;
        NewTestOutcome out = d.ok(asker, newTestRecordGenerator(random));
        ASSERT_TRUE(out.test);
        EXPECT_FALSE(out.equipmentFollows);
        Session& n = *out.test;
        EXPECT_EQ(n.test.RecordLayout == Layout::VrtOil, withOil);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("new.vwy"));
        ASSERT_FALSE(saveTestAs(n, path));
        Session before;
        validateSettings(before.options.SettingsTable);
        ReadOutcome read = openRecordFile(path, before, OpenEntry::ByName);
        ASSERT_EQ(read.outcome, OpenOutcome::Opened);
        const StoredTest& again = read.session->test;
        ASSERT_EQ(again.RowCountSP, 30);
        for (int r = 0; r < 30; ++r) {
            SCOPED_TRACE(r);
            const RecordRowSP& a = again.RecordTableSP[std::size_t(r)];
            const RecordRowSP& b = n.test.RecordTableSP[std::size_t(r)];
            EXPECT_EQ(a.Time.text(), b.Time.text());
            EXPECT_EQ(a.Load, b.Load);
            EXPECT_EQ(a.Cycle, b.Cycle);
            EXPECT_EQ(a.Gauges, b.Gauges);
        }
        EXPECT_EQ(again.StandardCode, MultiCycleCode);
        EXPECT_EQ(again.RecordLayout, n.test.RecordLayout);
        EXPECT_EQ(again.ChannelEnabled[1], 0);
        EXPECT_EQ(again.LoadStep, n.test.LoadStep);
        EXPECT_EQ(again.GaugeSpacingSP, 500);
        EXPECT_EQ(read.session->derived.MaxLoad, n.derived.MaxLoad);
        EXPECT_EQ(read.session->derived.LoadAxisTopSP, n.derived.LoadAxisTopSP);
        EXPECT_EQ(again.TestTypeCode, n.test.TestTypeCode);
        for (HeaderItem item : {HeaderItem::TestName, HeaderItem::TestCategory,
                                HeaderItem::LoadStep, HeaderItem::StandardCode})
            EXPECT_EQ(headerText(again.RecordTable, item), headerText(n.test.RecordTable, item))
                << int(item);
    }
}

// A single-cycle standard of the kind makes an ordinary record of readings, saved as ".vrt".
TEST(HorizontalNewTest, ASingleCycleStandardMakesAnOrdinaryRecord) {
    const auto open = sessionBeforeNewTest();
    int single = -1;
    for (const StandardEntry* e : StandardCatalogue::shipped().entries(FamilyId::Horizontal, true))
        if (isHorizontalSingleCycleCategory(e->TestTypeCode)) {
            single = e->StandardCode;
            break;
        }
    ASSERT_GE(single, 0);
    NewTestForm d(*open, StandardCatalogue::shipped());
    chooseHorizontal(d, single, "1000", "10", "1");
    SeededUniform random(2);
    ScriptedAsker asker;
    const NewTestOutcome out = d.ok(asker, newTestRecordGenerator(random));
    ASSERT_TRUE(out.test);
    const Session& n = *out.test;
    EXPECT_EQ(n.test.DataKind, DataKindCode::Ordinary);
    EXPECT_GT(n.test.ReadingCount, 10);
    EXPECT_EQ(n.test.RowCountSP, 0);
    EXPECT_GT(n.derived.LevelCount(), 0);
    EXPECT_TRUE(n.CurrentFilePath.endsWith(u".vrt"));
}
