// Header items with meaning beyond one field: long project name, version, channels, marks.
#include "core/model/Header.h"

#include "core/model/Session.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vrt;

namespace {

// The characters run upwards from one start, so no two positions in a name are alike. A piece cut
// at the wrong offset or put in the wrong row therefore fails the comparison.
QString nameOf(int length) {
    QString s;
    for (int i = 0; i < length; ++i) s += QChar(u'一' + i);
    return s;
}

struct LongNameCase {
    int length;
    int readings;
    bool longName;
    int firstRow; // row of the second piece (24 E), 0 when none
    int lastRow;  // 25 E
};

TEST(LongProjectName, IsStoredInPiecesAfterTheReadings) {
    // The head of the name holds 30 characters and each further piece up to 30 more. Pieces start
    // in the row after the readings, but not before row 74: 0 and 73 readings both give 74, while
    // 100 readings give 101. A name of 65 splits into 30, 30 and 5, so it needs two piece rows.
    const LongNameCase cases[] = {
        {30, 10, false, 0, 0},
        {31, 73, true, 74, 74},
        {65, 100, true, 101, 102},
        {65, 0, true, 74, 75},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.length << " characters, " << c.readings << " readings");
        auto s = std::make_unique<Session>();
        s->test.ReadingCount = c.readings;
        const QString name = nameOf(c.length);
        // The spaces around the name must be gone before it is cut; otherwise they would count
        // towards the 30 characters and shift each piece.
        ASSERT_TRUE(storeProjectName(*s, QStringLiteral("  ") + name + QStringLiteral(" ")));
        EXPECT_EQ(ProjectName(*s), name);
        EXPECT_EQ(s->test.ReadingCount, c.readings); // the readings stay what they are
        const RowTable& t = s->test.RecordTable;
        if (c.length <= 30) {
            EXPECT_EQ(headerText(t, 0, Field::C), name);
            EXPECT_EQ(headerText(t, 23, Field::E), u"");
            EXPECT_EQ(s->test.ProjectNameRows, 0);
            continue;
        }
        EXPECT_EQ(headerText(t, 0, Field::C), name.left(30));
        // Row 23 E marks a long name, and the next two items hold the first and last piece rows as
        // text.
        EXPECT_EQ(headerText(t, 23, Field::E), u"1");
        EXPECT_EQ(headerText(t, 24, Field::E), QString::number(c.firstRow));
        EXPECT_EQ(headerText(t, 25, Field::E), QString::number(c.lastRow));
        EXPECT_EQ(headerText(t, c.firstRow, Field::C), name.mid(30, 30));
        // With 31 characters both rows are 74, so this reads the same cell as the line above. With
        // 65 the offset is 30 * 2 = 60, which leaves the last 5 characters.
        EXPECT_EQ(headerText(t, c.lastRow, Field::C), name.mid(30 * (c.lastRow - c.firstRow + 1)));
        EXPECT_EQ(s->test.ProjectNameRows, c.lastRow); // saving keeps the rows that hold the name

        // A reader rebuilds the same name from the rows.
        auto read = std::make_unique<Session>();
        // Only the table is handed over, so the flag and the row count checked below must come
        // from the header items and not from the session that stored them.
        read->test.RecordTable = t;
        readProjectName(*read);
        EXPECT_TRUE(read->test.LongProjectName);
        EXPECT_EQ(ProjectName(*read), name);
        EXPECT_EQ(read->test.ProjectNameRows, c.lastRow);
    }
}

// With no readings the long name fills rows 74 and 75. Storing the short one has to empty both
// rows and the row numbers in the header, or a later read could join old pieces to the new name.
TEST(LongProjectName, AShorterNameRemovesThePiecesOfTheLongOne) {
    auto s = std::make_unique<Session>();
    ASSERT_TRUE(storeProjectName(*s, nameOf(65)));
    ASSERT_TRUE(storeProjectName(*s, u"short"));
    EXPECT_FALSE(s->test.LongProjectName);
    EXPECT_EQ(headerText(s->test.RecordTable, 74, Field::C), u"");
    EXPECT_EQ(headerText(s->test.RecordTable, 75, Field::C), u"");
    EXPECT_EQ(headerText(s->test.RecordTable, 24, Field::E), u"");
    // Reading again shows that the table itself gives the short name, not just the state left in
    // the session.
    readProjectName(*s);
    EXPECT_EQ(ProjectName(*s), u"short");
}

// The room for all pieces has to be checked before the first write: after the refusal the old name
// still stands and row 23 E is still empty.
TEST(LongProjectName, ANameThatWouldRunPastTheTableIsRefusedWithoutChange) {
    auto s = std::make_unique<Session>();
    s->test.ReadingCount = 3299;
    setHeaderText(s->test.RecordTable, 0, Field::C, u"old");
    EXPECT_FALSE(storeProjectName(*s, nameOf(95))); // pieces in rows 3300 to 3302
    EXPECT_EQ(ProjectName(*s), u"old");
    EXPECT_EQ(headerText(s->test.RecordTable, 23, Field::E), u"");
    EXPECT_TRUE(storeProjectName(*s, nameOf(60))); // one more piece, in row 3300
    EXPECT_EQ(headerText(s->test.RecordTable, 3300, Field::C), nameOf(60).mid(30));
}

