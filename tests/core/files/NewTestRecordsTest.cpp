// The new-test dialog's OK with the program's record generator: which tests get a reference
// record, the refusal of a record that would not fit, and a generated test saved and read back.
#include "core/files/NewTestRecords.h"

#include "core/files/OpenFile.h"
#include "core/files/SaveFile.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "support/ScriptedRandom.h"

#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace vrt;
using vrt::testsupport::ConstantUniform;
using vrt::testsupport::SeededUniform;

namespace {

std::unique_ptr<Session> sessionBeforeRecords() {
    auto s = std::make_unique<Session>();
    validateSettings(s->options.SettingsTable);
    return s;
}

void chooseRecordCode(NewTestForm& d, FamilyId kind, FamilyId g, int code) {
    d.chooseKind(kind);
    d.selectPosition(StandardCatalogue::shipped().positionOf(g, code, true));
    ASSERT_EQ(d.EntryStandardCode(), code);
}

} // namespace

TEST(NewTestRecords, APileTestGetsItsRecordAndReadsBackAfterSaveAs) {
    for (unsigned seed : {1u, 7u, 42u}) {
        SCOPED_TRACE(seed);
        const auto open = sessionBeforeRecords();
        NewTestForm d(*open, StandardCatalogue::shipped());
        d.setBoxText(NewTestBox::MaxLoad, QStringLiteral("1000"));
        d.setIncludeUnloading(true);
        SeededUniform random(seed);
        ScriptedAsker asker;
        NewTestOutcome out = d.ok(asker, newTestRecordGenerator(random));
        ASSERT_TRUE(out.test);
        Session& n = *out.test;
        EXPECT_TRUE(out.note.isEmpty()) << out.note.toStdString();
        ASSERT_GT(n.test.ReadingCount, 0);
        EXPECT_EQ(n.test.RecordTable[n.test.ReadingCount].Time.text(), u"11111");
        EXPECT_EQ(n.test.RecordTable[0].Time.text(), u"--:--");
        ASSERT_GT(n.derived.LevelCount(), 0);
        // The dialog generates displacements by default: the levels settle.
        double settled = 0;
        for (const LevelSummaryRow& l : n.derived.LevelSummary)
            settled = std::max(settled, l.CumulativeSettlement);
        EXPECT_GT(settled, 1.0);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("new.vrt"));
        ASSERT_FALSE(saveTestAs(n, path));
        Session before;
        validateSettings(before.options.SettingsTable);
        ReadOutcome read = openRecordFile(path, before, OpenEntry::ByName);
        ASSERT_EQ(read.outcome, OpenOutcome::Opened);
        const auto& again = read.session->derived.LevelSummary;
        ASSERT_EQ(again.size(), n.derived.LevelSummary.size());
        for (std::size_t i = 0; i < again.size(); ++i) {
            EXPECT_EQ(again[i].Load, n.derived.LevelSummary[i].Load) << i;
            EXPECT_EQ(again[i].CumulativeSettlement, n.derived.LevelSummary[i].CumulativeSettlement)
                << i;
        }
    }
}

