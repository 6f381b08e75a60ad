// Settling the header of a just-read file.
#include "core/files/NormaliseHeader.h"
#include "core/model/Session.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vrt;

namespace {

// A session as the reader leaves it: `records` rows read, header items as given.
std::unique_ptr<Session>
readWith(int records, std::initializer_list<std::tuple<int, Field, const char16_t*>> items,
         int layout = Layout::Vrt) {
    auto s = std::make_unique<Session>();
    // Settings are put in order here, before the session is handed out, so a test that needs
    // another option sets its cell on the returned session and that later value holds.
    validateSettings(s->options.SettingsTable);
    s->test.RecordLayout = layout;
    // All three time fields are filled because the readings, the raw rows and the load-settlement
    // rows are counted separately; a row lacking one of them would not stand for a fully read
    // record.
    for (int r = 0; r < records; ++r) {
        s->test.RecordTable[r].Time.setAscii("08:00");
        s->test.RecordTable[r].RawTime.setAscii("08:00");
        s->test.RecordTable[r].LsTime.setAscii("5");
    }
    // Header items share RecordTable with the readings, in fields A to E of a row. An item may
    // therefore lie far behind the last reading, such as 69 C in a table of 10 records.
    for (const auto& [row, field, text] : items)
        setHeaderText(s->test.RecordTable, row, field, text);
    // The count starts as the number of rows read; NormaliseHeader lowers it when an end mark
    // stands earlier in the table.
    s->test.ReadingCount = records;
    return s;
}

TEST(NormaliseHeader, CountsEndAtTheFirstMarkOrBehindTheLastRecord) {
    auto s = readWith(120, {});
    // Index 80 is the 81st row, so 80 readings stand before the mark. Only Time is overwritten:
    // RawTime and LsTime run on, which is why their counts stay at 120 below.
    s->test.RecordTable[80].Time.setAscii("11111");
    NormaliseHeader(*s, "/d/a.vrt", true);
    EXPECT_EQ(s->test.ReadingCount, 80);
    EXPECT_EQ(s->test.RawRowCount, 120);
    EXPECT_EQ(s->test.LsRowCount, 120);
    // The row right behind the 120 read ones is closed with a mark of its own in each column,
    // "11111" for Time and "99999" for LsTime, even though Time already has a mark at row 80.
    EXPECT_TRUE(s->test.RecordTable[120].Time.is("11111"));
    EXPECT_TRUE(s->test.RecordTable[120].LsTime.is("99999"));
    EXPECT_EQ(s->CurrentFilePath, u"/d/a.vrt");

    // With the last argument false the header is settled without making the file the session's
    // current one, so the path set beforehand must survive.
    auto batch = readWith(10, {});
    batch->CurrentFilePath = QStringLiteral("/d/current.vrt");
    NormaliseHeader(*batch, "/d/other.vrt", false);
    EXPECT_EQ(batch->CurrentFilePath, u"/d/current.vrt");
}

// Rows 22 E, 29 E and 30 E keep the pressure computation and its coefficients as first
// transferred: copied once, when an older file is stamped, and never again, whatever 13 C holds.
TEST(NormaliseHeader, VersionStampKeepsTheFirstPressureParameters) {
    struct Case {
        const char16_t* version;
        const char16_t* mode;
        bool rawInfo;
        const char16_t* stamped;
        const char16_t* e22;
        const char16_t* e29;
        const char16_t* e30;
    } cases[] = {
        {u"2.0.7", u"3", true, u"2.0.7", u"", u"", u""},
        {u"2.1.3", u"3", true, u"2.1.3", u"", u"", u""},
        {u"2.0.6", u"1", false, u"2.0.0ab", u"1", u"", u""},
        {u"", u"3", false, u"2.0.0ab", u"3", u"0.12", u"0.015"},
        {u"2.0.6", u"x", false, u"2.0.0ab", u"x", u"0.12", u"0.015"},
        {u"3.0", u"1", false, u"2.0.0ab", u"1", u"", u""},
        {u"2.0.0ab", u"1", false, u"2.0.0ab", u"old", u"old", u"old"},
        {u"2.0.0ab", u"", false, u"2.0.0ab", u"old", u"old", u"old"},
        {u"2.0.0ab", u"x", false, u"2.0.0ab", u"old", u"old", u"old"},
    };
    // Versions 2.0.7 and 2.1.3 keep their text and report raw info. The others end as 2.0.0ab
    // without it, 3.0 included, so a higher number alone is not enough.
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.version).toStdString() + " / " +
                     QString::fromUtf16(c.mode).toStdString());
        auto s = readWith(10, {{0, Field::D, c.version},
                               {13, Field::C, c.mode},
                               {15, Field::C, u"0.12"},
                               {16, Field::C, u"0.015"}});
        // A file already stamped gets recognisable texts in the three target cells. If the copy
        // ran again, "old" would give way to the mode from 13 C or the coefficients from 15 C and
        // 16 C.
        if (QString::fromUtf16(c.version) == u"2.0.0ab")
            for (int row : {22, 29, 30}) setHeaderText(s->test.RecordTable, row, Field::E, u"old");
        NormaliseHeader(*s, "/d/a.vrt", true);
        EXPECT_EQ(s->test.RawInfoPresent, c.rawInfo);
        EXPECT_EQ(headerText(s->test.RecordTable, 0, Field::D), QString::fromUtf16(c.stamped));
        // The mode is copied as text, even "x". The coefficients follow for "3" and "x" but not
        // for "1": an empty version with mode 3 gives 3, 0.12 and 0.015, while 2.0.6 with mode 1
        // gives only the 1.
        EXPECT_EQ(headerText(s->test.RecordTable, 22, Field::E), QString::fromUtf16(c.e22));
        EXPECT_EQ(headerText(s->test.RecordTable, 29, Field::E), QString::fromUtf16(c.e29));
        EXPECT_EQ(headerText(s->test.RecordTable, 30, Field::E), QString::fromUtf16(c.e30));
    }
}

