// Header defaults of an opened record file: load step, numeric items, load-settlement rows and
// the raw-data layout flag.
#include "core/files/HeaderDefaults.h"
#include "core/model/Session.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace vrt;

namespace {

// A session whose file carries load-settlement rows, so that only the header is at stake.
std::unique_ptr<Session> withLsRows() {
    auto s = std::make_unique<Session>();
    s->test.RecordTable[0].LsTime.setAscii("0");
    return s;
}

struct LoadStepCase {
    const char* what;
    const char16_t* stored; // nullptr: never written (NULs)
    bool loadInKn;
    float rawLoad;
    const char16_t* item; // 6 B afterwards
    float loadStep;
};

TEST(HeaderDefaults, LoadStepFromItemOrFirstReading) {
    constexpr float Earlier = 7; // what the session held before
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const LoadStepCase cases[] = {
        {"never written, kN", nullptr, true, 600, u"300", 300},
        {"blanks, kPa", u"   ", false, 100, u"100", 100},
        {"blanks, first load 0", u"", true, 0, u"0", 0},
        {"half a step goes to even", u"", true, 601, u"300.5", 300},
        {"a load without a number", u"", true, nan, u"", Earlier},
        {"stored step, half down to even", u"12.5", true, 600, u"12.5", 12},
        {"stored step, half up to even", u" 13.5 ", true, 600, u"13.5", 14},
        {"letters", u"abc", true, 600, u"abc", Earlier},
    };
    for (const LoadStepCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = withLsRows();
        s->test.LoadStep = Earlier;
        s->test.LoadInKn = c.loadInKn;
        s->test.RecordTable[0].Raw[0] = c.rawLoad;
        if (c.stored)
            setHeaderText(s->test.RecordTable, 6, Field::B, c.stored);
        else
            s->test.RecordTable[6].ItemB.fillZero();
        ApplyHeaderDefaults(*s);
        EXPECT_EQ(headerText(s->test.RecordTable, 6, Field::B), QString::fromUtf16(c.item));
        EXPECT_EQ(s->test.LoadStep, c.loadStep);
    }
}

struct ItemDefault {
    int row;
    Field field;
    const char16_t* text;
    bool alsoForZero;
};

const ItemDefault Items[] = {
    {6, Field::A, u"1", true},    {0, Field::B, u"1", false},    {1, Field::B, u"1", false},
    {2, Field::B, u"1", false},   {68, Field::A, u"0", false},   {69, Field::A, u"1", true},
    {70, Field::A, u"1", true},   {14, Field::E, u"0", false},   {15, Field::E, u"0", false},
    {16, Field::E, u"0", false},  {17, Field::E, u"0", false},   {18, Field::E, u"0", false},
    {19, Field::E, u"0", false},  {20, Field::E, u"0", false},   {21, Field::E, u"0", false},
    {12, Field::C, u"1", false},  {10, Field::C, u"80", false},  {11, Field::C, u"1.8", false},
    {14, Field::A, u"63", false}, {15, Field::A, u"5000", true}, {13, Field::C, u"1", false},
    {15, Field::C, u"0", false},  {16, Field::C, u"1", false},   {10, Field::E, u"1", true},
};

// Every item is tested with all others holding the same kind of text, so one pass shows that
// each item takes its own default and none borrows another's.
TEST(HeaderDefaults, ItemsWithoutANumberOrWithZeroTakeTheirDefaults) {
    const char16_t* noNumbers[] = {u"", u"abc", u"1,5", nullptr};
    for (const char16_t* text : noNumbers) {
        SCOPED_TRACE(text ? QString::fromUtf16(text).toStdString() : "NULs");
        auto s = withLsRows();
        for (const ItemDefault& d : Items) {
            if (text)
                setHeaderText(s->test.RecordTable, d.row, d.field, text);
            else
                setHeaderText(s->test.RecordTable, d.row, d.field, QString(60, QChar(0)));
        }
        ApplyHeaderDefaults(*s);
        for (const ItemDefault& d : Items)
            EXPECT_EQ(headerText(s->test.RecordTable, d.row, d.field), QString::fromUtf16(d.text))
                << d.row << " " << int(d.field);
        EXPECT_FALSE(s->DataModified);
    }
    for (const char16_t* zero : {u"0", u"0.0", u" -0 "}) {
        SCOPED_TRACE(QString::fromUtf16(zero).toStdString());
        auto s = withLsRows();
        for (const ItemDefault& d : Items) setHeaderText(s->test.RecordTable, d.row, d.field, zero);
        ApplyHeaderDefaults(*s);
        for (const ItemDefault& d : Items)
            EXPECT_EQ(headerText(s->test.RecordTable, d.row, d.field),
                      d.alsoForZero ? QString::fromUtf16(d.text)
                                    : QString::fromUtf16(zero).trimmed())
                << d.row << " " << int(d.field);
    }
}

TEST(HeaderDefaults, NumbersStayAndNoOtherItemChanges) {
    auto s = withLsRows();
    for (const ItemDefault& d : Items) setHeaderText(s->test.RecordTable, d.row, d.field, u" 2.5");
    setHeaderText(s->test.RecordTable, 6, Field::B, u"40");
    const RowTable before = s->test.RecordTable;
    ApplyHeaderDefaults(*s);
    EXPECT_TRUE(s->test.RecordTable == before);
}

// Two levels of two readings each, as a file without load-settlement rows holds them.
void layOutReadings(Session& s) {
    const struct {
        const char* time;
        float load;
        float gauge;
    } rows[] = {{"--:--", 200, 0}, {"08:00", 200, 1}, {"08:05", 200, 1.5f},
                {"--:--", 400, 0}, {"09:00", 400, 2}, {"09:05", 400, 2.5f}};
    int n = 0;
    for (const auto& r : rows) {
        RecordRow& row = s.test.RecordTable[n++];
        row.Time.setAscii(r.time);
        row.RawTime.setAscii(r.time);
        row.Values[Value::Load] = r.load;
        for (int g = 0; g < 4; ++g) row.Values[Value::Gauge1 + g] = r.gauge;
    }
    s.test.ReadingCount = s.test.RawRowCount = n;
    s.test.StandardCode = 5;
}

TEST(HeaderDefaults, LoadSettlementRowsAreBuiltOnlyWhenTheFileHasNone) {
    auto s = std::make_unique<Session>();
    layOutReadings(*s);
    EXPECT_TRUE(buildMissingLoadSettlementRows(*s));
    EXPECT_EQ(s->test.LsRowCount, 4);
    EXPECT_TRUE(s->test.RecordTable[0].LsTime.is("0"));
    EXPECT_EQ(s->test.RecordTable[2].Values[Value::LsLoad], 400);
    EXPECT_TRUE(s->test.RecordTable[4].LsTime.is("99999"));

    // Rows as read stay, also when the first one holds only blanks.
    for (const char* first : {"0", "     "}) {
        SCOPED_TRACE(first);
        s = std::make_unique<Session>();
        layOutReadings(*s);
        s->test.RecordTable[0].LsTime.setAscii(first);
        s->test.RecordTable[0].Values[Value::LsLoad] = 123;
        s->test.LsRowCount = 1;
        const RowTable before = s->test.RecordTable;
        EXPECT_FALSE(buildMissingLoadSettlementRows(*s));
        EXPECT_EQ(s->test.LsRowCount, 1);
        for (int r = 0; r < 8; ++r) {
            EXPECT_EQ(s->test.RecordTable[r].LsTime, before[r].LsTime) << r;
            EXPECT_EQ(s->test.RecordTable[r].Values, before[r].Values) << r;
        }
    }
}

TEST(HeaderDefaults, RawLayoutFromTheLoadCoefficients) {
    const struct {
        const char16_t* coefficient;
        bool layout8;
    } cases[] = {
        {u"0", false},  {u"19.9", true}, {u"0.5", true},    {u"20", false},
        {u"-3", false}, {u"abc", false}, {u"1E+39", false}, // too large for a single: no count
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.coefficient).toStdString());
        auto s = withLsRows();
        s->test.RawLayout8 = !c.layout8; // the previous test's flag does not stay
        for (int row = 14; row <= 21; ++row)
            setHeaderText(s->test.RecordTable, row, Field::E, u"0");
        setHeaderText(s->test.RecordTable, 18, Field::E, c.coefficient);
        ApplyHeaderDefaults(*s);
        EXPECT_EQ(s->test.RawLayout8, c.layout8);
    }
}

} // namespace