// The header claims pieces in rows 3300 to 99999. Row numbers come from file text, so they must be
// held to the table before they are used as an index; here just row 3300 adds to the name.
TEST(LongProjectName, ReaderIgnoresPieceRowsOutsideTheTable) {
    auto s = std::make_unique<Session>();
    setHeaderText(s->test.RecordTable, 0, Field::C, u"head");
    setHeaderText(s->test.RecordTable, 23, Field::E, u"1");
    setHeaderText(s->test.RecordTable, 24, Field::E, u"3300");
    setHeaderText(s->test.RecordTable, 25, Field::E, u"99999");
    setHeaderText(s->test.RecordTable, 3300, Field::C, u"tail");
    readProjectName(*s);
    EXPECT_EQ(ProjectName(*s), u"headtail");
}

// A header at 2.0.7 keeps its version and gets no copy. An empty or lower version is stamped
// 2.0.0ab, and the parameters of column C are copied to rows 22, 29 and 30 of column E.
TEST(HeaderVersion, OlderHeadersGetOneCopyOfThePressureParameters) {
    auto s = std::make_unique<Session>();
    RowTable& t = s->test.RecordTable;
    setHeaderText(t, 0, Field::D, u"2.0.7");
    setHeaderText(t, 13, Field::C, u"3");
    stampHeaderVersion(*s);
    EXPECT_TRUE(s->test.RawInfoPresent);
    EXPECT_EQ(headerText(t, 0, Field::D), u"2.0.7");
    EXPECT_EQ(headerText(t, 22, Field::E), u"");

    for (const char16_t* version : {u"", u"2.0.6", u"1.9.9"}) {
        SCOPED_TRACE(QString::fromUtf16(version).toStdString());
        // `t` refers to the session's own table, so this clears the header there and each version
        // starts without the copies of the one before.
        t = RowTable{};
        setHeaderText(t, 0, Field::D, version);
        setHeaderText(t, 13, Field::C, u"3");
        setHeaderText(t, 15, Field::C, u"0.5");
        setHeaderText(t, 16, Field::C, u"0.0125");
        stampHeaderVersion(*s);
        EXPECT_FALSE(s->test.RawInfoPresent);
        EXPECT_EQ(headerText(t, 0, Field::D), u"2.0.0ab");
        EXPECT_EQ(headerText(t, 22, Field::E), u"3");
        EXPECT_EQ(headerText(t, 29, Field::E), u"0.5");
        EXPECT_EQ(headerText(t, 30, Field::E), u"0.0125");
        // Reading the same file again does not copy a second time.
        setHeaderText(t, 13, Field::C, u"1");
        stampHeaderVersion(*s);
        EXPECT_EQ(headerText(t, 22, Field::E), u"3");
    }

    t = RowTable{};
    setHeaderText(t, 13, Field::C, u"1");
    setHeaderText(t, 15, Field::C, u"0.5");
    stampHeaderVersion(*s);
    EXPECT_EQ(headerText(t, 22, Field::E), u"1");
    EXPECT_EQ(headerText(t, 29, Field::E), u""); // regression values only for mode 3
}

// A nonzero item in row 17 does not make the eight-channel layout, but one in row 18 does. Zeros
// count as not set.
TEST(HeaderMarks, EightChannelRawLayoutAndInstrumentFile) {
    RowTable t;
    for (int row = 14; row <= 21; ++row) setHeaderText(t, row, Field::E, u"0");
    EXPECT_FALSE(hasRawLayout8(t));
    setHeaderText(t, 17, Field::E, u"20");
    EXPECT_FALSE(hasRawLayout8(t));
    setHeaderText(t, 18, Field::E, u"5");
    EXPECT_TRUE(hasRawLayout8(t));

    // Leading spaces are skipped and the mark must come first in the text. Case is not simply
    // ignored: VRT, Vrt and vrt pass, vRT does not.
    const std::pair<const char16_t*, bool> ids[] = {
        {u"VRT7K2CS 2.3.0", true}, {u"  vrt6k1", true},  {u"Vrt", true},
        {u"vRT7K2", false},        {u"x VRT7K2", false}, {u"", false},
    };
    for (auto [id, instrument] : ids) {
        setHeaderText(t, 12, Field::E, id);
        EXPECT_EQ(isInstrumentFile(t), instrument) << QString::fromUtf16(id).toStdString();
    }
}

