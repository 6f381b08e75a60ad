// The curve part of the report: one page per chosen curve (heading, chart, signatures, page
// number) in the report's order, the placing of a full-size chart on such a page, and the place
// where the page of reduced curves is composed instead.
#pragma once

#include "core/model/Settings.h"
#include "core/report/CurvePageHeading.h"
#include "core/report/PageSetup.h"

#include <QPointF>
#include <QRectF>
#include <QStringList>
#include <vector>

namespace vrt {

struct SessionParts;

// A full-size chart takes this share of the chart surface, in per cent.
inline constexpr double CurveChartPercentWidth = 60;
inline constexpr double CurveChartPercentHeight = 70;

// The simple summary (68 B) is off: the plain heading. A field that holds no number counts as
// off, for the heading and for the chart alike.
bool plainCurveHeading(const SettingsRecords& settings);

// The top-left corner of the full-size chart of a curve page whose heading began at the top of
// its page: by the heading's kind (with the level table or not, and its increment row, 69 B),
// moved 10 twips per unit of the left and top margin increases (43 B, 41 B; one that holds no
// number moves nothing).
QPointF curveChartPosition(const SettingsRecords& settings, bool levelTable);

// The box of the full-size chart below the heading of its kind that made `frame`: at its place,
// 60 % by 70 % of the chart surface, narrowed and moved as far as it takes to stay inside a frame
// that the margins narrowed, and lowered to its foot.
QRectF curveChartBox(const SettingsRecords& settings, const CurveFrame& frame);

// Places `chart` in curveChartBox on the page of `frame`, below the heading of its kind that made
// the frame (moved down as far as the heading began below the top margin). Nothing is placed, and
// false returned, for a chart with nothing drawn.
bool placeCurveChart(ReportDocument& doc, const SettingsRecords& settings, const DisplayList& chart,
                     const CurveFrame& frame);

// One page of the curve part: its caption (as the print settings name the curve) and the
// report chart it carries, by its name in the report chart registry.
struct CurvePagePlan {
    QString caption;
    QString chart;
};
// The pages per curve the settings ask for, in the report's order.
std::vector<CurvePagePlan> curvePagePlan(const SessionParts& s);

// The curve part of the preview: the reduced curves when 9 B asks for them, else the pages per
// curve. A page whose chart draws nothing is not composed, never a heading over an empty frame;
// it goes to `notes`, as what could not be placed does.
void composeCurvePart(ReportDocument& doc, const SessionParts& s, PageNumbering& numbering,
                      QStringList* notes);

// The page of reduced curves (9 B), with the summary when 78 A shares the page with it.
void composeReducedCurvePage(ReportDocument& doc, const SessionParts& s, PageNumbering& numbering,
                             QStringList* notes);

} // namespace vrt
