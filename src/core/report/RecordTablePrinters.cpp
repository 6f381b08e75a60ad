// Pages of the data record table and the raw-data table, in format one, its oil-pressure layout
// and format two.
#include "core/report/RecordTablePrinters.h"

#include "core/family/Family.h"
#include "core/model/DataKinds.h"
#include "core/model/SessionParts.h"
#include "core/platform/CellText.h"
#include "core/report/SettingsCatalogue.h"
#include "core/report/TableBlocks.h"

#include <algorithm>
#include <cmath>

namespace vrt {

namespace {

const QString LevelTime = QStringLiteral("--:--");

QString num(double v) {
    return QString::number(v);
}

// The table's widths and font on the page: the natural widths when they fit between the
// margins, else every width and the font scaled down together, so no column runs off the page.
struct TableFit {
    double scale = 1;
    double font = 10.5;
    QString width(double natural) const { return num(std::floor(natural * scale)); }
};

TableFit fitTable(const ReportDocument& doc, double naturalWidth) {
    TableFit fit;
    const double area = doc.pageWidth() - doc.marginLeft() - doc.marginRight();
    if (naturalWidth > area && area > 0) {
        fit.scale = area / naturalWidth;
        fit.font = std::max(MinimumCellPoints, std::floor(10.5 * fit.scale * 2) / 2);
    }
    return fit;
}

QString unitOf(const SessionParts& s) {
    return s.test.LoadInKn ? QStringLiteral("kN") : QStringLiteral("kPa");
}

QString strokeHeading(const SessionParts& s) {
    return QStringLiteral("千斤顶\r\n") + (s.test.InitialStrokeMissing
                                               ? QStringLiteral("工作行程(mm)")
                                               : QStringLiteral("实际行程(mm)"));
}

bool strokeTable(const SessionParts& s, RecordTitle title) {
    return title == RecordTitle::Record && s.test.StrokeColumnOn;
}

bool twoMeansTable(const SessionParts& s, RecordTitle title) {
    return title == RecordTitle::RawData && familyOf(s.test).report.rawDataMeans;
}

// The gauges past 4# that the table shows before the family's two means (as its rows hold them).
int extraGauges(const SessionParts& s, RecordTitle title) {
    const auto gauges = familyOf(s.test).report.rawDataGauges;
    return twoMeansTable(s, title) && gauges ? std::clamp(gauges(s), 4, 8) - 4 : 0;
}

SignedTable signedTable(RecordTitle title) {
    return title == RecordTitle::Record ? SignedTable::Record : SignedTable::RawData;
}

PageRowHeights fittedRows(const ReportDocument& doc, const SessionParts& s, RecordTitle title,
                          RecordFormat format, int rowCount, PageRowHeights natural, double font,
                          bool composingExport) {
    if (composingExport) return natural;
    return pageRowHeights(
        doc, signatureBlockTop(doc, s.options.SettingsTable, signedTable(title), format), 2,
        rowCount, natural, font);
}

QString height(double h) {
    return QString::number(h);
}

void span(ReportDocument& doc, int code, int row, int col, int n) {
    doc.tableSet(code, row, col, num(n));
}

// Format one, with the oil-pressure column when `oil`: the line number in column 1, then the
// row texts.
void printFormatOne(ReportDocument& doc, const SessionParts& s, int firstRow, int rowCount,
                    const PrintRows& rows, RecordTitle title, bool composingExport, bool oil) {
    const int o = oil ? 1 : 0;
    const bool stroke = strokeTable(s, title);
    // The raw data of a family measuring on both sides of its jack: its two means.
    const bool twoMeans = twoMeansTable(s, title);
    const int m = twoMeans ? 2 : 3; // columns under the mean's heading
    const int x = extraGauges(s, title);
    const int shown = 7 + x + m + o + (stroke ? 1 : 0); // row columns shown
    const int cols = shown + 1;
    const TableFit fit = fitTable(doc, 600 + 900.0 * shown);
    PrintTableHeading(doc, s, title == RecordTitle::Record, composingExport);
    doc.setFontSize(fit.font);
    const PageRowHeights rowHeights = fittedRows(doc, s, title, RecordFormat::One, rowCount,
                                                 {400, 400}, fit.font, composingExport);
    // The export's rows keep their heights: its last rows go on with the signature labels
    // rather than leave them alone on the next page.
    if (composingExport)
        doc.keepTableEndAbove(
            signatureBlockTop(doc, s.options.SettingsTable, signedTable(title), RecordFormat::One));
    doc.startTable();
    doc.tableSet(TableSetting::Cols, num(cols));
    doc.tableSet(TableSetting::Rows, num(rowCount + 2));
    doc.tableSet(TableSetting::HeadingRows, QStringLiteral("2"));
    doc.tableSet(TableSetting::ColWidth, fit.width(900));
    doc.tableSet(TableSetting::RowHeight, height(rowHeights.body));
    doc.tableSet(TableSetting::ColWidth, 0, 1, fit.width(600));
    doc.tableSet(TableSetting::Align, QStringLiteral("7"));
    for (int c = 1; c <= 3 + o; ++c) span(doc, TableSetting::RowSpan, 1, c, 2);
    span(doc, TableSetting::ColSpan, 1, 4 + o, 4 + x);
    span(doc, TableSetting::ColSpan, 1, 8 + o + x, m);
    span(doc, TableSetting::RowSpan, 1, 8 + m + o + x, 2);
    for (int c = 4 + o; c <= 7 + m + o + x; ++c)
        doc.tableSet(TableSetting::ColWidth, 0, c, fit.width(900));

    const auto text = [&](int row, int col, const QString& t) {
        doc.tableSet(TableSetting::CellText, row, col, t);
    };
    text(1, 1, QStringLiteral("序 号"));
    text(1, 2, QStringLiteral("荷 载 (") + unitOf(s) + QLatin1Char(')'));
    if (oil) text(1, 3, QStringLiteral("油压 (MPa)"));
    text(1, 3 + o, QStringLiteral("读 数 时 间"));
    text(1, 4 + o, QStringLiteral("位  移 (mm)"));
    text(1, 8 + o + x, QStringLiteral("平 均 位 移 (mm)"));
    for (int k = 1; k <= 4 + x; ++k) text(2, 3 + o + k, QStringLiteral("位移 %1").arg(k));
    if (twoMeans) {
        text(2, 8 + o + x, QStringLiteral("向下"));
        text(2, 9 + o + x, QStringLiteral("向上"));
    } else {
        text(2, 8 + o, QStringLiteral("本 次"));
        text(2, 9 + o, QStringLiteral("累 计"));
        text(2, 10 + o, QStringLiteral("本 级"));
    }
    text(1, 8 + m + o + x, QStringLiteral("备 注"));
    if (stroke) {
        text(1, 11 + o, strokeHeading(s));
        text(1, 12 + o, QStringLiteral("备 注"));
        span(doc, TableSetting::RowSpan, 1, 12 + o, 2);
    }
    for (int k = 1; k <= rowCount; ++k) {
        text(k + 2, 1, num(firstRow + k));
        for (int c = 0; c < shown; ++c)
            text(k + 2, c + 2, rows.cell(c, firstRow + k - 1).trimmed());
    }
    doc.endTable();
    PrintSignatureBlock(doc, s.options.SettingsTable, signedTable(title), RecordFormat::One);
}

} // namespace

void PrintRecordTable(ReportDocument& doc, const SessionParts& s, int firstRow, int rowCount,
                      const PrintRows& rows, RecordTitle title, bool composingExport) {
    printFormatOne(doc, s, firstRow, rowCount, rows, title, composingExport, false);
}

void PrintRecordTableOil(ReportDocument& doc, const SessionParts& s, int firstRow, int rowCount,
                         const PrintRows& rows, RecordTitle title, bool composingExport) {
    printFormatOne(doc, s, firstRow, rowCount, rows, title, composingExport, true);
}

void printRecordTableFormatTwo(ReportDocument& doc, const SessionParts& s, int firstRow,
                               int rowCount, const PrintRows& rows, RecordTitle title,
                               bool composingExport) {
    const bool stroke = strokeTable(s, title);
    const bool twoMeans = twoMeansTable(s, title);
    const int m = twoMeans ? 2 : 1; // columns under the mean's heading
    const int x = extraGauges(s, title);
    const int cols = 10 + x + m + (stroke ? 1 : 0);
    const TableFit fit = fitTable(doc, 900.0 * cols);
    doc.setFontSize(18);
    doc.setBold(true);
    doc.setAlignment(ReportAlign::Centre);
    PrintTableHeading(doc, s, title == RecordTitle::Record, composingExport);
    doc.setFontSize(fit.font);
    const PageRowHeights rowHeights = fittedRows(doc, s, title, RecordFormat::Two, rowCount,
                                                 {400, 342}, fit.font, composingExport);
    // The export's rows keep their heights: its last rows go on with the signature labels
    // rather than leave them alone on the next page.
    if (composingExport)
        doc.keepTableEndAbove(
            signatureBlockTop(doc, s.options.SettingsTable, signedTable(title), RecordFormat::Two));
    doc.startTable();
    doc.tableSet(TableSetting::Cols, num(cols));
    doc.tableSet(TableSetting::Rows, num(rowCount + 2));
    doc.tableSet(TableSetting::HeadingRows, QStringLiteral("2"));
    doc.tableSet(TableSetting::ColWidth, fit.width(900));
    doc.tableSet(TableSetting::RowHeight, height(rowHeights.body));
    doc.tableSet(TableSetting::RowHeight, 1, 0, height(rowHeights.heading));
    doc.tableSet(TableSetting::RowHeight, 2, 0, height(rowHeights.heading));
    doc.tableSet(TableSetting::Align, QStringLiteral("7"));
    for (int c = 1; c <= 5; ++c) span(doc, TableSetting::RowSpan, 1, c, 2);
    span(doc, TableSetting::ColSpan, 1, 6, 4 + x);
    span(doc, twoMeans ? TableSetting::ColSpan : TableSetting::RowSpan, 1, 10 + x, 2);
    span(doc, TableSetting::RowSpan, 1, 10 + m + x, 2);
    for (int c = 6; c <= 9 + x; ++c) doc.tableSet(TableSetting::ColWidth, 0, c, fit.width(900));

    const auto text = [&](int row, int col, const QString& t) {
        doc.tableSet(TableSetting::CellText, row, col, t);
    };
    // The heading rows are lowered with the others where the top and bottom margins leave the page
    // less room: their texts, broken at their blanks, are made smaller to stay in their cells.
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= cols; ++c)
            doc.tableSet(TableSetting::FitText, r, c, QStringLiteral("1"));
    const QString unit = unitOf(s);
    text(1, 1, QStringLiteral("理论 荷载 (") + unit + QLatin1Char(')'));
    text(1, 2, QStringLiteral("荷载 (") + unit + QLatin1Char(')'));
    text(1, 3, QStringLiteral("油压 (MPa)"));
    text(1, 4, QStringLiteral("记录 时间"));
    text(1, 5, QStringLiteral("实际 间隔 (min)"));
    text(1, 6, QStringLiteral("实 测 读 数 (mm)"));
    for (int k = 1; k <= 4 + x; ++k) text(2, 5 + k, QStringLiteral("位移 %1").arg(k));
    text(1, 10 + x, QStringLiteral("平均 位 移 (mm)"));
    if (twoMeans) {
        text(2, 10 + x, QStringLiteral("向下"));
        text(2, 11 + x, QStringLiteral("向上"));
    }
    text(1, 10 + m + x, QStringLiteral("备注"));
    if (stroke) {
        text(1, 11, strokeHeading(s));
        text(1, 12, QStringLiteral("备 注"));
        span(doc, TableSetting::RowSpan, 1, 12, 2);
    }
    // The level load stands in one cell over the lines of its level on this page; a level
    // carried over from the page before opens a cell at the page's first line.
    int start = 0, lines = 0;
    for (int k = 1; k <= rowCount; ++k) {
        const int i = firstRow + k - 1;
        for (int c = 0; c < cols; ++c) text(k + 2, c + 1, rows.cell(c, i));
        if (k == 1 || rows.cell(3, i) == LevelTime || i >= rows.rowCount()) {
            if (start > 2) span(doc, TableSetting::RowSpan, start, 1, lines);
            start = k + 2;
            lines = 1;
        } else {
            ++lines;
        }
        if (k == rowCount && start > 2) span(doc, TableSetting::RowSpan, start, 1, lines);
    }
    doc.endTable();
    doc.setFontSize(14);
    PrintSignatureBlock(doc, s.options.SettingsTable, signedTable(title), RecordFormat::Two);
}

