// The equipment dialog without its window: the boxes from the header (defaults shown, the test
// untouched) and the calibration factor of every mode and sensor kind.
#include "core/files/Equipment.h"

#include "core/model/Session.h"

#include <gtest/gtest.h>

using namespace vrt;

namespace {

TEST(Equipment, OpeningShowsDefaultsWithoutChangingTheTest) {
    Session s;
    RowTable& t = s.test.RecordTable;
    setHeaderText(t, 6, Field::A, u"0");
    setHeaderText(t, 14, Field::A, u"abc");
    // The escape takes exactly four hex digits, so the text is H, the control character U+0001 and
    // the digit 1. The box shows nothing at all instead of the readable part.
    setHeaderText(t, 40, Field::A, u"H\u00011");
    // A copy, since t refers to the live table and would compare equal to itself whatever
    // loadEquipment did.
    const RowTable before = t;
    const EquipmentEntries e = loadEquipment(s).entries;
    EXPECT_EQ(e.jacks, u"1");
    EXPECT_EQ(e.pressure, u"63");
    EXPECT_EQ(e.output, u"5000");
    EXPECT_EQ(e.range, u"80");
    EXPECT_EQ(e.sensitivity, u"1.8");
    EXPECT_TRUE(e.oilSensor);   // an empty 12 C is sensor kind 1
    EXPECT_FALSE(e.regression); // an empty 13 C is the formula
    EXPECT_EQ(e.host, u"");     // "&" is no character of a header
    EXPECT_TRUE(t == before);
    EXPECT_TRUE(s.test.RecordTableVmk == decltype(s.test.RecordTableVmk){});

    // Text that is no number falls back to 63, but a stored 0 gives an empty box. The factor then
    // becomes empty too and does not keep the earlier x.
    setHeaderText(t, 14, Field::A, u"0"); // a stored 0 shows empty, and so does the factor
    const EquipmentEntries zero = loadEquipment(s).entries;
    EXPECT_EQ(zero.pressure, u"");
    EXPECT_EQ(calibrationFactor(zero, QStringLiteral("x")), u"");
}

TEST(Equipment, ModesSensorKindsAndTheJackNumberFollowTheItems) {
    struct Case {
        const char16_t *kind, *mode, *a, *b;
        bool oil, regression;
        const char16_t *pressure, *output;
    };
    // Kinds 1 and 2 are both oil sensors. The mode is compared as a number, so 3.0 counts as 3. In
    // regression a zero a is shown as it stands, and in mode 1 the values in 15 C and 16 C are
    // ignored for the rated defaults.
    const Case cases[] = {
        {u"2", u"3.0", u"0", u"0.0125", true, true, u"0", u"0.0125"},
        {u"3", u"3", u"1.5", u"5", false, true, u"1.5", u"5"},
        {u"1", u"1", u"0", u"5", true, false, u"63", u"5000"},
    };
    for (const Case& c : cases) {
        Session s;
        RowTable& t = s.test.RecordTable;
        setHeaderText(t, 12, Field::C, c.kind);
        setHeaderText(t, 13, Field::C, c.mode);
        setHeaderText(t, 15, Field::C, c.a);
        setHeaderText(t, 16, Field::C, c.b);
        const EquipmentEntries e = loadEquipment(s).entries;
        EXPECT_EQ(e.oilSensor, c.oil);
        EXPECT_EQ(e.regression, c.regression);
        EXPECT_EQ(e.pressure, c.pressure);
        EXPECT_EQ(e.output, c.output);
    }
    struct Jack {
        int layout;
        const char16_t* tail;
        QString shown;
    };
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
    // The 20 letters fill 12 A, and 19 C continues them only in the Vrt layout. The tail X0 is not
    // shown, while 12 and XY are.
    const Jack jacks[] = {{Layout::Vrt, u"12", letters + QStringLiteral("12")},
                          {Layout::Vrt, u"XY", letters + QStringLiteral("XY")},
                          {Layout::Vrt, u"X0", letters},
                          {Layout::Vmk, u"12", letters}};
    for (const Jack& j : jacks) {
        Session s;
        s.test.RecordLayout = j.layout;
        setHeaderText(s.test.RecordTable, 12, Field::A, letters);
        setHeaderText(s.test.RecordTable, 19, Field::C, j.tail);
        EXPECT_EQ(loadEquipment(s).entries.jackNumber, j.shown);
    }
}

TEST(Equipment, TheStrokeBoxesFollowTheStrokeChannel) {
    Session s;
    setHeaderText(s.test.RecordTable, 37, Field::A, u"12");
    setHeaderText(s.test.RecordTable, 38, Field::A, u"LX-50");
    EquipmentForm off = loadEquipment(s);
    EXPECT_FALSE(off.wireEnabled);
    // With the channel off the boxes stay empty although both items hold text, so stored stroke
    // data is hidden and not lost: it appears as soon as the channel is on.
    EXPECT_EQ(off.entries.initialStroke, u"");
    EXPECT_EQ(off.entries.wireModel, u"");
    s.test.StrokeColumnOn = true;
    EquipmentForm on = loadEquipment(s);
    // The stroke is shown with one decimal, 12 as 12.0, while the model text is shown unchanged.
    // Text that is no number leaves the stroke box empty.
    EXPECT_EQ(on.entries.initialStroke, u"12.0");
    EXPECT_EQ(on.entries.wireModel, u"LX-50");
    setHeaderText(s.test.RecordTable, 37, Field::A, u"ab");
    EXPECT_EQ(loadEquipment(s).entries.initialStroke, u"");
}

TEST(Equipment, TheCalibrationFactorOfEachModeAndSensor) {
    struct Case {
        bool oil, regression;
        const char16_t *p, *f, *n, *r, *sens;
        const char16_t* factor; // the box showing "keep" before
    };
    // In the oil rows with range 80 the factor works out as 15 * 1.8 * 63 / 5000 = 0.3402, shown
    // as 0.340, and in regression as 15 * 1.8 * 0.02 = 0.540 whatever a is. For the other sensor
    // it is the sensitivity over the jacks, 2.5 / 2 = 1.250. Halves round to the even number: 2.5
    // jacks count as 2 and 3.5 as 4. Tiny positive results show as 0.001.
    const Case cases[] = {
        {true, false, u"63", u"5000", u"1", u"80", u"1.8", u"0.340"},
        {true, false, u"63", u"5000", u"2.5", u"80", u"1.8", u"0.170"},
        {true, false, u"63", u"5000", u"0.4", u"80", u"1.8", u"0.001"},
        {true, false, u"-63", u"5000", u"1", u"80", u"1.8", u"-0.340"},
        {true, false, u"1", u"5000", u"1", u"80", u"0.001", u"0.001"},
        {true, false, u"0", u"5000", u"1", u"80", u"1.8", u""},
        {true, true, u"0", u"0.02", u"1", u"80", u"1.8", u"0.540"},
        {true, true, u"-4", u"0.02", u"1", u"80", u"1.8", u"0.540"},
        {true, true, u"0", u"-0.02", u"1", u"80", u"1.8", u""},
        {false, false, u"63", u"5000", u"2", u"80", u"2.5", u"1.250"},
        {false, false, u"63", u"5000", u"3.5", u"80", u"2.5", u"0.625"},
        {false, false, u"63", u"5000", u"2", u"80", u"-2.5", u"keep"},
        {false, true, u"63", u"5000", u"", u"80", u"2.5", u""},
        {true, true, u"0", u"0.02", u"1", u"0", u"1.8", u""},
        {false, false, u"63", u"5000", u"2", u"abc", u"2.5", u""},
    };
    for (const Case& c : cases) {
        EquipmentEntries e;
        e.oilSensor = c.oil;
        e.regression = c.regression;
        e.pressure = QString::fromUtf16(c.p);
        e.output = QString::fromUtf16(c.f);
        e.jacks = QString::fromUtf16(c.n);
        e.range = QString::fromUtf16(c.r);
        e.sensitivity = QString::fromUtf16(c.sens);
        SCOPED_TRACE(QString::fromUtf16(c.factor).toStdString());
        // The second argument is what the box shows already. Only the negative sensitivity of the
        // sensor that is not oil leaves it there; other unusable input, such as a range of 0 or
        // abc, empties the box.
        EXPECT_EQ(calibrationFactor(e, QStringLiteral("keep")), c.factor);
    }
}

} // namespace
