// The settings catalogue and the print settings dialog's state: defaults, signature digits,
// titles, loading with its interlocks, storing, and the written file.
#include "core/families/horizontal/HorizontalFamily.h"
#include "core/families/selfbalanced/SelfBalancedFamily.h"
#include "core/report/PrintInfoState.h"
#include "core/report/ReportComposition.h"
#include "core/report/SettingsCatalogue.h"
#include "core/report/SettingsCommands.h"
#include "support/OpenedFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;

namespace {

// A settings table as the shipped file leaves it after start-up.
SettingsRecords printStartSettings() {
    SettingsRecords s;
    validateSettings(s);
    return s;
}

// Loads and stores once, as opening the dialog does.
QString printRoundTrip(SettingsRecords& s, const PrintTestFacts& facts = {}) {
    PrintInfoState st;
    loadPrintSettings(st, s, facts, true);
    storePrintSettings(st, s, facts.fileOpen);
    return s.text(50, Field::C);
}

} // namespace

TEST(SettingsCatalogue, RestoringTheDefaultsWritesThePrintRecordsOnly) {
    SettingsRecords s;
    for (int n = 0; n < SettingsRecords::RecordCount; ++n)
        for (Field f : {Field::A, Field::B, Field::C}) s.setText(n, f, u"7");
    writePrintDefaults(s);
    struct Case {
        int record;
        Field field;
        const char16_t* value;
    } cases[] = {
        {0, Field::B, u"0"},
        {1, Field::B, u"1"},
        {2, Field::B, u"1"},
        {3, Field::B, u"1"},
        {4, Field::B, u"1"},
        {5, Field::B, u"0"},
        {9, Field::B, u"0"},
        {13, Field::B, u"0"},
        {16, Field::B, u"0"},
        {41, Field::B, u"0"},
        {44, Field::B, u"0"},
        {41, Field::C, u""},
        {42, Field::C, u""},
        {43, Field::C, u"0"},
        {44, Field::C, u"0"},
        {45, Field::C, u"2"},
        {46, Field::C, u"0"},
        {47, Field::C, u"1"},
        {48, Field::C, u"1"},
        {49, Field::C, u"0"},
        {50, Field::C, u"4"},
        {58, Field::B, u"0"},
        {59, Field::B, u"0"},
        {68, Field::B, u"0"},
        {69, Field::B, u"0"},
        {63, Field::A, u"0"},
        {71, Field::A, u"0"},
        {72, Field::A, u"0"},
        {73, Field::A, u"0"},
        {78, Field::A, u"0"},
        {96, Field::A, u"0"},
        {70, Field::A, u"1"},
        {74, Field::A, u"1"},
        {76, Field::B, u"0"},
        {77, Field::B, u"0"},
        // Untouched: the sample-page switch, the signature pictures, titles, other options.
        {14, Field::B, u"7"},
        {82, Field::A, u"7"},
        {83, Field::A, u"7"},
        {121, Field::C, u"7"},
        {60, Field::B, u"7"},
        {15, Field::B, u"7"},
        {0, Field::A, u"7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(s.text(c.record, c.field), QString::fromUtf16(c.value))
            << c.record << " " << static_cast<int>(c.field);
}

TEST(SettingsCatalogue, ATextThatIsNoNumberTakesItsDefaultNeverAConditionMet) {
    SettingsRecords s;
    s.setText(1, Field::B, u"ja");    // load default "1"
    s.setText(0, Field::B, u"");      // load default "0"
    s.setText(82, Field::A, u"x");    // load default "0"
    s.setText(49, Field::C, u"?");    // load default "2"
    s.setText(61, Field::B, u"grey"); // start-up default only
    s.setText(3, Field::B, u" 1 ");   // a number with blanks stays a number
    EXPECT_TRUE(settingOn(s, 1, Field::B));
    EXPECT_FALSE(settingOn(s, 0, Field::B));
    EXPECT_FALSE(settingOn(s, 82, Field::A));
    EXPECT_EQ(settingNumber(s, 49, Field::C), 2);
    EXPECT_EQ(settingNumber(s, 61, Field::B), 15987699);
    EXPECT_TRUE(settingOn(s, 3, Field::B));
    EXPECT_EQ(settingNumber(s, 17, Field::A), 0); // a record nobody uses
}

TEST(SettingsCatalogue, SignatureDigitsOfFiftyC) {
    struct Case {
        const char16_t* stored;
        const char* lines; // 1 to 7
        const char16_t* afterLoad;
    } cases[] = {
        {u"001000", "0010001", u"0010001"}, // the blank seventh character counts as "1"
        {u"4", "0111111", u"0111111"},      // the restored default
        {u"1111111", "1111111", u"1111111"},
        {u"0000000", "0000000", u"0000000"},
        {u"", "0010001", u"0010001"}, // repaired with "001000" first
        // "x" is no digit, "2" a digit other than 1; as no number the loading repairs it.
        {u"10x0201", "1010001", u"0010001"},
    };
    for (const Case& c : cases) {
        SettingsRecords s = printStartSettings();
        s.setText(50, Field::C, c.stored);
        if (!QString::fromUtf16(c.stored).isEmpty()) {
            QString lines;
            for (int i = 1; i <= 7; ++i) lines += signatureLine(s, i) ? u'1' : u'0';
            EXPECT_EQ(lines, QString::fromLatin1(c.lines))
                << QString::fromUtf16(c.stored).toStdString();
        }
        EXPECT_EQ(printRoundTrip(s), QString::fromUtf16(c.afterLoad))
            << QString::fromUtf16(c.stored).toStdString();
    }
}

TEST(SettingsCatalogue, ChineseIdeographBoundaries) {
    struct Case {
        QString text;
        bool chinese;
    } cases[] = {
        {u"中"_qs, true},
        {QString(QChar(0x4E00)), true},
        {QString(QChar(0x9FA5)), true},
        {QString(QChar(0x9FA6)), false},
        {QString(QChar(0x4DFF)), false},
        {u"a"_qs, false},
        {QString(QChar(0xFF08)), false},
        {QString(), false},
        {u"a中"_qs, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(containsChineseIdeograph(c.text), c.chinese) << c.text.toStdString();
}

TEST(SettingsCatalogue, AnchorAndAutomaticTitles) {
    struct Case {
        int code;
        const char16_t* title;
    } anchors[] = {
        {20, u"锚杆基本试验"},  {97, u"锚杆基本试验"}, {22, u"岩石锚杆"},
        {38, u"岩石锚杆"},      {55, u"岩石锚杆"},     {21, u"锚杆验收试验"},
        {148, u"锚杆验收试验"}, {26, u"抗拔锚杆"},     {204, u"抗拔锚杆"},
        {25, u"抗浮锚杆"},      {56, u"土层锚杆"},     {100, u"持有荷载试验"},
        {280, u"持有荷载试验"}, {190, u"锚杆试验"},
    };
    for (const Case& c : anchors)
        EXPECT_EQ(anchorTitle(c.code), QString::fromUtf16(c.title)) << c.code;

    struct TitleCase {
        QString current;
        TitleFacts facts;
        QString expected;
    } titles[] = {
        {u"ABC"_qs, {38, 3, true, false}, u"岩石锚杆"_qs},
        {u"中"_qs, {100, 3, true, false}, u"持有荷载试验"_qs},
        {u"单桩"_qs, {1, 1, true, false}, u"单桩"_qs}, // two Chinese characters stay
        {u""_qs, {1, 1, true, false}, u"单桩竖向抗压静载试验"_qs},
        {u""_qs, {1, 1, true, true}, u"单桩竖向抗拔静载试验"_qs},           // uplift box
        {u"我的报告"_qs, {13, 5, true, false}, u"单桩竖向抗拔静载试验"_qs}, // forced by the code
        {u"x"_qs, {0, 0, false, false}, u"复合地基载荷试验"_qs},
        {u"x"_qs, {2, 0, false, false}, u"平板载荷试验"_qs},
        {u"x"_qs, {3, 1, true, false}, u"岩基静载试验"_qs},
        {u"x"_qs, {62, 4, true, false}, u"水平静载试验"_qs},
        {u"x"_qs, {77, 7, true, false}, u"单桩水平静载试验"_qs},
        // The test's own category where the code is in no list.
        {u"x"_qs, {1, 5, true, false}, u"单桩竖向抗拔静载试验"_qs},
        {u"x"_qs, {1, 6, true, false}, u"锚杆试验"_qs},
        {u"x"_qs, {1, 4, true, false}, u"水平静载试验"_qs},
        {u"x"_qs, {1, 7, true, false}, u"单桩水平静载试验"_qs},
    };
    for (const TitleCase& c : titles)
        EXPECT_EQ(chooseReportTitle(c.current, c.facts), c.expected) << c.facts.standardCode;
}

TEST(SettingsCatalogue, CustomTitlesNeverReachTheEquipmentRecords) {
    SettingsRecords s;
    storeReportTitle(s, u"  某工程试验 "_qs);
    EXPECT_EQ(s.text(100, Field::C), u"单桩静载试验"_qs);
    EXPECT_EQ(s.text(120, Field::C), u"自平衡试验"_qs);
    EXPECT_EQ(s.text(121, Field::C), u"某工程试验"_qs);
    EXPECT_EQ(s.text(122, Field::C), TitleEndMark);
    storeReportTitle(s, u"另一个标题"_qs);
    EXPECT_EQ(s.text(122, Field::C), u"另一个标题"_qs);
    EXPECT_EQ(s.text(123, Field::C), TitleEndMark);
    storeReportTitle(s, u"单桩静载试验"_qs); // built in: nothing more
    EXPECT_EQ(s.text(123, Field::C), TitleEndMark);

    // Equipment entries with no end mark before them are no titles.
    SettingsRecords e;
    e.setText(121, Field::C, u"甲"_qs);
    e.setText(130, Field::C, u"单桩静载试验"_qs);
    e.setText(150, Field::C, u"HOST-01"_qs);
    e.setText(160, Field::C, u"检测工程师"_qs);
    const QStringList list = reportTitleList(e);
    EXPECT_EQ(list.size(), builtInTitles().size() + 1);
    EXPECT_EQ(list.back(), u"甲"_qs);
}

TEST(PrintInfoState, BlankSettingsLoadTheDefaultsOfAPileTest) {
    SettingsRecords s;
    PrintInfoState st;
    loadPrintSettings(st, s, {}, true);
    EXPECT_TRUE(st.sampleShown);
    EXPECT_TRUE(st.sections[1].checked && st.sections[2].checked && st.sections[3].checked &&
                st.sections[4].checked);
    EXPECT_FALSE(st.sections[0].checked || st.sections[5].checked || st.sections[6].checked);
    EXPECT_EQ(st.signatureLines,
              (std::array<bool, 7>{false, false, true, false, false, false, true}));
    EXPECT_FALSE(st.formatTwo);
    EXPECT_EQ(st.pageFormat, 2);
    EXPECT_EQ(st.pagePosition, 2);
    EXPECT_EQ(st.pageTexts[2], u"1"_qs);
    EXPECT_EQ(st.pageRange, 2);
    EXPECT_EQ(st.marginIncreases, (std::array<QString, 4>{u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs}));
    EXPECT_FALSE(st.headerFooter[0].checked || st.headerFooter[7].checked);
    EXPECT_FALSE(st.pageTextsEnabled[3]);
    EXPECT_EQ(st.title, u"单桩竖向抗压静载试验"_qs);
    EXPECT_EQ(s.text(14, Field::B), u"1"_qs);
    EXPECT_EQ(s.text(74, Field::A), u"1"_qs);
}

TEST(PrintInfoState, InterlocksOfTheCurveBoxes) {
    SettingsRecords s = printStartSettings();
    PrintInfoState st;
    loadPrintSettings(st, s, {}, true);
    // Summary with reduced curves on, then off again.
    st.setSection(7, true);
    st.setStyle(5, true);
    st.setSection(8, true);
    EXPECT_FALSE(st.sections[4].checked || st.sections[7].checked || st.styles[5].checked);
    EXPECT_TRUE(st.styles[4].checked);
    st.setSection(8, false);
    EXPECT_FALSE(st.sections[4].checked || st.sections[7].checked || st.styles[5].checked ||
                 st.styles[7].checked);
    EXPECT_TRUE(st.styles[4].checked && st.sections[4].enabled && st.styles[7].enabled);
    // Uplift while the single-cycle curves are chosen.
    st.setStyle(7, true);
    EXPECT_EQ(st.sections[7].caption, u"H-△Y0/△H 曲线 "_qs);
    st.setStyle(6, true);
    EXPECT_EQ(st.printOverride, (std::array<bool, 2>{true, false}));
    EXPECT_FALSE(st.sections[7].checked || st.styles[7].checked);
    EXPECT_EQ(st.sections[2].caption, u"U-δ 曲线 "_qs);
    // s-t forces s-lgt, and unticking the simple summary unticks its increments.
    st.setStyle(6, false);
    st.setSection(3, false);
    st.setSection(7, true);
    EXPECT_TRUE(st.sections[3].checked);
    EXPECT_FALSE(st.sections[3].enabled);
    st.setStyle(0, true);
    st.setStyle(1, true);
    st.setStyle(0, false);
    EXPECT_FALSE(st.styles[1].checked);
}

TEST(PrintInfoState, TheTestDecidesCaptionsAndDerivedCurves) {
    SettingsRecords s = printStartSettings();
    PrintInfoState horizontal;
    PrintTestFacts h;
    h.report = &horizontalReport();
    loadPrintSettings(horizontal, s, h, true);
    EXPECT_EQ(horizontal.sections[0].caption, u"数据表"_qs);
    EXPECT_EQ(horizontal.sections[2].caption, u"H0-t-x0曲线"_qs);
    EXPECT_FALSE(horizontal.sections[3].enabled || horizontal.styles[7].enabled ||
                 horizontal.formatTwoEnabled);

    PrintInfoState uplift;
    PrintTestFacts u;
    u.standardCode = 97; // an uplift code among the anchor curves
    loadPrintSettings(uplift, s, u, true);
    EXPECT_EQ(s.text(11, Field::B), u"1"_qs);
    EXPECT_FALSE(uplift.styles[6].checked);
    EXPECT_TRUE(uplift.styles[6].enabled);

    // The user's choice stands over the derivation.
    PrintInfoState chosen;
    chosen.printOverride = {true, false};
    s.setText(11, Field::B, u"0");
    loadPrintSettings(chosen, s, u, true);
    EXPECT_EQ(s.text(11, Field::B), u"0"_qs);
}

TEST(PrintInfoState, SelfBalancedBoxesStandForItsConvertedDataAndCurve) {
    SettingsRecords s = printStartSettings();
    for (int record : {6, 7}) s.setText(record, Field::B, u"1"); // load-settlement and s-t
    s.setText(3, Field::B, u"0");                                // s-lgt
    PrintInfoState ordinary;
    loadPrintSettings(ordinary, s, {}, true);
    EXPECT_TRUE(ordinary.sections[3].checked && ordinary.sections[6].enabled);

    PrintInfoState st;
    PrintTestFacts f;
    f.report = &selfBalancedReport();
    loadPrintSettings(st, s, f, true);
    EXPECT_EQ(st.sections[5].caption, u"转换数据"_qs);
    EXPECT_EQ(st.sections[7].caption, u"转换曲线"_qs);
    EXPECT_FALSE(st.sections[6].checked || st.sections[6].enabled);
    EXPECT_FALSE(st.sections[8].enabled || st.styles[5].enabled || st.styles[6].enabled);
    // The converted curve brings no s-lgt curve, neither on loading nor when ticked.
    EXPECT_TRUE(st.sections[7].checked);
    EXPECT_FALSE(st.sections[3].checked);
    st.setSection(7, false);
    st.setSection(7, true);
    EXPECT_FALSE(st.sections[3].checked);
    EXPECT_TRUE(st.sections[3].enabled);
}

TEST(PrintInfoState, ThePsBoxOfTheAnchorCurvesFollowsTheCodeAndCategory) {
    struct Case {
        int code, category;
        bool enabled;
        const char16_t* caption;
    } cases[] = {
        {200, 3, true, u"P-s 曲线"},    {204, 3, false, u"s-lgQ 曲线"}, // no second load curve
        {234, 6, false, u"s-lgQ 曲线"},                                 // a single-cycle anchor
        {210, 6, true, u"P-s 曲线"},    {233, 6, true, u"P-s 曲线"},    // P-s whatever the test
    };
    for (const Case& c : cases) {
        SettingsRecords s = printStartSettings();
        PrintInfoState st;
        PrintTestFacts f;
        f.standardCode = c.code;
        f.testTypeCode = c.category;
        loadPrintSettings(st, s, f, true);
        EXPECT_EQ(st.sections[4].enabled, c.enabled) << c.code;
        EXPECT_EQ(st.sections[4].caption, QString::fromUtf16(c.caption)) << c.code;
    }
}

TEST(PrintInfoState, TableBoxesFitTheDataOfTheOpenFile) {
    struct Case {
        const char* what;
        const FamilyReport* report;
        bool readings, rawReadings;
        bool on[3]; // sections 0, 5 and 10 after the adjustment, ticked and enabled alike
    } cases[] = {
        {"readings and raw readings", &ordinaryReport(), true, true, {true, true, true}},
        {"readings only", &ordinaryReport(), true, false, {true, true, false}},
        {"no readings", &ordinaryReport(), false, false, {false, false, false}},
        {"horizontal: no anchor-pile or raw-data table, whatever the readings",
         &horizontalReport(),
         true,
         true,
         {true, false, false}},
        // Its converted data in the anchor-pile place come from its levels.
        {"self-balanced without readings", &selfBalancedReport(), false, false, {false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrintInfoState st;
        for (int m : {0, 5, 10}) st.setSection(m, true);
        PrintTestFacts f;
        f.report = c.report;
        f.fileOpen = true;
        f.hasReadings = c.readings;
        f.hasRawReadings = c.rawReadings;
        adjustTableBoxes(st, f);
        const int members[] = {0, 5, 10};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(st.sections[members[i]].checked, c.on[i]) << members[i];
            EXPECT_EQ(st.sections[members[i]].enabled, c.on[i]) << members[i];
        }
    }
}

TEST(PrintInfoState, StoringWritesTheRecordsAndTheWholeFile) {
    SettingsRecords s = printStartSettings();
    PrintInfoState st;
    loadPrintSettings(st, s, {}, true);
    st.marginIncreases = {u"12"_qs, u"abc"_qs, u"999"_qs, u" 3 "_qs};
    st.pageTexts[2] = u""_qs; // a blank first page leaves 47 C
    s.setText(47, Field::C, u"5");
    st.setStyle(7, false);
    st.setSection(4, false); // no file open: 4 B stays
    st.setPageFormat(4);
    st.pageRange = 4;
    storePrintSettings(st, s, false);
    EXPECT_EQ(s.text(41, Field::B), u"12"_qs);
    EXPECT_EQ(s.text(42, Field::B), u"0"_qs);
    EXPECT_EQ(st.marginIncreases[1], u"0"_qs);
    EXPECT_EQ(s.text(43, Field::B), u"0"_qs); // more than a side takes is stored as none
    EXPECT_EQ(s.text(44, Field::B), u"3"_qs);
    EXPECT_EQ(s.text(47, Field::C), u"5"_qs);
    EXPECT_EQ(s.text(4, Field::B), u"1"_qs);
    EXPECT_EQ(s.text(45, Field::C), u"4"_qs);
    EXPECT_EQ(s.text(49, Field::C), u"4"_qs);
    storePrintSettings(st, s, true);
    EXPECT_EQ(s.text(4, Field::B), u"0"_qs);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"vrtfxcl2.dat"_qs);
    ASSERT_TRUE(writeSettingsFile(s, path).ok);
    EXPECT_EQ(QFile(path).size(), 32160);
    EXPECT_TRUE(readSettingsFile(path) == s);
}

TEST(PrintInfoState, MarginBoxesTakeWhatTheMessageSays) {
    const QString leftTold =
        u"左边距增加(毫米)：请输入 0 至 180 之间的数字！（左、右边距增加之和不超过 180）"_qs;
    struct Case {
        const char16_t* typed;
        const char16_t* after;
        bool told;
    } cases[] = {
        {u"180", u"180", false}, {u"2.5", u"2.5", false}, {u"", u"0", false},
        {u"0", u"0", false},     {u"180.5", u"0", true},  {u"999", u"0", true},
        {u"1000", u"0", true},   {u"-20", u"0", true},    {u"-", u"0", true},
        {u"abc", u"0", true},    {u"上", u"0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.typed).toStdString());
        PrintInfoState st;
        st.marginIncreases[2] = QString::fromUtf16(c.typed);
        EXPECT_EQ(checkMarginBoxes(st), c.told ? leftTold : QString());
        EXPECT_EQ(st.marginIncreases[2], QString::fromUtf16(c.after));
    }
    // Beside its opposite box: the top takes what the bottom leaves; the message names the
    // first box refused.
    PrintInfoState st;
    st.marginIncreases = {u"40"_qs, u"20"_qs, u"100"_qs, u"x"_qs};
    EXPECT_EQ(checkMarginBoxes(st),
              u"上边距增加(毫米)：请输入 0 至 34 之间的数字！（上、下边距增加之和不超过 54）"_qs);
    EXPECT_EQ(st.marginIncreases, (std::array<QString, 4>{u"0"_qs, u"20"_qs, u"100"_qs, u"0"_qs}));
    st.marginIncreases = {u"30"_qs, u"24"_qs, u"100"_qs, u"80"_qs};
    EXPECT_EQ(checkMarginBoxes(st), QString());
    // The box just edited is the one refused; the other keeps its value.
    st.marginIncreases = {u"40"_qs, u"20"_qs, u"0"_qs, u"0"_qs};
    EXPECT_EQ(checkMarginBoxes(st, 1),
              u"下边距增加(毫米)：请输入 0 至 14 之间的数字！（上、下边距增加之和不超过 54）"_qs);
    EXPECT_EQ(st.marginIncreases, (std::array<QString, 4>{u"40"_qs, u"0"_qs, u"0"_qs, u"0"_qs}));
}

TEST(PrintInfoState, AtTheLargestMarginsEveryPageKeepsItsContent) {
    // The sample test, whose record and raw-data tables are the widest: at the largest
    // increases the tables keep the pages they have without any, and each curve page holds its
    // heading and its chart; everything stays on the paper.
    std::unique_ptr<Session> s = openFixture("../../../samples/slow-maintained-load.vrt");
    ASSERT_TRUE(s);
    SettingsRecords& settings = s->options.SettingsTable;
    const auto composed = [&](std::array<int, 4> increases, std::initializer_list<int> on) {
        for (int record : {0, 1, 5, 6, 8, 9, 16}) settings.setText(record, Field::B, u"0");
        for (int record : on) settings.setText(record, Field::B, u"1");
        for (int i = 0; i < 4; ++i)
            settings.setText(41 + i, Field::B, QString::number(increases[std::size_t(i)]));
        ReportDocument doc;
        composeReport(doc, *s);
        for (const ReportPage& page : doc.pages())
            for (const ReportItem& item : page.items)
                EXPECT_TRUE(
                    QRectF(0, 0, doc.pageWidth(), doc.pageHeight()).contains(item.box.normalized()))
                    << item.text.toStdString();
        return doc.pageCount();
    };
    const int tables = composed({0, 0, 0, 0}, {0, 8});
    for (const auto& sides : {std::array{0, 0, 90, 90},
                              {0, 0, MaxLeftRightIncrease, 0},
                              {0, 0, 0, MaxLeftRightIncrease}})
        EXPECT_EQ(composed(sides, {0, 8}), tables);
    for (const auto& ends : {std::array{MaxTopBottomIncrease, 0, 0, 0},
                             {0, MaxTopBottomIncrease, 0, 0},
                             {27, 27, 90, 90}}) {
        EXPECT_EQ(composed(ends, {}), 3);  // Q-s, s-lgt and s-lgQ, a page each
        EXPECT_EQ(composed(ends, {9}), 1); // the reduced curves
    }
}

TEST(PrintInfoState, SignatureImportCopiesIntoTheDataFolder) {
    QTemporaryDir dir;
    const QString source = dir.filePath(u"mine.jpg"_qs);
    {
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("JPEG bytes");
    }
    const QString folder = dir.filePath(u"data/vrt"_qs);
    EXPECT_EQ(importSignaturePicture(source, folder, u"试验签名.jpg"_qs), QString());
    QFile copied(folder + u"/试验签名.jpg"_qs);
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), QByteArray("JPEG bytes"));
    // A folder is no picture: refused with a reason, nothing written.
    EXPECT_FALSE(importSignaturePicture(dir.path(), folder, u"校核签名.jpg"_qs).isEmpty());
    EXPECT_FALSE(QFile::exists(folder + u"/校核签名.jpg"_qs));
}

TEST(PrintSettingsDefaults, ShippedSettingsHoldEveryReportSwitch) {
    // A fresh installation starts from the shipped file: a switch left blank there would read
    // as "on" to the Word export (a field that is no number counts as met) and as "off" to the
    // preview, so the two documents would differ until the print settings were opened once.
    const SettingsRecords shipped = readSettingsFile(defaultSettingsPath());
    for (const SettingsEntry& e : settingsCatalogue()) {
        if (!e.load || !*e.load) continue;
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(e.record).arg(int(e.field)).toStdString());
        EXPECT_FALSE(shipped.text(e.record, e.field).isEmpty());
    }
    // Vertical tests take the vertical curves, not the horizontal single-cycle set.
    EXPECT_EQ(shipped.number(58, Field::B), 0);
    // The engineer's own titles start empty, ended at once; the self-balanced table variant,
    // which no dialog writes, is set.
    EXPECT_EQ(shipped.text(121, Field::C), TitleEndMark);
    EXPECT_TRUE(shipped.isNumber(Setting::SelfBalancedTableVariant));
}
