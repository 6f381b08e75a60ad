// Reading-interval schedule: fixed schedules of the catalogued standards, intervals of the other
// standards from the header, and the mirror into header items 16 A to 27 A.
#include "core/model/Schedule.h"

#include "core/model/Session.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

using namespace vrt;

namespace {

using Intervals = std::array<int, 7>;

// Sets the code and nothing more: the lists and the header items follow only once
// setReadingSchedule() is called.
std::unique_ptr<Session> sessionWithCode(int code) {
    auto s = std::make_unique<Session>();
    s->test.StandardCode = code;
    return s;
}

// Items 16 A to 21 A (load) or 22 A to 27 A (unload), joined by commas.
std::string mirrored(const Session& s, int firstRow) {
    QStringList texts;
    // Six rows for a list of seven, as the last element has no header item. headerText() trims, so
    // the padding of an item does not show in the result.
    for (int r = firstRow; r < firstRow + 6; ++r)
        texts << headerText(s.test.RecordTable, r, Field::A);
    return texts.join(u',').toStdString();
}

// Gives a list the form mirrored() returns, so the two compare as strings: {2, 2, 4, 7, 30, 15,
// 20} becomes "2,2,4,7,30,15", without its seventh element.
std::string textsOf(const Intervals& v) {
    QStringList texts;
    for (int k = 0; k < 6; ++k) texts << QString::number(v[k]);
    return texts.join(u',').toStdString();
}

// Entries 0 to 5 go to the loading rows 16 to 21, entries 6 to 11 to the unloading rows 22 to 27.
// The list must hold at least twelve texts, since it is indexed without a check.
void setIntervalItems(Session& s, const QStringList& twelve) {
    for (int i = 0; i < 12; ++i) setHeaderText(s.test.RecordTable, 16 + i, Field::A, twelve[i]);
}

Intervals parseList(const QString& text) {
    Intervals v{};
    const QStringList parts = text.split(u',');
    // A list of any other length comes back as seven zeros, never partly filled.
    if (parts.size() != 7) return v;
    for (int k = 0; k < 7; ++k) v[k] = parts[k].toInt();
    return v;
}

// The schedule table as typed in separately, one line per code.
std::map<int, ReadSchedule> fixtureSchedules() {
    std::map<int, ReadSchedule> result;
    QFile f(QStringLiteral(VRT_FIXTURES "/read-schedules.tsv"));
    // A fixture that cannot be opened gives an empty map and no failure here. Callers must
    // therefore assert on the size before looping, or a loop over nothing would pass.
    if (!f.open(QIODevice::ReadOnly)) return result;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QStringList parts = in.readLine().split(u'\t');
        // Lines without exactly three tab-separated parts are passed over. A code listed twice
        // keeps its later line, so the size of the map counts different codes.
        if (parts.size() == 3)
            result[parts[0].toInt()] = {parseList(parts[1]), parseList(parts[2])};
    }
    return result;
}

TEST(ReadSchedule, EveryCatalogedCodeGetsItsListsAndNoOtherCodeHasAny) {
    const auto expected = fixtureSchedules();
    ASSERT_EQ(expected.size(), 298u);
    std::set<std::pair<Intervals, Intervals>> distinct;
    // Many codes share a schedule: the 298 codes have 70 different pairs of lists. Counting the
    // pairs guards the fixture itself, apart from the comparison with the program's table below.
    for (const auto& [code, schedule] : expected) distinct.insert({schedule.load, schedule.unload});
    EXPECT_EQ(distinct.size(), 70u);

    // Walks the gaps between the codes as well as the codes, because a code without a schedule
    // must give no value at all, not a list of zeros or a neighbour's list.
    for (int code = -5; code <= 1000; ++code) {
        SCOPED_TRACE(code);
        const auto it = expected.find(code);
        const auto got = fixedReadSchedule(code);
        if (it == expected.end()) {
            EXPECT_FALSE(got.has_value());
            continue;
        }
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->load, it->second.load);
        EXPECT_EQ(got->unload, it->second.unload);
    }
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, and a
    // braced list in a range-for needs elements of one type.
    for (int code : {9, 89999, 90000, 90001, 123456, -2147483647 - 1, 2147483647})
        EXPECT_FALSE(fixedReadSchedule(code).has_value()) << code;
}

TEST(ReadSchedule, FixedScheduleSetsBothListsAndMirrorsSixElementsOfEach) {
    const auto expected = fixtureSchedules();
    ASSERT_FALSE(expected.empty());
    // One session serves all the codes, so each schedule is written over the one before and must
    // replace it completely, in the lists and in the header.
    auto s = std::make_unique<Session>();
    for (const auto& [code, schedule] : expected) {
        SCOPED_TRACE(code);
        s->test.StandardCode = code;
        setReadingSchedule(*s);
        EXPECT_EQ(s->test.LoadReadIntervals, schedule.load);
        EXPECT_EQ(s->test.UnloadReadIntervals, schedule.unload);
        EXPECT_EQ(mirrored(*s, 16), textsOf(schedule.load));
        EXPECT_EQ(mirrored(*s, 22), textsOf(schedule.unload));
    }
}