namespace {

using PagePrinter = void (*)(ReportDocument&, const SessionParts&, int, int, const PrintRows&,
                             RecordTitle, bool);

// The rows and the page printer of a table in one format.
struct TableChoice {
    PrintRows rows;
    PagePrinter printer = nullptr;
    RecordTitle title = RecordTitle::Record;
};

bool formatOne(const SessionParts& s) {
    return settingNumber(s.options.SettingsTable, Setting::OilPressureFormat) == 0;
}

// The record table in format one (with the oil-pressure column or without it) or two.
TableChoice recordTableChoice(const SessionParts& s, bool firstFormat, bool withOil) {
    if (!firstFormat)
        return {recordRowsFormatTwo(s), &printRecordTableFormatTwo, RecordTitle::Record};
    if (withOil) return {GetRecordRowsOil(s), &PrintRecordTableOil, RecordTitle::Record};
    return {GetRecordRows(s), &PrintRecordTable, RecordTitle::Record};
}

TableChoice rawTableChoice(const SessionParts& s, bool firstFormat, bool withOil) {
    if (!firstFormat)
        return {rawDataRowsFormatTwo(s), &printRecordTableFormatTwo, RecordTitle::RawData};
    if (withOil) return {GetRawDataRowsOil(s), &PrintRecordTableOil, RecordTitle::RawData};
    return {GetRawDataRows(s), &PrintRecordTable, RecordTitle::RawData};
}

bool oilLayout(const SessionParts& s) {
    return s.test.RecordLayout == Layout::VrtOil;
}

} // namespace

