// The load-displacement chart of uplift and variant tests: displacement upward from the load
// axis, the open test's levels, the compared files and the user's marks.
#include "core/charts/UpliftCharts.h"

#include "core/base/VbNumber.h"
#include "core/charts/ChartContext.h"
#include "core/charts/CurveViews.h"
#include "core/charts/QsChartStages.h"
#include "core/charts/VariantFrame.h"
#include "core/files/BatchResults.h"
#include "core/model/Helpers.h"
#include "core/model/RecordTable.h"
#include "core/model/Session.h"
#include "core/platform/ChartCanvas.h"
#include "core/standards/StandardFacts.h"

#include <algorithm>

namespace vrt {

namespace {

constexpr double MarkerRadius = 7;
constexpr int SlotRowLimit = 200; // rows 0 to 199 of a further compared file

// Positions count from the origin at the lower left, 200 units to a step, so the box of 1000 holds
// five steps: a load of 500 at a step of 200 lies at x 500. Both steps are divisors and must not
// be 0; DrawChartQS1 replaces a 0 before it draws.
struct UpliftPlot {
    float stepLoad = 200;
    float stepSettlement = 1;
    double x(double load) const { return load * 200 / stepLoad; }
    double y(double displacement) const { return displacement * 200 / stepSettlement; }
};

// The first matching case wins, so a standard in both the P-s and the Q-s family gets the P-s
// titles, and the horizontal titles apply only to a standard in neither. What is left gets U-δ.
void drawTitles(const Session& s, ChartCanvas& canvas) {
    using namespace variantframe;
    const StandardFacts& facts = factsOf(s.test.StandardCode);
    if (facts.in(StandardFamily::UpliftPsTitle)) {
        drawTitle(QStringLiteral("P-s  曲线"), 45, canvas);
        drawStandardAxes(QStringLiteral("P(kN)"), QStringLiteral("s(mm)"), canvas);
    } else if (facts.in(StandardFamily::UpliftQsTitle)) {
        drawTitle(s.test.LoadInKn ? QStringLiteral("Q-s  曲线") : QStringLiteral("Q-s 曲线"), 45,
                  canvas);
        drawStandardAxes(QStringLiteral("Q(kN)"), QStringLiteral("s(mm)"), canvas);
    } else if (horizontalSingleCycleTitles(s, 2)) {
        // The 0 is a subscript of Y, written as a text of its own a little lower than the letters:
        // 1130 against 1150 in the title, 1030 against 1040 at the axis. The axis title is
        // therefore passed empty and put together from three texts.
        drawTitle(QStringLiteral("H-Y"), 45, canvas);
        canvas.text(533, 1130, QStringLiteral("0"));
        canvas.setFontSize(45);
        canvas.text(600, 1150, QStringLiteral(" 曲线"));
        drawStandardAxes(QStringLiteral("H(kN)"), QString(), canvas);
        canvas.text(80, 1040, QStringLiteral("Y"));
        canvas.text(92, 1030, QStringLiteral("0"));
        canvas.text(132, 1040, QStringLiteral("(mm)"));
    } else {
        drawTitle(QStringLiteral("U-δ 曲线"), 45, canvas);
        drawStandardAxes(QStringLiteral("U(kN)"), QStringLiteral("δ(mm)"), canvas);
    }
}

// One curve's data for drawLevelCurve. The points are held by reference, so their vector must
// outlive the curve; lastRow is the last index to draw, itself included, and may lie past the end
// of the points.
struct LevelCurve {
    const std::vector<LevelSummaryRow>& points;
    int lastRow;
    float maxLoad;
    QString name;
};

// One curve from the origin through its levels. With settings record 85 A at 1 the branch after
// the first level of the curve's largest load is broken; every curve starts solid.
void drawLevelCurve(const Session& s, const UpliftPlot& plot, const LevelCurve& curve,
                    ChartCanvas& canvas) {
    // The curve before may have left the pen dotted.
    canvas.setPenStyle(PenStyle::Solid);
    const bool brokenUnloading = s.options.SettingsTable.number(85, Field::A, 0) == 1;
    // The smaller bound wins: a lastRow of 199 with 30 points draws up to index 29. An empty
    // vector gives -1 and draws nothing.
    const int last = std::min(curve.lastRow, static_cast<int>(curve.points.size()) - 1);
    for (int k = 0; k <= last; ++k) {
        const LevelSummaryRow& level = curve.points[std::size_t(k)];
        const double x = plot.x(level.Load);
        const double y = plot.y(static_cast<float>(level.CumulativeSettlement));
        if (k == 0) canvas.line(0, 0, x, y);
        canvas.lineTo(x, y);
        canvas.circle(x, y, MarkerRadius);
        // The load is narrowed to single precision because maxLoad is a float; a double such as
        // 0.1 would not equal its float counterpart. The pen changes after the segment to this
        // level is drawn, so that segment stays solid and the next is the first dotted one. The
        // name is needed only when several files are compared.
        const bool atMax = static_cast<float>(level.Load) == curve.maxLoad;
        if (atMax && brokenUnloading) canvas.setPenStyle(PenStyle::Dot);
        if (atMax && s.view.CompareCount > 1) canvas.text(x + 58, y + 20, curve.name.trimmed());
    }
}

// drawLevelCurve uses whatever colours are set, so they are set here and put back to black
// afterwards. The text colour is untouched, so the file names do not take the curve's colour.
void drawComparedCurve(const Session& s, const UpliftPlot& plot, const LevelCurve& curve,
                       Colour colour, ChartCanvas& canvas) {
    canvas.setPenColour(colour);
    canvas.setFillColour(colour);
    drawLevelCurve(s, plot, curve, canvas);
    canvas.setPenColour(Colour{0, 0, 0});
    canvas.setFillColour(Colour{0, 0, 0});
}

// The open test is drawn first and in the caller's colours, so compared curves lie over it. Slot
// names follow the same order: 0 for the open test, 1 and 2 for the two fixed comparisons, 3
// onward for the further files.
void drawCurves(const Session& s, const ChartContext& context, const UpliftPlot& plot,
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
    // The first three slots are handled above. A CompareCount of 5 leaves 2 further files: j = 1
    // and 2 read ComparePoints 0 and 1 and slots 3 and 4. With 3 or fewer the count is 0 or
    // negative and the loop does not run.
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
void drawMarks(const Session& s, const UpliftPlot& plot, ChartCanvas& canvas) {
    // The pen and text settings stay changed on return, so marks come last in the chart.
    canvas.setPenWidth(1);
    canvas.setPenColour(Colour{255, 0, 0});
    canvas.setPenStyle(PenStyle::Dot);
    canvas.setTextColour(Colour{255, 0, 0});
    canvas.setFontSize(30);
    const RowTable& table = s.test.RecordTable;
    for (int k = 1; k <= 4; ++k) {
        // Each mark takes three rows of column C: load, displacement and name. Mark 1 uses rows 50
        // to 52, mark 4 rows 59 to 61.
        const int row = 47 + 3 * k;
        const QString loadText = headerText(table, row, Field::C).trimmed();
        const double load = toNumber(loadText).value_or(0);
        const auto displacement =
            static_cast<float>(headerNumber(table, row + 1, Field::C).value_or(0));
        // Written as a negated comparison so that a NaN is skipped as well as zero and negative
        // values.
        if (!(load > 0) || !(displacement > 0)) continue;
        const double x = plot.x(load), y = plot.y(displacement);
        // The two lines run from the axes and meet at the marked point. For a point at (500, 300)
        // the name stands at (520, 150) beside the upright line and the value label at (350, 300)
        // on the level one.
        canvas.line(0, y, x, y);
        canvas.line(x, 0, x, y);
        canvas.text(x + 20, y / 2, headerText(table, row + 2, Field::C).trimmed());
        canvas.text(x / 2 + 100, y, qschart::markLabel(s, k, loadText, displacement));
    }
}

} // namespace

// Both conditions must hold: the test reports single-cycle horizontal curves, and flag B of the
// given settings record is set. The record is a parameter so that callers can consult different
// ones; this chart uses 2.
bool horizontalSingleCycleTitles(const Session& s, int sectionRecord) {
    return reportSingleCycleHorizontalCurves(s) &&
           s.options.SettingsTable.flag(sectionRecord, Field::B);
}

void DrawChartQS1(const Session& s, const ChartContext& context, ChartCanvas& canvas) {
    using namespace variantframe;
    UpliftPlot plot;
    // A step of 0 means none is set and would be a division by zero in the plot, so 200 and 1 take
    // its place.
    plot.stepLoad = s.test.AxisStepLoad == 0 ? 200.0f : s.test.AxisStepLoad;
    plot.stepSettlement = s.test.AxisStepSettlement == 0 ? 1.0f : s.test.AxisStepSettlement;

    prepareSurface(canvas);
    drawTitles(s, canvas);
    drawGradedVerticalTicks(canvas);
    drawGradedHorizontalTicks(canvas);
    canvas.setPenStyle(PenStyle::Dot);
    for (int i = 0; i <= 1000; i += 200) {
        canvas.setFontSize(30);
        canvas.text(i, -14, qschart::loadAxisLabel(s, plot.stepLoad, i));
    }
    drawRoundedLabels(plot.stepSettlement, s.test.StandardCode, canvas);
    // The factors are those of UpliftPlot and must change with them. The mapping is published
    // before the check for an open file, so the empty frame has one too.
    canvas.publishMapping({QsCurve, AxisMapping::linear(0, 200.0 / double(plot.stepLoad)),
                           AxisMapping::linear(0, 200.0 / double(plot.stepSettlement)),
                           QRectF(0, 0, 1000, 1000)});
    if (s.view.CurrentFilePath.isEmpty()) return;

    // The labels above were drawn with a dotted pen, and the open test's curve sets no colours
    // itself, so the pen and fill are set afresh here.
    canvas.setPenStyle(PenStyle::Solid);
    canvas.setPenColour(Colour{0, 0, 0});
    canvas.setFillColour(Colour{0, 0, 0});
    canvas.setPenWidth(curveWidth(s));
    drawCurves(s, context, plot, canvas);
    drawMarks(s, plot, canvas);
}

} // namespace vrt
