// The printed heading of the export's two-chart page.
#include "core/report/ChartPageHeading.h"

#include "core/model/Header.h"
#include "core/model/SessionParts.h"
#include "core/report/EquipmentPage.h"
#include "core/report/LevelTable.h"
#include "core/report/PageSetup.h"
#include "core/report/ReducedCurves.h"
#include "core/report/SettingsCatalogue.h"

#include <cmath>

namespace vrt {

namespace {

// A pile dimension gets its unit unless it is empty or carries it already.
QString withUnit(const QString& value, const QString& unit) {
    return value.isEmpty() || value.endsWith(unit) ? value : value + u' ' + unit;
}

// The sides of the chart row and the level table below it, and their foot (no top side): at the
// frame table's edges, from the frame's top to a little below the level table, or to the foot
// of the page when the table ran on.
void drawChartPageFrame(ReportDocument& doc, const CurveFrame& frame,
                        const ReportDocument::Position& under) {
    if (frame.page < 0) return;
    const double left = frame.left, right = frame.left + frame.width;
    const double bottom =
        under.page == frame.page ? under.y + 240 : doc.pageHeight() - doc.marginBottom();
    const ReportDocument::Position kept = doc.position();
    if (kept.page != frame.page) doc.setPosition({frame.page, frame.top});
    doc.line(left, frame.top, left, bottom);
    doc.line(right, frame.top, right, bottom);
    doc.line(left, bottom, right, bottom);
    if (kept.page != frame.page) doc.setPosition(kept);
}

} // namespace

int chartPageFrameCells(const SessionParts& s) {
    return summaryCurvesLayout(s).size() == 3 ? 3 : 2;
}

QStringList chartPageHeadingCells(const SessionParts& s) {
    const RowTable& t = s.test.RecordTable;
    const QString number = headerText(t, HeaderItem::PileOrTestNumber);
    const QString size = headerText(t, HeaderItem::DiameterOrMaxLoad),
                  length = headerText(t, HeaderItem::LengthOrPlateArea);
    const QString project = QStringLiteral("工程名称:") + ProjectName(s).trimmed();
    const QString date = QStringLiteral("检测日期: ") + headerText(t, HeaderItem::TestDate) +
                         headerText(t, HeaderItem::TestDateContinued);
    switch (headingFamily(s.test)) {
    case HeadingFamily::Anchor:
        return {project, QStringLiteral("试验编号: ") + number, QStringLiteral("锚孔直径: ") + size,
                QStringLiteral("锚固段长度: ") + length, date};
    case HeadingFamily::Pile:
        return {project, QStringLiteral("试桩编号: ") + number,
                QStringLiteral("桩径: ") + withUnit(size, QStringLiteral("mm")),
                QStringLiteral("桩长: ") + withUnit(length, QStringLiteral("m")), date};
    case HeadingFamily::Plate:
        break;
    }
    return {project, QStringLiteral("试点编号: ") + number,
            QStringLiteral("最大试验荷载(kPa): ") + size,
            QStringLiteral(" 压板面积(") + QChar(0x33A1) + QStringLiteral("):") +
                plateAreaText(length),
            date};
}

void PrintChartPageHeader(ReportDocument& doc, const SessionParts& s,
                          const ChartFramePlacer& inFrame, bool frameLines) {
    const SettingsRecords& settings = s.options.SettingsTable;
    doc.setFontSize(13);
    doc.namedStyle(QStringLiteral("Title"), 7);
    doc.setFontSize(18);
    doc.setBold(true);
    doc.setAlignment(ReportAlign::Centre);
    doc.setFontSize(18);
    doc.setTableBorder(settingOn(settings, Setting::NoHeadingTableOnCurvePages) ? 0 : 7);
    const QStringList cells = chartPageHeadingCells(s);
    doc.paragraph(headerText(s.test.RecordTable, HeaderItem::TestName) + QStringLiteral("曲线图"));
    doc.setFontSize(15);
    doc.paragraph(QString());
    doc.setBold(false);

    // Its rows keep their heights under the frame placed below them: a text too long for its
    // cell is fitted to it.
    doc.startTable();
    doc.tableSet(TableSetting::FitText, QStringLiteral("1"));
    doc.tableSet(TableSetting::Cols, QStringLiteral("3"));
    doc.tableSet(TableSetting::Rows, QStringLiteral("2"));
    const double width = narrowedHeadingWidth(settings, 2 * ChartPageFrameCellWidth);
    doc.tableSet(TableSetting::ColWidth, QString::number(std::floor(width / 3)));
    doc.tableSet(TableSetting::RowHeight, QStringLiteral("400"));
    doc.setBold(false);
    doc.setFontSize(10.5);
    const std::pair<int, int> places[] = {{1, 1}, {1, 3}, {2, 3}, {2, 1}, {2, 2}};
    const int cellOf[] = {0, 1, 4, 2, 3};
    for (int k = 0; k < 5; ++k) {
        const auto [row, col] = places[k];
        doc.tableSet(TableSetting::CellText, row, col, cells[cellOf[k]]);
        doc.tableSet(TableSetting::Align, row, col, QString::number(ReportAlign::Left));
    }
    doc.tableSet(TableSetting::ColSpan, 1, 1, QStringLiteral("2"));
    if (cells[0].size() > 30) doc.tableSet(TableSetting::RowHeight, 1, 0, QStringLiteral("580"));
    doc.endTable();

    // The frame the charts are placed in; a top margin increase that is no number counts as
    // none.
    const int frameCells = chartPageFrameCells(s);
    doc.startTable();
    doc.tableSet(TableSetting::Cols, QString::number(frameCells));
    doc.tableSet(TableSetting::Rows, QStringLiteral("1"));
    doc.tableSet(TableSetting::ColWidth, QString::number(width / frameCells));
    doc.setTableBorder(0);
    const double frameHeight = 4920 - 6.5 * settings.number(Setting::TopMargin);
    doc.tableSet(TableSetting::RowHeight, 1, 0, QString::number(frameHeight));
    doc.setBold(false);
    doc.setFontSize(10.5);
    doc.tableSet(TableSetting::Align, 1, 1, QString::number(ReportAlign::Centre));
    const ReportDocument::Position frameStart = doc.position();
    doc.endTable();
    // The table may have begun a page of its own: the frame stands at the foot of the flow.
    CurveFrame frame;
    frame.start = frameStart;
    frame.page = doc.position().page;
    frame.height = frameHeight;
    frame.top = doc.position().y - frameHeight;
    frame.width = width;
    frame.left =
        doc.marginLeft() + (doc.pageWidth() - doc.marginLeft() - doc.marginRight() - width) / 2;
    if (inFrame) inFrame(doc, frame);

    const ReportDocument::Position under = PrintLevelTable(doc, s);
    if (frameLines) drawChartPageFrame(doc, frame, under);

    doc.setFontSize(14);
    doc.setAlignment(ReportAlign::Centre);
    if (signatureLine(settings, 5)) {
        // A long level table reaches below the labels' row: they then stand on a page of
        // their own rather than over the table.
        const double y = signatureLabelRow(
            doc, settingNumber(settings, Setting::OilPressureFormat) == 0 ? 14200 : 15200, 14,
            under.page == doc.position().page ? under.y : 0);
        doc.textBox(QStringLiteral("试   验:"), 2000, y, 2000, 1000);
        doc.textBox(QStringLiteral("校   核:"), 7000, y, 2000, 1000);
    }
}

} // namespace vrt
