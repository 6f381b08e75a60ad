// The new-test dialog's OK: its checks with their messages and reset values, and the new test
// it builds — header, load step, settings, and nothing left over from the test open before.
#include "core/files/NewTestForm.h"

#include "core/files/DataFileFormats.h"
#include "core/files/OpenFile.h"
#include "core/files/SaveFile.h"
#include "core/model/Header.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;

namespace {

// Drives the new-test dialog without a window: a recorded test is opened from a fixture file, a
// form is built over that session, boxes and ticks are set, and OK is called with a scripted asker
// that stands for the user. A refused OK returns no test but names the box to go back to; an
// accepted one returns a separate session, with a note when its table is empty. The tests read the
// header, the settings and the row tables of that session, and the last one also saves it and
// opens it again.
std::unique_ptr<Session> openSlowTestForNew() {
    Session previous;
    validateSettings(previous.options.SettingsTable);
    ReadOutcome read = openRecordFile(QStringLiteral(VRT_FIXTURES "/files/slow-test.vrt"), previous,
                                      OpenEntry::ByName);
    EXPECT_EQ(read.outcome, OpenOutcome::Opened);
    return std::move(read.session);
}

// Picks a standard by its code, which positionOf turns into a place in the list. The check on the
// code read back stops a test from going on unnoticed with another standard; ASSERT_EQ needs a
// function returning void, so the helper hands nothing back.
void selectCode(NewTestForm& d, FamilyId g, int code) {
    d.selectPosition(StandardCatalogue::shipped().positionOf(g, code, true));
    ASSERT_EQ(d.EntryStandardCode(), code);
}

TEST(NewTestCreate, ChecksRefuseWithTheirMessageAndResetValue) {
    struct Case {
        FamilyId kind;
        int box;
        const char16_t* typed;
        const char16_t* message;
        const char16_t* reset; // the box afterwards
    };
    // A value that counts as zero is refused like a typed zero: an empty load, and 0.5 levels. The
    // value put back for the start level depends on the kind: 2 for a pile, 1 for a plate, 0 for
    // an anchor. A start level of 11 fails because the boxes open with 10 levels. The plate area
    // is checked for a pile test too, although its box is not shown there.
    const Case cases[] = {
        {FamilyId::CompressionPile, NewTestBox::MaxLoad, u"0", u"最大荷载值不能为零,请输入数值!",
         u"1000"},
        {FamilyId::CompressionPile, NewTestBox::MaxLoad, u"", u"最大荷载值不能为零,请输入数值!",
         u"1000"},
        {FamilyId::CompressionPile, NewTestBox::LevelCount, u"0.5", u"分级数不能为零,请输入数值字!",
         u"10"},
        {FamilyId::CompressionPile, NewTestBox::StartLevel, u"0", u"输入数据非法,请输入数值!",
         u"2"},
        {FamilyId::Plate, NewTestBox::StartLevel, u"0", u"输入数据非法,请输入数值!", u"1"},
        {FamilyId::Anchor, NewTestBox::StartLevel, u"0", u"输入数据非法,请输入数值!", u"0"},
        {FamilyId::CompressionPile, NewTestBox::PlateArea, u"1..0", u"输入数据非法,请输入数字!",
         u"1.0"},
        {FamilyId::Uplift, NewTestBox::PlateArea, u"0.00", u"压板面积不能为零,请输入数值!", u"1.0"},
        {FamilyId::CompressionPile, NewTestBox::MaxLoad, u"-1000",
         u"最大荷载值不能为负数,请输入数值!", u"1000"},
        {FamilyId::Plate, NewTestBox::PlateArea, u"-0.5", u"压板面积不能为负数,请输入数值!",
         u"1.0"},
        {FamilyId::CompressionPile, NewTestBox::StartLevel, u"11", u"起始加载级数错误!", u"2"},
        {FamilyId::Plate, NewTestBox::StartLevel, u"11", u"起始加载级数错误!", u"1"},
    };
    const auto open = openSlowTestForNew();
    for (const Case& c : cases) {
        // A new form for each case, since a refusal rewrites the box and the next case must start
        // from the opening values.
        NewTestForm d(*open, StandardCatalogue::shipped());
        d.chooseKind(c.kind);
        d.setBoxText(c.box, QString::fromUtf16(c.typed));
        ScriptedAsker asker;
        // The message has to be scripted before OK runs; done() afterwards shows that it was
        // really asked for, so a check that refuses silently fails the test too.
        asker.expect(QString::fromUtf16(c.message));
        const NewTestOutcome out = d.ok(asker);
        EXPECT_TRUE(asker.done()) << c.box;
        EXPECT_FALSE(out.test);
        EXPECT_EQ(out.focusBox, c.box);
        EXPECT_EQ(d.boxText(c.box), QString::fromUtf16(c.reset)) << c.box;
    }
}

TEST(NewTestCreate, IntervalBoxesMustBeNumbersAndCustomOnesWholeMinutes) {
    const auto open = openSlowTestForNew();
    struct Case {
        int box;
        const char16_t* typed;
        const char16_t* message;
    };
    // An empty box and a bad number are separate checks with separate messages: the first asks for
    // a time, the second gives the range, whole minutes from 1 to 32767, which 0 misses at the low
    // end and 1.5 by its fraction.
    const Case cases[] = {
        {17, u"", u"请输入加载定时时间!"},
        {29, u"", u"请输入加载定时时间!"},
        {23, u"", u"请输入卸载定时时间!"},
        {18, u"0", u"加载定时时间必须是1到32767的整数!"},
        {30, u"1.5", u"卸载定时时间必须是1到32767的整数!"},
    };
    for (const Case& c : cases) {
        NewTestForm d(*open, StandardCatalogue::shipped());
        d.selectPosition(int(d.view().list.size()) - 1); // the custom entry
        d.setBoxText(c.box, QString::fromUtf16(c.typed));
        ScriptedAsker asker;
        asker.expect(QString::fromUtf16(c.message));
        EXPECT_FALSE(d.ok(asker).test) << c.box;
        EXPECT_TRUE(asker.done()) << c.box;
    }
}

// The displacements a generated test is made with are lengths: none below zero while they are
// used; the box keeps what was typed.
TEST(NewTestCreate, GeneratedDisplacementsAreNeverNegative) {
    const auto open = openSlowTestForNew();
    const std::pair<int, const char16_t*> cases[] = {
        {NewTestBox::InitialDisplacement, u"加载初始位移不能为负数,请输入数值!"},
        {NewTestBox::MaxDisplacement, u"加载最大位移不能为负数,请输入数值!"},
        {NewTestBox::FinalDisplacement, u"卸载最终位移不能为负数,请输入数值!"},
    };
    for (const auto& [box, message] : cases) {
        NewTestForm d(*open, StandardCatalogue::shipped());
        d.chooseKind(FamilyId::CompressionPile);
        // Unloading and generated displacements are both ticked so that all three boxes count, the
        // final displacement belonging to the unloading part.
        d.setIncludeUnloading(true);
        d.setMakeDisplacements(true);
        // The text goes in without a focusLost call, which would correct it; OK therefore meets
        // the raw -2 and has to refuse it itself.
        d.setBoxText(box, QStringLiteral("-2"));
        ScriptedAsker asker;
        asker.expect(QString::fromUtf16(message));
        const NewTestOutcome out = d.ok(asker);
        EXPECT_FALSE(out.test) << box;
        EXPECT_TRUE(asker.done()) << box;
        EXPECT_EQ(out.focusBox, box);
        EXPECT_EQ(d.boxText(box), u"-2");
    }
    // Not made, they are not looked at.
    NewTestForm d(*open, StandardCatalogue::shipped());
    d.chooseKind(FamilyId::CompressionPile);
    d.setMakeDisplacements(false);
    d.setBoxText(NewTestBox::MaxDisplacement, QStringLiteral("-2"));
    ScriptedAsker asker;
    EXPECT_TRUE(d.ok(asker).test);
}

TEST(NewTestCreate, RefusedOkLeavesTheOpenTestAlone) {
    const auto open = openSlowTestForNew();
    // The copy must be taken before the form exists, because the form works on the open session by
    // reference and a change made by its constructor, by chooseKind or by OK would otherwise be in
    // both sides of the comparison.
    const Session before = open->duplicate();
    NewTestForm d(*open, StandardCatalogue::shipped());
    d.chooseKind(FamilyId::Uplift);
    d.setBoxText(NewTestBox::MaxLoad, QStringLiteral("0"));
    ScriptedAsker asker;
    asker.expect(QStringLiteral("最大荷载值不能为零,请输入数值!"));
    EXPECT_FALSE(d.ok(asker).test);
    EXPECT_EQ(open->test.StandardCode, before.test.StandardCode);
    EXPECT_EQ(open->test.TestTypeCode, before.test.TestTypeCode);
    EXPECT_TRUE(open->test.RecordTable == before.test.RecordTable);
    EXPECT_TRUE(open->options.SettingsTable == before.options.SettingsTable);
}

TEST(NewTestCreate, NewTestKeepsOnlyTheEquipmentOfThePreviousOne) {
    auto open = openSlowTestForNew();
    // The header texts sit in the same record table as the readings, so a new test cannot simply
    // keep or drop whole rows. Items 48 A and 54 A must come through, while the project text in 0
    // C and the leftover in row 40 must go.
    setHeaderText(open->test.RecordTable, 48, Field::A, u"CTRL-7");
    setHeaderText(open->test.RecordTable, 54, Field::A, u"王工");
    setHeaderText(open->test.RecordTable, 0, Field::C, u"旧工程");
    open->test.RecordTable[40].ItemD.setText(u"stale");
    NewTestForm d(*open, StandardCatalogue::shipped());
    d.chooseKind(FamilyId::Uplift);
    ScriptedAsker asker;
    const NewTestOutcome out = d.ok(asker);
    ASSERT_TRUE(out.test);
    const RowTable& t = out.test->test.RecordTable;
    EXPECT_EQ(headerText(t, 48, Field::A), u"CTRL-7");
    EXPECT_EQ(headerText(t, 54, Field::A), u"王工");
    EXPECT_EQ(headerText(t, 0, Field::C), u"");
    // Loads, status texts and raw values are looked at row by row, because a leftover reading from
    // the slow test would look like one of the new test's own.
    for (int r = 0; r < 100; ++r) {
        EXPECT_EQ(t[r].Values[Value::Load], 0) << r;
        EXPECT_TRUE(t[r].Status.text().isEmpty()) << r;
        EXPECT_EQ(t[r].Raw[0], 0) << r;
    }
    EXPECT_TRUE(t[40].ItemD.text().isEmpty());
    // Uplift loads are in kN whatever the previous test was; the name follows the standard.
    EXPECT_TRUE(out.test->test.LoadInKn);
    EXPECT_EQ(headerText(t, 36, Field::A), u"1");
    EXPECT_EQ(headerText(t, 13, Field::A), u"单桩竖向抗拔静载试验");
    // Untitled: the first save asks for a name.
    EXPECT_TRUE(out.test->Untitled);
    // The name is a placeholder whose extension already suits the kind of test; together with the
    // two flags it marks a test that exists in memory but not yet on disk.
    EXPECT_EQ(out.test->CurrentFilePath, u"新文件.vrt");
    EXPECT_TRUE(out.test->DataModified);
}

TEST(NewTestCreate, LoadStepHeaderAndSettingsOfTheChoice) {
    const auto open = openSlowTestForNew();
    NewTestForm d(*open, StandardCatalogue::shipped());
    selectCode(d, FamilyId::CompressionPile, 0);
    d.setBoxText(NewTestBox::MaxLoad, QStringLiteral("1000"));
    d.setBoxText(NewTestBox::LevelCount, QStringLiteral("8"));
    d.setIncludeOil(false);
    // Gauges are counted from zero here, so index 2 is gauge 3#, and it must turn up as channel 2
    // of the new test.
    d.setGauge(2, true);
    ScriptedAsker asker;
    const NewTestOutcome out = d.ok(asker);
    ASSERT_TRUE(out.test);
    const Session& n = *out.test;
    // The step is 100 kN, a tenth of the maximum load, and not 1000 / 8 = 125: code 0 loads in
    // stages of its own, so the level count in the box does not set its step.
    EXPECT_EQ(n.test.LoadStep, 100.0f);
    EXPECT_EQ(headerText(n.test.RecordTable, 6, Field::B), u"100");
    EXPECT_EQ(headerText(n.test.RecordTable, 69, Field::C), u"0");
    EXPECT_EQ(headerText(n.test.RecordTable, 7, Field::B), u"1000");
    EXPECT_EQ(headerText(n.test.RecordTable, 12, Field::C), u"3");
    EXPECT_EQ(headerText(n.test.RecordTable, 0, Field::D), u"2.0.7");
    EXPECT_EQ(n.test.StandardCode, 0);
    EXPECT_EQ(n.test.RecordLayout, Layout::Vrt);
    EXPECT_EQ(n.test.ChannelEnabled[2], 1);
    EXPECT_EQ(n.test.ChannelEnabled[4], 0);
    EXPECT_EQ(n.options.SettingsTable.text(63, Field::A), u"0");
    // Record 87 A is the maximum displacement that the dialog reads when it opens. It is stored as
    // plain 12, without the two decimals the box shows.
    EXPECT_EQ(n.options.SettingsTable.text(87, Field::A), u"12");
    EXPECT_FLOAT_EQ(n.test.MaxTestLoad, 1000);
    // Without a record generator the table is empty, and the note says so.
    EXPECT_EQ(n.test.ReadingCount, 0);
    EXPECT_FALSE(out.note.isEmpty());
}

// Without a record generator a multi-cycle horizontal test is made all the same: a horizontal
// test without rows, in its own file.
TEST(NewTestCreate, HorizontalKindMakesAHorizontalTest) {
    const auto open = openSlowTestForNew();
    NewTestForm d(*open, StandardCatalogue::shipped());
    d.chooseKind(FamilyId::Horizontal);
    selectCode(d, FamilyId::Horizontal, 62);
    ScriptedAsker asker;
    const NewTestOutcome out = d.ok(asker);
    EXPECT_TRUE(asker.done());
    ASSERT_TRUE(out.test);
    const Session& n = *out.test;
    EXPECT_EQ(n.test.DataKind, DataKindCode::Horizontal);
    // Horizontal tests keep their rows in a table of their own with its own count, so ReadingCount
    // and RecordTable would say nothing about them here.
    EXPECT_EQ(n.test.RowCountSP, 0);
    EXPECT_TRUE(n.test.RecordTableSP[0].isEmpty());
    EXPECT_EQ(n.CurrentFilePath, u"新文件.vwy");
    EXPECT_FALSE(out.note.isEmpty());
}

TEST(NewTestCreate, LoadSettlementTableThatWouldNotFitIsRefused) {
    const auto open = openSlowTestForNew();
    NewTestForm d(*open, StandardCatalogue::shipped());
    d.chooseLoadSettlementTable(true);
    d.setBoxText(NewTestBox::LevelCount, QStringLiteral("9999"));
    ScriptedAsker asker;
    // The 3301 in the message is the limit plus one and not the full need: levels 2 to 9999 at
    // eight rows each would already take 9998 * 8 = 79984 rows. A change in how the rows are
    // counted changes this text.
    asker.expect(QStringLiteral("荷载沉降表有3301行，最多3300行，请减少分级数或读数次数!"));
    EXPECT_FALSE(d.ok(asker).test);
    EXPECT_TRUE(asker.done());
}

TEST(NewTestCreate, LoadSettlementKindGivesTheTableOfTheStandard) {
    const auto open = openSlowTestForNew();
    NewTestForm d(*open, StandardCatalogue::shipped());
    d.chooseLoadSettlementTable(true);
    d.setIncludeUnloading(true);
    d.setBoxText(NewTestBox::MaxLoad, QStringLiteral("1000"));
    ScriptedAsker asker;
    const NewTestOutcome out = d.ok(asker);
    ASSERT_TRUE(out.test);
    const Session& n = *out.test;
    // Code 5, levels 2 to 10, eight rows each, unloading at 8, 6, 4, 2, final level of eight.
    EXPECT_EQ(n.test.LsRowCount, 96);
    // The 96 rows are 9 * 8 = 72 for loading, 4 * 4 = 16 for unloading and 8 for the final level,
    // in rows 0 to 95, so the end mark stands in row 96. The record table has no readings and
    // therefore carries its own end mark, 11111, in row 0.
    EXPECT_EQ(n.test.RecordTable[96].LsTime.text(), u"99999");
    EXPECT_EQ(n.test.RecordTable[0].Time.text(), u"11111");
    // The new test opens on the load-settlement table, the one that has rows; tests made with a
    // record table get view 1 instead.
    EXPECT_EQ(n.view.TableView, 2);
    EXPECT_TRUE(out.note.isEmpty());
    // The levels are computed: nine loading, four unloading and the level at zero load.
    EXPECT_EQ(n.derived.LevelSummary.size(), 14u);
    EXPECT_EQ(n.derived.MaxLoad, 1000);
}

} // namespace

