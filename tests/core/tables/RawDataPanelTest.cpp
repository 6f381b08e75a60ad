// The equipment panel of the raw data window: each line from its header items, the pressure
// modes of both information blocks, sensors, plate area and load channels, and a test left as
// it was.
#include "core/tables/RawDataPanel.h"
#include "support/QtPrinters.h"

#include "core/model/DataKinds.h"
#include "core/model/RecordTable.h"
#include "core/model/Session.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vrt;

namespace {

// Header items are kept in the session's record table, so a test sets up a panel by writing items.
// The panel is built anew on each call; one stored earlier does not follow later changes to the
// items.
struct PanelFixture {
    std::unique_ptr<Session> s = std::make_unique<Session>();
    PanelFixture() {
        s->test.RecordLayout = Layout::Vrt;
        s->test.StandardCode = 5;
    }
    void item(int row, Field field, QStringView text) {
        setHeaderText(s->test.RecordTable, row, field, text);
    }
    RawDataPanel panel() const { return rawDataPanel(*s); }
};

} // namespace

// One header item serves two lines: 125 is shown as a bore with one decimal, while 80 and 1.25 are
// shown as a calibration factor. Text that is no number reads as a factor of 0.
TEST(RawDataPanel, BoreOrCalibrationFactor) {
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"125", u"千斤顶缸径：125.0"},
        {u"80", u"标定系数：80"}, // a number, without the pattern's point after it
        {u"1.25", u"标定系数：1.25"},
        {u"abc", u"标定系数：0"},
    };
    for (auto [item, expected] : cases) {
        PanelFixture f;
        f.item(0, Field::E, item);
        EXPECT_EQ(f.panel().bore, QString::fromUtf16(expected));
        // The item must keep its own text; "abc" is shown as 0 but not rewritten.
        EXPECT_EQ(headerText(f.s->test.RecordTable, 0, Field::E), QString::fromUtf16(item));
    }
}

TEST(RawDataPanel, NumberCaptionByStandardAndUnit) {
    struct NumberCase {
        int code, testType;
        bool kn;
        const char16_t* prefix;
    };
    // The last two cases differ only in the test type, 1 or 6, which shows that code and unit
    // alone do not settle the caption.
    const NumberCase cases[] = {
        {22, 1, true, u"试验编号："},
        {203, 1, true, u"试桩编号："},
        {5, 1, false, u"试点编号："},
        {5, 6, false, u"试验编号："},
    };
    for (const NumberCase& c : cases) {
        PanelFixture f;
        f.s->test.StandardCode = c.code;
        f.s->test.TestTypeCode = c.testType;
        f.s->test.LoadInKn = c.kn;
        f.item(2, Field::E, u"SZ-3");
        EXPECT_EQ(f.panel().number, QString::fromUtf16(c.prefix) + QStringLiteral("SZ-3"))
            << c.code;
    }
}

TEST(RawDataPanel, JackNumberNeverTakesTheLongNameRows) {
    PanelFixture f;
    f.s->test.RecordLayout = Layout::VrtOil;
    f.item(3, Field::E, u"JK-01");
    f.item(19, Field::C, u"A");
    // The oil layout joins 3 E and 19 C into one number; under the other layout checked below, the
    // same items give 3 E alone.
    EXPECT_EQ(f.panel().jackNumber, u"千斤顶编号：JK-01A");
    f.s->test.RecordLayout = Layout::Vmk;
    EXPECT_EQ(f.panel().jackNumber, u"千斤顶编号：JK-01");
    // 23 E to 25 E of the newer block mark a long project name: "1", first and last row.
    f.s->test.RawInfoPresent = true;
    f.item(23, Field::E, u"1");
    f.item(24, Field::E, u"74");
    f.item(25, Field::E, u"75");
    EXPECT_EQ(f.panel().jackNumber, u"千斤顶编号：JK-01");
}