// The staged standards load in levels of their own, but their displacements rise in steps
// shared out over the levels of the dialog's boxes: code 0 with 10 levels from level 2 and a
// maximum of 5 mm rises by a tenth of 5 mm / 9 after its first level, to 0.0556 mm (over its
// six levels of load it would be 0.0833 mm). Code 11's entry puts 8 into the box again.
TEST(NewTestRecords, DisplacementStepsCountTheLevelsOfTheBoxes) {
    struct Case {
        int code;
        const char16_t* levelCount;
        double secondLevelStart; // gauge 1# at the start of the second level, mm
    };
    const Case cases[] = {{0, u"10", 0.05556}, {149, u"10", 0.05556}, {11, u"10", 0.07143}};
    const auto open = sessionBeforeRecords();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const StandardEntry* entry = StandardCatalogue::shipped().findCode(c.code);
        ASSERT_TRUE(entry);
        NewTestForm d(*open, StandardCatalogue::shipped());
        chooseRecordCode(d, entry->group, entry->group, c.code);
        d.setBoxText(NewTestBox::MaxLoad, QStringLiteral("1000"));
        d.setBoxText(NewTestBox::LevelCount, QString::fromUtf16(c.levelCount));
        d.setBoxText(NewTestBox::StartLevel, QStringLiteral("2"));
        d.setMakeDisplacements(true);
        d.setBoxText(NewTestBox::InitialDisplacement, QStringLiteral("0"));
        d.setBoxText(NewTestBox::MaxDisplacement, QStringLiteral("5"));
        ConstantUniform lowest(0); // no random term: the steps alone
        ScriptedAsker asker;
        const NewTestOutcome out = d.ok(asker, newTestRecordGenerator(lowest));
        ASSERT_TRUE(out.test);
        const RowTable& t = out.test->test.RecordTable;
        int secondStart = 0;
        while (!t[++secondStart].Time.is("--:--")) ASSERT_LT(secondStart, 200);
        EXPECT_NEAR(t[secondStart].Values[Value::Gauge1], c.secondLevelStart, 1e-5);
    }
}

TEST(NewTestRecords, AnchorTestsGetTheirGeneratorOrSaySo) {
    const auto open = sessionBeforeRecords();
    SeededUniform random(3);
    {
        // A rock anchor standard is generated as a pile test is.
        NewTestForm d(*open, StandardCatalogue::shipped());
        chooseRecordCode(d, FamilyId::Anchor, FamilyId::Anchor, 22);
        ScriptedAsker asker;
        const NewTestOutcome out = d.ok(asker, newTestRecordGenerator(random));
        ASSERT_TRUE(out.test);
        EXPECT_GT(out.test->test.ReadingCount, 0);
    }
    for (int code : {239, 20, 292}) {
        // Single- and multi-cycle anchor standards get their own plans' rows; 292 is a
        // single-cycle plan catalogued as multi-cycle.
        SCOPED_TRACE(code);
        NewTestForm d(*open, StandardCatalogue::shipped());
        chooseRecordCode(d, FamilyId::Anchor, FamilyId::Anchor, code);
        ScriptedAsker asker;
        const NewTestOutcome out = d.ok(asker, newTestRecordGenerator(random));
        ASSERT_TRUE(out.test);
        EXPECT_TRUE(out.note.isEmpty()) << out.note.toStdString();
        const int rows = out.test->test.ReadingCount;
        EXPECT_EQ(rows, code == 239 ? 21 : (code == 292 ? 7 * 17 + 6 * 3 : rows));
        EXPECT_GT(rows, 20);
        EXPECT_EQ(out.test->test.RecordTable[rows].Time.text(), u"11111");
    }
}