// A test of the dialog's custom entry is named after its own kind of test, the name its saved file
// opens with: an anchor test is no pile test, and a self-balanced test came back renamed
// "自平衡试验" after its first save.
TEST(NewTestCreate, TheCustomEntryNamesTheTestAfterItsKind) {
    const auto open = openSlowTestForNew();
    QTemporaryDir dir;
    const std::pair<FamilyId, const char16_t*> cases[] = {
        {FamilyId::CompressionPile, u"单桩竖向抗压静载试验"},
        {FamilyId::Anchor, u"锚杆试验"},
        {FamilyId::Uplift, u"单桩竖向抗拔静载试验"},
        {FamilyId::SelfBalanced, u"自平衡试验"},
    };
    for (const auto& [kind, name] : cases) {
        SCOPED_TRACE(int(kind));
        NewTestForm d(*open, StandardCatalogue::shipped());
        d.chooseKind(kind);
        // The custom entry is the last in the list of each kind, so it is reached by position and
        // needs no standard code.
        d.selectPosition(int(d.view().list.size()) - 1);
        ScriptedAsker asker;
        // The session is moved out of the temporary outcome, which is gone at the end of this
        // statement.
        std::unique_ptr<Session> n = d.ok(asker).test;
        ASSERT_TRUE(n);
        EXPECT_EQ(headerText(n->test.RecordTable, HeaderItem::TestName), QString::fromUtf16(name));
        // The extension comes from the test itself, since the format depends on its kind and a
        // fixed one could send the save down the wrong path.
        const QString path =
            dir.filePath(QStringLiteral("custom") + formatOfTest(*n).extension.toString());
        ASSERT_EQ(saveTestAs(*n, path), std::nullopt);
        // Opening works out the name anew, so comparing it with the same expected text as before
        // the save shows that both ways of naming agree.
        ReadOutcome read = openRecordFile(path, *open, OpenEntry::ByName);
        ASSERT_EQ(read.outcome, OpenOutcome::Opened);
        EXPECT_EQ(headerText(read.session->test.RecordTable, HeaderItem::TestName),
                  QString::fromUtf16(name));
    }
}
