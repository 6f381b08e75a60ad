// Header panel of an opened test: captions by family and the tidying of the header items.
#include "core/files/HeaderPanel.h"
#include "support/QtPrinters.h"

#include "core/model/Session.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Readable failures: texts print as UTF-8.
using namespace vrt;

namespace {

// Stores bytes as a file would hold them, padded with blanks.
template <int N> void putBytes(FixedText<N>& item, QByteArrayView bytes) {
    // Blanking first removes what an earlier, longer text left behind, and the copy stops at N
    // bytes, so an overlong text is cut at the item's width and gets no terminator.
    item.fillBlank();
    std::copy_n(bytes.data(), std::min<qsizetype>(bytes.size(), N), item.bytes.begin());
}

// Writes raw bytes without going through the code page, which lets a test store damaged characters
// and embedded NULs. Each item is a FixedText with its own width, so every field needs its own
// call for the template to pick up N.
void setBytes(RowTable& t, int row, Field field, QByteArrayView bytes) {
    switch (field) {
    case Field::A:
        return putBytes(t[row].ItemA, bytes);
    case Field::B:
        return putBytes(t[row].ItemB, bytes);
    case Field::C:
        return putBytes(t[row].ItemC, bytes);
    case Field::D:
        return putBytes(t[row].ItemD, bytes);
    case Field::E:
        return putBytes(t[row].ItemE, bytes);
    }
}

// Sets just the three facts that choose the test family and its unit. Everything else keeps the
// Session's defaults, so each test fills in the items it relies on.
std::unique_ptr<Session> testOf(int code, int type, bool loadInKn) {
    auto s = std::make_unique<Session>();
    s->test.StandardCode = code;
    s->test.TestTypeCode = type;
    s->test.LoadInKn = loadInKn;
    return s;
}

// The open's order: tidy, the level summary leaves its maximum load, then the captions.
HeaderPanel openPanel(Session& s, float maxLoadOfSummary = 0) {
    // Whatever MaxLoad the session held is overwritten between the two calls. A value set before
    // openPanel therefore acts as a stale one, and the value the captions may use has to come in
    // as the argument.
    prepareHeaderPanel(s);
    s.derived.MaxLoad = maxLoadOfSummary;
    return finishHeaderPanel(s);
}

// A text that does not decode: 0xFF starts no character of the code page. (A control character
// alone is no damage: the open keeps the text around it.)
const QByteArray Bell("ok\xFF\xA0", 4);

} // namespace

TEST(HeaderPanel, CaptionsFollowTheTestFamily) {
    const std::array<QString, 6> anchor{u"工程名称: "_qs, u"试验日期: "_qs, u"流水号: "_qs,
                                        u"试验编号: "_qs, u"锚孔直径: "_qs, u"锚固段长度: "_qs};
    const std::array<QString, 6> pile{u"工程名称: "_qs, u"检测日期: "_qs,  u"流水号: "_qs,
                                      u"试桩编号: "_qs, u"桩 径(mm): "_qs, u"桩 长(m): "_qs};
    // Without a maximum test load, tests in kPa show the maximum load of their level summary.
    std::array<QString, 6> anchorKpa = anchor;
    // Slot 4 ends in 0 because openPanel passes a maximum load of 0 by default. Slot 5 stays a
    // bare title, as no plate area is stored.
    anchorKpa[4] += u"0"_qs;
    const std::array<QString, 6> plate{
        u"工程名称: "_qs, u"检测日期: "_qs,           u"流水号: "_qs,
        u"试点编号: "_qs, u"最大试验荷载(kPa): 0"_qs, u"压板面积(㎡): "_qs};
    // The type can decide the family where the code alone does not: code 5 gives anchor captions
    // with types 3 and 6 but pile captions with type 1. The captions member is a reference, so
    // each case refers to one of the arrays above and not to a copy, which the address comparison
    // in the loop depends on.
    const struct {
        int code, type;
        bool loadInKn;
        const std::array<QString, 6>& captions;
    } cases[] = {
        {20, 3, true, anchor},      {20, 3, false, anchorKpa}, {202, 3, true, anchor},
        {204, 6, false, anchorKpa}, {294, 3, true, anchor},    {203, 7, true, pile},
        {5, 3, true, anchor},       {5, 6, false, anchorKpa},  {5, 1, true, pile},
        {295, 1, true, pile},       {2, 0, false, plate},      {9, 1, false, plate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "code " << c.code << ", type " << c.type << ", kN " << c.loadInKn);
        auto s = testOf(c.code, c.type, c.loadInKn);
        // With the setting at "1" a page header is centred unless the test itself says otherwise,
        // so an anchor test that comes out uncentred must have overridden it.
        s->options.SettingsTable.setText(12, Field::B, u"1");
        // A copy taken before the open, so that the comparison at the end would show a changed
        // setting.
        const SettingsRecords settings = s->options.SettingsTable;
        const HeaderPanel panel = openPanel(*s);
        EXPECT_EQ(panel.captions, c.captions);
        EXPECT_EQ(panel.toolTip, u"");
        // Anchor reports print their page header at the left; the user's settings stay.
        const bool isAnchor = &c.captions == &anchor || &c.captions == &anchorKpa;
        EXPECT_EQ(pageHeaderCentred(*s), !isAnchor);
        // The optional holds a value for anchor tests alone. For the other families it stays empty
        // and the user's setting decides.
        EXPECT_EQ(s->test.PageHeaderCentred.has_value(), isAnchor);
        EXPECT_EQ(s->options.SettingsTable, settings);
    }
}

