// The standard selection dialog's logic on an opened test: what it shows, what OK asks and
// applies, and that nothing reaches the test before an OK that completes.
#include "core/standards/StandardDialog.h"

#include "core/files/NewTestForm.h"
#include "core/files/OpenFile.h"
#include "core/model/RecordTable.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"

#include <gtest/gtest.h>

using namespace vrt;

namespace {

// Asked on OK when the standard or its boxes have changed; the tests below script the answer.
const QString StandardQuestion = QStringLiteral("规范确定需要改变吗？");

// The slow maintained load test of the fixtures: standard 5, a pile test in kN with readings.
std::unique_ptr<Session> openedTest() {
    // The session that was open before, which opening a file needs as input. Its settings are put
    // in order first, and it ends with this function, while the opened session is handed to the
    // caller.
    Session previous;
    validateSettings(previous.options.SettingsTable);
    ReadOutcome read = openRecordFile(QStringLiteral(VRT_FIXTURES "/files/slow-test.vrt"), previous,
                                      OpenEntry::ByName);
    // A fatal assertion cannot be used in a function that returns a value, so a failed opening is
    // recorded here and the function carries on.
    EXPECT_EQ(read.outcome, OpenOutcome::Opened);
    return std::move(read.session);
}

// Takes the dialog's own box numbers, both ends included. The parameter boxes are 13 to 30 and lie
// in the array at 0 to 17.
QStringList boxes(const StandardDialog& d, int first, int last) {
    QStringList out;
    for (int b = first; b <= last; ++b) out << d.view().boxes[std::size_t(b - FirstParameterBox)];
    return out;
}

TEST(StandardDialog, OpensOnTheTestsStandardInItsGroup) {
    const auto s = openedTest();
    StandardDialog d(*s, StandardCatalogue::shipped());
    EXPECT_EQ(d.view().group, FamilyId::CompressionPile);
    // The 51 pile standards plus the custom entry, which comes last.
    EXPECT_EQ(d.view().list.size(), 52);
    EXPECT_EQ(d.view().position, 3);
    EXPECT_EQ(d.view().list[3], u"JGJ 106-2014 慢速");
    EXPECT_EQ(d.view().list.back(), u"自定义");
    EXPECT_EQ(boxes(d, 13, 16), (QStringList{"120", "60", "2", "0.10"}));
    EXPECT_EQ(boxes(d, 17, 22), (QStringList{"5", "10", "15", "15", "15", "30"}));
    EXPECT_FALSE(d.view().boxesEnabled);
    EXPECT_FALSE(d.view().plateAreaShown);

    // Another group selects its first standard, unless it lists the test's own.
    d.checkOption(FamilyId::Plate);
    EXPECT_EQ(d.view().position, 0);
    EXPECT_EQ(d.ChosenStandardCode(), 2);
    EXPECT_TRUE(d.view().plateAreaShown);
    d.checkOption(FamilyId::CompressionPile);
    EXPECT_EQ(d.ChosenStandardCode(), 5);
}

TEST(StandardDialog, CustomCodesShowTheHeaderItemsAndTheirName) {
    struct Case {
        int code;
        const char16_t* name; // header item 72 C
        const char16_t* customText;
        bool customSelected;
    };
    // The name is shown in brackets only for a custom code other than 9 and only if it is not
    // blank, with the blanks around it dropped. 89999 is no custom code: the dialog then starts at
    // position 0 and ignores the name.
    const Case cases[] = {
        {9, u"ABC", u"自定义", true},  {90001, u"  ABC  ", u"自定义(ABC)", true},
        {90000, u"", u"自定义", true}, {89999, u"ABC", u"自定义", false},
        {-1, u"", u"自定义", false},
    };
    for (const Case& c : cases) {
        auto s = openedTest();
        s->test.StandardCode = c.code;
        // The header has to be filled before the dialog is built, because the dialog takes its
        // texts and boxes from the session at that point. Item 13 B becomes the hold time in the
        // first box.
        setHeaderText(s->test.RecordTable, 72, Field::C, QString::fromUtf16(c.name));
        setHeaderText(s->test.RecordTable, 13, Field::B, u"90");
        StandardDialog d(*s, StandardCatalogue::shipped());
        EXPECT_EQ(d.view().list.back(), QString::fromUtf16(c.customText)) << c.code;
        EXPECT_EQ(d.view().position == d.view().list.size() - 1, c.customSelected) << c.code;
        if (c.customSelected) {
            EXPECT_EQ(d.view().boxes[0], u"90");
            EXPECT_TRUE(d.view().boxesEnabled);
            EXPECT_EQ(d.ChosenStandardCode(), c.code);
        } else {
            EXPECT_EQ(d.view().position, 0);
        }
    }
}

// Choosing the custom entry keeps the values of the standard selected before and unlocks them for
// editing. The code becomes 9, and the test type stays that of the group, here 1.
TEST(StandardDialog, TheCustomEntryStartsFromTheEntryChosenBefore) {
    const auto s = openedTest();
    StandardDialog d(*s, StandardCatalogue::shipped());
    d.selectPosition(2); // code 4: hold 60, loading intervals 5, 10, 15, 15, 15, 15, 15
    d.selectPosition(d.view().list.size() - 1);
    EXPECT_EQ(d.ChosenStandardCode(), 9);
    EXPECT_EQ(d.ChosenTestTypeCode(), 1);
    EXPECT_TRUE(d.view().boxesEnabled);
    EXPECT_EQ(boxes(d, 13, 13), QStringList{"60"});
    // Boxes 17 to 22 and 23 to 28 hold the first six loading and unloading intervals; the seventh
    // of each comes at the end, in 29 and 30.
    EXPECT_EQ(boxes(d, 29, 30), boxes(d, 22, 22) + boxes(d, 28, 28)); // 7th = 6th
    // No entry chosen: nothing changes.
    const std::array<QString, 18> shown = d.view().boxes;
    d.selectPosition(-1);
    EXPECT_EQ(d.view().boxes, shown);
    EXPECT_EQ(d.ChosenStandardCode(), 9);
}

// Changing only the area brings up only the recalculation question, not the one about the
// standard. On Yes the readings are converted and the curve view is set to 1.
TEST(StandardDialog, ANewPlateAreaOfAPlateTestWithReadingsIsConvertedOnYes) {
    auto s = openedTest();
    // Turns the pile test into a plate test. Code, type, unit flag and header item 36 A have to
    // agree, and all of this comes before the dialog reads the session.
    s->test.StandardCode = 2;
    s->test.TestTypeCode = 0;
    s->test.LoadInKn = false;
    setHeaderText(s->test.RecordTable, 36, Field::A, u"0");
    StandardDialog d(*s, StandardCatalogue::shipped());
    ASSERT_TRUE(d.view().plateAreaShown);
    EXPECT_EQ(d.view().plateArea, u"1.00");
    d.setBoxText(PlateAreaBox, QStringLiteral("0.5"));
    ScriptedAsker asker;
    asker.expect(QStringLiteral("改变了压板面积，需要重新计算吗？"), Answer::Yes);
    ASSERT_EQ(d.ok(asker), OkResult::Closed);
    EXPECT_TRUE(asker.done());
    EXPECT_TRUE(d.converted());
    const auto t = d.takeTest();
    // An exact comparison is fine here, as 0.5 has an exact binary form.
    EXPECT_EQ(t->test.PlateArea, 0.5f);
    EXPECT_EQ(headerText(t->test.RecordTable, 11, Field::A), u"0.5");
    EXPECT_EQ(t->view.CurveView, 1);
    EXPECT_TRUE(t->DataModified);
}

// takesKey tells whether a typed character may enter a box. Stability takes anything, since
// criteria can be words, and so does the plate area, which is judged on OK instead.
TEST(StandardDialog, OnlyDigitsAndPointsGoIntoTheNumberBoxes) {
    const auto s = openedTest();
    StandardDialog d(*s, StandardCatalogue::shipped());
    EXPECT_TRUE(d.takesKey(13, u'7'));
    EXPECT_TRUE(d.takesKey(17, u'.'));
    EXPECT_FALSE(d.takesKey(13, u'a'));
    EXPECT_FALSE(d.takesKey(13, u'-'));
    EXPECT_TRUE(d.takesKey(StabilityBox, u'收'));
    EXPECT_TRUE(d.takesKey(PlateAreaBox, u'x'));
    // Accepted digits and points do not mark the dialog as changed, whereas the backspace below
    // does.
    EXPECT_FALSE(d.DialogChanged());
    EXPECT_TRUE(d.takesKey(14, QChar(8)));
    EXPECT_TRUE(d.DialogChanged());
}

TEST(StandardDialog, OkWithoutAChangeAsksNothingAndLeavesTheTest) {
    const auto s = openedTest();
    StandardDialog d(*s, StandardCatalogue::shipped());
    ScriptedAsker asker;
    EXPECT_EQ(d.ok(asker), OkResult::Closed);
    EXPECT_TRUE(asker.log.isEmpty());
    // OK closes the dialog here without a new session, so callers must look at changed() before
    // calling takeTest().
    EXPECT_FALSE(d.changed());
}

TEST(StandardDialog, AnotherStandardIsAppliedOnlyAfterItsQuestion) {
    const auto s = openedTest();
    // A copy, not a reference: the dialog works on its own session, and this copy is what shows at
    // the end that the open test's table stayed as it was.
    const RowTable before = s->test.RecordTable;
    StandardDialog d(*s, StandardCatalogue::shipped());
    d.selectPosition(2); // JGJ 106-2014 快速, code 4
    ScriptedAsker cancel;
    cancel.expect(StandardQuestion, Answer::Cancel);
    // Cancel keeps the dialog open with the selection intact, so the second OK below applies the
    // same standard without choosing it again.
    EXPECT_EQ(d.ok(cancel), OkResult::StayOpen);
    EXPECT_TRUE(cancel.done());

    ScriptedAsker yes;
    yes.expect(StandardQuestion, Answer::Ok);
    ASSERT_EQ(d.ok(yes), OkResult::Closed);
    ASSERT_TRUE(d.changed());
    const auto t = d.takeTest();
    EXPECT_EQ(t->test.StandardCode, 4);
    // The code is stored twice, as a field and as text in header item 69 C, and both must change
    // together. The same goes for the hold time in item 13 B.
    EXPECT_EQ(headerText(t->test.RecordTable, 69, Field::C), u"4");
    EXPECT_EQ(headerText(t->test.RecordTable, 13, Field::B), u"60");
    EXPECT_EQ(t->test.LoadReadIntervals, (std::array<int, 7>{5, 10, 15, 15, 15, 15, 15}));
    EXPECT_TRUE(t->DataModified);
    // The open test itself was never touched.
    for (int r = 0; r < 100; ++r) EXPECT_EQ(s->test.RecordTable[r], before[r]) << r;
    EXPECT_EQ(s->test.StandardCode, 5);
}

TEST(StandardDialog, EditedCustomBoxesAreApplied) {
    auto s = openedTest();
    s->test.StandardCode = 9;
    StandardDialog d(*s, StandardCatalogue::shipped());
    ASSERT_TRUE(d.view().boxesEnabled);
    d.setBoxText(13, QStringLiteral("60")); // the file holds no hold time
    d.setBoxText(17, QStringLiteral("2"));
    // Blanks around a number are accepted and dropped, so this is applied as 4.
    d.setBoxText(18, QStringLiteral(" 4 "));
    ScriptedAsker yes;
    yes.expect(StandardQuestion, Answer::Ok);
    ASSERT_EQ(d.ok(yes), OkResult::Closed);
    const auto t = d.takeTest();
    EXPECT_EQ(t->test.StandardCode, 9);
    EXPECT_EQ(t->test.LoadReadIntervals[0], 2);
    EXPECT_EQ(t->test.LoadReadIntervals[1], 4);
    EXPECT_EQ(headerText(t->test.RecordTable, 16, Field::A), u"2");
}

// A custom standard's hold time and intervals time the readings: "规范选择" refuses what "新建"
// refuses, with the same message naming the field, and focuses the box; nothing is applied.
TEST(StandardDialog, CustomBoxesAreRefusedAsTheNewTestDialogRefusesThem) {
    // Text that is empty or no number gets the message asking for input; a number that is not
    // whole or lies outside 1 to 32767 gets the range message. Boxes 29 and 30 are the seventh
    // loading and unloading intervals, so their messages alternate.
    struct Case {
        int box;
        const char16_t* typed;
        const char16_t* message;
    };
    const Case cases[] = {
        {13, u"", u"请输入维荷时间!"},
        {13, u"0", u"维荷时间必须是1到32767的整数!"},
        {17, u"abc", u"请输入加载定时时间!"},
        {18, u"0", u"加载定时时间必须是1到32767的整数!"},
        {22, u"2.5", u"加载定时时间必须是1到32767的整数!"},
        {23, u"", u"请输入卸载定时时间!"},
        {28, u"40000", u"卸载定时时间必须是1到32767的整数!"},
        {29, u"0", u"加载定时时间必须是1到32767的整数!"},
        {30, u"-1", u"卸载定时时间必须是1到32767的整数!"},
    };
    // One session serves all the cases, which works because a refused OK changes nothing in it.
    const auto open = openedTest();
    open->test.StandardCode = 9;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        const QString typed = QString::fromUtf16(c.typed);
        const QString message = QString::fromUtf16(c.message);
        StandardDialog chosen(*open, StandardCatalogue::shipped());
        ASSERT_TRUE(chosen.view().boxesEnabled);
        chosen.setBoxText(13, QStringLiteral("60")); // the file holds no hold time
        // Has to follow the 60 set above: in the cases for box 13 it replaces that value, and in
        // the others the valid hold time keeps box 13 from being refused first.
        chosen.setBoxText(c.box, typed);
        ScriptedAsker refused;
        refused.expect(message);
        EXPECT_EQ(chosen.ok(refused), OkResult::StayOpen);
        EXPECT_TRUE(refused.done());
        EXPECT_EQ(chosen.focusBox(), c.box);
        EXPECT_FALSE(chosen.changed());

        // The same text goes through the new-test form, which must give the same message, focus
        // the same box and return no test. A change to the checks in one dialog therefore has to
        // be made in the other.
        NewTestForm made(*open, StandardCatalogue::shipped());
        made.selectPosition(int(made.view().list.size()) - 1); // the custom entry
        made.setBoxText(c.box, typed);
        ScriptedAsker alike;
        alike.expect(message);
        const NewTestOutcome out = made.ok(alike);
        EXPECT_FALSE(out.test);
        EXPECT_TRUE(alike.done());
        EXPECT_EQ(out.focusBox, c.box);
    }
}

