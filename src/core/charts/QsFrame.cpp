// The frame of the Q-s chart: surface set-up, titles, axes with their arrowheads and ticks,
// axis labels and the grid.
#include "core/charts/QsChartStages.h"

#include "core/base/VbNumber.h"
#include "core/charts/ChartStyle.h"
#include "core/charts/VariantFrame.h"
#include "core/model/SessionParts.h"
#include "core/platform/ChartCanvas.h"

#include <cmath>

namespace vrt::qschart {

namespace {

// Whole numbers as plain digits, "-" before a negative one; no text for a value that is no
// number at all.
QString wholeText(double whole) {
    return std::isfinite(whole) ? formatNumber(whole, u"0") : QString();
}
QString roundedText(double value) {
    return wholeText(roundHalfEven(value));
}

bool layoutShowsDecimals(int recordLayout) {
    return recordLayout >= 1 && recordLayout <= 3;
}

void prepareSurface(ChartCanvas& canvas) {
    variantframe::prepareSurface(canvas, WideChartSurface);
}

void drawTitlesAndAxes(const SessionParts& s, const QsPlot& p, ChartCanvas& canvas) {
    const double ox = p.offsetX, oy = p.offsetY;
    canvas.setFontSize(45);
    canvas.text(ox + 500, oy + 1150,
                s.test.LoadInKn ? QStringLiteral("Q-s 曲线") : QStringLiteral("p-s 曲线"));
    canvas.setFontSize(30);
    canvas.text(ox + 1060, oy + 980,
                s.test.LoadInKn ? QStringLiteral("Q(kN)") : QStringLiteral("p(kPa)"));
    canvas.text(ox + 60, oy - 40, QStringLiteral("s(mm)"));

    canvas.line(ox, oy - 70, ox, oy + 1000);
    canvas.line(ox, oy + 1000, ox + 1070, oy + 1000);
    canvas.line(ox, oy - 70, ox - 6, oy - 45);
    canvas.line(ox, oy - 70, ox + 4, oy - 45);
    canvas.line(ox + 1070, oy + 1000, ox + 1045, oy + 1006);
    canvas.line(ox + 1070, oy + 1000, ox + 1045, oy + 995);
}

void drawSettlementLabels(const QsPlot& p, int every, ChartCanvas& canvas, bool grid) {
    for (int i = 0; i <= 1000; i += every) {
        canvas.setFontSize(30);
        const double value = p.settlementAxis().valueAt(1000 - i, 200);
        canvas.text(p.offsetX - 60, p.offsetY + i + 15, formatNumber(value, u"##0.00"));
        if (grid) canvas.line(p.offsetX, p.offsetY + i, p.offsetX + 1000, p.offsetY + i);
    }
}

void drawFiveStepFrame(const SessionParts& s, const QsPlot& p, ChartCanvas& canvas) {
    const double ox = p.offsetX, oy = p.offsetY;
    for (int t = 0; t <= 1000; t += 20)
        canvas.line(ox + t, oy + 1000 - fiveStepTickLength(t), ox + t, oy + 1000);
    for (int t = 0; t <= 1000; t += 20) canvas.line(ox, oy + t, ox + fiveStepTickLength(t), oy + t);

    canvas.setPenStyle(PenStyle::Dot);
    canvas.setPenWidth(1);
    for (int i = 0; i <= 1000; i += 200) {
        canvas.setFontSize(30);
        canvas.text(ox + i, oy + 1042, loadAxisLabel(s, p.stepLoad, i));
        if (i > 0) canvas.line(ox + i, oy, ox + i, oy + 1000);
    }
    drawSettlementLabels(p, 200, canvas, true);
}

void drawByLevelsFrame(const SessionParts& s, const QsPlot& p, ChartCanvas& canvas) {
    const double ox = p.offsetX, oy = p.offsetY;
    for (int t = 0; t <= 1000; t += 20) canvas.line(ox, oy + t, ox + halfStepTickLength(t), oy + t);
    canvas.setPenStyle(PenStyle::Dot); // the pen keeps its width of 2

    // With a test open, the curve's stage labels the load axis at the level loads.
    if (!s.isOpen()) {
        for (int i = 0; i <= 1000; i += 100) {
            canvas.setFontSize(30);
            canvas.text(ox + i, oy + 1042, halfStepLoadLabel(p.stepLoad, i));
            if (i > 0) {
                canvas.setPenStyle(PenStyle::Solid);
                canvas.line(ox + i, oy + 985, ox + i, oy + 1000);
            }
        }
    }
    drawSettlementLabels(p, 100, canvas, false);
}

} // namespace

QsPlot screenPlot(const SessionParts& s, const ChartContext& context) {
    return qsPlot(s, 0, 0, comparedReach(s, context));
}

QsPlot qsPlot(const SessionParts& s, double offsetX, double offsetY,
              const ComparedReach& compared) {
    QsPlot plot;
    plot.offsetX = offsetX;
    plot.offsetY = offsetY;
    plot.stepLoad = loadStepHolding(s, compared.largestLoad);
    ValueSpan levels = compared.settlements;
    if (s.isOpen() && s.test.LsRowCount > 0) levels.include(s.derived.LevelSummary);
    const ValueAxis settlement = settlementAxisHolding(s, levels);
    plot.stepSettlement = settlement.step;
    plot.negativeSteps = settlement.stepsBelowZero;
    return plot;
}

QString halfStepLoadLabel(float stepLoad, int i) {
    if (i == 0) return QStringLiteral("0");
    return wholeText(std::floor(double(stepLoad * float(i) / 200)));
}

QString loadAxisLabel(const SessionParts& s, float stepLoad, int i) {
    const float value = stepLoad * float(i) / 200;
    if (!layoutShowsDecimals(s.test.RecordLayout) || s.derived.MaxLoad >= 10000)
        return roundedText(value);
    if (i == 0) return QStringLiteral("0");
    if (!s.derived.LoadHasDecimals) return formatNumber(value, u"##0");
    return formatNumber(value, s.derived.MaxLoad < 1000 ? u"##0.00" : u"##0.0");
}

void drawQsFrame(const SessionParts& s, const QsPlot& plot, QsLayout layout, ChartCanvas& canvas) {
    prepareSurface(canvas);
    drawTitlesAndAxes(s, plot, canvas);
    if (layout == QsLayout::FiveSteps)
        drawFiveStepFrame(s, plot, canvas);
    else
        drawByLevelsFrame(s, plot, canvas);
}

} // namespace vrt::qschart