TEST(HeaderPanel, PageHeaderChoiceOfAnEarlierAnchorTestDoesNotStay) {
    auto s = testOf(20, 3, true);
    openPanel(*s);
    ASSERT_FALSE(pageHeaderCentred(*s));
    // The same session goes on as a pile test, because a new one would carry no earlier choice.
    // The second open has to empty the optional again for the setting to take effect.
    s->test.StandardCode = 5;
    s->test.TestTypeCode = 1;
    s->options.SettingsTable.setText(12, Field::B, u"1");
    openPanel(*s);
    EXPECT_TRUE(pageHeaderCentred(*s));
    // There is no new open after this change: pageHeaderCentred reads the setting at each call.
    s->options.SettingsTable.setText(12, Field::B, u"yes"); // no number: not centred
    EXPECT_FALSE(pageHeaderCentred(*s));
}

TEST(HeaderPanel, PileTestShowsItsItemsAsStored) {
    auto s = testOf(5, 1, true);
    RowTable& t = s->test.RecordTable;
    // The blanks around the name are stored on purpose: the caption and the tool tip are expected
    // without them.
    setHeaderText(t, 0, Field::C, u"  南京某大厦工程 ");
    // The date is spread over two items, 9 A and 2 D, and is joined with nothing between:
    // "2023-05-" and "06" show as 2023-05-06.
    setHeaderText(t, 9, Field::A, u"2023-05-");
    setHeaderText(t, 2, Field::D, u"06");
    setHeaderText(t, 7, Field::C, u"SN-0012/3");
    setHeaderText(t, 8, Field::A, u"S1");
    setHeaderText(t, 10, Field::A, u"800");
    setHeaderText(t, 11, Field::A, u"25");
    // Loads in kN: the plate items play no part.
    setHeaderText(t, 3, Field::B, u"1.5");
    setHeaderText(t, 7, Field::B, u"300");
    // The 4200 must not turn up anywhere. In kN, 10 A and 11 A are the pile's diameter and length,
    // and replacing them with a load and an area would destroy the stored 800 and 25.
    const HeaderPanel panel = openPanel(*s, 4200);
    const std::array<QString, 6> expected{
        u"工程名称: 南京某大厦工程"_qs, u"检测日期: 2023-05-06"_qs,
        u"流水号: SN-0012/3"_qs,        u"试桩编号: S1"_qs,
        u"桩 径(mm): 800"_qs,           u"桩 长(m): 25"_qs,
    };
    EXPECT_EQ(panel.captions, expected);
    EXPECT_EQ(panel.toolTip, u"南京某大厦工程");
    EXPECT_EQ(headerText(t, 10, Field::A), u"800");
    EXPECT_EQ(headerText(t, 11, Field::A), u"25");
    EXPECT_EQ(s->view.CompareSlotNames[0], u"S1");
}

