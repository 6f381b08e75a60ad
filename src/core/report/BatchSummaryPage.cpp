// The batch summary page: the anchor or the pile and plate table, the chart frame, the labels.
#include "core/report/BatchSummaryPage.h"

#include "core/base/VbNumber.h"
#include "core/model/SessionParts.h"
#include "core/report/PageSetup.h"
#include "core/report/ReportPlan.h"
#include "core/report/SettingsCatalogue.h"
#include "core/report/SummaryTableParts.h"
#include "core/report/SummaryTablePrint.h"
#include "core/report/TableBlocks.h"
#include "core/standards/StandardFacts.h"
#include "core/tables/LevelTableCommon.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace vrt {

using namespace summaryprint;

namespace {

constexpr double FrameHeight = 5000;
// The least share of its height the frame gives up to keep its page, and the room kept for the
// word processor's lines, which its substitute fonts set a little taller than ours.
constexpr double MinFrameShare = 0.6;
constexpr double WordProcessorSlack = 300;
// A word processor's inner margins of a table cell, left and right together (108 each).
constexpr double WordCellMargins = 240;
// The reduced size, as high as the frame's cells (5000) allow with room above and below.
constexpr double ChartPercentWidth = 33, ChartPercentHeight = 35;

// The pile and plate table of the batch: six columns, rows 355 high, the heading bold.
void printLevelTable(ReportDocument& doc, const SessionParts& s) {
    const std::vector<LevelSummaryRow>& levels = s.derived.LevelSummary;
    const int n = static_cast<int>(levels.size());
    const int cols = 6, rows = n + 3;
    doc.tableSet(TableSetting::Cols, QString::number(cols));
    doc.tableSet(TableSetting::Rows, QString::number(rows));
    const double nominal = 1600 - 4 * marginSetting(s, Setting::LeftMargin) -
                           4 * marginSetting(s, Setting::RightMargin);
    const double total = 1000 + 5 * std::max(nominal, 0.0);
    const double width = nominal > 0 ? fittedWidth(doc, nominal, total) : 1000;
    if (nominal > 0) doc.tableSet(TableSetting::ColWidth, widthText(width));
    std::vector<double> widths(static_cast<std::size_t>(cols), width);
    widths[0] = fittedWidth(doc, 1000, total);
    doc.tableSet(TableSetting::ColWidth, 0, 1, widthText(widths[0]));
    doc.tableSet(TableSetting::RowHeight, QStringLiteral("355"));
    const QString project = projectCell(s);
    HeadingRows heading(doc, widths);
    for (auto [r, c, span] : {std::tuple{1, 1, 4}, {1, 5, 2}, {2, 1, 2}, {2, 3, 2}, {2, 5, 2}}) {
        spanRight(doc, r, c, span, cols);
        alignCell(doc, r, c, ReportAlign::Left);
    }
    levelHeadingRows(heading, s, cols, true);
    doc.setFontSize(10.5);
    const QString titles[] = {
        QStringLiteral("级 数"),         QStringLiteral("荷 载(") + unitText(s) + u')',
        QStringLiteral("本级位移(mm)"),  QStringLiteral("累计位移(mm)"),
        QStringLiteral("本级历时(min)"), QStringLiteral("累计历时(min)")};
    for (int c = 1; c <= cols; ++c) {
        heading.cell(3, c, 1, titles[c - 1]);
        alignCell(doc, 3, c, ReportAlign::Centre);
    }
    heading.setRowHeights(project);
    doc.setBold(false);
    for (int k = 1; k <= n; ++k) {
        const int r = k + 3;
        const LevelSummaryRow& level = levels[k - 1];
        printLevelRowCells(doc, s, r, k, level, cols);
    }
    doc.endTable();
}

QString chartName(BatchChart chart) {
    switch (chart) {
    case BatchChart::Qs:
        return QStringLiteral("Q-s");
    case BatchChart::SlgQ:
        return QStringLiteral("s-lgQ");
    case BatchChart::Slgt:
        return QStringLiteral("s-lgt");
    }
    return QString();
}

double percentFactorOf(int code) {
    if (inPrintList(code, PrintList::SummaryBase75)) return 0.75;
    if (inPrintList(code, PrintList::SummaryBase125)) return 1.25;
    if (inPrintList(code, PrintList::SummaryBase150)) return 1.5;
    return 1;
}

} // namespace

QString batchChartFileName(BatchChart chart) {
    switch (chart) {
    case BatchChart::Qs:
        return QStringLiteral("qs.wmf");
    case BatchChart::SlgQ:
        return QStringLiteral("slgQ.wmf");
    case BatchChart::Slgt:
        return QStringLiteral("slgt.wmf");
    }
    return QString();
}

std::vector<BatchChart> batchFrameCharts(const SettingsRecords& settings) {
    const auto chosen = [&](Setting setting) {
        return toInt32(settingNumber(settings, setting)).value_or(0);
    };
    const int q = chosen(Setting::PrintQsCurve), t = chosen(Setting::PrintSlgtCurve),
              g = chosen(Setting::PrintSlgqCurve);
    using C = BatchChart;
    if (q == 1 && t == 0 && g == 0) return {C::Qs};
    if (q == 0 && t == 1 && g == 0) return {C::Slgt};
    if (q == 0 && t == 0 && g == 1) return {C::SlgQ};
    if (q == 1 && g == 1) return {C::Qs, C::SlgQ};
    if (q == 1 && t == 1 && g == 0) return {C::Qs, C::Slgt};
    if (q == 0 && t == 1 && g == 1) return {C::SlgQ, C::Slgt};
    return {};
}

bool batchUpliftCharts(const SessionParts& s) {
    return reportCurveVariants(s).uplift ||
           inPrintList(s.test.StandardCode, PrintList::SummaryUpliftCharts);
}

