// The pages per curve of the report and the placing of their charts.
#include "core/report/CurvePages.h"
#include "core/model/SessionParts.h"
#include "core/report/LevelTable.h"
#include "core/report/ReducedCurves.h"
#include "core/report/ReportComposition.h"
#include "core/report/ReportPlan.h"
#include "core/report/SummaryCurvesPage.h"

#include "core/platform/ChartCanvas.h"
#include "core/report/SettingsCatalogue.h"
#include "core/reportcharts/ReportCharts.h"
#include "core/standards/StandardFacts.h"

#include <algorithm>

namespace vrt {

bool plainCurveHeading(const SettingsRecords& settings) {
    return !settings.isNumber(Setting::SimpleSummaryTable) ||
           settings.number(Setting::SimpleSummaryTable) == 0;
}

QPointF curveChartPosition(const SettingsRecords& settings, bool levelTable) {
    // 69 B counts only with the level table; like the heading's fourth row, a 69 B that holds
    // no number counts as on.
    QPointF base(1500, 3200);
    if (levelTable) {
        const bool increments = !settings.isNumber(Setting::SettlementIncrementPerLevel) ||
                                settings.number(Setting::SettlementIncrementPerLevel) != 0;
        base = increments ? QPointF(1800, 4300) : QPointF(1800, 3900);
    }
    return base + QPointF(10 * curveMargin(settings, Setting::LeftMargin),
                          10 * curveMargin(settings, Setting::TopMargin));
}

QRectF curveChartBox(const SettingsRecords& settings, const CurveFrame& frame) {
    QPointF at = curveChartPosition(settings, frame.levelTable) + QPointF(0, frame.shift);
    // The places assume a heading a little shorter than ours: the chart, whose drawing spans
    // its picture, keeps below the top of its frame.
    if (frame.page >= 0) at.setY(std::max(at.y(), frame.top + ChartFrameGap));
    QSizeF size(ChartSurfaceWidth * CurveChartPercentWidth / 100,
                ChartSurfaceHeight * CurveChartPercentHeight / 100);
    if (frame.width > 0) {
        const double left = frame.left + ChartSideGap,
                     right = frame.left + frame.width - ChartSideGap;
        size.setWidth(std::clamp(right - left, 1.0, size.width()));
        at.setX(std::clamp(at.x(), left, std::max(left, right - size.width())));
    }
    if (frame.page >= 0 && frame.height > 0) {
        const double bottom = frame.top + frame.height - ChartFrameGap / 2;
        size.setHeight(std::clamp(bottom - at.y(), 1.0, size.height()));
    }
    return {at, size};
}

bool placeCurveChart(ReportDocument& doc, const SettingsRecords& settings, const DisplayList& chart,
                     const CurveFrame& frame) {
    if (chart.empty()) return false;
    const QRectF box = curveChartBox(settings, frame);
    // The chart belongs to the page of its frame, wherever the flow went on since.
    const ReportDocument::Position kept = doc.position();
    const bool elsewhere = frame.page >= 0 && kept.page != frame.page;
    if (elsewhere) doc.setPosition({frame.page, frame.top});
    const bool natural = box.width() == ChartSurfaceWidth * CurveChartPercentWidth / 100 &&
                         box.height() == ChartSurfaceHeight * CurveChartPercentHeight / 100;
    doc.drawChart(chart, box.left(), box.top(),
                  natural ? CurveChartPercentWidth : 100 * box.width() / ChartSurfaceWidth,
                  natural ? CurveChartPercentHeight : 100 * box.height() / ChartSurfaceHeight);
    if (elsewhere) doc.setPosition(kept);
    return true;
}

std::vector<CurvePagePlan> curvePagePlan(const SessionParts& s) {
    std::vector<CurvePagePlan> pages;
    for (const PlannedCurvePage& page : planReport(s).curvePages)
        pages.push_back({page.caption, curvePageChart(s.options.SettingsTable, page.placer)});
    return pages;
}

void composeCurvePart(ReportDocument& doc, const SessionParts& s, PageNumbering& numbering,
                      QStringList* notes) {
    const SettingsRecords& settings = s.options.SettingsTable;
    const ReportPlan report = planReport(s);
    if (report.reducedCurves) {
        composeReducedCurvePage(doc, s, numbering, notes);
        return;
    }
    const bool numbered = pageNumbered(settings, NumberedPages::CurvePages);
    for (const CurvePagePlan& plan : curvePagePlan(s)) {
        // Drawn before the heading, on a canvas of its own: a page is composed only with its
        // own chart, never with what an earlier chart left on the surface.
        ChartCanvas canvas;
        if (plan.chart.isEmpty() || !drawReportChart(s, plan.chart, canvas) ||
            canvas.displayList().empty()) {
            if (notes)
                *notes << QStringLiteral("曲线：") + plan.caption + QStringLiteral("未能绘制");
            continue;
        }
        const CurveFrame frame =
            report.levelTable ? PrintCurvePageHeaderTable(doc, s) : PrintCurvePageHeader(doc, s);
        // A frame the margins narrowed takes a smaller chart: drawn again for its box, its texts
        // as large as they print there.
        const QSizeF size = curveChartBox(settings, frame).size();
        if (size != QSizeF(ChartSurfaceWidth * CurveChartPercentWidth / 100,
                           ChartSurfaceHeight * CurveChartPercentHeight / 100))
            drawReportChartFor(s, plan.chart, size, canvas);
        if (!placeCurveChart(doc, settings, canvas.displayList(), frame) && notes)
            *notes << QStringLiteral("曲线：") + plan.caption + QStringLiteral("未能放置");
        if (numbered) labelComposedPages(doc, settings, frame.start.page, numbering);
    }
}

// The reduced-curve page and the summary-and-curves page (9 B, 78 A), with the curve pages'
// heading.
void composeReducedCurvePage(ReportDocument& doc, const SessionParts& s, PageNumbering& numbering,
                             QStringList* notes) {
    const bool levelTable = planReport(s).levelTable;
    ReducedCurvePrinters printers;
    printers.heading = [&](ReportDocument& d) {
        return levelTable ? PrintCurvePageHeaderTable(d, s) : PrintCurvePageHeader(d, s);
    };
    // On this page the table is followed by the frame's close and the signature line: the flow
    // goes on under the table, not past the closing box that ends a table page.
    printers.levelTable = [&](ReportDocument& d) { d.setPosition(PrintLevelTable(d, s)); };
    composeReducedCurvePart(doc, s, numbering, printers, notes);
}

} // namespace vrt