// The lists have seven elements and the item texts six. The texts are typed out here instead of
// being made by textsOf(), which keeps this check independent of that helper.
struct FixedCase {
    int code;
    Intervals load;
    Intervals unload;
    const char* loadItems;
    const char* unloadItems;
};

TEST(ReadSchedule, FixedScheduleReplacesWhatTheHeaderAndListsHeld) {
    const FixedCase cases[] = {
        {0, {5, 5, 5, 5, 5, 5, 5}, {5, 5, 5, 5, 5, 5, 5}, "5,5,5,5,5,5", "5,5,5,5,5,5"},
        {149, {5, 5, 5, 5, 5, 5, 5}, {5, 5, 5, 5, 5, 5, 5}, "5,5,5,5,5,5", "5,5,5,5,5,5"},
        {5,
         {5, 10, 15, 15, 15, 30, 30},
         {15, 15, 30, 30, 30, 30, 30},
         "5,10,15,15,15,30",
         "15,15,30,30,30,30"},
        {409,
         {2, 2, 4, 7, 30, 15, 20},
         {30, 30, 60, 600, 600, 600, 600},
         "2,2,4,7,30,15",
         "30,30,60,600,600,600"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        auto s = sessionWithCode(c.code);
        // What a dialog or a data file may have left: other values, text, blanks.
        setIntervalItems(*s,
                         {"99", "abc", "", " 7 ", "-3", "1.5", "40000", "x", "0", "8", "", "12"});
        // Values no expected list contains, and different for loading and unloading, so that an
        // element left behind is recognised, along with the list it came from.
        s->test.LoadReadIntervals = {9, 9, 9, 9, 9, 9, 9};
        s->test.UnloadReadIntervals = {8, 8, 8, 8, 8, 8, 8};
        // Rows 15 and 28 enclose the twelve interval rows; a mirror starting or ending one row off
        // would overwrite one of these texts.
        setHeaderText(s->test.RecordTable, 15, Field::A, u"5000");
        setHeaderText(s->test.RecordTable, 28, Field::A, u"keep");

        setReadingSchedule(*s);
        EXPECT_EQ(s->test.LoadReadIntervals, c.load);
        EXPECT_EQ(s->test.UnloadReadIntervals, c.unload);
        EXPECT_EQ(mirrored(*s, 16), c.loadItems);
        EXPECT_EQ(mirrored(*s, 22), c.unloadItems);
        // Element 6 lives in memory only; the neighbouring items are not touched.
        EXPECT_EQ(headerText(s->test.RecordTable, 15, Field::A).toStdString(), "5000");
        EXPECT_EQ(headerText(s->test.RecordTable, 28, Field::A).toStdString(), "keep");
        // Left-aligned and padded with blanks in the 20-byte field.
        EXPECT_EQ(s->test.RecordTable[25].ItemA.view(),
                  QByteArray::number(c.unload[3]).leftJustified(20, ' '));
    }
}

// The items are the header before the call; loadItems and unloadItems are the same rows after it,
// when repaired values have been written back.
struct CustomCase {
    const char* what;
    int code;
    QStringList items; // rows 16 to 27
    Intervals load;
    Intervals unload;
    const char* loadItems;
    const char* unloadItems;
};

// An item that is blank, no number or out of range becomes 1, in the list and in the header. Zero
// and negative numbers stand. The seventh element repeats the sixth: loading items ending in "30"
// give 30, 30.
TEST(ReadSchedule, CustomStandardsTakeTheHeaderAndRepairIt) {
    // Rounding comes before the range check, which decides the edge cases: 32767.5 rounds to
    // 32768, is out of range and becomes 1, while -32768.5 rounds to -32768 and is kept.
    const CustomCase cases[] = {
        {"plain values",
         90000,
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"},
         {1, 2, 3, 4, 5, 6, 6},
         {7, 8, 9, 10, 11, 12, 12},
         "1,2,3,4,5,6",
         "7,8,9,10,11,12"},
        {"no number, blank, out of range",
         9,
         {"5", "10", "abc", "15", "40000", "30", "15", "15", "30", "", "30", "30"},
         {5, 10, 1, 15, 1, 30, 30},
         {15, 15, 30, 1, 30, 30, 30},
         "5,10,1,15,1,30",
         "15,15,30,1,30,30"},
        {"fractions round halves to even, blanks and zeros go",
         9,
         {"7.5", "6.5", "2.4", "2.6", "-0.5", "1e1", "5", " 05 ", "+3", "0", "10", "12abc"},
         {8, 6, 2, 3, 0, 10, 10},
         {5, 5, 3, 0, 10, 1, 1},
         "8,6,2,3,0,10",
         "5,5,3,0,10,1"},
        {"the edges of the 16-bit range",
         123456,
         {"32767", "-32768", "32767.5", "-32768.5", "32768", "-32769", "-5", "1", "1", "1", "1",
          "1"},
         {32767, -32768, 1, -32768, 1, 1, 1},
         {-5, 1, 1, 1, 1, 1, 1},
         "32767,-32768,1,-32768,1,1",
         "-5,1,1,1,1,1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = sessionWithCode(c.code);
        setIntervalItems(*s, c.items);
        // The header has no item for the seventh element. No case expects 9 there, so a seventh
        // element that is not set from the sixth is noticed.
        s->test.LoadReadIntervals = {9, 9, 9, 9, 9, 9, 9};
        s->test.UnloadReadIntervals = {9, 9, 9, 9, 9, 9, 9};
        setReadingSchedule(*s);
        EXPECT_EQ(s->test.LoadReadIntervals, c.load);
        EXPECT_EQ(s->test.UnloadReadIntervals, c.unload);
        // Items are rewritten as plain whole numbers even when they could be read: "7.5" becomes
        // "8", "1e1" becomes "10" and " 05 " becomes "5".
        EXPECT_EQ(mirrored(*s, 16), c.loadItems);
        EXPECT_EQ(mirrored(*s, 22), c.unloadItems);

        // A second call finds the repaired header and changes nothing.
        const RowTable once = s->test.RecordTable;
        const Intervals load = s->test.LoadReadIntervals, unload = s->test.UnloadReadIntervals;
        setReadingSchedule(*s);
        EXPECT_EQ(s->test.LoadReadIntervals, load);
        EXPECT_EQ(s->test.UnloadReadIntervals, unload);
        // Compares the whole table, so a second call may not alter padding or any other row
        // either.
        EXPECT_TRUE(s->test.RecordTable == once);
    }
}

TEST(ReadSchedule, ItemReadsUpToItsFirstNul) {
    auto s = sessionWithCode(9);
    setIntervalItems(*s, {"5", "5", "5", "5", "5", "5", "5", "5", "5", "5", "5", "5"});
    // Set after the items are written, because writing an item pads its whole field with blanks
    // and would wipe out these bytes.
    s->test.RecordTable[17].ItemA.bytes[5] = '\0'; // "5" then blanks, a NUL, blanks
    s->test.RecordTable[17].ItemA.bytes[7] = 'x';  // and junk behind the NUL
    const RecordRow before = s->test.RecordTable[17];
    setReadingSchedule(*s);
    EXPECT_EQ(s->test.LoadReadIntervals[1], 5);
    // The item already reads as the number it stands for, so its bytes must stay, NUL and junk
    // included; writing "5" afresh would replace them with blanks.
    EXPECT_EQ(s->test.RecordTable[17], before);
}

// A code the catalogue gives no fixed schedule reads the header as a custom standard does,
// instead of keeping the lists of whichever test or operation came before.
TEST(ReadSchedule, CodeWithoutFixedScheduleTakesTheHeaderNotTheListsLeftBehind) {
    // Codes from between the catalogued ones, the last one below 90000, and a negative one.
    for (int code : {49, 101, 300, 89999, -1}) {
        SCOPED_TRACE(code);
        auto s = sessionWithCode(5);
        setReadingSchedule(*s); // a previous test of code 5 leaves its lists behind

        s->test.StandardCode = code;
        setIntervalItems(*s, {"2", "3", "5", "20", "30", "30", "5", "5", "x", "10", "10", "10"});
        setReadingSchedule(*s);
        // Lists left from code 5 would begin 5, 10, 15 for loading and 15, 15, 30 for unloading.
        // The "x" among the unloading items turns into 1, so the header is repaired here as well
        // as read.
        EXPECT_EQ(s->test.LoadReadIntervals, (Intervals{2, 3, 5, 20, 30, 30, 30}));
        EXPECT_EQ(s->test.UnloadReadIntervals, (Intervals{5, 5, 1, 10, 10, 10, 10}));
        EXPECT_EQ(mirrored(*s, 22), "5,5,1,10,10,10");
    }
}

// The code stays the same between the two calls, so the schedule has to be applied on every call
// and not only when the code changes.
TEST(ReadSchedule, ListsOverwrittenBetweenCallsAreSetAgain) {
    auto s = sessionWithCode(167);
    setReadingSchedule(*s);
    // A dialog writes its boxes into elements 0 to 5; a level insertion the whole unloading list.
    s->test.LoadReadIntervals = {1, 1, 1, 1, 1, 1, 7};
    s->test.UnloadReadIntervals = {2, 2, 2, 2, 2, 2, 2};
    // The header is overwritten too, with values that would be valid intervals: for a code with a
    // fixed schedule even usable items must give way.
    setIntervalItems(*s, {"1", "1", "1", "1", "1", "1", "2", "2", "2", "2", "2", "2"});
    setReadingSchedule(*s);
    EXPECT_EQ(s->test.LoadReadIntervals, (Intervals{10, 10, 10, 15, 15, 30, 30}));
    EXPECT_EQ(s->test.UnloadReadIntervals, (Intervals{30, 150, 150, 150, 150, 150, 150}));
    EXPECT_EQ(mirrored(*s, 22), "30,150,150,150,150,150");
}

} // namespace
