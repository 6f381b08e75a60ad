// Pages of a self-balanced test's printed record table in both formats.
#include "core/families/selfbalanced/SelfBalancedRecordPages.h"

#include "core/families/selfbalanced/SelfBalancedPrintedHeading.h"
#include "core/model/RecordTable.h"
#include "core/model/SessionParts.h"
#include "core/platform/ReportDocument.h"
#include "core/report/PageSetup.h"
#include "core/report/ReportComposition.h"
#include "core/report/ReportTableWidths.h"
#include "core/report/SummaryTableParts.h"
#include "core/report/TableBlocks.h"

#include <algorithm>
#include <cmath>

namespace vrt {

namespace sbrecordpages {

constexpr double RowHeight = 400;
constexpr int HeadingRowCount = 2;
// The lowest a preview row is fitted to: below it the lines would no longer be legible.
constexpr double LowestFittedRow = 240;
constexpr int RowsAPage = 25;

QString num(double v) {
    return QString::number(v);
}

struct Heading {
    int row, col;
    QString text;
    int rowSpan = 1, colSpan = 1;
};

// What a page prints above its body and where each printed column takes its text from.
struct PageForm {
    std::vector<Heading> headings;
    std::vector<int> sources; // the row column of table columns 2 on
};

// The gauges 5# to 8# the pile-top columns show: those in use, all four with three in use.
std::vector<int> pileTopGauges(const SessionParts& s) {
    const std::array<int, 8> flags = selfBalancedPrintedGaugeFlags(s.test);
    std::vector<int> inUse;
    for (int k = 4; k < 8; ++k)
        if (flags[std::size_t(k)] == 1) inUse.push_back(k);
    if (inUse.size() == 3) inUse = {4, 5, 6, 7};
    return inUse;
}

PageForm formOf(const SessionParts& s, SelfBalancedRecordForm form, const PrintRows& rows) {
    PageForm f;
    const auto both = [&](int col, const char16_t* text) {
        f.headings.push_back({1, col, QString::fromUtf16(text), 2});
    };
    const auto over = [&](int col, const char16_t* text, int span) {
        f.headings.push_back({1, col, QString::fromUtf16(text), 1, span});
    };
    const auto below = [&](int col, const QString& text) { f.headings.push_back({2, col, text}); };
    const auto gauge = [](int k) { return QStringLiteral("表%1").arg(k + 1); };
    if (form == SelfBalancedRecordForm::OwnLayout) {
        both(1, u"编号");
        both(2, u"荷载(kN)");
        both(3, u"油压");
        both(4, u"时间");
        both(5, u"间隔(min)");
        over(6, u"各表读数(mm)", 6);
        for (int k = 0; k < 6; ++k) below(6 + k, gauge(k));
        over(12, u"平均位移", 2);
        below(12, QStringLiteral("向下"));
        below(13, QStringLiteral("向上"));
        over(14, u"桩顶位移", 2);
        below(14, gauge(6));
        below(15, gauge(7));
        for (int c = 0; c <= 13; ++c) f.sources.push_back(c);
        return f;
    }
    // Format two puts the oil pressure after the load; the other columns move one along.
    const int oil = isFormatTwo(form) ? 1 : 0;
    both(1, u"编号");
    both(2, u"荷载(kN)");
    if (oil) both(3, u"油压 (MPa)");
    both(3 + oil, u"时间");
    both(4 + oil, u"间隔(min)");
    over(5 + oil, u"各表读数(mm)", 4);
    for (int k = 0; k < 4; ++k) below(5 + oil + k, gauge(k));
    over(9 + oil, u"位移(mm)", 2);
    below(9 + oil, QStringLiteral("向下"));
    below(10 + oil, QStringLiteral("向上"));
    for (int c = 0; c <= 8 + oil; ++c) f.sources.push_back(c);
    // The rows carry the pile-top cells only while a pile-top gauge was in use.
    const int pileTopFirst = 9 + oil; // the rows' column of gauge 5#
    if (hasPileTopColumns(form) && rows.columns > pileTopFirst + 1) {
        const std::vector<int> gauges = pileTopGauges(s);
        if (!gauges.empty()) over(11 + oil, u"桩顶", int(gauges.size()));
        for (std::size_t i = 0; i < gauges.size(); ++i) {
            below(11 + oil + int(i), gauge(gauges[i]));
            f.sources.push_back(pileTopFirst + gauges[i] - 4);
        }
    }
    return f;
}

// The width every column of the tables is sized from: the page's nine inches less the margin
// increases, in twips.
double widthBase(const SessionParts& s) {
    return 9 * (800 - 2.2 * summaryprint::marginSetting(s, Setting::LeftMargin) -
                2.2 * summaryprint::marginSetting(s, Setting::RightMargin)) +
           2100;
}

// The table of the pile's and the project's data over the record table, as wide as it.
void printPileHeading(ReportDocument& doc, const SessionParts& s, bool ownLayout) {
    using namespace summaryprint;
    const double base = widthBase(s) / 8 + (ownLayout ? 250 : 0);
    std::vector<double> natural(8, base);
    natural[1] -= 100;
    natural[3] += 100;
    natural[5] += 100;
    natural[7] -= 100;
    const std::vector<double> widths = fittedColumnWidths(doc, natural);
    doc.startTable();
    doc.tableSet(TableSetting::Cols, num(8));
    doc.tableSet(TableSetting::Rows, num(3));
    doc.tableSet(TableSetting::RowHeight, num(RowHeight));
    for (int c = 0; c < 8; ++c)
        doc.tableSet(TableSetting::ColWidth, 0, c + 1, num(widths[std::size_t(c)]));
    const QString project = projectName(s);
    const bool projectRow = projectNameTakesOwnRow(project, widths[3]);
    // A long name takes the empty last row after its label; the stratum the cells it leaves.
    if (projectRow) {
        spanRight(doc, 2, 2, 3, 8);
        spanRight(doc, 3, 2, 7, 8);
    } else {
        spanRight(doc, 3, 1, 8, 8);
    }
    doc.tableSet(TableSetting::Align, num(ReportAlign::Centre));
    summaryprint::HeadingRows heading(doc, widths);
    // A label keeps its one line; a value wraps.
    const auto pair = [&](int row, int col, const char16_t* label, const QString& value,
                          int span = 1) {
        labelCell(doc, row, col, QString::fromUtf16(label));
        heading.cell(row, col + 1, span, value);
    };
    namespace place = selfbalancedheader;
    pair(1, 1, u"试桩编号", headerItem(s, HeaderItem::PileOrTestNumber));
    pair(1, 3, u"试桩类型", headerItem(s, place::PileKind));
    pair(1, 5, u"桩径(mm)", headerItem(s, HeaderItem::DiameterOrMaxLoad));
    pair(1, 7, u"桩长(m)", headerItem(s, HeaderItem::LengthOrPlateArea));
    if (projectRow) {
        pair(2, 1, u"桩端持力层", headerItem(s, place::BearingStratum), 3);
        pair(3, 1, u"工程名称", project, 7);
    } else {
        pair(2, 1, u"桩端持力层", headerItem(s, place::BearingStratum));
        pair(2, 3, u"工程名称", project);
    }
    pair(2, 5, u"测试日期", testDate(s));
    pair(2, 7, u"加载方法", headerItem(s, place::LoadingMethod));
    heading.setRowHeights(QString());
    doc.endTable();
}

} // namespace sbrecordpages

std::optional<SelfBalancedRecordForm> selfBalancedRecordFormOf(ExportStep step) {
    switch (step) {
    case ExportStep::ZphRecordData2:
        return SelfBalancedRecordForm::FormatOne;
    case ExportStep::ZphRecordAltTop2:
        return SelfBalancedRecordForm::FormatOnePileTop;
    case ExportStep::ZphType61Data2:
    case ExportStep::ZphType61DataTop2:
        return SelfBalancedRecordForm::OwnLayout;
    case ExportStep::ZphData2Rows:
        return SelfBalancedRecordForm::FormatTwo;
    case ExportStep::ZphDataTopRows:
        return SelfBalancedRecordForm::FormatTwoPileTop;
    default:
        return std::nullopt;
    }
}

void printSelfBalancedRecordPage(ReportDocument& doc, const SessionParts& s,
                                 SelfBalancedRecordForm form, int first, int count,
                                 const PrintRows& rows, bool composingExport) {
    using namespace sbrecordpages;
    const SettingsRecords& settings = s.options.SettingsTable;
    const PageForm f = formOf(s, form, rows);
    const int cols = int(f.sources.size()) + 1;
    first = std::max(0, first);
    count = std::max(0, count);

    printSelfBalancedTitle(doc, s, QStringLiteral("记录表"));
    doc.setTableBorder(7);
    doc.namedStyle(QStringLiteral("Title"), -1);
    const bool ownLayout = form == SelfBalancedRecordForm::OwnLayout;
    if (pileHeadingAsked(settings)) printPileHeading(doc, s, ownLayout);
    doc.setAlignment(ReportAlign::Centre);
    doc.setTableBorder(7);
    doc.namedStyle(QStringLiteral("Title"), -1);

    const double blockTop =
        signatureBlockTop(doc, settings, SignedTable::SelfBalancedRecord, RecordFormat::One);
    double bodyHeight = RowHeight;
    if (composingExport) {
        doc.keepTableEndAbove(blockTop);
    } else if (count > 0) {
        // A page's rows stand between its heading and the signature row, whatever the margins.
        const double room = blockTop - doc.position().y - HeadingRowCount * RowHeight;
        bodyHeight = std::clamp(std::floor(room / count), LowestFittedRow, RowHeight);
    }
    // As wide as the heading over it, narrowed with it to the printable width.
    const double width = ownLayout ? widthBase(s) / 15 + 133 : widthBase(s) / cols;
    const std::vector<double> widths =
        fittedColumnWidths(doc, std::vector<double>(std::size_t(cols), width));

    doc.startTable();
    doc.tableSet(TableSetting::Cols, num(cols));
    doc.tableSet(TableSetting::Rows, num(count + HeadingRowCount));
    doc.tableSet(TableSetting::HeadingRows, num(HeadingRowCount));
    doc.tableSet(TableSetting::RowHeight, num(bodyHeight));
    for (int c = 0; c < cols; ++c)
        doc.tableSet(TableSetting::ColWidth, 0, c + 1, num(widths[std::size_t(c)]));
    for (int r = 1; r <= HeadingRowCount; ++r)
        doc.tableSet(TableSetting::RowHeight, r, 0, num(RowHeight));
    doc.tableSet(TableSetting::Align, num(ReportAlign::Centre));
    // Narrowed to the page, a text that does not fit its cell shrinks inside it.
    doc.tableSet(TableSetting::FitText, QStringLiteral("1"));
    for (const Heading& h : f.headings) {
        doc.tableSet(TableSetting::CellText, h.row, h.col, h.text);
        if (h.rowSpan > 1) doc.tableSet(TableSetting::RowSpan, h.row, h.col, num(h.rowSpan));
        if (h.colSpan > 1) doc.tableSet(TableSetting::ColSpan, h.row, h.col, num(h.colSpan));
    }
    for (int k = 0; k < count; ++k) {
        const int row = HeadingRowCount + k + 1;
        doc.tableSet(TableSetting::CellText, row, 1, num(first + k + 1));
        for (std::size_t c = 0; c < f.sources.size(); ++c)
            doc.tableSet(TableSetting::CellText, row, int(c) + 2,
                         rows.cell(f.sources[c], first + k).trimmed());
    }
    doc.endTable();
    doc.setFontSize(14);
    PrintSignatureBlock(doc, settings, SignedTable::SelfBalancedRecord, RecordFormat::One);
}

bool composeSelfBalancedRecordSection(ReportDocument& doc, const SessionParts& s,
                                      SelfBalancedRecordForm form, bool newPageFirst,
                                      PageNumbering& numbering) {
    const PrintRows rows = selfBalancedRecordRows(s, form);
    if (rows.rowCount() == 0) return false;
    if (newPageFirst) doc.newPage();
    // 25 rows a page in either format.
    const SettingsRecords& settings = s.options.SettingsTable;
    composePagedSection(
        doc, settings, rows.rowCount(), sbrecordpages::RowsAPage,
        [&](ReportDocument& d, int first, int count) {
            printSelfBalancedRecordPage(d, s, form, first, count, rows, false);
        },
        pageNumbered(settings, NumberedPages::TablePages), numbering);
    return true;
}

bool printSelfBalancedRecordExport(ReportDocument& doc, const SessionParts& s, ExportStep step) {
    const std::optional<SelfBalancedRecordForm> form = selfBalancedRecordFormOf(step);
    if (!form) return false;
    const PrintRows rows = selfBalancedRecordRows(s, *form);
    printSelfBalancedRecordPage(doc, s, *form, 0, rows.rowCount(), rows, true);
    return true;
}

} // namespace vrt
