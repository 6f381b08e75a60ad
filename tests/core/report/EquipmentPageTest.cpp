// The printed equipment information page: labels by family and by jack and sensor mode, the
// number forms of the jack values, the row heights that long texts ask for, the draw-wire table
// and the signature block; printing leaves the open test as it was.
#include "core/report/EquipmentPage.h"

#include "core/model/Header.h"

#include "core/model/Session.h"
#include "support/RecordedTables.h"

#include <gtest/gtest.h>

using namespace vrt;

namespace {

// Writes one header item into the open test's RecordTable, addressed by row and column as the page
// reads it. It has to run before printing, because printedEquipment records the page as the
// session stands at that moment.
void setEquipmentItem(Session& s, int row, Field field, const QString& text) {
    setHeaderText(s.test.RecordTable, row, field, text);
}

// Prints the page into a fresh document and reads the tables back from its recorded calls. The
// tests rely on the order of the result: index 0 is the heading, 1 the equipment table and 2 the
// draw-wire table when there is one. Pass `out` to check what lies outside the tables, such as the
// title paragraph or the text boxes; whatever it held before is replaced.
std::vector<RecordedTable> printedEquipment(const Session& s, ReportDocument* out = nullptr) {
    ReportDocument doc;
    PrintDeviceInfo(doc, s, QStringLiteral("/nonexistent"));
    std::vector<RecordedTable> tables = recordedTables(doc);
    if (out) *out = doc;
    return tables;
}

} // namespace

TEST(EquipmentPage, NeverEnteredEquipmentPrintsOilSensorAndRegressionRowsAndLeavesTheTestAlone) {
    Session s;
    // Row 13, column A is the first part of the page title; the page adds 设备信息表 to it, as the
    // paragraph expected below shows.
    setEquipmentItem(s, 13, Field::A, QStringLiteral("单桩竖向抗压静载试验"));
    // A host number no header may hold, and a sensor kind that is no number.
    setEquipmentItem(s, 40, Field::A,
                     QStringLiteral("H\x01"
                                    "7"));
    // The literal above stays in two pieces because \x takes in every hex digit that follows:
    // "\x017" would be one character, not the control character 1 and then a 7. The sensor kind
    // "abc" has to print as the oil-pressure sensor, the same as kinds 1 and 2 do.
    setEquipmentItem(s, 12, Field::C, QStringLiteral("abc"));
    // A full copy taken before printing. The comparison at the end of the test fails if printing
    // writes so much as a default or a tidied value back into the table.
    const RowTable before = s.test.RecordTable;
    ReportDocument doc;
    const std::vector<RecordedTable> t = printedEquipment(s, &doc);
    ASSERT_EQ(t.size(), 2u); // no draw-wire table: the stroke channel is off
    EXPECT_TRUE(
        doc.calls().contains(QStringLiteral("paragraph \"单桩竖向抗压静载试验设备信息表\"")));
    const RecordedTable& eq = t[1];
    EXPECT_EQ(eq.cell(2, 2), QString());
    // The jack mode in row 13, column C was not set, and the page then takes the coefficient and
    // constant labels of mode 3. Their values were not entered either, so the cell beside the
    // label stays empty.
    EXPECT_EQ(eq.cell(8, 1), QStringLiteral("千斤顶系数b:"));
    EXPECT_EQ(eq.cell(8, 2), QString());
    EXPECT_EQ(eq.cell(9, 1), QStringLiteral("千斤顶常数a:"));
    EXPECT_EQ(eq.cell(8, 3), QStringLiteral("传感器量程(MPa):"));
    EXPECT_EQ(eq.cell(9, 3), QStringLiteral("传感器灵敏度(mv/V):"));
    EXPECT_EQ(eq.cell(10, 4), QStringLiteral("油压传感器"));
    EXPECT_EQ(s.test.RecordTable, before);
}