// Two questions come in a fixed order: first whether to recalculate for the changed test kind,
// then whether to change the standard. No to the first only skips the recalculation; the standard,
// area and test name are still applied, and the load is no longer in kN.
TEST(StandardDialog, APlateStandardOnAPileTestAsksAboutTheUnitAndKeepsTheInstrumentMark) {
    auto s = openedTest();
    setHeaderText(s->test.RecordTable, 7, Field::A, u"7K2A");
    StandardDialog d(*s, StandardCatalogue::shipped());
    d.checkOption(FamilyId::Plate);
    d.setBoxText(PlateAreaBox, QStringLiteral("0.5"));
    ScriptedAsker asker;
    asker.expect(QStringLiteral("改变了桩基类型，需要重新计算吗？"), Answer::No);
    asker.expect(StandardQuestion, Answer::Ok);
    ASSERT_EQ(d.ok(asker), OkResult::Closed);
    EXPECT_TRUE(asker.done());
    const auto t = d.takeTest();
    EXPECT_FALSE(t->test.LoadInKn);
    EXPECT_EQ(t->test.PlateArea, 0.5f);
    EXPECT_EQ(t->test.StandardCode, 2);
    EXPECT_EQ(t->test.TestTypeCode, 0);
    EXPECT_EQ(headerText(t->test.RecordTable, 36, Field::A), u"0");
    // The mark set in item 7 A before the dialog opened must come through the change of standard
    // unaltered.
    EXPECT_EQ(headerText(t->test.RecordTable, 7, Field::A), u"7K2A");
    EXPECT_EQ(headerText(t->test.RecordTable, 13, Field::A), u"平板载荷试验");
    EXPECT_EQ(headerText(t->test.RecordTable, 11, Field::A), u"0.5");
}

