// Headings and chart placing of the Word export's chart pages.
#include "core/export/WordChartPages.h"
#include "core/export/WordRunningTexts.h"

#include "core/model/SessionParts.h"
#include "core/platform/ChartCanvas.h"
#include "core/report/ChartPageHeading.h"
#include "core/report/CurvePages.h"
#include "core/report/ReducedCurves.h"
#include "core/report/ReportPlan.h"
#include "core/report/SettingsCatalogue.h"
#include "core/reportcharts/ReportCharts.h"

#include <algorithm>

namespace vrt {

namespace {

// Two charts one above the other take 8.57 cm by 9.94 cm (at 28.35 points to the centimetre),
// the size the engineers' documents give them; only the charts of that page take it.
constexpr double StackedChartWidth = 28.35 * 8.57 * 20;
constexpr double StackedChartHeight = 28.35 * 9.94 * 20;
// A full-size chart, as the printed curve page has it.
constexpr double FullChartWidth = ChartSurfaceWidth * CurveChartPercentWidth / 100;
constexpr double FullChartHeight = ChartSurfaceHeight * CurveChartPercentHeight / 100;
// Room kept between a chart and its cell's rules.
constexpr double CellPadding = 100;

double margin(const SettingsRecords& settings, Setting setting) {
    return curveMargin(settings, setting);
}

// The identification table of the plain headings: three columns (eight on the export's
// two-by-two page), narrowed by the left and right margin increases.
double plainHeadingWidth(const SettingsRecords& settings, bool eightColumns) {
    const double l = margin(settings, Setting::LeftMargin),
                 r = margin(settings, Setting::RightMargin);
    return eightColumns ? 8 * (1125 - 6.5 * l / 3 - 6.5 * r / 3) : 3 * (3000 - 6.5 * l - 6.5 * r);
}

// The reduced chart as the notes name it: by its caption, as the report's notes do.
QString reducedChartName(const ReducedChart& c) {
    const QString caption = placeCaption(c.place, c.chart);
    return caption.isEmpty() ? QStringLiteral("第%1幅").arg(c.picture)
                             : caption + QStringLiteral("曲线");
}

// Drawn for the size it is placed at in its cell, its texts as large as they print there.
bool drawn(const SessionParts& s, const QString& name, const QSizeF& size, ChartCanvas& canvas) {
    canvas.clear();
    return !name.isEmpty() && drawReportChartFor(s, name, size, canvas) &&
           !canvas.displayList().empty();
}

// A chart of a page of its own, laid out for that page.
bool drawn(const SessionParts& s, const QString& name, ChartCanvas& canvas) {
    canvas.clear();
    canvas.setTextScale(1);
    return !name.isEmpty() && drawReportChart(s, name, canvas) && !canvas.displayList().empty();
}

} // namespace

QSizeF wordCellChartSize(const WordChartFrame& f, QSizeF want) {
    const double cellW = f.width / f.cols, cellH = f.frame.height / f.rows;
    const double scale = std::min(
        {1.0, (cellW - CellPadding) / want.width(), (cellH - CellPadding) / want.height()});
    return want * std::max(scale, 0.01);
}

void placeWordFrameChart(ReportDocument& doc, const WordChartFrame& f, int row, int col,
                         const DisplayList& chart, QSizeF want) {
    const double cellW = f.width / f.cols, cellH = f.frame.height / f.rows;
    const QSizeF size = wordCellChartSize(f, want);
    const double tableLeft =
        doc.marginLeft() + (doc.pageWidth() - doc.marginLeft() - doc.marginRight() - f.width) / 2;
    const double left = tableLeft + col * cellW + (cellW - size.width()) / 2;
    const double top = f.frame.top + row * cellH + (cellH - size.height()) / 2;
    const ReportDocument::Position kept = doc.position();
    const bool elsewhere = f.frame.page >= 0 && kept.page != f.frame.page;
    if (elsewhere) doc.setPosition({f.frame.page, f.frame.top});
    doc.drawChart(chart, left, top, 100 * size.width() / ChartSurfaceWidth,
                  100 * size.height() / ChartSurfaceHeight);
    if (elsewhere) doc.setPosition(kept);
}

QSizeF wordFrameChartSize(const WordChartFrame& f, double percentWidth, double percentHeight) {
    if (f.rows == 1 && f.cols == 1 && percentWidth <= 0) return {FullChartWidth, FullChartHeight};
    if (f.rows == 2 && f.cols == 1) return {StackedChartWidth, StackedChartHeight};
    return QSizeF(ChartSurfaceWidth * percentWidth / 100, ChartSurfaceHeight * percentHeight / 100)
        .scaled(QSizeF(FullChartWidth, FullChartHeight), Qt::KeepAspectRatio);
}

WordChartFrame wordChartFrame(const SettingsRecords& settings, ExportStep heading, int layout,
                              const CurveFrame& frame) {
    WordChartFrame f;
    f.frame = frame;
    // The heading knows its frame's width, narrowed by the margins.
    if (frame.width > 0) {
        f.width = frame.width;
    } else {
        switch (heading) {
        case ExportStep::CurvePageHeader:
            f.width = plainHeadingWidth(settings, false);
            break;
        case ExportStep::CurvePageHeaderTable:
            f.width = 9050;
            break;
        case ExportStep::CurvePageHeaderExport:
            f.width = plainHeadingWidth(settings, layout == 3 || layout == 4);
            break;
        default:
            f.width = 9100;
            break;
        }
    }
    const bool reduced = heading == ExportStep::CurvePageHeaderExport ||
                         heading == ExportStep::CurvePageHeaderTableExport;
    f.rows = reduced && layout >= 2 && layout <= 4 ? 2 : 1;
    f.cols = reduced && (layout == 3 || layout == 4) ? 2 : 1;
    return f;
}

namespace {

ExportStepPrinter headingPrinter(const SessionParts& s, ExportStep step,
                                 const std::shared_ptr<WordChartPageState>& state) {
    return [s, step, state](ReportDocument& doc, ChartCanvas&, const ExportRequest& request) {
        const SettingsRecords& settings = s.options.SettingsTable;
        doc.documentPageMargins(ChartPageMargin, ChartPageMargin);
        const WordChartPageBody body(doc, settings);
        CurvePageContext context;
        context.exporting = true;
        const int layout = request.layout;
        CurveFrame frame;
        switch (step) {
        case ExportStep::CurvePageHeader:
            frame = PrintCurvePageHeader(doc, s, context);
            break;
        case ExportStep::CurvePageHeaderTable:
            frame = PrintCurvePageHeaderTable(doc, s, context);
            break;
        case ExportStep::CurvePageHeaderExport:
            frame = PrintCurvePageHeaderExport(doc, s, layout, context);
            break;
        default:
            frame = PrintCurvePageHeaderTableExport(doc, s, layout, context);
            break;
        }
        const WordChartFrame f = wordChartFrame(settings, step, layout, frame);
        // A heading without frame rows (no chart chosen) leaves nothing to place into.
        state->frame.reset();
        if (f.frame.page >= 0 && f.frame.height > 0) state->frame = f;
    };
}

// The reduced charts in the cells of the heading's frame: one; two one above the other; or the
// two-by-two page (of a vertical test Q-s, s-lgQ above, s-lgt and the converted curve below; of
// a horizontal single-cycle test the charts in the order chosen).
ExportStepPrinter smallCurvesPrinter(const SessionParts& s,
                                     const std::shared_ptr<WordChartPageState>& state,
                                     std::vector<ReducedChart> (*layout)(const SessionParts&)) {
    return [s, state, layout](ReportDocument& doc, ChartCanvas&, const ExportRequest&) {
        if (!state->frame) return;
        const WordChartFrame f = *state->frame;
        state->frame.reset();
        for (const ReducedChart& c : layout(s)) {
            // A fresh surface for every chart: what an earlier chart left never stands in.
            ChartCanvas canvas;
            const QSizeF want = wordFrameChartSize(f, c.percentWidth, c.percentHeight);
            if (!drawn(s, c.chart, wordCellChartSize(f, want), canvas)) {
                state->notes << QStringLiteral("缩小曲线：%1无法绘制").arg(reducedChartName(c));
                continue;
            }
            const int index = c.picture - 1;
            const int row = f.cols == 2 ? index / 2 : index, col = f.cols == 2 ? index % 2 : 0;
            if (row >= f.rows) {
                state->notes << QStringLiteral("缩小曲线：%1未能放置").arg(reducedChartName(c));
                continue;
            }
            placeWordFrameChart(doc, f, row, col, canvas.displayList(), want);
        }
    };
}

ExportStepPrinter chartPageHeadingPrinter(const SessionParts& s,
                                          const std::shared_ptr<WordChartPageState>& state) {
    return [s, state](ReportDocument& doc, ChartCanvas&, const ExportRequest&) {
        state->frame.reset(); // its charts are placed here, none is left for a later step
        doc.documentPageMargins(ChartPageMargin, ChartPageMargin);
        const WordChartPageBody body(doc, s.options.SettingsTable);
        PrintChartPageHeader(
            doc, s,
            [&s](ReportDocument& d, const CurveFrame& frame) { placeChartPageCharts(d, s, frame); },
            true);
    };
}

} // namespace

PlacedCharts placeChartPageCharts(ReportDocument& doc, const SessionParts& s,
                                  const CurveFrame& frame) {
    PlacedCharts placed;
    const WordChartFrame f{frame, 1, chartPageFrameCells(s),
                           frame.width > 0 ? frame.width : 2 * ChartPageFrameCellWidth};
    for (const ReducedChart& c : summaryCurvesLayout(s)) {
        if (c.picture > f.cols) continue; // the frame has a cell for each chart of the page
        ChartCanvas canvas;
        const QSizeF want = wordFrameChartSize(f, c.percentWidth, c.percentHeight);
        if (!drawn(s, c.chart, wordCellChartSize(f, want), canvas)) {
            placed.notes << QStringLiteral("缩小曲线：%1无法绘制").arg(reducedChartName(c));
            continue;
        }
        placeWordFrameChart(doc, f, 0, c.picture - 1, canvas.displayList(), want);
        placed.pictures.emplace_back(c.picture, canvas.displayList());
    }
    return placed;
}

ExportStepPrinter wordChartPagePrinter(const SessionParts& s, ExportStep step,
                                       const std::shared_ptr<WordChartPageState>& state) {
    switch (step) {
    case ExportStep::CurvePageHeader:
    case ExportStep::CurvePageHeaderTable:
    case ExportStep::CurvePageHeaderExport:
    case ExportStep::CurvePageHeaderTableExport:
        return headingPrinter(s, step, state);
    case ExportStep::SmallCurves:
        return smallCurvesPrinter(s, state, smallCurvesLayout);
    case ExportStep::SmallCurvesHorz:
        return smallCurvesPrinter(s, state, singleCycleCurvesLayout);
    case ExportStep::SmallCurvesCyclic:
        return smallCurvesPrinter(s, state, cyclicCurvesLayout);
    case ExportStep::ChartPageHeader:
        return chartPageHeadingPrinter(s, state);
    case ExportStep::SmallCurvesWithLevels:
        // Two charts went into the frame of the page with the level table as it was printed,
        // which leaves no frame here; one chart or three keep their own page's frame.
        return smallCurvesPrinter(s, state, smallCurvesLayout);
    default:
        break;
    }
    const QString name = curvePageChart(s.options.SettingsTable, step);
    ChartCanvas probe;
    if (!drawn(s, name, probe)) return {};
    // The chart is drawn on the composition's canvas, which keeps it as the page's chart file.
    return [s, name, state](ReportDocument& doc, ChartCanvas& canvas, const ExportRequest&) {
        if (!drawn(s, name, canvas) || !state->frame) return;
        const WordChartFrame f = *state->frame;
        state->frame.reset();
        // A frame narrowed by the margins takes a smaller picture: drawn for it, its texts as
        // large as they print there.
        const QSizeF want = wordFrameChartSize(f), size = wordCellChartSize(f, want);
        if (size != want && !drawn(s, name, size, canvas)) return;
        placeWordFrameChart(doc, f, 0, 0, canvas.displayList(), want);
    };
}

} // namespace vrt