// The jack mode picks both the labels and the items behind them. Mode 3 prints 16C in row 8 and
// 15C in row 9; mode 1 prints 15A and 14A there instead. The sensor kind is independent of the
// mode: 1 and 2 name the oil-pressure sensor, 3 the force sensor.
TEST(EquipmentPage, JackAndSensorValuesTakeTheirNumberForms) {
    // The item members are named after the row and column they are stored in. The cases fill the
    // members by position, so a new member must go in at the same place in each case.
    struct Case {
        const char16_t *mode, *item16C, *item15C, *item15A, *item14A, *kind;
        const char16_t *label8, *value8, *label9, *value9, *sensorKind;
    };
    // The mode is accepted with blanks around it (" 3 "). Numbers are rewritten: 0.123456789
    // becomes 0.1234568, 1.5e-3 becomes 0.0015 and "500." loses its point. Text that is no number,
    // such as "x1", prints as entered.
    const Case cases[] = {
        {u" 3 ", u"2", u"0.123456789", u"", u"", u"2", u"千斤顶系数b:", u"2", u"千斤顶常数a:",
         u"0.1234568", u"油压传感器"},
        {u"3", u"1.5e-3", u"x1", u"", u"", u"1", u"千斤顶系数b:", u"0.0015", u"千斤顶常数a:", u"x1",
         u"油压传感器"},
        {u"1", u"", u"", u"500.", u"63", u"3", u"额定出力(kN):", u"500", u"额定油压(MPa):", u"63",
         u"测力传感器"},
    };
    for (const Case& c : cases) {
        Session s;
        setEquipmentItem(s, 13, Field::C, QString::fromUtf16(c.mode));
        setEquipmentItem(s, 16, Field::C, QString::fromUtf16(c.item16C));
        setEquipmentItem(s, 15, Field::C, QString::fromUtf16(c.item15C));
        setEquipmentItem(s, 15, Field::A, QString::fromUtf16(c.item15A));
        setEquipmentItem(s, 14, Field::A, QString::fromUtf16(c.item14A));
        setEquipmentItem(s, 12, Field::C, QString::fromUtf16(c.kind));
        // The table is copied out by value. printedEquipment returns a temporary vector, so a
        // reference to its element would dangle after this statement.
        const RecordedTable eq = printedEquipment(s)[1];
        SCOPED_TRACE(QString::fromUtf16(c.mode).toStdString());
        EXPECT_EQ(eq.cell(8, 1), QString::fromUtf16(c.label8));
        EXPECT_EQ(eq.cell(8, 2), QString::fromUtf16(c.value8));
        EXPECT_EQ(eq.cell(9, 1), QString::fromUtf16(c.label9));
        EXPECT_EQ(eq.cell(9, 2), QString::fromUtf16(c.value9));
        EXPECT_EQ(eq.cell(10, 4), QString::fromUtf16(c.sensorKind));
    }
}

// The limits for gauge numbers are multiples of 19 characters: 2 x 19 = 38 and 3 x 19 = 57. The
// lengths below sit on both sides of each limit, so a limit that moves by one character fails.
TEST(EquipmentPage, LongTextsRaiseTheirRows) {
    // Gauge numbers: 38 characters keep 600, 39 and 57 give 900, 58 gives 1050.
    for (const auto& [length, height] :
         {std::pair{38, ""}, {39, "900"}, {57, "900"}, {58, "1050"}}) {
        Session s;
        setEquipmentItem(s, 62, Field::C, QString(length, QLatin1Char('7')));
        const RecordedTable eq = printedEquipment(s)[1];
        // A row that keeps the default height has no RowHeight setting of its own. value_or turns
        // that into an empty string, which equals the "" expected for 38 characters.
        EXPECT_EQ(eq.value(TableSetting::RowHeight, 2, 0).value_or(QString()),
                  QString::fromLatin1(height))
            << length;
        EXPECT_EQ(eq.cell(2, 4), QString(length, QLatin1Char('7')));
    }
    // "工程名称:" and the name: 30 characters keep 600, 31 give 580.
    for (const auto& [length, raised] : {std::pair{25, false}, {26, true}}) {
        // The label 工程名称: counts as five characters, so names of 25 and 26 characters make the 30
        // and 31 named above. Row 1 gets a height of its own just in the second case, while row 0
        // records 600 in both.
        Session s;
        storeProjectName(s, QString(length, QChar(0x540D)));
        const RecordedTable heading = printedEquipment(s)[0];
        EXPECT_EQ(heading.value(TableSetting::RowHeight, 1, 0).has_value(), raised) << length;
        EXPECT_EQ(heading.value(TableSetting::RowHeight, 0, 0), QStringLiteral("600"));
    }
}