BatchSummaryPage PrintSummaryAndCurvesBatch(ReportDocument& doc, const SessionParts& s,
                                            const BatchChartDrawer& draw) {
    BatchSummaryPage page;
    page.notes = plateAreaNotes(s);
    const int code = s.test.StandardCode;
    doc.setFontSize(18);
    doc.setBold(true);
    doc.setAlignment(ReportAlign::Centre);
    const QString title = headerItem(s, HeaderItem::TestName) + QStringLiteral("数据汇总表");
    doc.paragraph(title);
    doc.setAlignment(ReportAlign::Centre);
    doc.setFontSize(10.5);
    doc.paragraph(QString());
    doc.setTableBorder(7);
    doc.setAlignment(ReportAlign::Centre);
    doc.startTable();
    if (summaryLayoutOf(s.test) != SummaryLayout::Levels) {
        CycleTableOptions options;
        options.dateLabel = QStringLiteral("试验日期: ");
        options.zeroReturn = true;
        options.thirtyPercent = inPrintList(code, PrintList::SummaryThirtyPercent);
        options.percentFactor = percentFactorOf(code);
        printCycleTable(doc, s, options);
        printMaximaLine(doc, maximaLine(s, true, false));
    } else {
        printLevelTable(doc, s);
        printMaximaLine(doc, maximaLine(s, true, !inPrintList(code, PrintList::SummaryNoRebound)));
    }
    ++page.tables;

    // The frame: one row, a cell per chart; the charts stand in the cells where the frame
    // lands, so a long table moves them with it instead of off the page. The frame keeps its
    // page and leaves the signature labels their line under it: it gives up height (its charts
    // with it) down to FrameHeight * MinFrameShare; where even that does not fit it starts the
    // next page under the page's title again (it went there under no heading, and the labels
    // onto a page of their own). A little room is kept for the word processor's taller lines.
    doc.setFontSize(10.5);
    doc.setAlignment(ReportAlign::Centre);
    doc.paragraph(QString());
    const bool on = signatureLine(s.options.SettingsTable, 3);
    const auto roomLeft = [&] {
        return doc.pageHeight() - doc.marginBottom() - doc.position().y - WordProcessorSlack -
               (on ? ReportDocument::lineHeight(10.5) : 0);
    };
    double frameHeight = FrameHeight;
    if (doc.position().page >= 0 && roomLeft() < FrameHeight) {
        if (roomLeft() >= FrameHeight * MinFrameShare) {
            frameHeight = std::floor(roomLeft());
        } else {
            doc.newPage();
            doc.setFontSize(18);
            doc.setBold(true);
            doc.paragraph(title);
            doc.setBold(false);
            doc.setFontSize(10.5);
            doc.paragraph(QString());
        }
    }
    const std::vector<BatchChart> charts = batchFrameCharts(s.options.SettingsTable);
    const int n = static_cast<int>(charts.size());
    const double room = doc.pageWidth() - doc.marginLeft() - doc.marginRight();
    const double cellWidth = std::floor(std::min(n == 1 ? 9050.0 : 4525.0, room / std::max(n, 1)));
    doc.startTable();
    doc.tableSet(TableSetting::Cols, QString::number(n));
    doc.tableSet(TableSetting::Rows, QStringLiteral("1"));
    doc.tableSet(TableSetting::ColWidth, QString::number(cellWidth));
    doc.tableSet(TableSetting::RowHeight, QString::number(frameHeight));
    doc.setBold(false);
    doc.setFontSize(10.5);
    for (int c = 1; c <= n; ++c) alignCell(doc, 1, c, ReportAlign::Centre);
    doc.endTable();
    ++page.tables;
    if (n > 0) {
        const double area = doc.pageWidth() - doc.marginLeft() - doc.marginRight();
        const double left = doc.marginLeft() + (area - n * cellWidth) / 2;
        const double top = doc.position().y - frameHeight;
        // The charts shrink with the frame, and to their cells between wider margins: a chart
        // wider than its cell (less the word processor's cell margins) stood under the other.
        const double chartScale = std::min(
            {frameHeight / FrameHeight, 1.0,
             (cellWidth - WordCellMargins) / (ChartSurfaceWidth * ChartPercentWidth / 100)});
        const double percentWidth = ChartPercentWidth * chartScale,
                     percentHeight = ChartPercentHeight * chartScale;
        const double w = ChartSurfaceWidth * percentWidth / 100;
        const double h = ChartSurfaceHeight * percentHeight / 100;
        const bool uplift = batchUpliftCharts(s);
        for (int c = 0; c < n; ++c) {
            const std::optional<DisplayList> picture =
                draw ? draw(charts[c], uplift) : std::nullopt;
            if (!picture) {
                page.notes << QStringLiteral("汇总表：") + chartName(charts[c]) +
                                  QStringLiteral("曲线无法绘制");
                continue;
            }
            doc.drawChart(*picture, left + c * cellWidth + (cellWidth - w) / 2,
                          top + (frameHeight - h) / 2, percentWidth, percentHeight);
            page.charts.emplace_back(charts[c], *picture);
        }
    }

    doc.setFontSize(10.5);
    doc.setAlignment(ReportAlign::Centre);
    const double row =
        signatureLabelRow(doc, signatureRowOnPage(doc, 14200), 10.5, contentEndOfPage(doc));
    doc.textBox(on ? QStringLiteral("试   验:") : QString(), 2000, row, 2000, 1000);
    doc.textBox(on ? QStringLiteral("校   核:") : QString(), 7000, row, 2000, 1000);
    doc.textBox(QString(), 7000, 15000, 2000, 1000);
    return page;
}

} // namespace vrt
