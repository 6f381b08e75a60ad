// Rows and pages of the printed load-settlement table.
#include "core/report/LoadSettlementReport.h"

#include "core/model/SessionParts.h"
#include "core/report/PageSetup.h"
#include "core/report/ReportComposition.h"
#include "core/report/ReportTableWidths.h"
#include "core/report/SettingsCatalogue.h"

#include <algorithm>

namespace vrt {

namespace {

// The width limit, the table's column count and the sizes of the heading and cell arrays all use
// this number, so a new column also needs its own heading and cell text.
constexpr int Columns = 5;
constexpr double FullColumnWidth = 1800;

// A margin increase counts as the page margins take it: one the print settings would not take
// counts as 0, as it does for the margin itself.
double marginIncrease(const SettingsRecords& settings, int side) {
    // The division turns the accepted twips into the units the column width counts in. A negative
    // increase becomes 0, so it can't widen the columns beyond their full width.
    return std::max(0.0, acceptedMarginIncrease(settings, side) / MarginIncreaseTwips);
}

} // namespace

LoadSettlementReportRows GetLoadSettlementRows(const SessionParts& s) {
    return loadSettlementRowTexts(s);
}

double loadSettlementColumnWidth(const ReportDocument& doc, const SettingsRecords& settings) {
    // Increases of 5 and 10 on the two sides give 1800 - 4 * 15 = 1740 twips for each column.
    const double narrowed =
        FullColumnWidth - 4 * (marginIncrease(settings, 2) + marginIncrease(settings, 3));
    // The second bound keeps the five columns together within the printable width, however wide
    // the first result is.
    return std::min(narrowed, printableWidth(doc) / Columns);
}

void PrintLoadSettlementTable(ReportDocument& doc, const SessionParts& s, int first, int count,
                              const LoadSettlementReportRows& rows, bool composingExport,
                              const QString& signatures) {
    const SettingsRecords& settings = s.options.SettingsTable;
    const bool formatOne = settingNumber(settings, Setting::OilPressureFormat) == 0;
    const int total = static_cast<int>(rows.size());
    // The start is clamped before the count, because the count's upper limit needs a remainder
    // that isn't negative. With 40 rows, a request for 25 from row 25 gives 15, and one from row
    // 50 gives none, which leaves a table of headings only.
    first = std::clamp(first, 0, total);
    count = std::clamp(count, 0, total - first);

    doc.setFontSize(18);
    doc.setBold(true);
    doc.setAlignment(ReportAlign::Centre);
    doc.paragraph(headerText(s.test.RecordTable, HeaderItem::TestName).trimmed() +
                  QStringLiteral("荷载沉降表"));
    doc.paragraph(QString());
    doc.setFontSize(10.5);
    doc.setBold(false);
    doc.setAlignment(ReportAlign::Left);
    doc.paragraph(tableHeadingText(s, composingExport));

    const QString unit = s.test.LoadInKn ? QStringLiteral("kN") : QStringLiteral("kPa");
    doc.setAlignment(ReportAlign::Centre);
    doc.setTableBorder(7);
    doc.setFontSize(10.5);
    const double natural = formatOne ? 400 : 342;
    // The signature block at the end is printed with the same table kind and record format, so the
    // two calls must change together.
    const double blockTop = signatureBlockTop(doc, settings, SignedTable::LoadSettlement,
                                              formatOne ? RecordFormat::One : RecordFormat::Two);
    // The export's rows keep their heights: its last rows go on with the signature labels
    // rather than leave them alone on the next page.
    if (composingExport) doc.keepTableEndAbove(blockTop);
    // A fitted page passes on the font size in force here, so the table's size has to be set
    // before this call.
    const PageRowHeights heights =
        composingExport
            ? PageRowHeights{natural, natural}
            : pageRowHeights(doc, blockTop, 2, count, {natural, natural}, doc.fontSize());
    doc.startTable();
    doc.tableSet(TableSetting::Cols, QString::number(Columns));
    // Two heading rows come on top of the data rows. Table rows count from 1, so data row k,
    // counted from 0, lands in table row k + 3.
    doc.tableSet(TableSetting::Rows, QString::number(count + 2));
    doc.tableSet(TableSetting::HeadingRows, QStringLiteral("2"));
    doc.tableSet(TableSetting::ColWidth, QString::number(loadSettlementColumnWidth(doc, settings)));
    doc.tableSet(TableSetting::RowHeight, QString::number(heights.body));
    doc.tableSet(TableSetting::Align, QString::number(ReportAlign::Centre));
    const QString heads[Columns] = {QStringLiteral("荷 载 (") + unit + QLatin1Char(')'),
                                    QStringLiteral("时 间 (min)"), QStringLiteral("位 移 (mm)"),
                                    QStringLiteral("本次位移 (mm)"),
                                    QStringLiteral("本级位移 (mm)")};
    // Each title spans both heading rows, so no text is written to row 2.
    for (int c = 0; c < Columns; ++c) {
        doc.tableSet(TableSetting::RowSpan, 1, c + 1, QStringLiteral("2"));
        doc.tableSet(TableSetting::CellText, 1, c + 1, heads[c]);
    }
    for (int k = 0; k < count; ++k) {
        const LoadSettlementRowTexts& row = rows[static_cast<std::size_t>(first + k)];
        const QString cells[Columns] = {row.load, row.minutes, row.displacement, row.sinceRow,
                                        row.sinceLevel};
        for (int c = 0; c < Columns; ++c)
            doc.tableSet(TableSetting::CellText, k + 3, c + 1, cells[c]);
    }
    // The rows of one level share one load cell, cut at the page's ends; two levels of the same
    // load text stay apart.
    for (int k = 0; k < count;) {
        // Levels 1, 1, 1, 2, 2 give a span of 3 at table row 3 and one of 2 at row 6. Starting at
        // k + 1 makes each pass advance by at least one row.
        int end = k + 1;
        while (end < count && rows[static_cast<std::size_t>(first + end)].level ==
                                  rows[static_cast<std::size_t>(first + k)].level)
            ++end;
        doc.tableSet(TableSetting::RowSpan, k + 3, 1, QString::number(end - k));
        k = end;
    }
    doc.endTable();

    PrintSignatureBlock(doc, settings, SignedTable::LoadSettlement,
                        formatOne ? RecordFormat::One : RecordFormat::Two, signatures);
}

// The rows are built before paging because their number drives the page split, and each page then
// takes its slice from the same list.
void composeLoadSettlementSection(ReportDocument& doc, const SessionParts& s,
                                  PageNumbering& numbering) {
    const SettingsRecords& settings = s.options.SettingsTable;
    const LoadSettlementReportRows rows = GetLoadSettlementRows(s);
    composeTablePages(
        doc, settings, static_cast<int>(rows.size()),
        [&](ReportDocument& d, int first, int count) {
            PrintLoadSettlementTable(d, s, first, count, rows, false);
        },
        numbering);
}

} // namespace vrt