// Flags 0 to 3 live in rows 31 to 34 of column A, flags 4 to 11 in rows 21 to 28 of column B. An
// empty item counts as in use, which is why flag 3 loads as 1.
TEST(ChannelFlags, AreMirroredInTheHeaderItems) {
    auto s = std::make_unique<Session>();
    RowTable& t = s->test.RecordTable;
    setHeaderText(t, 31, Field::A, u"1");
    setHeaderText(t, 32, Field::A, u"0");
    setHeaderText(t, 33, Field::A, u"abc");
    setHeaderText(t, 21, Field::B, u"0");
    setHeaderText(t, 28, Field::B, u" 1 ");
    loadChannelFlags(*s);
    EXPECT_EQ(s->test.ChannelEnabled, (std::array<int, 12>{1, 0, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(headerText(t, 33, Field::A), u"1"); // not a number: in use, and stored so

    s->test.ChannelEnabled = {0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 1};
    storeChannelFlags(*s);
    EXPECT_EQ(headerText(t, 31, Field::A), u"0");
    EXPECT_EQ(headerText(t, 34, Field::A), u"1");
    EXPECT_EQ(headerText(t, 21, Field::B), u"1");
    EXPECT_EQ(headerText(t, 22, Field::B), u"0");
    EXPECT_EQ(headerText(t, 28, Field::B), u"1");
}

// The source rows are not in target order: 15 A goes to row 4 and 14 A to row 5. The unknown kind
// "x" in 12 C becomes 1, both in place and in its copy in row 9 E.
TEST(JackData, IsCopiedIntoTheRawDataRows) {
    RowTable t;
    setHeaderText(t, 7, Field::A, u"gg");
    setHeaderText(t, 9, Field::A, u"2026-12-01");
    setHeaderText(t, 8, Field::A, u"S-3");
    setHeaderText(t, 12, Field::A, u"J-88");
    setHeaderText(t, 15, Field::A, u"5000");
    setHeaderText(t, 14, Field::A, u"63");
    setHeaderText(t, 9, Field::C, u"P-1");
    setHeaderText(t, 10, Field::C, u"80");
    setHeaderText(t, 11, Field::C, u"1.8");
    setHeaderText(t, 6, Field::A, u"2");
    setHeaderText(t, 12, Field::C, u"x");
    copyJackData(t);
    EXPECT_EQ(headerText(t, 7, Field::A), u"7K2A");
    const std::pair<int, const char16_t*> expected[] = {
        {1, u"2026-12-01"}, {2, u"S-3"}, {3, u"J-88"}, {4, u"5000"}, {5, u"63"},
        {6, u"P-1"},        {7, u"80"},  {8, u"1.8"},  {9, u"1"},    {10, u"2"},
    };
    for (auto [row, text] : expected)
        EXPECT_EQ(headerText(t, row, Field::E), QString::fromUtf16(text)) << row;
    EXPECT_EQ(headerText(t, 12, Field::C), u"1");
    setHeaderText(t, 12, Field::C, u"3");
    // Row 7 A already reads 7K2A by now, so the copy does not depend on the gg mark.
    copyJackData(t);
    EXPECT_EQ(headerText(t, 9, Field::E), u"3"); // force sensor
}

TEST(FreshTransfer, MarksTheReadingsAndKeepsThemAsRawReadings) {
    // The header changes are the same in both runs; the oil column decides just whether the
    // readings are copied to the raw fields.
    for (const bool oil : {false, true}) {
        SCOPED_TRACE(oil ? "with oil column" : "without oil column");
        RowTable t;
        for (int row : {8, 9, 10, 11, 12, 13, 14, 15}) setHeaderText(t, row, Field::A, u"x");
        for (int row : {7, 9, 10, 11}) setHeaderText(t, row, Field::C, u"y");
        setHeaderText(t, 6, Field::A, u"3");
        setHeaderText(t, 16, Field::A, u"5");
        // A row without a real clock time is copied as well, its time text unchanged.
        t[0].Time.setText(u"--:--");
        t[0].Values[Value::Load] = 400;
        t[1].Time.setText(u"08:05");
        t[1].Values[Value::Load] = 401;
        t[1].Values[Value::Gauge1 + 3] = 1.25f;
        markFreshTransfer(t, oil);
        EXPECT_EQ(headerText(t, 7, Field::A), u"gg");
        EXPECT_EQ(headerText(t, 6, Field::A), u"1");
        for (int row = 8; row <= 15; ++row) EXPECT_EQ(headerText(t, row, Field::A), u"") << row;
        for (int row : {7, 9, 10, 11}) EXPECT_EQ(headerText(t, row, Field::C), u"") << row;
        EXPECT_EQ(headerText(t, 16, Field::A), u"5");
        EXPECT_EQ(t[1].RawTime.is("08:05"), !oil);
        EXPECT_EQ(t[1].Raw[0], oil ? 0 : 401);
        // The fourth gauge lands in raw slot 5, while the load takes slot 0.
        EXPECT_EQ(t[1].Raw[5], oil ? 0 : 1.25f);
        EXPECT_EQ(t[0].RawTime.is("--:--"), !oil);
    }
}

} // namespace