TEST(HeaderPanel, TestsInKpaTakePlateAreaAndMaximumLoadFromTheirItems) {
    // The area in 3 B goes into 11 A with two decimals when the two differ as texts: "1.5" against
    // "0.8" stores "1.50", and "2" against "2.0" stores "2.00" although the numbers are equal. The
    // load is the number 7 B starts with, so "12.5kPa" gives 12.5. If that is 0 or no number, the
    // summary's load is used, and a "999" already in 10 A is never kept.
    const struct {
        int code;
        const char *area3B, *area11A, *load7B, *load10A;
        float summaryMaxLoad;
        const char *storedArea, *storedLoad;
        const char16_t *shownLoad, *shownArea;
    } cases[] = {
        {2, "1.5", "0.8", "300", "999", 420, "1.50", "300", u"最大试验荷载(kPa): 300",
         u"压板面积(㎡): 1.50"},
        // Equal texts stay as stored; the panel shows two decimals.
        {2, "2", "2", "300", "", 420, "2", "300", u"最大试验荷载(kPa): 300", u"压板面积(㎡): 2.00"},
        {2, "2", "2.0", "300", "", 420, "2.00", "300", u"最大试验荷载(kPa): 300",
         u"压板面积(㎡): 2.00"},
        {2, ".25", "", "12.5kPa", "", 420, "0.25", "12.5", u"最大试验荷载(kPa): 12.5",
         u"压板面积(㎡): 0.25"},
        // No maximum test load: the level summary's maximum load after the table is shown.
        {2, "1", "1", "0", "999", 87.5f, "1", "87.5", u"最大试验荷载(kPa): 87.5",
         u"压板面积(㎡): 1.00"},
        {2, "1", "1", "abc", "", 350, "1", "350", u"最大试验荷载(kPa): 350", u"压板面积(㎡): 1.00"},
        // Anchor tests in kPa get the same items under their own titles.
        {20, "1.5", "0.8", "300", "", 420, "1.50", "300", u"锚孔直径: 300", u"锚固段长度: 1.50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "3 B " << c.area3B << ", 11 A " << c.area11A << ", 7 B " << c.load7B);
        // Type 3 makes code 20 an anchor test, while code 2 with type 0 is a plate test. Both are
        // in kPa, so the same items are filled and only the titles differ.
        auto s = testOf(c.code, c.code == 20 ? 3 : 0, false);
        RowTable& t = s->test.RecordTable;
        setHeaderText(t, 3, Field::B, QString::fromLatin1(c.area3B));
        setHeaderText(t, 11, Field::A, QString::fromLatin1(c.area11A));
        setHeaderText(t, 7, Field::B, QString::fromLatin1(c.load7B));
        setHeaderText(t, 10, Field::A, QString::fromLatin1(c.load10A));
        s->derived.MaxLoad = 1; // the previous test's, before its level summary is rebuilt
        const HeaderPanel panel = openPanel(*s, c.summaryMaxLoad);
        EXPECT_EQ(headerText(t, 11, Field::A), QString::fromLatin1(c.storedArea));
        EXPECT_EQ(headerText(t, 10, Field::A), QString::fromLatin1(c.storedLoad));
        EXPECT_EQ(panel.captions[4], QString::fromUtf16(c.shownLoad));
        EXPECT_EQ(panel.captions[5], QString::fromUtf16(c.shownArea));
        // 7 B is only read, so a text such as "12.5kPa" keeps its unit there while 10 A receives
        // the bare number.
        EXPECT_EQ(headerText(t, 7, Field::B), QString::fromLatin1(c.load7B));
    }
}

TEST(HeaderPanel, MaximumLoadIsLeftEmptyUntilTheLevelSummaryIsRebuilt) {
    auto s = testOf(2, 0, false);
    setHeaderText(s->test.RecordTable, 7, Field::B, u"0");
    // A leftover load that the first step must not copy into 10 A. The item stays empty until the
    // second step finds the rebuilt value, here 240.
    s->derived.MaxLoad = 999;
    prepareHeaderPanel(*s);
    EXPECT_EQ(headerText(s->test.RecordTable, 10, Field::A), u"");
    s->derived.MaxLoad = 240;
    finishHeaderPanel(*s);
    EXPECT_EQ(headerText(s->test.RecordTable, 10, Field::A), u"240");
}

TEST(HeaderPanel, ProjectNameAndSerialNumber) {
    const QByteArray chinese = encodeGbk(u"某某大厦");
    // A serial with characters beyond ASCII moves into the name when the name is empty or damaged,
    // and its own item is then emptied. Beside a readable name both stay, so no text is lost.
    const struct {
        const char* what;
        QByteArray name, serial;
        QString storedName, storedSerial;
    } cases[] = {
        {"serial in Chinese, no name: moved", "", chinese, u"某某大厦"_qs, u""_qs},
        {"serial in Chinese, a name: both stay", encodeGbk(u"南京工程"), chinese, u"南京工程"_qs,
         u"某某大厦"_qs},
        {"serial in Chinese, damaged name: the serial replaces it", Bell, chinese, u"某某大厦"_qs,
         u""_qs},
        {"full-width sign in the serial", "", encodeGbk(u"（1）"), u"（1）"_qs, u""_qs},
        {"serial of ASCII stays", "", "SN-001/2&?", u""_qs, u"SN-001/2&?"_qs},
        {"damaged name cleared", Bell, "SN-001", u""_qs, u"SN-001"_qs},
        {"undecodable name cleared", QByteArray("A\xff\xa0"), "7", u""_qs, u"7"_qs},
        {"only the text before a NUL counts", QByteArray("AB\0\x07", 4),
         QByteArray("12\0", 3) + chinese, u"AB"_qs, u"12"_qs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = testOf(5, 1, true);
        // Raw bytes are needed here, since some cases hold bytes that decode to no text and others
        // hold a NUL. In the NUL case the Chinese after "12" does not count, so the serial is
        // plain ASCII and is not moved.
        setBytes(s->test.RecordTable, 0, Field::C, c.name);
        setBytes(s->test.RecordTable, 7, Field::C, c.serial);
        const HeaderPanel panel = openPanel(*s);
        EXPECT_EQ(headerText(s->test.RecordTable, 0, Field::C), c.storedName);
        EXPECT_EQ(headerText(s->test.RecordTable, 7, Field::C), c.storedSerial);
        EXPECT_EQ(panel.captions[0], u"工程名称: "_qs + c.storedName);
        EXPECT_EQ(panel.toolTip, c.storedName);
        EXPECT_EQ(panel.captions[2], u"流水号: "_qs + c.storedSerial);
    }
}

TEST(HeaderPanel, LongProjectNameIsJoinedFromItsPieces) {
    // 23 E switches the joining on, and 24 E and 25 E give the first and last row of the further
    // pieces, both included. Each piece is trimmed before it is added to 0 C. A range that runs
    // backwards adds nothing, one reaching to 99999 ends with the table, so row 3300 still counts,
    // and row 0 is skipped because its text already starts the name.
    const struct {
        const char* what;
        const char *flag, *first, *last;
        QString name;
    } cases[] = {
        {"pieces in rows 80 and 81", "1", "80", "81", u"第一段第二段第三段"_qs},
        {"first row after the last", "1", "81", "80", u"第一段"_qs},
        {"flag other than 1", "2", "80", "81", u"第一段"_qs},
        {"rows past the table", "1", "3300", "99999", u"第一段尾段"_qs},
        {"first row 0 does not repeat 0 C", "1", "0", "0", u"第一段"_qs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = testOf(5, 1, true);
        RowTable& t = s->test.RecordTable;
        setHeaderText(t, 0, Field::C, u" 第一段 ");
        setHeaderText(t, 80, Field::C, u" 第二段");
        setHeaderText(t, 81, Field::C, u"第三段 ");
        setHeaderText(t, 3300, Field::C, u"尾段");
        setHeaderText(t, 23, Field::E, QString::fromLatin1(c.flag));
        setHeaderText(t, 24, Field::E, QString::fromLatin1(c.first));
        setHeaderText(t, 25, Field::E, QString::fromLatin1(c.last));
        const HeaderPanel panel = openPanel(*s);
        EXPECT_EQ(panel.captions[0], u"工程名称: "_qs + c.name);
        EXPECT_EQ(panel.toolTip, c.name);
    }
}

TEST(HeaderPanel, LongNameStartsWithTheSerialMovedIntoTheName) {
    auto s = testOf(5, 1, true);
    RowTable& t = s->test.RecordTable;
    // 0 C is left empty, so the serial has to be moved before the pieces are joined. In the other
    // order the name would be just the text of row 80.
    setHeaderText(t, 7, Field::C, u"某某大厦");
    setHeaderText(t, 80, Field::C, u"二期");
    setHeaderText(t, 23, Field::E, u"1");
    // First and last row are equal, which still takes in one piece.
    setHeaderText(t, 24, Field::E, u"80");
    setHeaderText(t, 25, Field::E, u"80");
    EXPECT_EQ(openPanel(*s).toolTip, u"某某大厦二期");
    EXPECT_TRUE(s->test.LongProjectName);
}

TEST(HeaderPanel, DamagedEquipmentAndStaffItemsAreCleared) {
    const std::pair<int, Field> screened[] = {
        {48, Field::A}, {49, Field::A}, {62, Field::C}, {52, Field::A}, {38, Field::A},
        {39, Field::A}, {37, Field::A}, {54, Field::A}, {55, Field::A}, {40, Field::A},
        {53, Field::A}, {8, Field::A},  {9, Field::A},
    };
    auto s = testOf(5, 1, true);
    RowTable& t = s->test.RecordTable;
    for (const auto& [row, field] : screened) setBytes(t, row, field, Bell);
    setBytes(t, 13, Field::C, Bell); // the pressure mode, a code and no shown text
    // A readable text in a row between damaged ones, to show that the clearing goes by each item's
    // content.
    setHeaderText(t, 50, Field::A, u"QF-320T");
    openPanel(*s);
    for (const auto& [row, field] : screened) EXPECT_EQ(headerText(t, row, field), u"") << row;
    // Each keeps the bytes it held, for a save to write back.
    ASSERT_EQ(s->test.DamagedHeaderTexts.size(), std::size(screened));
    // The items are padded with blanks up to their width, so only the leading bytes are compared
    // with the stored text.
    for (const DamagedHeaderText& d : s->test.DamagedHeaderTexts)
        EXPECT_EQ(QByteArrayView(d.bytes).first(Bell.size()), Bell);
    // 13 C is left out of the screening altogether: its bytes stay in the table, and it adds no
    // entry to the damaged texts counted above.
    EXPECT_EQ(headerBytes(t, 13, Field::C).first(Bell.size()), Bell);
    EXPECT_EQ(headerText(t, 50, Field::A), u"QF-320T");

    // A fresh session with readable text only: Chinese characters, inner blanks and an ampersand
    // are no damage and must pass unchanged.
    auto clean = testOf(5, 1, true);
    setHeaderText(clean->test.RecordTable, 54, Field::A, u"张工 & 李工");
    openPanel(*clean);
    EXPECT_EQ(headerText(clean->test.RecordTable, 54, Field::A), u"张工 & 李工");
}

TEST(HeaderPanel, OpenTestNamesItsCurveInComparisons) {
    // The count is one-based and the slots are zero-based, so a count of 3 names slot 2 and 21
    // names the last slot. For 0 and 22 the index count - 1 is -1 or 21, which matches no slot,
    // and all 21 names must stay empty.
    for (int count : {1, 3, 21, 0, 22}) {
        SCOPED_TRACE(count);
        auto s = testOf(5, 1, true);
        setHeaderText(s->test.RecordTable, 8, Field::A, u" S12 ");
        s->view.CompareCount = count;
        openPanel(*s);
        for (int k = 0; k < 21; ++k)
            EXPECT_EQ(s->view.CompareSlotNames[k], k == count - 1 ? u"S12" : u"") << k;
    }
}