// The jack number is 12A, followed by the tail in 19C if the tail's last character allows it.
// "-05" ends in 5 and is joined, "-10" ends in 0 and is dropped whole. 号 is dropped too, so
// "letter" can't be tested with QChar::isLetter, which accepts Chinese characters.
TEST(EquipmentPage, JackNumberGoesOnOnlyWhenItsTailEndsInADigitOneToNineOrALetter) {
    for (const auto& [tail, printed] :
         {std::pair{u"-05", u"J1-05"}, {u"-0B", u"J1-0B"}, {u"-10", u"J1"}, {u"号", u"J1"}}) {
        Session s;
        setEquipmentItem(s, 12, Field::A, QStringLiteral("J1"));
        setEquipmentItem(s, 19, Field::C, QString::fromUtf16(tail));
        EXPECT_EQ(printedEquipment(s)[1].cell(6, 2), QString::fromUtf16(printed));
    }
    // The height follows the joined text: 20 and 19 characters stay under the limit separately,
    // but together make 39, and the row gets 900. The tail ends in K, so it is joined.
    Session s;
    setEquipmentItem(s, 12, Field::A, QString(20, QLatin1Char('J')));
    setEquipmentItem(s, 19, Field::C, QString(19, QLatin1Char('K')));
    EXPECT_EQ(printedEquipment(s)[1].value(TableSetting::RowHeight, 6, 0), QStringLiteral("900"));
}

TEST(EquipmentPage, HeadingLabelsFollowTheTestFamily) {
    struct Case {
        int standard, type;
        bool kn;
        const char16_t *number, *size, *length;
    };
    // Codes 203 and 202 share type and load unit, so the code alone turns the pile labels into
    // anchor labels. Type 6 gives the anchor labels under code 1 as well. Code 291 gives the plate
    // labels, where the item "2" prints as an area with two decimals, 2.00.
    const Case cases[] = {
        {203, 1, true, u"试桩编号: P7", u"桩 径(mm): 800", u"桩 长(m): 2"},
        {202, 1, true, u"试验编号: P7", u"锚孔直径: 800", u"锚固段长度: 2"},
        {1, 6, false, u"试验编号: P7", u"锚孔直径: 800", u"锚固段长度: 2"},
        {291, 0, false, u"试点编号: P7", u"最大试验荷载(kPa): 800", u" 压板面积(\u33A1):2.00"},
    };
    for (const Case& c : cases) {
        Session s;
        s.test.StandardCode = c.standard;
        s.test.TestTypeCode = c.type;
        s.test.LoadInKn = c.kn;
        // The same four items go into each case, so any difference in the printed heading comes
        // from the family and not from the data.
        setEquipmentItem(s, 8, Field::A, QStringLiteral("P7"));
        setEquipmentItem(s, 9, Field::A, QStringLiteral("2024-05-01"));
        setEquipmentItem(s, 10, Field::A, QStringLiteral("800"));
        setEquipmentItem(s, 11, Field::A, QStringLiteral("2"));
        const RecordedTable heading = printedEquipment(s)[0];
        SCOPED_TRACE(c.standard);
        EXPECT_EQ(heading.cell(1, 3), QString::fromUtf16(c.number));
        EXPECT_EQ(heading.cell(2, 1), QString::fromUtf16(c.size));
        EXPECT_EQ(heading.cell(2, 2), QString::fromUtf16(c.length));
        EXPECT_EQ(heading.cell(2, 3), QStringLiteral("检测日期: 2024-05-01"));
    }
}

TEST(EquipmentPage, HorizontalHeadingTakesItsOwnTableRowsSaveAnAnchorNumberAndDate) {
    Session s;
    s.test.DataKind = DataKindCode::Horizontal;
    s.test.RecordTableSP[0].Text2.setText(u"水平工程");
    s.test.RecordTableSP[1].Text2.setText(u"H2");
    s.test.RecordTableSP[2].Text2.setText(u"2026-01-02");
    // The ordinary header gets a different number and date on purpose: the printed text then tells
    // which of the two tables it was read from.
    setEquipmentItem(s, 8, Field::A, QStringLiteral("P7"));
    setEquipmentItem(s, 9, Field::A, QStringLiteral("2024-05-01"));
    RecordedTable heading = printedEquipment(s)[0];
    EXPECT_EQ(heading.cell(1, 1), QStringLiteral("工程名称:水平工程"));
    EXPECT_EQ(heading.cell(1, 3), QStringLiteral("试桩编号: H2"));
    EXPECT_EQ(heading.cell(2, 3), QStringLiteral("检测日期: 2026-01-02"));

    // Type 3 sends the number and date back to the ordinary header, while the project name still
    // comes from the horizontal table.
    s.test.TestTypeCode = 3;
    heading = printedEquipment(s)[0];
    EXPECT_EQ(heading.cell(1, 1), QStringLiteral("工程名称:水平工程"));
    EXPECT_EQ(heading.cell(1, 3), QStringLiteral("试验编号: P7"));
    EXPECT_EQ(heading.cell(2, 3), QStringLiteral("检测日期: 2024-05-01"));
}