// Non-numeric text, zero and a negative number share one message. The script holds no other
// question, so the area is judged before anything is asked about unit or standard.
TEST(StandardDialog, APlateAreaThatIsNoPositiveNumberKeepsTheDialogOpen) {
    for (const char* text : {"abc", "0", "-1"}) {
        auto s = openedTest();
        StandardDialog d(*s, StandardCatalogue::shipped());
        d.checkOption(FamilyId::Plate);
        d.setBoxText(PlateAreaBox, QString::fromLatin1(text));
        ScriptedAsker asker;
        asker.expect(QStringLiteral("压板面积输入非法,请重新输入!"));
        EXPECT_EQ(d.ok(asker), OkResult::StayOpen) << text;
        // The plate area has its own focus query, apart from focusBox(), which the parameter boxes
        // use.
        EXPECT_TRUE(d.focusPlateArea());
    }
}

// Neither argument is enough alone. Code 9 is named by its type, uplift for 5 and horizontal for
// 7, while codes 20 and 22 share type 3 but differ in name. An empty result, as for pile code 5,
// means that the standard prescribes no name.
TEST(StandardDialog, TestNamesFollowTheStandard) {
    struct Case {
        int code, type;
        const char16_t* name;
    };
    const Case cases[] = {
        {20, 3, u"锚杆基本试验"},         {22, 3, u"岩石锚杆抗拔试验"},
        {13, 5, u"单桩竖向抗拔静载试验"}, {9, 5, u"单桩竖向抗拔静载试验"},
        {62, 4, u"水平静载试验"},         {9, 7, u"单桩水平静载试验"},
        {119, 0, u"岩石地基载荷试验"},    {5, 1, u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(testNameOfStandard(c.code, c.type), QString::fromUtf16(c.name)) << c.code;
}

} // namespace