void PrintWholeTable(ReportDocument& doc, const SessionParts& s, ExportStep step,
                     bool composingExport) {
    TableChoice t;
    switch (step) {
    case ExportStep::RecordTable:
    case ExportStep::RecordTableOil:
    case ExportStep::RecordTable2:
        if (!familyOf(s.test).report.printsRecordTable) return;
        t = recordTableChoice(s, step != ExportStep::RecordTable2,
                              step == ExportStep::RecordTableOil);
        break;
    case ExportStep::RawDataTable:
    case ExportStep::RawDataTable2:
        // The oil-pressure column as the printed raw-data table has it.
        t = rawTableChoice(s, step == ExportStep::RawDataTable, oilLayout(s));
        break;
    default:
        return;
    }
    t.printer(doc, s, 0, t.rows.rowCount(), t.rows, t.title, composingExport);
}

bool composeRecordSection(ReportDocument& doc, const SessionParts& s, int record,
                          PageNumbering& numbering) {
    TableChoice t;
    if (record == 0 && familyOf(s.test).report.printsRecordTable)
        t = recordTableChoice(s, formatOne(s), oilLayout(s));
    else if (record == 8)
        t = rawTableChoice(s, formatOne(s), oilLayout(s));
    else
        return false;
    const SettingsRecords& settings = s.options.SettingsTable;
    // Pages follow the rows built: an end mark before the count leaves no empty lines.
    composeTablePages(
        doc, settings, t.rows.rowCount(),
        [&](ReportDocument& d, int first, int count) {
            t.printer(d, s, first, count, t.rows, t.title, false);
        },
        numbering);
    return true;
}

