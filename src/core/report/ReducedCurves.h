// The reduced charts of the report: where the Q-s, s-lgt and s-lgQ charts (or the charts that
// stand in for them) go on the reduced-curve page of a vertical test and on the summary-and-curves
// page, and their placing. Every chart is drawn afresh by its report chart name for this page;
// placing reads the session and changes nothing.
#pragma once

#include "core/model/Settings.h"
#include "core/platform/ReportDocument.h"
#include "core/report/ReportPlan.h"

#include <QStringList>
#include <utility>
#include <vector>

namespace vrt {

class ChartCanvas;

struct SessionParts;

// The places of a reduced-curve page; the converted curve only on that of a self-balanced test,
// the H-△Y0/△H and lgH-lgY0 curves only on that of a horizontal single-cycle test.
enum class CurvePlace { Qs, Slgt, Slgq, Converted, Gradient, LogLog };

// One chart of a layout: its place, the report chart drawn there, the top-left corner of its
// picture in twips of the page, its size in percent of the chart surface and its number in the
// layout (the export keeps the picture as temp<number>.wmf).
struct ReducedChart {
    CurvePlace place = CurvePlace::Qs;
    QString chart;
    double left = 0, top = 0;
    double percentWidth = 0, percentHeight = 0;
    int picture = 0;

    bool operator==(const ReducedChart&) const = default;
};

// The report chart that fills a place: by the curve variants of the report, the s-t chart
// (7 B) and the concise time axis (72 A) of the settings.
QString reducedPlaceChart(const SettingsRecords& settings, const ReportCurveVariants& variants,
                          CurvePlace place);
// The same with the variants as the settings records hold them (11 B, 58 B).
QString reducedPlaceChart(const SettingsRecords& settings, CurvePlace place);

// The charts of the reduced-curve page of a vertical test, in the order placed: none unless
// reduced curves (9 B) and at least one of Q-s, s-lgt, s-lgQ (2 B, 3 B, 4 B) are chosen.
std::vector<ReducedChart> smallCurvesLayout(const SessionParts& s);
// The charts of the summary-and-curves page, in the order placed (the same condition).
std::vector<ReducedChart> summaryCurvesLayout(const SessionParts& s);
// The charts of the reduced-curve page of a horizontal single-cycle test: none unless 9 B and
// one to four of H-Y0, Y0-lgt, H-△Y0/△H and lgH-lgY0 (2 B, 3 B, 76 B, 77 B) are chosen; three
// in the order chosen (top left, top right, bottom left), four two by two.
std::vector<ReducedChart> singleCycleCurvesLayout(const SessionParts& s);
// The charts of the reduced-curve page of a horizontal multi-cycle test: none unless 9 B and
// H-t-Y0 (2 B) or H-△Y0/△H (4 B) are chosen; both one above the other.
std::vector<ReducedChart> cyclicCurvesLayout(const SessionParts& s);

// Which reduced-curve page a test's report carries (9 B): the single-cycle set (58 B, or the
// test calls for it) first, then a family's cyclic page, then the summary-and-curves page
// (78 A), else the vertical test's page. The preview and the export choose alike.
enum class ReducedPageKind { Vertical, SummaryAndCurves, SingleCycle, Cyclic };
ReducedPageKind reducedPageKind(const SessionParts& s);

// Where the charts of a page go: the page they stand on (-1: the page being composed) and how
// far below their places of the layout the page's flow put them.
// The least distance between a chart's picture and the top of the frame it stands in.
inline constexpr double ChartFrameGap = 100;
// The least distance between a chart's picture and the sides of its frame.
inline constexpr double ChartSideGap = 40;

struct ChartAnchor {
    int page = -1;
    double shift = 0;
    // The top of the frame the charts stand in (0: none): charts whose places lie above it
    // move down into it together.
    double frameTop = 0;
    // The frame's left edge and width (width 0: not known): charts whose places reach past its
    // sides (the margins narrowed it) are narrowed and moved together to keep inside.
    double frameLeft = 0, frameWidth = 0;
    // The frame's foot (0: none): charts whose places reach below it (the margins shortened it)
    // are made lower and moved up together to keep above it.
    double frameBottom = 0;
};

struct PlacedCharts {
    // The pictures placed, by their number in the layout, for the export's chart files.
    std::vector<std::pair<int, DisplayList>> pictures;
    // The charts that could not be drawn and were left out ("缩小曲线：s-lgt曲线无法绘制").
    QStringList notes;
};

// The caption a note names a reduced chart by ("Q-s", "s-lgt", "转换", ...): the place's, or the
// chart's own for the horizontal charts.
QString placeCaption(CurvePlace place, const QString& chart);

// Draws the report chart `name` for a picture of `size` (twips) on the page: its texts laid out
// at the size they print at there, no smaller than 7 points. False for a name it does not know.
bool drawReportChartFor(const SessionParts& s, const QString& name, const QSizeF& size,
                        ChartCanvas& canvas);

// Draws each chart of `layout` by its report chart and places the picture; a chart that this
// composition cannot draw is never placed (no drawing of another chart stands in for it).
PlacedCharts placeReducedCharts(ReportDocument& doc, const SessionParts& s,
                                const std::vector<ReducedChart>& layout,
                                const ChartAnchor& anchor = {});

// The reduced-curve page of a vertical test, below the curve-page heading the caller printed.
PlacedCharts PlaceSmallCurves(ReportDocument& doc, const SessionParts& s,
                              const ChartAnchor& anchor = {});
// The charts of the summary-and-curves page, over the frame that page printed.
PlacedCharts PrintSummaryCurves(ReportDocument& doc, const SessionParts& s,
                                const ChartAnchor& anchor = {});

} // namespace vrt
