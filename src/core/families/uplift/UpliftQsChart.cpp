// The load-displacement chart of uplift and variant tests: displacement upward from the load
// axis, the open test's levels, the compared files and the user's marks.
#include "core/families/uplift/UpliftCharts.h"

#include "core/base/VbNumber.h"
#include "core/charts/ChartContext.h"
#include "core/charts/CurveViews.h"
#include "core/charts/MarkLabels.h"
#include "core/charts/QsChartStages.h"
#include "core/charts/VariantFrame.h"
#include "core/model/Helpers.h"
#include "core/model/RecordTable.h"
#include "core/model/SessionParts.h"
#include "core/platform/ChartCanvas.h"
#include "core/report/ReportPlan.h"
#include "core/standards/StandardFacts.h"

#include <algorithm>
#include <optional>

namespace vrt {

namespace {

constexpr int SlotRowLimit = 200; // rows 0 to 199 of a further compared file

// Load to the right from x0; displacement upward from y0, where the axis starts at 0 or at whole
// steps of negative displacements.
struct UpliftPlot {
    double x0 = 0, y0 = 0;
    float stepLoad = 200;
    ValueAxis displacement;
    double x(double load) const { return x0 + load * 200 / stepLoad; }
    double y(double value) const { return y0 + displacement.units(value, 200); }
    QRectF frame() const { return {x0, y0, 1000, 1000}; }
    bool holds(double x, double y) const { return frameHolds(frame(), x, y); }
};

void drawTitles(const SessionParts& s, const ChartStyle& style, ChartCanvas& canvas) {
    using namespace variantframe;
    const double x0 = style.x0, y0 = style.y0;
    // The P-s and Q-s charts keep the smaller axis titles and their place in the report too.
    ChartStyle plain = style;
    plain.axisTitleSize = 30;
    plain.verticalTitleX = 60;
    const StandardFacts& facts = factsOf(s.test.StandardCode);
    if (facts.in(StandardFamily::UpliftPsTitle)) {
        drawTitle(QStringLiteral("P-s  曲线"), 45, canvas, style);
        drawStandardAxes(QStringLiteral("P(kN)"), QStringLiteral("s(mm)"), canvas, plain);
    } else if (facts.in(StandardFamily::UpliftQsTitle)) {
        drawTitle(s.test.LoadInKn ? QStringLiteral("Q-s  曲线") : QStringLiteral("Q-s 曲线"), 45,
                  canvas, style);
        drawStandardAxes(QStringLiteral("Q(kN)"), QStringLiteral("s(mm)"), canvas, plain);
    } else if (horizontalSingleCycleTitles(s, Setting::PrintQsCurve)) {
        canvas.beginJoinedText();
        drawTitle(QStringLiteral("H-Y"), 45, canvas, style);
        if (style.report) canvas.setFontSize(30);
        canvas.text(x0 + (style.report ? 545 : 533), y0 + style.titleY - 20, QStringLiteral("0"));
        canvas.setFontSize(45);
        canvas.text(x0 + 600, y0 + style.titleY, QStringLiteral(" 曲线"));
        canvas.endJoinedText();
        drawStandardAxes(QStringLiteral("H(kN)"), QString(), canvas, style);
        drawY0AxisTitle(canvas, style);
    } else {
        drawTitle(QStringLiteral("U-δ 曲线"), 45, canvas, style);
        drawStandardAxes(QStringLiteral("U(kN)"), QStringLiteral("δ(mm)"), canvas, style);
    }
}

struct LevelCurve {
    const std::vector<LevelSummaryRow>& points;
    int lastRow;
    float maxLoad;
    QString name;
};

// One curve from the origin through its levels. With Setting::DashedUnloading at 1 the branch after
// the first level of the curve's largest load is broken; every curve starts solid.
void drawLevelCurve(const SessionParts& s, const UpliftPlot& plot, const LevelCurve& curve,
                    ChartCanvas& canvas) {
    canvas.setPenStyle(PenStyle::Solid);
    const bool brokenUnloading = s.options.SettingsTable.number(Setting::DashedUnloading, 0) == 1;
    const int last = std::min(curve.lastRow, static_cast<int>(curve.points.size()) - 1);
    const FrameClip clip(canvas, plot.frame());
    const bool named = s.view.CompareCount > 1;
    // The name stands at the largest load; when steps fixed by hand cut the curve before it,
    // at the last point inside the axes on the way there. A label: the names of curves that
    // end at one point stand apart.
    std::optional<QPointF> lastInside;
    bool nameWritten = false, pastMax = false;
    for (int k = 0; k <= last; ++k) {
        const LevelSummaryRow& level = curve.points[std::size_t(k)];
        const double x = plot.x(level.Load);
        const double y = plot.y(static_cast<float>(level.CumulativeSettlement));
        if (k == 0) canvas.line(plot.x(0), plot.y(0), x, y);
        canvas.lineTo(x, y);
        canvas.circle(x, y, variantframe::MarkerRadius);
        const bool atMax = static_cast<float>(level.Load) == curve.maxLoad;
        if (!pastMax && plot.holds(x, y)) lastInside = QPointF(x, y);
        if (atMax && brokenUnloading) canvas.setPenStyle(PenStyle::Dot);
        if (atMax && named && !nameWritten && plot.holds(x, y)) {
            canvas.label(x + 58, y + 20, curve.name.trimmed());
            nameWritten = true;
        }
        pastMax = pastMax || atMax;
    }
    if (named && !nameWritten && lastInside)
        canvas.label(lastInside->x() + 58, lastInside->y() + 20, curve.name.trimmed());
}

void drawComparedCurve(const SessionParts& s, const UpliftPlot& plot, const LevelCurve& curve,
                       Colour colour, ChartCanvas& canvas) {
    canvas.setPenColour(colour);
    canvas.setFillColour(colour);
    drawLevelCurve(s, plot, curve, canvas);
    canvas.setPenColour(Colour{0, 0, 0});
    canvas.setFillColour(Colour{0, 0, 0});
}

void drawCurves(const SessionParts& s, const ChartContext& context, const UpliftPlot& plot,
                ChartCanvas& canvas) {
    const auto& levels = s.derived.LevelSummary;
    drawLevelCurve(s, plot,
                   {levels, static_cast<int>(levels.size()) - 1, s.derived.MaxLoad,
                    s.view.CompareSlotNames[0]},
                   canvas);
    if (context.CompareActive)
        drawComparedCurve(s, plot,
                          {context.LevelSummaryDown, context.CompareLastRow1,
                           context.CompareMaxLoad, s.view.CompareSlotNames[1]},
                          Colour{0, 0, 128}, canvas);
    if (context.CompareActive2)
        drawComparedCurve(s, plot,
                          {context.LevelSummaryUp, context.CompareLastRow2, context.CompareMaxLoad2,
                           s.view.CompareSlotNames[2]},
                          Colour{128, 0, 0}, canvas);
    const int slotCount =
        std::min(s.view.CompareCount - 3, static_cast<int>(context.ComparePoints.size()));
    for (int j = 1; j <= slotCount; ++j)
        drawComparedCurve(s, plot,
                          {context.ComparePoints[std::size_t(j - 1)], SlotRowLimit - 1,
                           context.CompareSlotMaxLoads[std::size_t(j + 2)],
                           s.view.CompareSlotNames[std::size_t(j + 2)]},
                          context.CurveColours[std::size_t(j - 1)], canvas);
}

// Marks whose load or displacement is blank or no number count as 0 and are not drawn; the
// stored texts stay as they are.
void drawMarks(const SessionParts& s, const UpliftPlot& plot, const ChartStyle& style,
               ChartCanvas& canvas) {
    // The report keeps the width the curve left; the screen draws its marks thin.
    if (!style.report) canvas.setPenWidth(1);
    canvas.setPenColour(Colour{255, 0, 0});
    canvas.setPenStyle(PenStyle::Dot);
    canvas.setTextColour(Colour{255, 0, 0});
    canvas.setFontSize(30);
    const RowTable& table = s.test.RecordTable;
    MarkLabels labels;
    for (int k = 1; k <= 4; ++k) {
        const QString loadText = headerText(table, markLoadItem(k - 1)).trimmed();
        const double load = toNumber(loadText).value_or(0);
        const auto displacement =
            static_cast<float>(headerNumber(table, markDisplacementItem(k - 1)).value_or(0));
        if (!(load > 0) || !(displacement > 0)) continue;
        const double x = plot.x(load), y = plot.y(displacement);
        // A mark off the axes (steps fixed by hand, or a stale mark) is not drawn.
        if (!plot.holds(x, y)) continue;
        canvas.line(plot.x0, y, x, y);
        canvas.line(x, plot.y0, x, y);
        labels.add(x + 20, (y + plot.y0) / 2, headerText(table, markTextItem(k - 1)).trimmed());
        labels.add(x / 2 + 100, y, upliftMarkText(s, k, loadText, displacement, style));
    }
    labels.draw(canvas);
}

} // namespace

QString upliftMarkText(const SessionParts& s, int k, const QString& loadText, float displacement,
                       const ChartStyle& style) {
    // The report labels the marks of single-cycle horizontal curves with H and Yo.
    if (style.report && reportCurveVariants(s).singleCycle)
        return QStringLiteral("H=") + loadText + QStringLiteral("kN  Yo=") +
               formatNumber(displacement, u"##0.00") + QStringLiteral("mm");
    return qschart::markLabel(s, k, loadText, displacement);
}

bool horizontalSingleCycleTitles(const SessionParts& s, Setting section) {
    // The report plan's choice, which picks the single-cycle pages: the titles cannot then read
    // those of the uplift curves on the pages of the single-cycle set.
    return reportCurveVariants(s).singleCycle && s.options.SettingsTable.flag(section);
}

ChartStyle upliftChartStyle(ChartPlace place) {
    return place == ChartPlace::Report ? reportChartStyle(40) : ChartStyle{};
}

void drawUpliftQs(const SessionParts& s, const ChartContext& context, ChartPlace place,
                  ChartCanvas& canvas) {
    using namespace variantframe;
    const ChartStyle style = upliftChartStyle(place);
    UpliftPlot plot;
    plot.x0 = style.x0;
    plot.y0 = style.y0;
    // The axes hold the compared curves too (the report shows none).
    const ComparedReach compared =
        place == ChartPlace::Screen ? comparedReach(s, context) : ComparedReach{};
    plot.stepLoad = loadStepHolding(s, compared.largestLoad);
    ValueSpan levels = compared.settlements;
    if (s.isOpen()) levels.include(s.derived.LevelSummary);
    plot.displacement = settlementAxisHolding(s, levels);

    prepareSurface(canvas, style);
    drawTitles(s, style, canvas);
    drawGradedVerticalTicks(canvas, style);
    drawGradedHorizontalTicks(canvas, style);
    if (!style.report) canvas.setPenStyle(PenStyle::Dot);
    for (int i = 0; i <= 1000; i += 200) {
        const QString label = qschart::loadAxisLabel(s, plot.stepLoad, i);
        canvas.setFontSize(style.labelSize);
        canvas.tickLabel(plot.x0 + i, plot.y0 - 14, label);
    }
    drawRoundedLabels(plot.displacement, canvas, style);
    canvas.publishMapping({QsCurve, AxisMapping::linear(plot.x0, 200.0 / double(plot.stepLoad)),
                           AxisMapping::linear(plot.y(0), 200.0 / double(plot.displacement.step)),
                           plot.frame()});
    if (!s.isOpen()) return;

    canvas.setPenStyle(PenStyle::Solid);
    canvas.setPenColour(Colour{0, 0, 0});
    canvas.setFillColour(Colour{0, 0, 0});
    canvas.setPenWidth(curveWidth(s));
    drawCurves(s, context, plot, canvas);
    drawMarks(s, plot, style, canvas);
}

} // namespace vrt
