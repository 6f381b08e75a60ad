// The main grid's locked columns, key filter and checks of typed values, by the rules of the
// test's records, view and column layout.
#include "core/tables/GridEditing.h"

#include "core/families/horizontal/HorizontalFamily.h"
#include "core/families/selfbalanced/SelfBalancedFamily.h"
#include "core/family/Family.h"
#include "core/model/Session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vrt;

namespace {

enum Sheet {
    OrdinaryVrt,
    OrdinaryOil,
    LoadSettlement,
    Summary,
    Sb61,
    SbOil,
    SbPlain,
    HorzOil,
    HorzPlain,
    SbLoadSettlement,
    HorzLoadSettlement
};

EditSheet sheetOf(Sheet which) {
    EditSheet s;
    s.TableView = 1;
    s.RecordLayout = Layout::Vrt;
    s.StandardCode = 5;
    switch (which) {
    case OrdinaryVrt:
        break;
    case OrdinaryOil:
        s.RecordLayout = Layout::VrtOil;
        s.columns.shift = 1;
        break;
    case LoadSettlement:
        s.TableView = 2;
        break;
    case Summary:
        s.TableView = 3;
        break;
    case Sb61:
        s.rules = &editRulesOf(selfBalancedRecords());
        s.StandardCode = 61;
        break;
    case SbOil:
        s.rules = &editRulesOf(selfBalancedRecords());
        s.RecordLayout = Layout::VrtOil;
        break;
    case SbPlain:
        s.rules = &editRulesOf(selfBalancedRecords());
        break;
    case HorzOil:
        s.rules = &editRulesOf(horizontalRecords());
        s.RecordLayout = Layout::VrtOil;
        break;
    case HorzPlain:
        s.rules = &editRulesOf(horizontalRecords());
        break;
    case SbLoadSettlement:
        s.rules = &editRulesOf(selfBalancedRecords());
        s.TableView = 2;
        break;
    case HorzLoadSettlement:
        s.rules = &editRulesOf(horizontalRecords());
        s.TableView = 2;
        break;
    }
    return s;
}

std::vector<int> lockedColumns(const EditSheet& sheet) {
    std::vector<int> locked;
    for (int col = 0; col < 20; ++col)
        if (cellEditRefused(sheet, col)) locked.push_back(col);
    return locked;
}

// Whether every key of the text passes the filter of the column.
bool typable(const EditSheet& sheet, int col, const std::string& text) {
    for (char c : text)
        if (!keyTypedWhileEditing(sheet, col, c, 2, 10).accepted) return false;
    return true;
}

} // namespace