TEST(EquipmentPage, DrawWireTableAndSignatureBlock) {
    Session s;
    s.test.StrokeColumnOn = true;
    setEquipmentItem(s, 37, Field::A, QStringLiteral("12.5"));
    setEquipmentItem(s, 39, Field::A, QStringLiteral("W-3"));
    // Row 50, column C holds a row of switches, one character each. The sixth one decides whether
    // the signature block prints its captions.
    s.options.SettingsTable.setText(50, Field::C, u"1111111");
    s.options.SettingsTable.setText(63, Field::A, u"1");
    ReportDocument doc;
    const std::vector<RecordedTable> t = printedEquipment(s, &doc);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[2].cell(2, 2), QStringLiteral("W-3"));
    // The expected text holds a backslash followed by an n, two characters, and not a line break.
    EXPECT_EQ(t[2].cell(2, 3), QStringLiteral("千斤顶活塞\\n初始行程(mm):"));
    EXPECT_EQ(t[2].cell(2, 4), QStringLiteral("12.5"));
    const QStringList on = recordedBoxes(doc);
    EXPECT_TRUE(on.contains(QStringLiteral("textBox 2000 14978 2000 1000 \"试   验:\"")));
    EXPECT_TRUE(on.contains(QStringLiteral("textBox 7000 14978 2000 1000 \"校   核:\"")));

    // The sixth switch off: the empty boxes only, whatever the picture switches say.
    s.options.SettingsTable.setText(50, Field::C, u"1111101");
    s.options.SettingsTable.setText(82, Field::A, u"1");
    // A second document keeps the boxes of the first print out of the comparison. The whole list
    // is compared here, so an extra box fails the test as well as a missing one.
    ReportDocument off;
    printedEquipment(s, &off);
    EXPECT_EQ(recordedBoxes(off),
              (QStringList{QStringLiteral("textBox 2000 14500 2000 1000 \"\""),
                           QStringLiteral("textBox 7000 14500 2000 1000 \"\""),
                           QStringLiteral("textBox 7000 15000 2000 1000 \"\"")}));
}

TEST(EquipmentPage, TheExportComposesItOnAPageOfItsOwnAfterTheTables) {
    Session s;
    setEquipmentItem(s, 13, Field::A, QStringLiteral("单桩竖向抗压静载试验"));
    // The section switches are cleared first and two are set again afterwards, the summary (1) and
    // the equipment page (16). In the other order the loop would wipe them.
    for (int record : {0, 6, 1, 8, 5, 16, 9, 2, 3, 4, 7, 58, 76, 77})
        s.options.SettingsTable.setText(record, Field::B, u"0");
    s.options.SettingsTable.setText(1, Field::B, u"1");
    s.options.SettingsTable.setText(16, Field::B, u"1");
    ExportPrinters printers;
    printers.printerFor = [&s](ExportStep step) -> ExportStepPrinter {
        if (step == ExportStep::SummaryTable)
            return [](ReportDocument& doc, ChartCanvas&, const ExportRequest&) {
                doc.paragraph(QStringLiteral("summary"));
            };
        return equipmentExportPrinter(s, step);
    };
    ReportDocument doc;
    const ExportedReport report = composeExportDocument(doc, s, {}, printers);
    EXPECT_EQ(report.tableCount, 2);
    const QStringList& calls = doc.calls();
    const qsizetype title =
        calls.indexOf(QStringLiteral("paragraph \"单桩竖向抗压静载试验设备信息表\""));
    const qsizetype summary = calls.indexOf(QStringLiteral("paragraph \"summary\""));
    // indexOf gives -1 for a call that is absent. Together with the next check this proves that
    // both paragraphs exist and that the title comes second, which the mid() below needs for a
    // valid range.
    ASSERT_GT(title, summary);
    ASSERT_GE(summary, 0);
    EXPECT_TRUE(calls.mid(summary, title - summary).contains(QStringLiteral("newPage")));
}
