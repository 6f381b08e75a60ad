// The equivalent pile-top curve of a self-balanced test after its conversion: on the screen a
// compression pile's settlement down from a load axis along the top of the plot, with a broken
// grid, or an uplift pile's displacement up from one along the bottom; in the report on the
// report's Q-s frame. The same points in both: every level with an equivalent load and
// displacement a marked point, in test order.
#include "core/families/selfbalanced/SelfBalancedCharts.h"

#include "core/base/VbNumber.h"
#include "core/charts/ChartStyle.h"
#include "core/charts/QsChartStages.h"
#include "core/charts/RoundSteps.h"
#include "core/charts/VerticalReportFrame.h"
#include "core/families/selfbalanced/SelfBalancedConversion.h"
#include "core/families/selfbalanced/SelfBalancedReportTables.h"
#include "core/families/uplift/UpliftCharts.h"
#include "core/model/AxisSteps.h"
#include "core/model/SessionParts.h"
#include "core/model/Settings.h"
#include "core/platform/ChartCanvas.h"
#include "core/standards/StandardFacts.h"

#include <cmath>
#include <vector>

namespace vrt {

namespace selfbalancedconvertedchart {

const Colour CurveColour{0, 0, 0};

// The curve's points run out to the arrowheads' tips.
const QRectF DownwardPlot(QPointF(0, -70), QPointF(1070, 1000));
const QRectF UpwardPlot(QPointF(0, 0), QPointF(1070, 1070));

void drawTitle(const QString& title, ChartCanvas& canvas) {
    canvas.setFontSize(45);
    canvas.text(500, 1150, title);
    canvas.setFontSize(30);
}

void drawCompressionFrame(const SessionParts& s, const ConvertedCurveSteps& steps,
                          ChartCanvas& canvas) {
    const bool kN = s.test.LoadInKn;
    drawTitle(kN ? QStringLiteral("Q-s 曲线") : QStringLiteral("p-s 曲线"), canvas);
    canvas.text(1060, 980, kN ? QStringLiteral("Q(kN)") : QStringLiteral("p(kPa)"));
    canvas.text(60, -40, QStringLiteral("s(mm)"));
    canvas.line(0, -70, 0, 1000);
    canvas.line(0, 1000, 1070, 1000);
    canvas.line(0, -70, -6, -45);
    canvas.line(0, -70, 4, -45);
    canvas.line(1070, 1000, 1045, 1006);
    canvas.line(1070, 1000, 1045, 995);

    const bool loads = stepPlaces(steps.load), displacements = stepPlaces(steps.displacement);
    if (loads)
        for (int i = 0; i <= 1000; i += 20) canvas.line(i, 1000, i, 1000 - fiveStepTickLength(i));
    if (displacements)
        for (int i = 0; i <= 1000; i += 20) canvas.line(0, i, fiveStepTickLength(i), i);
    // The grid is broken and thin, each line after the label of its place.
    canvas.setPenStyle(PenStyle::Dot);
    canvas.setPenWidth(1);
    if (loads)
        for (int i = 0; i <= 1000; i += 200) {
            canvas.setFontSize(30);
            canvas.text(i, 1042, qschart::loadAxisLabel(s, steps.load, i));
            if (i > 0) canvas.line(i, 0, i, 1000);
        }
    if (displacements)
        for (int i = 0; i <= 1000; i += 200) {
            canvas.setFontSize(30);
            const float value = steps.displacement * float(1000 - i) / 200;
            canvas.text(-60, i + 15, formatNumber(value, u"##0.00"));
            canvas.line(0, i, 1000, i);
        }
}

// The uplift chart is titled as the uplift load-displacement chart of the standard is.
void drawUpliftTitles(const SessionParts& s, ChartCanvas& canvas) {
    const StandardFacts& facts = factsOf(s.test.StandardCode);
    QString axisTitle = QStringLiteral("δ(mm)");
    if (facts.in(StandardFamily::UpliftPsTitle)) {
        drawTitle(QStringLiteral("P-s  曲线"), canvas);
        canvas.text(1070, 40, QStringLiteral("P(kN)"));
        axisTitle = QStringLiteral("s(mm)");
    } else if (facts.in(StandardFamily::UpliftQsTitle) &&
               !facts.in(StandardFamily::ConvertedUpliftDeltaTitle)) {
        drawTitle(s.test.LoadInKn ? QStringLiteral("Q-s  曲线") : QStringLiteral("Q-s 曲线"),
                  canvas);
        canvas.text(1070, 40, QStringLiteral("Q(kN)"));
        axisTitle = QStringLiteral("s(mm)");
    } else if (horizontalSingleCycleTitles(s, Setting::PrintQsCurve)) {
        canvas.beginJoinedText();
        drawTitle(QStringLiteral("H-Y"), canvas);
        canvas.text(533, 1130, QStringLiteral("0"));
        canvas.setFontSize(45);
        canvas.text(600, 1150, QStringLiteral(" 曲线"));
        canvas.endJoinedText();
        canvas.setFontSize(30);
        canvas.text(1070, 40, QStringLiteral("H(kN)"));
        canvas.beginJoinedText();
        canvas.text(80, 1040, QStringLiteral("Y"));
        canvas.text(92, 1030, QStringLiteral("0"));
        canvas.text(132, 1040, QStringLiteral("(mm)"));
        canvas.endJoinedText();
        return;
    } else {
        drawTitle(QStringLiteral("U-δ 曲线"), canvas);
        canvas.text(1070, 40, QStringLiteral("U(kN)"));
    }
    canvas.text(60, 1040, axisTitle);
}

void drawUpliftFrame(const SessionParts& s, const ConvertedCurveSteps& steps, ChartCanvas& canvas) {
    drawUpliftTitles(s, canvas);
    canvas.line(0, 0, 0, 1070);
    canvas.line(0, 0, 1070, 0);
    canvas.line(0, 1070, -6, 1045);
    canvas.line(0, 1070, 4, 1045);
    canvas.line(1070, 0, 1045, 6);
    canvas.line(1070, 0, 1045, -6);

    const bool loads = stepPlaces(steps.load), displacements = stepPlaces(steps.displacement);
    if (loads)
        for (int i = 0; i <= 1000; i += 20) canvas.line(i, 0, i, fiveStepTickLength(i));
    if (displacements)
        for (int i = 0; i <= 1000; i += 20) canvas.line(0, i, fiveStepTickLength(i), i);
    canvas.setPenStyle(PenStyle::Dot);
    if (loads)
        for (int i = 0; i <= 1000; i += 200) {
            canvas.setFontSize(30);
            canvas.text(i, -14, qschart::loadAxisLabel(s, steps.load, i));
        }
    if (displacements)
        for (int i = 0; i <= 1000; i += 200) {
            canvas.setFontSize(30);
            const float value =
                RoundForStandard(steps.displacement * float(i) / 200, s.test.StandardCode);
            canvas.text(-60, i + 15, formatNumber(value, u"##0.00"));
        }
}

} // namespace selfbalancedconvertedchart

using namespace selfbalancedconvertedchart;

ConvertedCurveSteps convertedCurveSteps(const SelfBalancedConversion& conversion) {
    double largestLoad = 1;
    float largest = 1;
    for (const ConvertedPoint& point : convertedCurvePoints(conversion)) {
        const auto load = static_cast<float>(point.load);
        if (load > largestLoad) largestLoad = roundHalfEven(double(load));
        const auto displacement = static_cast<float>(point.displacement);
        if (displacement > largest) largest = displacement;
    }
    // The top band stays at 70 mm (84 a step) however large the displacement.
    const float band = largest >= 360 ? 70.0f : float(settlementStepBase(largest));
    ConvertedCurveSteps steps;
    steps.displacement = float(double(band) * 1.2);
    // The equivalent loads are no round loads of the test: the step is the round one that holds
    // the largest in five steps, so the labels read 1500, 3000, …, not 1352, 2705, ….
    steps.load = float(roundStepAtLeast(largestLoad / 5, StepGrain::Fine));
    return steps;
}

namespace selfbalancedconvertedchart {

// The steps the curve is drawn with: those of its points, or without a point the defaults of
// the family's charts, 200 kN and 1 mm, so that an empty frame is labelled as the others are
// (the smallest steps labelled its load axis "0 0 0 1 1 1").
ConvertedCurveSteps drawnSteps(const SelfBalancedConversion& conversion,
                               const std::vector<ConvertedPoint>& points) {
    return points.empty() ? ConvertedCurveSteps{200, 1} : convertedCurveSteps(conversion);
}

// The curve from the origin through every point, a marker at each, by the plot's `place`.
template <typename Place>
void drawCurve(const std::vector<ConvertedPoint>& points, QPointF origin, const Place& place,
               ChartCanvas& canvas) {
    canvas.moveTo(origin.x(), origin.y());
    for (const ConvertedPoint& point : points) {
        const QPointF at = place(point);
        if (!std::isfinite(at.x()) || !std::isfinite(at.y())) continue;
        canvas.lineTo(at.x(), at.y());
        canvas.circle(at.x(), at.y(), 7);
    }
}

// The report's chart: the frame, ticks and labels of the report's Q-s chart scaled by the
// converted curve's steps, the curve from the origin through the levels, black and 2 wide.
void drawReportChart(const SessionParts& s, ChartCanvas& canvas) {
    // The compression pile's conversion whatever the dialog last took, as the converted data.
    const SelfBalancedConversion conversion = printedSelfBalancedConversion(s.test, s.derived);
    // With a parameter wanting the converted-data page prints its note and no table; the curve
    // page says the same over an empty frame of the default steps, rather than a curve of the
    // parameters that happen to serve, or a bare frame.
    const QString note = s.isOpen() ? selfBalancedConversionNote(s.test) : QString();
    const std::vector<ConvertedPoint> points =
        note.isEmpty() ? convertedCurvePoints(conversion) : std::vector<ConvertedPoint>{};
    const ConvertedCurveSteps steps = drawnSteps(conversion, points);
    qschart::QsPlot plot;
    plot.offsetX = reportframe::OriginX;
    plot.offsetY = reportframe::OriginY;
    plot.stepLoad = steps.load;
    plot.stepSettlement = steps.displacement;
    qschart::drawQsReportFrame(s, plot, qschart::QsLayout::FiveSteps, canvas);
    if (!note.isEmpty()) {
        // In as many lines as keep between the axes at the size it prints: a reduced page's
        // picture draws it up to three times as large, and a line across the axes was lost.
        // A line as long as stands right of the load axis within the picture (the layout moves
        // one written across the axis off it).
        constexpr double NoteSize = 32;
        const double size = NoteSize * canvas.textScale();
        const std::optional<QRectF> window = canvas.displayList().window();
        const double room =
            (window ? pictureReach(window->normalized()).right() : 1000) - reportframe::OriginX;
        const QStringList lines = textLinesWithin(note, (room - 0.4 * size) / size);
        canvas.setFontSize(NoteSize);
        const double lineHeight = 1.1 * size;
        double y = reportframe::OriginY + 500 + (lines.size() - 1) * lineHeight / 2;
        for (const QString& line : lines) {
            canvas.text(reportframe::OriginX + 500, y, line);
            y -= lineHeight;
        }
        return;
    }
    if (!s.isOpen() || s.test.LsRowCount <= 0 || !plot.placesPoints()) return;

    canvas.setPenStyle(PenStyle::Solid);
    canvas.setPenColour(CurveColour);
    canvas.setFillColour(CurveColour);
    canvas.setPenWidth(2);
    const FrameClip clip(canvas, plot.frame());
    drawCurve(
        points, QPointF(plot.x(0), plot.axisY()),
        [&](const ConvertedPoint& p) { return QPointF(plot.x(p.load), plot.y(p.displacement)); },
        canvas);
}

void drawScreenChart(const SessionParts& s, ChartCanvas& canvas) {
    const SelfBalancedConversion conversion = convertSelfBalanced(s.test, s.derived);
    const std::vector<ConvertedPoint> points = convertedCurvePoints(conversion);
    const ConvertedCurveSteps steps = drawnSteps(conversion, points);
    const bool uplift = conversion.uplift;
    setUpSelfBalancedSurface(canvas);
    if (uplift)
        drawUpliftFrame(s, steps, canvas);
    else
        drawCompressionFrame(s, steps, canvas);
    // A compression pile needs load-settlement rows; an uplift pile is drawn without.
    if (!s.isOpen() || (!uplift && s.test.LsRowCount <= 0)) return;
    if (!stepPlaces(steps.load) || !stepPlaces(steps.displacement)) return;

    canvas.setPenStyle(PenStyle::Solid);
    canvas.setPenColour(CurveColour);
    canvas.setFillColour(CurveColour);
    canvas.setPenWidth(s.options.SettingsTable.number(Setting::DashedUnloading) != 0 ? 1 : 2);
    const FrameClip clip(canvas, uplift ? UpwardPlot : DownwardPlot);
    // Every level in test order, the unloading ones running back toward smaller loads.
    drawCurve(
        points, QPointF(0, uplift ? 0 : 1000),
        [&](const ConvertedPoint& p) {
            const double units = p.displacement * 200 / double(steps.displacement);
            return QPointF(p.load * 200 / double(steps.load), uplift ? units : 1000 - units);
        },
        canvas);
}

} // namespace selfbalancedconvertedchart

void drawSelfBalancedConvertedChart(const SessionParts& s, ChartPlace place, ChartCanvas& canvas) {
    if (place == ChartPlace::Report)
        drawReportChart(s, canvas);
    else
        drawScreenChart(s, canvas);
}

} // namespace vrt
