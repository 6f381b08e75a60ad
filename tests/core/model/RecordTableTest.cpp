// The record table: end marks and counts, header items and their defaults.
#include "core/model/RecordTable.h"

#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string_view>

using namespace vrt;

namespace {

TEST(RowTable, EmptyTableHasItsEndMarksInRowZero) {
    RowTable t;
    EXPECT_TRUE(t[0].Time.is("11111"));
    EXPECT_TRUE(t[0].RawTime.is("11111"));
    EXPECT_TRUE(t[0].LsTime.is("99999"));
    EXPECT_TRUE(t[3300].Time.is("11111"));
    EXPECT_EQ(t.findReadingEnd(), 0);
    EXPECT_EQ(t.findRawEnd(), 0);
    EXPECT_EQ(t.findLsEnd(), 0);
    setHeaderText(t, 72, Field::C, u"header still settable");
    EXPECT_EQ(headerText(t, 72, Field::C), u"header still settable");
}

// A table nobody wrote to takes no memory, yet reads, compares, copies and counts as the empty
// table with every row in place.
TEST(RowTable, ATableNeverWrittenIsTheEmptyTable) {
    const RowTable unwritten;
    RowTable written;
    written[7].Time.setText(u"08:00");
    EXPECT_FALSE(unwritten == written);
    EXPECT_FALSE(written == unwritten);
    written[7].Time.setAscii(ReadingEndMark); // back to the empty row
    EXPECT_TRUE(unwritten == written);
    EXPECT_TRUE(written == unwritten);

    EXPECT_TRUE(unwritten[3300].LsTime.is("99999"));
    EXPECT_THROW(unwritten[3301], std::out_of_range);
    EXPECT_THROW(unwritten[-1], std::out_of_range);
    for (const int limit : {0, 1, 3301}) {
        EXPECT_EQ(unwritten.findReadingEnd(limit), 0) << limit;
        EXPECT_EQ(unwritten.findLsEnd(limit), 0) << limit;
    }
    EXPECT_EQ(unwritten.findReadingEnd(-2), -2);

    // A copy of a written table is its own; one of an unwritten table is written on its own.
    RowTable copy = written;
    copy[0].Time.setText(u"09:00");
    EXPECT_TRUE(written[0].Time.is("11111"));
    RowTable second = unwritten;
    second[1].ItemA.setText(u"x");
    EXPECT_TRUE(unwritten[1].ItemA.text().isEmpty());
    EXPECT_FALSE(second == unwritten);
    second.reset();
    EXPECT_TRUE(second == unwritten);
    second[2].RawTime.setText(u"10:00");
    second.clearMarks();
    EXPECT_TRUE(second == unwritten);
}

TEST(RowTable, CountsAreTheFirstEndMarkWithinTheLimit) {
    RowTable t;
    for (int i = 0; i < 10; ++i) {
        t[i].Time.setText(u"08:00");
        t[i].RawTime.setText(u"08:00");
    }
    for (int i = 0; i < 4; ++i) t[i].LsTime.setText(u"0");
    EXPECT_EQ(t.findReadingEnd(), 10);
    EXPECT_EQ(t.findRawEnd(), 10);
    EXPECT_EQ(t.findLsEnd(), 4);
    // Without a mark below the limit the count is the limit itself.
    EXPECT_EQ(t.findReadingEnd(5), 5);
}

TEST(RowTable, RowsOutsideTheTableAreRefused) {
    RowTable t;
    EXPECT_THROW(t[3301], std::out_of_range);
    EXPECT_THROW(t[-1], std::out_of_range);
    EXPECT_THROW(setHeaderText(t, 3301, Field::A, u"x"), std::out_of_range);
    EXPECT_TRUE(RowTable::isRow(3300));
    EXPECT_FALSE(RowTable::isRow(3301));
}

TEST(HeaderItems, AreTrimmedOnReadingAndPaddedCutOnWriting) {
    RowTable t;
    setHeaderText(t, 8, Field::A, u"  S-12  ");
    EXPECT_EQ(headerText(t, 8, Field::A), u"S-12");
    setHeaderText(t, 0, Field::C, QString(70, u'x'));
    EXPECT_EQ(headerText(t, 0, Field::C), QString(60, u'x'));
    setHeaderNumber(t, 11, Field::C, 1.8f);
    EXPECT_EQ(headerText(t, 11, Field::C), u"1.8");
    setHeaderNumber(t, 15, Field::A, 5000);
    EXPECT_EQ(headerText(t, 15, Field::A), u"5000");
    // Rewriting readings leaves the header fields of the same rows alone.
    t[10].Time.setText(u"09:00");
    t[10].Values[Value::Load] = 500;
    setHeaderText(t, 10, Field::A, u"800");
    t[10].Time.setText(u"09:30");
    EXPECT_EQ(headerText(t, 10, Field::A), u"800");
}

// A number fills the field up to its first NUL: other writers pad with NULs where the program
// pads with blanks, and what follows a NUL is no part of the item.
TEST(HeaderItems, NumbersFillTheFieldUpToItsFirstNul) {
    struct Case {
        std::string_view bytes;
        std::optional<double> number;
    };
    using namespace std::string_view_literals;
    const Case cases[] = {
        {""sv, std::nullopt}, // blanks
        {"\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"sv, std::nullopt},
        {"2"sv, 2.0},
        {"93\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"sv, 93.0},
        {" 2.5 \0x"sv, 2.5}, // blanks, then a NUL and junk
        {"\0"
         "93"sv,
         std::nullopt},            // a NUL before the digits
        {"2 x\0"sv, std::nullopt}, // letters before the NUL
    };
    for (const Case& c : cases) {
        RowTable t;
        t[6].ItemA.setAscii(c.bytes);
        EXPECT_EQ(headerNumber(t, 6, Field::A), c.number) << c.bytes.size();
    }
}

// An item written with the text it holds keeps its bytes, a writer's NULs and what follows them
// included; another text, "05" for "5" too, is written padded with blanks.
TEST(HeaderItems, ItemsKeepTheirPaddingWhenTheirTextStays) {
    RowTable t;
    t[69].ItemC.setAscii(std::string_view("93\0\0x", 5));
    const RecordRow before = t[69];
    setHeaderTextKeepingPadding(t, 69, Field::C, u"93");
    EXPECT_EQ(t[69], before);
    setHeaderTextKeepingPadding(t, 69, Field::C, u"62");
    EXPECT_EQ(t[69].ItemC.view().first(6), QByteArrayView("62    "));
    t[69].ItemC.setAscii("05");
    setHeaderTextKeepingPadding(t, 69, Field::C, u"5");
    EXPECT_EQ(t[69].ItemC.view().first(3), QByteArrayView("5  "));
    t[69].ItemC.fillZero();
    setHeaderTextKeepingPadding(t, 69, Field::C, u"");
    EXPECT_EQ(t[69].ItemC.view().first(3), QByteArrayView("\0\0\0", 3));
}

TEST(HeaderItems, ItemsThatAreNoNumberTakeTheirDefault) {
    RowTable t;
    setHeaderText(t, 10, Field::C, u"abc");
    EXPECT_EQ(ensureHeaderNumber(t, 10, Field::C), 80);
    EXPECT_EQ(headerText(t, 10, Field::C), u"80");
    setHeaderText(t, 10, Field::E, u"0");
    EXPECT_EQ(ensureHeaderNumber(t, 10, Field::E), 1); // also when zero
    setHeaderText(t, 6, Field::A, u"0");
    EXPECT_EQ(ensureHeaderNumber(t, 6, Field::A), 0); // zero stands here
    setHeaderText(t, 11, Field::C, u" 2.5 ");
    EXPECT_EQ(ensureHeaderNumber(t, 11, Field::C), 2.5);
    EXPECT_EQ(headerText(t, 11, Field::C), u"2.5");
}

TEST(HeaderItems, DefaultsOfABlankHeader) {
    RowTable t;
    applyHeaderDefaults(t);
    const struct {
        int row;
        Field field;
        const char16_t* text;
    } expected[] = {
        {0, Field::B, u"1"},    {3, Field::B, u"1"},   {6, Field::A, u"1"},
        {12, Field::C, u"1"},   {13, Field::C, u"1"},  {16, Field::C, u"1"},
        {36, Field::A, u"1"},   {69, Field::A, u"1"},  {70, Field::A, u"1"},
        {31, Field::A, u"1"},   {34, Field::A, u"1"},  {21, Field::B, u"1"},
        {28, Field::B, u"1"},   {9, Field::E, u"1"},   {10, Field::E, u"1"},
        {11, Field::E, u"1"},   {7, Field::B, u"0"},   {15, Field::C, u"0"},
        {14, Field::E, u"0"},   {21, Field::E, u"0"},  {35, Field::A, u"0"},
        {38, Field::C, u"0"},   {39, Field::C, u"0"},  {66, Field::C, u"0"},
        {68, Field::A, u"0"},   {69, Field::C, u"0"},  {10, Field::C, u"80"},
        {11, Field::C, u"1.8"}, {14, Field::A, u"63"}, {15, Field::A, u"5000"},
        {50, Field::C, u"0"},   {60, Field::C, u"0"},
    };
    for (const auto& e : expected)
        EXPECT_EQ(headerText(t, e.row, e.field), QString::fromUtf16(e.text))
            << e.row << " " << int(e.field);
    // Text items and the curve marks' texts have no default.
    EXPECT_EQ(headerText(t, 52, Field::C), u"");
    EXPECT_EQ(headerText(t, 8, Field::A), u"");
}

// The memory of a table let go serves the next table made: the next table must hold only what
// it is given, whether it is written row by row, copied from another or moved over a written one.
TEST(RowTable, ATableMadeFromTheMemoryOfOneLetGoHoldsNothingOfIt) {
    const RowTable empty;
    const auto fill = [](RowTable& t, const char* time, float load) {
        for (int r = 0; r < 3000; ++r) {
            t[r].Time.setAscii(time);
            t[r].Values[0] = load;
        }
    };
    for (int round = 0; round < 3; ++round) {
        {
            RowTable old;
            fill(old, "08:00", 500);
            RowTable other;
            fill(other, "09:00", 700);
        } // both let go: their memory is kept
        RowTable next;
        next[3].Values[2] = 1.5f;
        EXPECT_TRUE(next[0] == empty[0]);
        EXPECT_TRUE(next[2999] == empty[2999]);
        EXPECT_EQ(next[3].Values[2], 1.5f);
        EXPECT_EQ(next.findReadingEnd(), 0);

        RowTable copied;
        fill(copied, "10:00", 900);
        copied = RowTable(); // moved over: blank again, its memory kept
        EXPECT_TRUE(copied == empty);
        copied = next; // copied into the memory of another
        EXPECT_TRUE(copied == next);
        EXPECT_TRUE(copied[2999] == empty[2999]);

        RowTable moved;
        fill(moved, "11:00", 1100);
        moved = std::move(next);
        EXPECT_EQ(moved[3].Values[2], 1.5f);
        EXPECT_TRUE(moved[100] == empty[100]);
    }
}

// A table filled whole (as a reader fills it) holds exactly the rows given, over a written table
// or the memory of one let go; a row that cannot be made leaves it blank, never half filled.
TEST(RowTable, ATableFilledWholeHoldsTheRowsGivenOrNothing) {
    const RowTable empty;
    const auto rowOf = [&empty](int r) {
        RecordRow row = empty[r];
        if (r < 100) {
            row.Time.setAscii("08:00");
            row.Values[0] = float(r);
        }
        return row;
    };
    {
        RowTable old;
        old[3000].Values[0] = 9;
    } // let go: its memory is kept
    RowTable t;
    t[2000].Values[1] = 7; // written before: filling replaces it
    t.assignRows(rowOf);
    EXPECT_EQ(t.findReadingEnd(), 100);
    EXPECT_EQ(t[99].Values[0], 99.0f);
    EXPECT_TRUE(t[2000] == empty[2000]);
    EXPECT_TRUE(t[3000] == empty[3000]);

    EXPECT_THROW(t.assignRows([&](int r) {
        if (r == 50) throw std::runtime_error("no row");
        return rowOf(r);
    }),
                 std::runtime_error);
    EXPECT_TRUE(t == empty);
    t[10].Values[0] = 3; // written again as usual
    EXPECT_EQ(t[10].Values[0], 3.0f);
    EXPECT_TRUE(t[11] == empty[11]);
}

// A table holds its rows up to the last one written (the staging rows keep the equipment of
// every test opened in their first hundred rows): the rows after read, count, compare and copy
// as empty ones, and a row written never moves while later rows are written.
TEST(RowTable, ATableWrittenInItsFirstRowsHoldsTheRestAsEmptyRows) {
    const RowTable empty;
    RowTable first;
    for (int r = 0; r < 40; ++r) first[r].Time.setAscii("08:00");
    RecordRow& kept = first[5];
    kept.Values[0] = 5;
    EXPECT_EQ(first.findReadingEnd(), 40); // row 40 on: the empty row's mark
    EXPECT_EQ(first.findReadingEnd(30), 30);
    EXPECT_EQ(first.findLsEnd(), 0);

    RowTable whole = first;
    whole[3300].ItemA.setText(u"x");
    EXPECT_FALSE(whole == first);
    whole[3300].ItemA.setText(u"");
    EXPECT_TRUE(whole == first);
    EXPECT_TRUE(first == whole);

    first[3300].Values[0] = 7; // written past the rows held: row 5 stays where it was
    EXPECT_EQ(&first[5], &kept);
    EXPECT_EQ(kept.Values[0], 5.0f);
    EXPECT_TRUE(first[2000] == empty[2000]);
    EXPECT_EQ(first.findReadingEnd(), 40);

    RowTable copy = first;
    first.clearMarks();
    EXPECT_TRUE(first[39].Time.is(ReadingEndMark));
    EXPECT_EQ(copy.findReadingEnd(), 40);
    first.reset();
    EXPECT_TRUE(first == empty);
    EXPECT_TRUE(first[3300] == empty[3300]);
}

} // namespace
