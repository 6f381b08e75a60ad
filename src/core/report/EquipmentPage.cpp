// The printed equipment information page.
#include "core/report/EquipmentPage.h"

#include "core/base/GbkText.h"
#include "core/family/Family.h"
#include "core/model/Header.h"
#include "core/model/SessionParts.h"
#include "core/report/ReportTableWidths.h"
#include "core/standards/StandardFacts.h"

#include <algorithm>
#include <cmath>

namespace vrt {

namespace {

QString item(const RowTable& t, HeaderItem which) {
    return headerText(t, which);
}

// Takes off one closing point, then trims: "12." becomes "12", "12.5" stays as it is. The point is
// looked for before the trimming, so "12. " with a space behind it keeps its point.
QString withoutFinalPoint(QString text) {
    if (text.endsWith(u'.')) text.chop(1);
    return text.trimmed();
}

// A regression constant: "0.#######" when it reads as a number, else as stored.
QString regressionText(const QString& stored) {
    // Text that is no number also goes through withoutFinalPoint, so it still loses a closing
    // point and outer spaces. A whole number needs that step too, as a pattern with only optional
    // decimals can leave a bare point.
    const std::optional<double> v = toNumber(stored);
    return withoutFinalPoint(v ? formatNumber(*v, QStringView(u"0.#######")) : stored);
}

// The jack number goes on in 19 C in the ".vrt" layouts when that ends in a digit 1 to 9 or a
// letter; a tail ending otherwise is not part of the number.
QString jackNumber(const StoredTest& test) {
    const RowTable& t = test.RecordTable;
    const QString number = item(t, HeaderItem::JackNumber);
    if (test.RecordLayout != Layout::Vrt && test.RecordLayout != Layout::VrtOil) return number;
    const QString tail = item(t, HeaderItem::JackNumberContinued);
    // This test has to stay ahead of back(), which must not be called on an empty string.
    if (tail.isEmpty()) return number;
    const QChar last = tail.back();
    // Only the last character decides, and the tail is taken whole or not at all: "12" with the
    // tail "3A" gives "123A", with the tail "3-" it stays "12". A tail closing with a space is
    // dropped as well.
    const bool continues = (last >= u'1' && last <= u'9') || (last >= u'A' && last <= u'Z') ||
                           (last >= u'a' && last <= u'z');
    return continues ? number + tail : number;
}

void cell(ReportDocument& doc, int row, int col, const QString& text) {
    doc.tableSet(TableSetting::CellText, row, col, text);
}

// The page's tables have rows of set heights: a header item too long for its cell is fitted to it.
// Their columns are narrowed to the page's share where wide margins leave less than they take.
void shapeTable(ReportDocument& doc, int rows, int cols, double width, int align) {
    // `width` is for one column. Four columns of 2250 take 9000; where the page leaves 8500, each
    // gets 2125. Rounding down keeps the sum of the columns within the printable width.
    width = std::min(width, std::floor(printableWidth(doc) / cols));
    // The table is left open here: the caller fills the cells and must call endTable.
    doc.startTable();
    doc.tableSet(TableSetting::FitText, QStringLiteral("1"));
    doc.tableSet(TableSetting::Rows, QString::number(rows));
    doc.tableSet(TableSetting::Cols, QString::number(cols));
    doc.tableSet(TableSetting::ColWidth, QString::number(width));
    // The height for all rows; callers set single rows higher or lower afterwards, so this has to
    // come first.
    doc.tableSet(TableSetting::RowHeight, QStringLiteral("600"));
    doc.tableSet(TableSetting::Align, QString::number(align));
}

void headingTable(ReportDocument& doc, const SessionParts& s) {
    const StoredTest& test = s.test;
    const RowTable& t = test.RecordTable;
    // Some test families bring their own reader for the heading items. It can be empty, so each
    // use below tests it before calling.
    const auto own = familyOf(test).report.headingItem;
    const HeadingFamily family = headingFamily(test);
    const QString project =
        own ? own(test, ReportHeadingItem::ProjectName) : ProjectName(s).trimmed();
    const QString headerDate =
        item(t, HeaderItem::TestDate) + item(t, HeaderItem::TestDateContinued);
    // Anchor headings keep the header's number and date.
    const bool ownNumber = own && family != HeadingFamily::Anchor;
    // `ownNumber` already includes the test that `own` is set, so the call is reached only with a
    // reader present.
    const QString number = ownNumber ? own(test, ReportHeadingItem::TestNumber)
                                     : item(t, HeaderItem::PileOrTestNumber);
    const QString date = ownNumber ? own(test, ReportHeadingItem::TestDate) : headerDate;

    // Three columns of 3000 make 9000, the same as the four of 2250 in the tables below, so the
    // edges line up at full width.
    shapeTable(doc, 2, 3, 3000, ReportAlign::Left);
    // Merged cells keep the numbering of the full grid: the cell to the right of this one is still
    // column 3.
    doc.tableSet(TableSetting::ColSpan, 1, 1, QStringLiteral("2"));
    cell(doc, 1, 1, QStringLiteral("工程名称:") + project);
    // The same two header items hold different quantities by family: a diameter and a length for
    // anchors and piles, the greatest load and the plate area for plates. The labels in the switch
    // must follow headingFamily.
    const QString size = item(t, HeaderItem::DiameterOrMaxLoad),
                  length = item(t, HeaderItem::LengthOrPlateArea);
    switch (family) {
    case HeadingFamily::Anchor:
        cell(doc, 1, 3, QStringLiteral("试验编号: ") + number);
        cell(doc, 2, 1, QStringLiteral("锚孔直径: ") + size);
        cell(doc, 2, 2, QStringLiteral("锚固段长度: ") + length);
        break;
    case HeadingFamily::Pile:
        cell(doc, 1, 3, QStringLiteral("试桩编号: ") + number);
        cell(doc, 2, 1, QStringLiteral("桩 径(mm): ") + size);
        cell(doc, 2, 2, QStringLiteral("桩 长(m): ") + length);
        break;
    case HeadingFamily::Plate:
        cell(doc, 1, 3, QStringLiteral("试点编号: ") + number);
        cell(doc, 2, 1, QStringLiteral("最大试验荷载(kPa): ") + size);
        cell(doc, 2, 2,
             QStringLiteral(" 压板面积(") + QChar(0x33A1) + QStringLiteral("):") +
                 plateAreaText(length));
        break;
    }
    cell(doc, 2, 3, QStringLiteral("检测日期: ") + date);
    if ((QStringLiteral("工程名称:") + ProjectName(s).trimmed()).size() > 30)
        doc.tableSet(TableSetting::RowHeight, 1, 0, QStringLiteral("580"));
    doc.endTable();
}

// Each row holds two pairs of label and value, the left pair in columns 1 and 2, the right in 3
// and 4. Rows 1 and 5 are merged into the headings of the four groups.
void equipmentTable(ReportDocument& doc, const SessionParts& s) {
    const StoredTest& test = s.test;
    const RowTable& t = test.RecordTable;
    shapeTable(doc, 10, 4, 2250, ReportAlign::Centre);
    for (const auto& [r, c] : {std::pair{1, 1}, {1, 3}, {5, 1}, {5, 3}})
        doc.tableSet(TableSetting::ColSpan, r, c, QStringLiteral("2"));
    // Printing reads the test as it is: a sensor kind that is no number prints as kind 1 and
    // a host number that cannot be shown prints empty, without writing either into the test.
    const std::optional<double> kind = toNumber(item(t, HeaderItem::SensorKind));
    // Kinds 1 and 2, and a missing kind, count as oil pressure sensors; any other number, such as
    // 3, is a force sensor. This one flag picks the range's unit, the sensitivity label and the
    // type name, so the three agree.
    const bool oilSensor = !kind || *kind == 1 || *kind == 2;
    // The check runs on the stored bytes, before they are turned into text.
    const QString host = HasBadChars(headerBytes(t, HeaderItem::HostNumber))
                             ? QString()
                             : item(t, HeaderItem::HostNumber);
    doc.setFontSize(10.5);
    cell(doc, 1, 1, QStringLiteral("仪器信息"));
    cell(doc, 1, 3, QStringLiteral("位移信息"));
    cell(doc, 5, 1, QStringLiteral("千斤顶信息"));
    cell(doc, 5, 3, QStringLiteral("传感器信息"));
    doc.setBold(false);

    const QString gauges = item(t, HeaderItem::GaugeNumbers);
    // The longer limit is tested first, since 58 characters also exceed 38. Up to 38 the row keeps
    // 600, from 39 to 57 it gets 900, from 58 on 1050.
    if (gauges.size() >= 58)
        doc.tableSet(TableSetting::RowHeight, 2, 0, QStringLiteral("1050"));
    else if (gauges.size() > 38)
        doc.tableSet(TableSetting::RowHeight, 2, 0, QStringLiteral("900"));
    cell(doc, 2, 1, QStringLiteral("主机编号:"));
    cell(doc, 2, 2, host);
    cell(doc, 2, 3, QStringLiteral("位移编号:"));
    cell(doc, 2, 4, gauges);
    cell(doc, 3, 1, QStringLiteral("测控器编号:"));
    cell(doc, 3, 2, item(t, HeaderItem::ControllerNumber));
    cell(doc, 3, 3, QStringLiteral("位移型号:"));
    cell(doc, 3, 4, item(t, HeaderItem::GaugeModel));
    cell(doc, 4, 1, QStringLiteral("仪器型号:"));
    cell(doc, 4, 2, item(t, HeaderItem::InstrumentModel));

    const QString jack = jackNumber(test);
    // Measured on the joined number, so a continuation can raise the row: 30 characters and a tail
    // of 10 make 40 and give 900.
    if (jack.size() > 38) doc.tableSet(TableSetting::RowHeight, 6, 0, QStringLiteral("900"));
    cell(doc, 6, 1, QStringLiteral("千斤顶编号:"));
    cell(doc, 6, 2, jack);
    cell(doc, 6, 3, QStringLiteral("传感器编号:"));
    cell(doc, 6, 4, item(t, HeaderItem::SensorNumber));
    cell(doc, 7, 1, QStringLiteral("千斤顶型号:"));
    cell(doc, 7, 2, item(t, HeaderItem::JackModel));
    cell(doc, 7, 3, QStringLiteral("传感器型号:"));
    cell(doc, 7, 4, item(t, HeaderItem::SensorModel));

    // A pressure mode that is no number (never entered) is the regression mode.
    const std::optional<double> mode = toNumber(item(t, HeaderItem::PressureMode));
    // Rows 8 and 9 on the left serve two modes: the regression constants, or the jack's rated
    // output and pressure. The empty case is tested first, as `*mode` needs a value.
    if (!mode || *mode == 3) {
        cell(doc, 8, 1, QStringLiteral("千斤顶系数b:"));
        cell(doc, 8, 2, regressionText(item(t, HeaderItem::RegressionSlope)));
        cell(doc, 9, 1, QStringLiteral("千斤顶常数a:"));
        cell(doc, 9, 2, regressionText(item(t, HeaderItem::RegressionIntercept)));
    } else {
        cell(doc, 8, 1, QStringLiteral("额定出力(kN):"));
        cell(doc, 8, 2, withoutFinalPoint(item(t, HeaderItem::RatedJackOutput)));
        cell(doc, 9, 1, QStringLiteral("额定油压(MPa):"));
        cell(doc, 9, 2, withoutFinalPoint(item(t, HeaderItem::RatedJackPressure)));
    }
    cell(doc, 8, 3,
         oilSensor ? QStringLiteral("传感器量程(MPa):") : QStringLiteral("传感器量程(kN):"));
    cell(doc, 8, 4, item(t, HeaderItem::SensorRange));
    cell(doc, 9, 3,
         oilSensor ? QStringLiteral("传感器灵敏度(mv/V):") : QStringLiteral("传感器系数:"));
    cell(doc, 9, 4, item(t, HeaderItem::SensorSensitivity));
    cell(doc, 10, 1, QStringLiteral("千斤顶并联台数:"));
    cell(doc, 10, 2, item(t, HeaderItem::JackCount));
    cell(doc, 10, 3, QStringLiteral("传感器类型:"));
    cell(doc, 10, 4, oilSensor ? QStringLiteral("油压传感器") : QStringLiteral("测力传感器"));
    doc.endTable();
}

void wireGaugeTable(ReportDocument& doc, const SessionParts& s) {
    const RowTable& t = s.test.RecordTable;
    shapeTable(doc, 3, 4, 2250, ReportAlign::Centre);
    doc.setFontSize(10.5);
    doc.tableSet(TableSetting::ColSpan, 1, 1, QStringLiteral("4"));
    cell(doc, 1, 1, QStringLiteral("拉线位移信息"));
    cell(doc, 2, 1, QStringLiteral("拉线位移编号:"));
    cell(doc, 2, 2, item(t, HeaderItem::DrawWireNumber));
    // The line break inside the label sets it on two lines of its cell.
    cell(doc, 2, 3, QStringLiteral("千斤顶活塞\r\n初始行程(mm):"));
    cell(doc, 2, 4, item(t, HeaderItem::InitialStroke));
    cell(doc, 3, 1, QStringLiteral("拉线位移型号:"));
    cell(doc, 3, 2, item(t, HeaderItem::DrawWireModel));
    doc.endTable();
}

} // namespace

// The anchor test comes first and either code is enough for it: an anchor test with its load in kN
// is still Anchor, not Pile.
HeadingFamily headingFamily(const StoredTest& test) {
    if (isAnchorStandard(test.StandardCode) || isAnchorCategory(test.TestTypeCode))
        return HeadingFamily::Anchor;
    return test.LoadInKn ? HeadingFamily::Pile : HeadingFamily::Plate;
}

// Two decimals for a number, so "0.5" prints as "0.50"; other text, an empty one included, comes
// back unchanged.
QString plateAreaText(const QString& stored) {
    const std::optional<double> v = toNumber(stored);
    return v ? formatNumber(*v, QStringView(u"#0.00")) : stored;
}

// Font, weight and alignment are states of the document that carry on to what follows, so bold
// goes off and the size down to 10.5 after the title, before the first table is opened.
void PrintDeviceInfo(ReportDocument& doc, const SessionParts& s, const QString& pictureFolder) {
    doc.setFontSize(18);
    doc.setBold(true);
    doc.setAlignment(ReportAlign::Centre);
    doc.setFontSize(18);
    doc.paragraph(QString());
    doc.paragraph(item(s.test.RecordTable, HeaderItem::TestName) + QStringLiteral("设备信息表"));
    doc.setFontSize(12);
    doc.paragraph(QString());
    doc.paragraph(QString());
    doc.setTableBorder(7);
    doc.setBold(false);
    doc.setFontSize(10.5);
    headingTable(doc, s);
    equipmentTable(doc, s);
    // The draw-wire table is printed only for a test with its stroke column on; otherwise the
    // signature block follows the equipment table directly.
    if (s.test.StrokeColumnOn) wireGaugeTable(doc, s);
    PrintSignatureBlock(doc, s.options.SettingsTable, SignedTable::Equipment, RecordFormat::One,
                        pictureFolder);
}

// Any step other than DeviceInfo gets an empty printer, which the caller has to test for before
// calling it.
ExportStepPrinter equipmentExportPrinter(const SessionParts& s, ExportStep step) {
    if (step != ExportStep::DeviceInfo) return {};
    // The printer captures its own copy of the session parts, as it may run after the caller's
    // reference has ended. It passes no picture folder, so the declared default applies.
    return
        [s](ReportDocument& doc, ChartCanvas&, const ExportRequest&) { PrintDeviceInfo(doc, s); };
}

} // namespace vrt