ExportStepPrinter recordExportPrinter(const SessionParts& s, ExportStep step) {
    // The step names the table and its format: the single export chooses it by the settings and
    // the layout, the batch takes the rows without the oil-pressure column in format one.
    switch (step) {
    case ExportStep::RecordTable:
    case ExportStep::RecordTableOil:
    case ExportStep::RecordTable2:
    case ExportStep::RawDataTable:
    case ExportStep::RawDataTable2:
        return [s, step](ReportDocument& doc, ChartCanvas&, const ExportRequest&) {
            PrintWholeTable(doc, s, step, true);
        };
    case ExportStep::HorzData:
    case ExportStep::HorzDataOil:
    case ExportStep::HorzRecord:
    case ExportStep::HorzSummary:
    case ExportStep::ZphConvertedTable:
    case ExportStep::ZphSummaryTable:
    case ExportStep::ZphRecordData2:
    case ExportStep::ZphRecordAltTop2:
    case ExportStep::ZphType61Data2:
    case ExportStep::ZphType61DataTop2:
    case ExportStep::ZphData2Rows:
    case ExportStep::ZphDataTopRows:
        // The steps of the tables a family prints in its own way.
        if (!familyOf(s.test).report.printOwnExportTable) return {};
        return [s, step](ReportDocument& doc, ChartCanvas&, const ExportRequest&) {
            familyOf(s.test).report.printOwnExportTable(doc, s, step);
        };
    default:
        return {};
    }
}

} // namespace vrt
