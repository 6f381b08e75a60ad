// The table settings: records to the dialog's state and back.
#include "core/report/TableSettings.h"

#include <gtest/gtest.h>

using namespace vrt;

TEST(TableSettings, LoadingAndStoringMapTheRecords) {
    SettingsRecords s;
    validateSettings(s);
    // Record 60 B carries the time edit mode as a number, so "2" here loads as 2 and the 3 set
    // later is stored as "3".
    s.setText(60, Field::B, u"2");
    s.setText(61, Field::A, u"1");
    s.setText(61, Field::B, u"255");
    s.setText(61, Field::C, u"-2147483633");
    s.setText(62, Field::A, u"1");
    s.setText(62, Field::B, u"65280");
    s.setText(65, Field::A, u"1");
    // 65 A and 94 A are both on, though the state allows just one of the two: loading keeps the
    // actual times and drops the load and unload option.
    s.setText(94, Field::A, u"1");
    // Blanks around a flag don't stop it counting as on, and storing writes it back as a plain
    // "1".
    s.setText(79, Field::A, u" 1 ");
    s.setText(90, Field::A, u"1");
    s.setText(90, Field::B, u"blue");
    TableSettingsState st = loadTableSettings(s);
    EXPECT_EQ(st.timeEditMode, 2);
    EXPECT_TRUE(st.byOddEven);
    EXPECT_EQ(st.firstColourLabel(), u"奇数级背景色"_qs);
    EXPECT_EQ(st.secondColourLabel(), u"偶数级背景色"_qs);
    EXPECT_EQ(st.colour1, 255);
    EXPECT_EQ(st.colour2, ButtonFaceColour);
    EXPECT_EQ(st.manualColour, 65280);
    EXPECT_TRUE(st.colourManual && st.actualTimes && st.maxAtMaxLoad && st.gridLines);
    EXPECT_FALSE(st.includeLoadUnload);
    EXPECT_EQ(s.text(94, Field::A), u"0"_qs);     // cleared in the dialog's copy at once
    EXPECT_EQ(st.gridColour, DefaultTableColour); // a colour that is no number

    // Goes through the setter because turning this on also turns the actual times off, which is
    // why 65 A ends as "0" and 94 A as "1".
    st.setIncludeLoadUnload(true);
    EXPECT_FALSE(st.actualTimes);
    st.timeEditMode = 3;
    st.byOddEven = false;
    // Turning the manual colour off clears the flag in 62 A alone; 62 B still holds 65280 after
    // storing.
    st.colourManual = false;
    st.showLoadingTime = true;
    storeTableSettings(st, s);
    struct Case {
        int record;
        Field field;
        const char16_t* value;
    } cases[] = {
        {60, Field::B, u"3"},           {61, Field::A, u"0"},        {61, Field::B, u"255"},
        {61, Field::C, u"-2147483633"}, {62, Field::A, u"0"},        {62, Field::B, u"65280"},
        {64, Field::A, u"1"},           {65, Field::A, u"0"},        {79, Field::A, u"1"},
        {90, Field::A, u"1"},           {90, Field::B, u"15987699"}, {94, Field::A, u"1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(s.text(c.record, c.field), QString::fromUtf16(c.value)) << c.record;
}

TEST(TableSettings, AModeOutsideTheListIsKeptAndDefaultColoursRestore) {
    SettingsRecords s;
    validateSettings(s);
    s.setText(60, Field::B, u"7");
    TableSettingsState st = loadTableSettings(s);
    // -1 stands for a mode the list doesn't have. Storing it leaves record 60 B alone, so the 7
    // survives a load and store.
    EXPECT_EQ(st.timeEditMode, -1);
    EXPECT_EQ(st.firstColourLabel(), u"加载级背景色"_qs);
    st.colour1 = 1;
    // Restoring writes to the records as well as the state: 90 B already holds the button face
    // colour before the store below.
    restoreTableColours(st, s);
    EXPECT_EQ(st.colour1, DefaultTableColour);
    EXPECT_EQ(st.gridColour, ButtonFaceColour);
    EXPECT_EQ(s.text(90, Field::B), u"-2147483633"_qs);
    storeTableSettings(st, s);
    EXPECT_EQ(s.text(60, Field::B), u"7"_qs);
}