TEST(GridEditingTest, ComputedColumnsAreLockedPerTableAndLayout) {
    const struct {
        Sheet sheet;
        std::vector<int> locked;
    } cases[] = {
        {OrdinaryVrt, {7}},  {OrdinaryOil, {8}},     {LoadSettlement, {2, 4, 5}}, {Summary, {}},
        {Sb61, {4, 11, 12}}, {SbOil, {4, 9, 10}},    {SbPlain, {3, 8, 9}},        {HorzOil, {}},
        {HorzPlain, {}},     {SbLoadSettlement, {}}, {HorzLoadSettlement, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lockedColumns(sheetOf(c.sheet)), c.locked) << "sheet " << c.sheet;
}

TEST(GridEditingTest, AverageFollowsTheColumnMapOfTheRecordView) {
    // Twelve gauges put gauges 5# to 12# after the average; the average itself stays put.
    EditSheet sheet = sheetOf(OrdinaryOil);
    sheet.columns.extraGauges = 8;
    sheet.columns.strokeOn = true;
    EXPECT_EQ(lockedColumns(sheet), std::vector<int>{8});
    EXPECT_TRUE(typable(sheet, sheet.columns.stroke(), "-1.5"));
    EXPECT_TRUE(validateEditedText(sheet, sheet.columns.gauge(12), u"12345.6").accepted);
}

TEST(GridEditingTest, KeysEachColumnTakes) {
    const struct {
        Sheet sheet;
        int col;
        std::string text;
        bool taken;
    } cases[] = {
        // Ordinary record view without oil pressure.
        {OrdinaryVrt, 2, "12:30", true},
        {OrdinaryVrt, 2, "--:--", true},
        {OrdinaryVrt, 3, ":", false},
        {OrdinaryVrt, 3, "-0.12", true},
        {OrdinaryVrt, 1, "a", false},
        {OrdinaryVrt, 1, "-", false},
        {OrdinaryVrt, 1, "120.5", true},
        {OrdinaryVrt, 0, "a", true},
        // With oil pressure: the dash of a reading without pressure can be typed.
        {OrdinaryOil, 2, "--", true},
        {OrdinaryOil, 3, "08:30", true},
        {OrdinaryOil, 4, ":", false},
        {OrdinaryOil, 9, "-3.2", true},
        {LoadSettlement, 1, "-", false},
        {LoadSettlement, 3, "-0.5", true},
        {LoadSettlement, 3, ":", false},
        {Summary, 2, "-1.5", true},
        {Summary, 2, "a", false},
        // Horizontal tests.
        // The cycle column takes digits for the readings of a level, counted up to 100.
        {HorzOil, 4, "6", true},
        {HorzOil, 4, "5", true},
        {HorzOil, 4, "10", true},
        {HorzOil, 4, "1.5", false},
        {HorzOil, 4, "-", false},
        {HorzOil, 2, "-", false},
        {HorzOil, 2, "12.5", true},
        {HorzOil, 3, "08:30", true},
        {HorzOil, 5, "-0.12", true},
        {HorzPlain, 2, "--:--", true},
        {HorzPlain, 3, "1", true},
        {HorzPlain, 3, "7", true},
        {HorzPlain, 3, "a", false},
        {HorzLoadSettlement, 2, "a", true},
        {HorzLoadSettlement, 1, "a", false},
        // Self-balanced tests: each column by what it holds.
        {Sb61, 3, "08:30", true},
        {Sb61, 3, "--:--", true},
        {Sb61, 3, "a", false},
        {Sb61, 5, "-0.12", true},
        {Sb61, 7, "-0.12", true},
        {Sb61, 10, "-0.12", true},
        {Sb61, 14, "-0.12", true},
        {Sb61, 5, "a", false},
        {Sb61, 2, "12.5", true},
        {Sb61, 2, "-", false},
        {Sb61, 0, "a", true},
        {SbOil, 3, "08:30", true},
        {SbOil, 3, "a", false},
        {SbOil, 8, "-0.12", true},
        {SbOil, 11, "--", true},
        {SbPlain, 2, "08:30", true},
        {SbPlain, 4, "1.5", true},
        {SbPlain, 4, "--", true},
        {SbPlain, 10, "-1", true},
        {SbPlain, 2, "a", false},
        // Summary views of self-balanced tests leave one column free.
        {SbLoadSettlement, 3, "a", true},
        {SbLoadSettlement, 4, "a", false},
        {SbLoadSettlement, 4, "-1", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(typable(sheetOf(c.sheet), c.col, c.text), c.taken)
            << "sheet " << c.sheet << ", column " << c.col << ", \"" << c.text << '"';
}

TEST(GridEditingTest, BackspaceAndEnterPassEverywhereAndEnterMovesDown) {
    for (Sheet sheet : {OrdinaryVrt, HorzOil, Sb61}) {
        const EditSheet s = sheetOf(sheet);
        EXPECT_TRUE(keyTypedWhileEditing(s, 4, KeyBackspace, 2, 10).accepted);
        EXPECT_TRUE(keyTypedWhileEditing(s, 1, KeyBackspace, 2, 10).accepted);
        const KeyOutcome middle = keyTypedWhileEditing(s, 0, KeyEnter, 5, 10);
        EXPECT_TRUE(middle.accepted);
        EXPECT_EQ(middle.currentRow, 6);
        const KeyOutcome last = keyTypedWhileEditing(s, 3, KeyEnter, 9, 10);
        EXPECT_TRUE(last.accepted);
        EXPECT_EQ(last.currentRow, 9);
    }
    EXPECT_EQ(keyTypedWhileEditing(sheetOf(OrdinaryVrt), 3, '5', 5, 10).currentRow, 5);
}

TEST(GridEditingTest, TypedValuesAreCheckedPerColumn) {
    const struct {
        Sheet sheet;
        int col;
        const char16_t* text;
        bool accepted;
        int beeps;
    } cases[] = {
        // Clock times: hours 00 to 23, minutes 00 to 59, or the level-start mark; no sound.
        {OrdinaryVrt, 2, u"--:--", true, 0},
        {OrdinaryVrt, 2, u"07:30", true, 0},
        {OrdinaryVrt, 2, u"23:59", true, 0},
        {OrdinaryVrt, 2, u"00:00", true, 0},
        {OrdinaryVrt, 2, u"7:30", false, 0},
        {OrdinaryVrt, 2, u"24:00", false, 0},
        {OrdinaryVrt, 2, u"12:60", false, 0},
        {OrdinaryVrt, 2, u"12.30", false, 0},
        {OrdinaryVrt, 2, u"-1:30", false, 0},
        {OrdinaryVrt, 2, u"1:234", false, 0},
        {OrdinaryVrt, 2, u"12:5-", false, 0},
        {OrdinaryVrt, 2, u"--:30", false, 0},
        {OrdinaryVrt, 2, u"", false, 0},
        {OrdinaryOil, 3, u"-1:30", false, 0},
        {HorzPlain, 2, u"1:234", false, 0},
        {Sb61, 3, u"12:5-", false, 0},
        {SbPlain, 2, u"08:30", true, 0},
        // Loads are compared as the single they are stored as.
        {OrdinaryVrt, 1, u"99999998", false, 1},
        {OrdinaryVrt, 1, u"12345678", true, 0},
        {OrdinaryVrt, 1, u"99999999", false, 1},
        {OrdinaryVrt, 1, u"1234567890", false, 2},
        {OrdinaryVrt, 1, u"", false, 1},
        {OrdinaryVrt, 1, u".", false, 1},
        {HorzOil, 1, u"99999998", false, 1},
        {Sb61, 1, u"12345678", true, 0},
        // Gauges of the ordinary record view: wider values with the oil-pressure layout.
        {OrdinaryVrt, 3, u"--", true, 0},
        {OrdinaryVrt, 3, u"-0.12", true, 0},
        {OrdinaryVrt, 3, u"12345.6", false, 1},
        {OrdinaryOil, 4, u"12345.6", true, 0},
        {OrdinaryOil, 4, u"12345678", false, 2},
        {OrdinaryOil, 4, u"-", false, 1},
        {OrdinaryVrt, 9, u"9999", true, 0},
        {OrdinaryVrt, 9, u"10000", false, 1},
        // Readings take the same range below 0: the average holds what the gauges take.
        {OrdinaryVrt, 3, u"-9999", true, 0},
        {OrdinaryVrt, 3, u"-10000", false, 1},
        {OrdinaryVrt, 3, u"-999999", false, 1},
        {OrdinaryOil, 4, u"-99999", true, 0},
        {OrdinaryOil, 4, u"-100000", false, 1},
        {HorzPlain, 4, u"-10000", false, 1},
        {SbPlain, 10, u"-10000", false, 1},
        {LoadSettlement, 3, u"-10000", false, 1},
        // Oil pressure of ordinary tests: "--" marks a reading without pressure.
        {OrdinaryOil, 2, u"--", true, 2},
        {OrdinaryOil, 2, u"199", true, 0},
        {OrdinaryOil, 2, u"200", false, 1},
        {OrdinaryOil, 2, u"12.345", false, 1},
        {OrdinaryOil, 2, u"1000000", false, 2},
        {OrdinaryOil, 2, u"-", false, 1},
        // Oil pressure of horizontal and self-balanced tests.
        {HorzOil, 2, u"--", false, 1},
        {HorzOil, 2, u"-1", false, 1},
        {HorzOil, 2, u"199", true, 0},
        {HorzOil, 2, u"199.5", false, 1},
        {HorzOil, 2, u"0", true, 0},
        {Sb61, 2, u"--", false, 1},
        {SbOil, 2, u"200", false, 1},
        {SbOil, 2, u"12.5", true, 0},
        // Cycle numbers 1 to 100, a level read up to a hundred times; the cycle may stay empty.
        {HorzOil, 4, u"0", false, 1},
        {HorzOil, 4, u"6", true, 0},
        {HorzOil, 4, u"3", true, 0},
        {HorzOil, 4, u"", true, 0},
        {HorzPlain, 3, u"12", true, 0},
        {HorzPlain, 3, u"100", true, 0},
        {HorzPlain, 3, u"101", false, 1},
        // Readings of horizontal and self-balanced tests.
        {HorzPlain, 4, u"--", true, 0},
        {HorzPlain, 4, u"10000", false, 1},
        {HorzOil, 12, u"-9999", true, 0},
        {Sb61, 5, u"--", true, 0},
        {Sb61, 13, u"12345.6", false, 1},
        {SbOil, 5, u"-0.12", true, 0},
        {SbPlain, 4, u"--", true, 0},
        {SbPlain, 10, u"9999", true, 0},
        {SbPlain, 10, u"1e5", false, 1},
        // The load-settlement view of ordinary tests.
        {LoadSettlement, 1, u"999999", true, 0},
        {LoadSettlement, 1, u"1000000", false, 2},
        {LoadSettlement, 2, u"anything", true, 0},
        {LoadSettlement, 3, u"--", false, 1},
        {LoadSettlement, 3, u"-0.52", true, 0},
        {LoadSettlement, 3, u"12345.6", false, 1},
        // A value beyond the single range cannot be stored.
        {LoadSettlement, 3, u"1e39", false, 1},
        {OrdinaryVrt, 1, u"-1e39", false, 1},
        // Views without rules.
        {Summary, 1, u"abc", true, 0},
        {Summary, 2, u"99:99", true, 0},
        {SbLoadSettlement, 1, u"abc", true, 0},
        {HorzLoadSettlement, 3, u"--", true, 0},
        {OrdinaryVrt, 0, u"abc", true, 0},
    };
    for (const auto& c : cases) {
        const EditVerdict v = validateEditedText(sheetOf(c.sheet), c.col, c.text);
        const std::string text = QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(v.accepted, c.accepted)
            << "sheet " << c.sheet << ", column " << c.col << ", \"" << text << '"';
        EXPECT_EQ(v.beeps, c.beeps)
            << "sheet " << c.sheet << ", column " << c.col << ", \"" << text << '"';
    }
}

// Which texts name a value no stored single holds: those are refused with a message wherever a
// number is taken, the others are left to the checks of their column.
TEST(GridEditingTest, ValuesNoSingleHoldsAreNamed) {
    const struct {
        const char16_t* text;
        bool noSingle;
    } cases[] = {
        {u"1e39", true},     {u"-1e39", true},     {u"3.5e38", true},   {u" +1E+39 ", true},
        {u"1e400", true},    {u"nan", true},       {u"NaN", true},      {u"-inf", true},
        {u"Infinity", true}, {u"3.4e38", false},   {u"-3.4e38", false}, {u"1e-400", false},
        {u"1e-50", false},   {u"12345678", false}, {u"--", false},      {u"", false},
        {u"-", false},       {u"12:30", false},    {u"1e39x", false},   {u"nanny", false},
        {u"１e39", false},   {u"0x1p200", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isNoFiniteSingle(c.text), c.noSingle) << QString::fromUtf16(c.text).toStdString();
}

// Such a value typed (or pasted into the editor) is refused with a message that names it, in
// every column that takes numbers; other refusals keep their beeps alone.
TEST(GridEditingTest, AValueNoSingleHoldsIsRefusedWithAMessage) {
    const struct {
        Sheet sheet;
        int col;
        const char16_t* text;
    } refused[] = {
        {OrdinaryVrt, 1, u"1e39"},     {OrdinaryVrt, 3, u"nan"}, {OrdinaryOil, 2, u"inf"},
        {LoadSettlement, 3, u"-1e39"}, {HorzOil, 4, u"1e39"},    {SbPlain, 10, u"NaN"},
        {OrdinaryVrt, 1, u" -nan"},
    };
    for (const auto& c : refused) {
        const EditVerdict v = validateEditedText(sheetOf(c.sheet), c.col, c.text);
        EXPECT_FALSE(v.accepted);
        EXPECT_GE(v.beeps, 1);
        const QString text = QString::fromUtf16(c.text).trimmed();
        // NaN is told as no number, the others as too large.
        EXPECT_EQ(
            v.message,
            text.contains(u"nan"_qs, Qt::CaseInsensitive)
                ? QStringLiteral("“%1”不是数值，不能作为数据。").arg(text)
                : QStringLiteral("“%1”超出数值范围（最大约3.4E+38），不能作为数据。").arg(text));
    }
}

// Every other refusal names the field and what it takes, with the value stored where the single
// it becomes leaves the range though the typed number does not.
TEST(GridEditingTest, ARefusedValueIsToldWithItsFieldAndRange) {
    EditSheet stroke = sheetOf(OrdinaryVrt);
    stroke.columns.strokeOn = true;
    EditSheet twelve = sheetOf(OrdinaryOil);
    twelve.columns.extraGauges = 1;
    const struct {
        EditSheet sheet;
        int col;
        const char16_t* text;
        const char16_t* message;
    } cases[] = {
        {sheetOf(OrdinaryVrt), 1, u"99999999",
         u"荷载：请输入不大于 99999999 的数字（最多 9 个字符）；“99999999”保存为 100000000。"},
        {sheetOf(OrdinaryVrt), 1, u"abc", u"荷载：请输入不大于 99999999 的数字（最多 9 个字符）。"},
        {sheetOf(OrdinaryVrt), 4, u"99999999",
         u"位移 2#：请输入 -9999 至 9999 之间的数字（最多 7 个字符）。"},
        {twelve, 9, u"123456", u"位移 5#：请输入 -99999 至 99999 之间的数字（最多 7 个字符）。"},
        {stroke, 8, u"12345", u"千斤顶行程：请输入 -9999 至 9999 之间的数字（最多 7 个字符）。"},
        {sheetOf(OrdinaryOil), 2, u"200",
         u"油压：请输入不大于 199 的数字（最多 5 个字符），没有油压的读数输入“--”。"},
        {sheetOf(HorzOil), 2, u"-1", u"油压：请输入 0 至 199 之间的数字（最多 9 个字符）。"},
        {sheetOf(HorzOil), 4, u"0", u"循环号：请输入 1 至 100 之间的数字。"},
        {sheetOf(HorzPlain), 4, u"10000",
         u"位移：请输入 -9999 至 9999 之间的数字（最多 7 个字符）。"},
        {sheetOf(OrdinaryVrt), 2, u"24:00",
         u"时间：请输入 00:00 至 23:59 之间的时刻（时:分，如 08:30），荷载级的首行为“--:--”。"},
        {sheetOf(LoadSettlement), 1, u"1000000",
         u"荷载：请输入不大于 999999 的数字（最多 6 个字符）。"},
        {sheetOf(LoadSettlement), 3, u"--",
         u"位移：请输入 -9999 至 9999 之间的数字（最多 7 个字符）。"},
    };
    for (const auto& c : cases) {
        const EditVerdict v = validateEditedText(c.sheet, c.col, c.text);
        EXPECT_FALSE(v.accepted) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(v.message, QString::fromUtf16(c.message));
    }
    EXPECT_TRUE(validateEditedText(sheetOf(OrdinaryVrt), 1, u"99999992").message.isEmpty());
}

// The open test's sheet takes the rules of its records: the self-balanced averages and interval,
// the horizontal record view without locked columns and its oil pressure without "--".
TEST(GridEditingTest, SheetOfTheOpenTestTakesTheRulesOfItsRecords) {
    const struct {
        int kind, standardCode;
        std::vector<int> locked;
        bool dashOil;
    } cases[] = {
        {DataKindCode::Ordinary, 61, {8}, true},
        {DataKindCode::SelfBalanced, 60, {4, 9, 10}, false},
        {DataKindCode::SelfBalanced, 61, {4, 11, 12}, false},
        {DataKindCode::Horizontal, 61, {}, false},
    };
    for (const auto& c : cases) {
        Session s;
        s.test.DataKind = c.kind;
        s.test.StandardCode = c.standardCode;
        s.test.RecordLayout = Layout::VrtOil;
        s.view.TableView = 1;
        const EditSheet sheet = editSheetOf(s);
        EXPECT_EQ(lockedColumns(sheet), c.locked) << "kind " << c.kind;
        EXPECT_EQ(validateEditedText(sheet, 2, u"--").accepted, c.dashOil) << "kind " << c.kind;
    }
}

TEST(GridEditingTest, SheetOfTheOpenTestFollowsItsLayout) {
    Session s;
    s.test.DataKind = DataKindCode::Ordinary;
    s.view.TableView = 1;
    s.test.RecordLayout = Layout::VrtOil;
    const EditSheet sheet = editSheetOf(s);
    EXPECT_EQ(lockedColumns(sheet), std::vector<int>{8});
    EXPECT_TRUE(validateEditedText(sheet, 2, u"--").accepted); // the oil-pressure column
    EXPECT_FALSE(validateEditedText(sheet, 3, u"25:00").accepted);
}