// Goes through the modes of the older block, 13 C, then lets the newer block, 22 E, take over. The
// mode also decides what the two jack lines mean: rated output and oil pressure, or the
// coefficients a and b.
TEST(RawDataPanel, PressureModesOfBothBlocks) {
    PanelFixture f;
    f.item(4, Field::E, u"5000");
    // A blank item leaves the caption with neither value nor unit.
    f.item(5, Field::E, u"");
    f.item(13, Field::C, u"2");
    RawDataPanel p = f.panel();
    EXPECT_EQ(p.pressureMode, u"压力计算方式：率定");
    EXPECT_EQ(p.jackFirst, u"千斤顶额定出力：5000 kN");
    EXPECT_EQ(p.jackSecond, u"千斤顶额定油压：");

    f.item(13, Field::C, u"3");
    f.item(15, Field::C, u"0.0123");
    // A coefficient that is no number is shown as blank, not as 0.
    f.item(16, Field::C, u"word");
    p = f.panel();
    EXPECT_EQ(p.pressureMode, u"压力计算方式：回归方程");
    EXPECT_EQ(p.jackFirst, u"千斤顶系数a：0.0123");
    EXPECT_EQ(p.jackSecond, u"千斤顶系数b：");
    EXPECT_EQ(headerText(f.s->test.RecordTable, 16, Field::C), u"word"); // read, not emptied

    // An unknown mode in the older block gives an empty line, as there is no other block to fall
    // back on.
    f.item(13, Field::C, u"5");
    EXPECT_EQ(f.panel().pressureMode, u"");

    // The newer block overrides: regression from 29 E and 30 E.
    f.item(13, Field::C, u"1");
    // The newer block's items count only once this flag is set; until then 13 C decides.
    f.s->test.RawInfoPresent = true;
    f.item(22, Field::E, u"3");
    f.item(29, Field::E, u"1.5");
    f.item(30, Field::E, u"-0.25");
    p = f.panel();
    EXPECT_EQ(p.pressureMode, u"压力计算方式：回归方程");
    EXPECT_EQ(p.jackFirst, u"千斤顶系数a：1.5");
    EXPECT_EQ(p.jackSecond, u"千斤顶系数b：-0.25");
    f.item(22, Field::E, u"7"); // outside the table: the older block's caption stays
    EXPECT_EQ(f.panel().pressureMode, u"压力计算方式：计算");
}

// The kind in 9 E picks the wording of the lines, and a blank kind is treated as an oil-pressure
// sensor.
TEST(RawDataPanel, SensorLinesByKind) {
    PanelFixture f;
    f.item(6, Field::E, u"S1");
    f.item(7, Field::E, u"60");
    f.item(8, Field::E, u"2");
    f.item(10, Field::E, u"2");
    RawDataPanel p = f.panel(); // 9 E blank: an oil-pressure sensor, and the item stays blank
    EXPECT_EQ(p.sensor[0], u"油压传感器编号：S1");
    EXPECT_EQ(p.sensor[1], u"油压传感器量程：60 MPa");
    EXPECT_EQ(p.sensor[2], u"油压传感器灵敏度：2.000 mv/V");
    EXPECT_EQ(p.sensor[3], u"使用千斤顶台数：2 台");
    EXPECT_EQ(headerText(f.s->test.RecordTable, 9, Field::E), u"");
    f.item(9, Field::E, u"3");
    f.item(7, Field::E, u"");
    p = f.panel();
    EXPECT_EQ(p.sensor[0], u"测力传感器编号：S1");
    EXPECT_EQ(p.sensor[1], u"测力传感器量程：");
    // A force sensor has no sensitivity line, so the number of jacks moves up from the fourth
    // place to the third, and the fourth holds a single space, not an empty text.
    EXPECT_EQ(p.sensor[2], u"使用千斤顶台数：2 台");
    EXPECT_EQ(p.sensor[3], u" ");
}

TEST(RawDataPanel, PlateAreaAndLoadChannels) {
    PanelFixture f;
    f.item(11, Field::E, u"0.5");
    // The area line is optional: it is missing for loads in kN and, in kPa, when the item is
    // blank.
    EXPECT_FALSE(f.panel().plateArea);
    f.s->test.LoadInKn = false;
    EXPECT_EQ(f.panel().plateArea, QStringLiteral("压板面积(\u33A1)：0.50 \u33A1"));
    f.item(11, Field::E, u"");
    EXPECT_FALSE(f.panel().plateArea);

    // Written to 14 E up to 21 E, one per channel. Only the numbers above zero, 2.5 and 0.001,
    // give a line; blank, "x", -1 and 0 leave theirs empty without moving the others up.
    const char16_t* coefficients[] = {u"2.5", u"", u"x", u"-1", u"0", u"0.001", u"", u""};
    for (int k = 0; k < 8; ++k) f.item(14 + k, Field::E, coefficients[k]);
    for (const QString& line : f.panel().channels) EXPECT_EQ(line, u""); // not eight-gauge
    f.s->test.RawLayout8 = true;
    const RawDataPanel p = f.panel();
    EXPECT_EQ(p.channels[0], u"荷载1系数：2.5");
    EXPECT_EQ(p.channels[5], u"荷载6系数：0.001");
    for (int k : {1, 2, 3, 4, 6, 7}) EXPECT_EQ(p.channels[k], u"") << k;
    // Row 16 is the third coefficient, 14 + 2: the text that gave no line is still in the header.
    EXPECT_EQ(headerText(f.s->test.RecordTable, 16, Field::E), u"x");
}