// The anchor standards with neither a level plan nor a cycle scheme make their test all the
// same, with an empty record table for the readings and a note that says so.
TEST(NewTestRecords, AnchorStandardsWithoutAPlanGetAnEmptyRecordTable) {
    const auto open = sessionBeforeRecords();
    SeededUniform random(4);
    std::vector<int> empty;
    for (const StandardEntry* e :
         StandardCatalogue::shipped().entries(FamilyId::Anchor, /*newTestList=*/true)) {
        SCOPED_TRACE(e->StandardCode);
        NewTestForm d(*open, StandardCatalogue::shipped());
        chooseRecordCode(d, FamilyId::Anchor, FamilyId::Anchor, e->StandardCode);
        ScriptedAsker asker; // fails on any question or warning
        const NewTestOutcome out = d.ok(asker, newTestRecordGenerator(random));
        ASSERT_TRUE(out.test);
        const Session& n = *out.test;
        if (n.test.ReadingCount > 0) {
            EXPECT_TRUE(out.note.isEmpty()) << out.note.toStdString();
            continue;
        }
        empty.push_back(e->StandardCode);
        EXPECT_EQ(out.note, u"该标准没有参考数据的生成方案，新建的数据记录表为空。");
        EXPECT_EQ(n.test.RecordTable[0].Time.text(), u"11111");
        EXPECT_EQ(n.test.StandardCode, e->StandardCode);
        EXPECT_EQ(n.view.TableView, 1);
        EXPECT_TRUE(n.Untitled);
        EXPECT_TRUE(n.DataModified);
    }
    std::sort(empty.begin(), empty.end());
    EXPECT_EQ(empty,
              (std::vector<int>{25,  26,  38,  39,  40,  41,  42,  113, 114, 116, 117, 124, 125,
                                126, 127, 128, 129, 130, 131, 132, 133, 134, 135, 204, 246, 247}));

    // Such a test is saved and reopened as the test of its standard, still without readings.
    NewTestForm d(*open, StandardCatalogue::shipped());
    chooseRecordCode(d, FamilyId::Anchor, FamilyId::Anchor, 38);
    ScriptedAsker asker;
    NewTestOutcome out = d.ok(asker, newTestRecordGenerator(random));
    ASSERT_TRUE(out.test);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("anchor-38.vrt"));
    ASSERT_FALSE(saveTestAs(*out.test, path));
    Session before;
    validateSettings(before.options.SettingsTable);
    ReadOutcome read = openRecordFile(path, before, OpenEntry::ByName);
    ASSERT_EQ(read.outcome, OpenOutcome::Opened);
    EXPECT_EQ(read.session->test.StandardCode, 38);
    EXPECT_EQ(read.session->test.ReadingCount, 0);
}

TEST(NewTestRecords, AnchorRecordsReadBackAfterSaveAs) {
    for (int code : {239, 20}) {
        for (unsigned seed : {2u, 9u}) {
            SCOPED_TRACE(testing::Message() << code << " seed " << seed);
            const auto open = sessionBeforeRecords();
            NewTestForm d(*open, StandardCatalogue::shipped());
            chooseRecordCode(d, FamilyId::Anchor, FamilyId::Anchor, code);
            d.setBoxText(NewTestBox::MaxLoad, QStringLiteral("600"));
            SeededUniform random(seed);
            ScriptedAsker asker;
            NewTestOutcome out = d.ok(asker, newTestRecordGenerator(random));
            ASSERT_TRUE(out.test);
            Session& n = *out.test;
            ASSERT_GT(n.derived.LevelCount(), 0);
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("anchor.vrt"));
            ASSERT_FALSE(saveTestAs(n, path));
            Session before;
            validateSettings(before.options.SettingsTable);
            ReadOutcome read = openRecordFile(path, before, OpenEntry::ByName);
            ASSERT_EQ(read.outcome, OpenOutcome::Opened);
            const auto& again = read.session->derived.LevelSummary;
            ASSERT_EQ(again.size(), n.derived.LevelSummary.size());
            for (std::size_t i = 0; i < again.size(); ++i) {
                EXPECT_EQ(again[i].Load, n.derived.LevelSummary[i].Load) << i;
                EXPECT_EQ(again[i].CumulativeSettlement,
                          n.derived.LevelSummary[i].CumulativeSettlement)
                    << i;
            }
        }
    }
}

TEST(NewTestRecords, ARecordThatWouldNotFitKeepsTheDialogOpen) {
    const auto open = sessionBeforeRecords();
    NewTestForm d(*open, StandardCatalogue::shipped());
    // Code 5 without unloading: levels 2 to 9999 of nine rows each.
    d.setBoxText(NewTestBox::LevelCount, QStringLiteral("9999"));
    d.setIncludeUnloading(false);
    SeededUniform random(5);
    ScriptedAsker asker;
    asker.expect(QStringLiteral("数据记录表需要89982行，最多3300行，请减少分级数或读数次数!"));
    const NewTestOutcome out = d.ok(asker, newTestRecordGenerator(random));
    EXPECT_FALSE(out.test);
    EXPECT_EQ(out.focusBox, NewTestBox::LevelCount);
    EXPECT_TRUE(asker.done());
}