TEST(NormaliseHeader, StandardCodeFromTheCodeOrElseTheName) {
    struct Case {
        const char16_t* code;
        const char16_t* name;
        int expected;
        const char16_t* stored;
    } cases[] = {
        {u"5", u"JGJ106-2014快速", 5, u"5"},
        {u"", u"JGJ106-2014慢速", 5, u"5"},
        {u"", u"no such standard", 0, u"0"},
        {u"", u"", 0, u"0"},
        {u"4.5", u"", 4, u"4.5"},
    };
    // A code found by name is written back to 69 C, and an unknown or empty name stores "0". A
    // code that is present keeps its text: "4.5" counts as 4 but is not rewritten.
    for (const auto& c : cases) {
        auto s = readWith(10, {{69, Field::C, c.code}, {72, Field::C, c.name}});
        NormaliseHeader(*s, "/d/a.vrt", true);
        EXPECT_EQ(s->test.StandardCode, c.expected) << QString::fromUtf16(c.name).toStdString();
        EXPECT_EQ(headerText(s->test.RecordTable, 69, Field::C), QString::fromUtf16(c.stored));
    }
}

TEST(NormaliseHeader, AnchorLoadsGeneratorModeAndTheUpliftReport) {
    // Under code 23 a 0 in 7 B is replaced by five load steps: 6 B holds 50, so the maximum
    // becomes 5 × 50 = 250.
    auto anchor = readWith(10, {{69, Field::C, u"23"}, {7, Field::B, u"0"}, {6, Field::B, u"50"}});
    NormaliseHeader(*anchor, "/d/a.vrt", true);
    EXPECT_EQ(anchor->test.MaxTestLoad, 250);
    EXPECT_EQ(anchor->test.LoadStep, 50);

    // The same two items under other codes leave both loads at 0, so the rule must match code 23
    // exactly and not spread to 203.
    for (const char16_t* code : {u"203", u"5"}) {
        auto pile = readWith(10, {{69, Field::C, code}, {7, Field::B, u"0"}, {6, Field::B, u"50"}});
        NormaliseHeader(*pile, "/d/a.vrt", true);
        EXPECT_EQ(pile->test.MaxTestLoad, 0);
        EXPECT_EQ(pile->test.LoadStep, 0);
    }

    // For code 21 a mode of 0 in 66 C is raised to 1, while a 2 is kept.
    auto mode1 = readWith(10, {{69, Field::C, u"21"}, {66, Field::C, u"0"}});
    NormaliseHeader(*mode1, "/d/a.vrt", true);
    EXPECT_EQ(mode1->test.LsGeneratorMode, 1);
    auto mode2 = readWith(10, {{69, Field::C, u"21"}, {66, Field::C, u"2"}});
    NormaliseHeader(*mode2, "/d/a.vrt", true);
    EXPECT_EQ(mode2->test.LsGeneratorMode, 2);

    // The uplift chart is the test's own report choice; the user's settings stay.
    auto uplift = readWith(10, {{69, Field::C, u"13"}});
    // The setting is put to "0" first, so switching the curves on through the user's settings
    // instead of the test would show in the last check.
    uplift->options.SettingsTable.setText(11, Field::B, u"0");
    NormaliseHeader(*uplift, "/d/a.vrt", true);
    EXPECT_EQ(uplift->test.ReportUpliftCurves, true);
    EXPECT_EQ(uplift->options.SettingsTable.text(11, Field::B), u"0");
    auto custom = readWith(10, {{69, Field::C, u"9"}, {36, Field::A, u"5"}});
    NormaliseHeader(*custom, "/d/a.vrt", true);
    EXPECT_EQ(custom->test.ReportUpliftCurves, true); // by the new file's own category
}

TEST(NormaliseHeader, AxesFixedByTheUserOrChosenByTheProgram) {
    // Steps in the file were fixed by the engineer: they hold whatever the automatic-axes option.
    for (const char16_t* automatic : {u"0", u"1"}) {
        auto fixed =
            readWith(10, {{69, Field::C, u"5"}, {38, Field::C, u"200"}, {39, Field::C, u"5"}});
        fixed->options.SettingsTable.setText(70, Field::A, automatic);
        NormaliseHeader(*fixed, "/d/a.vrt", true);
        SCOPED_TRACE(QString::fromUtf16(automatic).toStdString());
        EXPECT_TRUE(fixed->test.ManualAxes);
        EXPECT_EQ(fixed->test.AxisStepLoad, 200);
        EXPECT_EQ(fixed->test.AxisStepSettlement, 5);
        EXPECT_EQ(fixed->options.SettingsTable.text(70, Field::A), automatic);
    }

    auto zero = readWith(10, {{69, Field::C, u"5"}, {38, Field::C, u"200"}, {39, Field::C, u"0"}});
    zero->options.SettingsTable.setText(70, Field::A, u"0");
    // 7 matches neither item, so it tells a step left alone from one read as 200 or reset to 0.
    // One zero step is enough to drop both.
    zero->test.AxisStepLoad = 7;
    NormaliseHeader(*zero, "/d/a.vrt", true);
    EXPECT_FALSE(zero->test.ManualAxes);
    EXPECT_EQ(zero->test.AxisStepLoad, 7);

    // Standards 66 and 67 always choose their own steps, without touching the user's option.
    auto anchor =
        readWith(10, {{69, Field::C, u"66"}, {38, Field::C, u"200"}, {39, Field::C, u"5"}});
    // Steps of 200 and 5 fix the axes under code 5, as above; here the code overrides them.
    anchor->options.SettingsTable.setText(70, Field::A, u"0");
    NormaliseHeader(*anchor, "/d/a.vrt", true);
    EXPECT_FALSE(anchor->test.ManualAxes);
    EXPECT_EQ(anchor->options.SettingsTable.text(70, Field::A), u"0");
}

TEST(NormaliseHeader, ChannelsStrokeColumnPlateAndLoadUnit) {
    // Row 24 B switches off index 7 alone; gauges whose items were not given count as in use.
    auto s = readWith(10, {{24, Field::B, u"0"}, {35, Field::A, u"1"}, {3, Field::B, u"0.5"}});
    NormaliseHeader(*s, "/d/a.vrt", true);
    EXPECT_EQ(s->test.ChannelEnabled, (std::array<int, 12>{1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1}));
    EXPECT_EQ(headerText(s->test.RecordTable, 31, Field::A), u"1");
    EXPECT_TRUE(s->test.StrokeColumnOn);
    // The stroke column is on through 35 A, but 37 A was not given, so the initial stroke is
    // reported missing. The next session supplies 12.5 there and clears the flag.
    EXPECT_TRUE(s->test.InitialStrokeMissing);
    // 0.5 has an exact binary form, so comparing the float for equality is reliable here.
    EXPECT_EQ(s->test.PlateArea, 0.5f);
    EXPECT_TRUE(s->test.LoadInKn);
    EXPECT_EQ(headerText(s->test.RecordTable, 36, Field::A), u"1");

    auto known = readWith(10, {{35, Field::A, u"1"}, {37, Field::A, u"12.5"}});
    NormaliseHeader(*known, "/d/a.vrt", true);
    EXPECT_FALSE(known->test.InitialStrokeMissing);

    // The Vmk layout has the column forced off, and 35 A is rewritten to "0" so that header and
    // flag agree.
    auto vmk = readWith(10, {{35, Field::A, u"1"}}, Layout::Vmk);
    NormaliseHeader(*vmk, "/d/a.vmk", true);
    EXPECT_FALSE(vmk->test.StrokeColumnOn);
    EXPECT_EQ(headerText(vmk->test.RecordTable, 35, Field::A), u"0");

    const std::tuple<const char16_t*, const char16_t*, bool, int> units[] = {
        {u"0", u"2", false, 0},
        {u"0", u"5", false, 1},
        {u"", u"5", true, 1},
        {u"40000", u"5", false, 1},
    };
    // Only the blank 36 A gives kN; "0" and the out-of-the-way 40000 do not. The test type follows
    // the standard code, not the unit: code 2 gives 0 and code 5 gives 1 with the same "0" stored.
    for (const auto& [stored, code, kn, type] : units) {
        auto p = readWith(10, {{36, Field::A, stored}, {69, Field::C, code}});
        NormaliseHeader(*p, "/d/a.vrt", true);
        EXPECT_EQ(p->test.LoadInKn, kn) << QString::fromUtf16(stored).toStdString();
        EXPECT_EQ(p->test.TestTypeCode, type);
    }
}

} // namespace
