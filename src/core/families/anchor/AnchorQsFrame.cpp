// The frame and the marks of the anchor load-displacement chart, shared by its one-curve and
// three-gauge forms.
#include "core/families/anchor/AnchorQsChart.h"

#include "core/charts/MarkLabels.h"
#include "core/charts/QsChartStages.h"
#include "core/families/anchor/AnchorChartMarks.h"

#include "core/base/VbNumber.h"
#include "core/charts/ChartStyle.h"
#include "core/charts/VariantFrame.h"
#include "core/model/AxisSteps.h"
#include "core/model/Helpers.h"
#include "core/model/RecordTable.h"
#include "core/model/SessionParts.h"
#include "core/platform/ChartCanvas.h"
#include "core/standards/StandardFacts.h"

#include <algorithm>

namespace vrt::anchorchart {

using anchormarks::Black;

namespace {

const Colour LightRed{255, 0, 0};

void prepareAnchorSurface(ChartCanvas& canvas) {
    variantframe::prepareSurface(canvas, WideChartSurface);
}

void drawTitles(const AnchorTitles& titles, ChartCanvas& canvas) {
    // Positions are logical units around a plot box from 50 to 1050 across and 0 to 1000 up, so
    // all three texts stand outside the curves.
    canvas.setFontSize(35);
    canvas.text(500, 1150, titles.title);
    canvas.setFontSize(30);
    canvas.text(1090, 40, titles.displacement);
    canvas.text(-10, 1090, titles.load);
}

void drawAxes(ChartCanvas& canvas) {
    // Both axes run past the plot box to leave room for the arrowheads, which are the short
    // strokes below.
    canvas.line(50, 0, 50, 1070);
    canvas.line(-50, 0, 1120, 0);
    canvas.line(50, 1070, 44, 1045);
    canvas.line(50, 1070, 54, 1045);
    canvas.line(1120, 0, 1095, 6);
    canvas.line(1120, 0, 1095, -5);
}

void drawDisplacementAxis(const AnchorPlot& plot, ChartCanvas& canvas) {
    for (int x = 50; x <= 1050; x += 200) canvas.line(x, 10, x, 0);
    // The value at the left end of the axis. With a step of 2 mm and one negative step it is -2,
    // and the labels read -2.00, 0, 2.00 and so on up to 8.00; the zero is written plain, without
    // decimals.
    const double start = plot.displacementAxis().start();
    for (int k = 0; k <= 5; ++k) {
        canvas.setFontSize(30);
        canvas.text(50 + 200 * k, -20,
                    k == plot.negativeSteps
                        ? QStringLiteral("0")
                        : formatNumber(start + double(k) * double(plot.stepSettlement), u"##0.00"));
    }
}

// The distinct positive level loads, ascending.
std::vector<double> distinctLoads(const SessionParts& s) {
    // A load reached both in loading and in unloading gets one tick, by exact comparison. The
    // loads come from the level summary even when the three gauges' curves are drawn.
    std::vector<double> loads;
    for (const LevelSummaryRow& level : s.derived.LevelSummary)
        if (level.Load > 0 && std::find(loads.begin(), loads.end(), level.Load) == loads.end())
            loads.push_back(level.Load);
    std::sort(loads.begin(), loads.end());
    return loads;
}

// The ticks stand where the curve puts its points, with automatic and with manual axes alike.
void drawLoadAxis(const SessionParts& s, const AnchorPlot& plot, ChartCanvas& canvas) {
    // A load step that is not positive would turn the ticks downward, so the axis then stays
    // without ticks and labels.
    if (!plot.placesPoints()) return;
    std::vector<double> loads = distinctLoads(s);
    // Loads past the axis (steps fixed by hand) have no tick.
    std::erase_if(loads,
                  [&plot](double load) { return !frameHolds(plot.frame(), 50, plot.y(load)); });
    // At 200 kN a step a load of 600 has its tick at y = 600, while 1200 lies above the box's 1000
    // and was removed above.
    for (double load : loads) canvas.line(50, plot.y(load), 65, plot.y(load));
    for (double load : loads) {
        canvas.setFontSize(30);
        canvas.tickLabel(-15, plot.y(load) + 15, qschart::levelLoadLabel(s, load));
    }
}

} // namespace

AnchorPlot anchorPlot(const SessionParts& s,
                      std::initializer_list<const std::vector<LevelSummaryRow>*> curves) {
    AnchorPlot plot;
    plot.stepLoad = drawnStep(s.test.AxisStepLoad, 200.0f);
    // Stays empty while no test is open. Each pointer in the list is followed, so none may be
    // null.
    ValueSpan displacements;
    if (s.isOpen())
        for (const std::vector<LevelSummaryRow>* levels : curves) displacements.include(*levels);
    const ValueAxis axis = settlementAxisHolding(s, displacements);
    plot.stepSettlement = axis.step;
    plot.negativeSteps = axis.stepsBelowZero;
    return plot;
}

AnchorTitles anchorTitles(int standardCode) {
    // The families are tried in this order and the first that holds the standard decides; a
    // standard in none of them takes the P-s row. These are captions only: no value is converted
    // to the unit they show.
    const StandardFacts& facts = factsOf(standardCode);
    if (facts.in(StandardFamily::AnchorQsTitle))
        return {QStringLiteral("Q-s 曲线"), QStringLiteral("s(mm)"), QStringLiteral("Q(kN)")};
    if (facts.in(StandardFamily::AnchorPwTitle))
        return {QStringLiteral("P-W 曲线"), QStringLiteral("W(mm)"), QStringLiteral("P(kPa)")};
    if (facts.in(StandardFamily::AnchorNdeltaTitle))
        return {QStringLiteral("N-δ 曲线"), QStringLiteral("δ(mm)"), QStringLiteral("N(kN)")};
    return {QStringLiteral("P-s 曲线"), QStringLiteral("S(mm)"), QStringLiteral("P(kN)")};
}

void drawAnchorFrame(const SessionParts& s, const AnchorPlot& plot, const AnchorTitles& titles,
                     ChartCanvas& canvas) {
    prepareAnchorSurface(canvas);
    drawTitles(titles, canvas);
    drawAxes(canvas);
    drawDisplacementAxis(plot, canvas);
    drawLoadAxis(s, plot, canvas);
    // Whoever draws a curve next must set a solid pen first, as setCurvePen does.
    canvas.setPenStyle(PenStyle::Dot);
}

int anchorCurveWidth(const SessionParts& s) {
    // A missing setting counts as 0 and gives the wide curve. The value 1, which also dots the
    // unloading, gives the thin one.
    return s.options.SettingsTable.number(Setting::DashedUnloading, 0) == 0 ? 2 : 1;
}

QString anchorMarkLabel(const SessionParts& s, int k, const QString& loadText,
                        const QString& displacementText) {
    const float displacement = static_cast<float>(toNumber(displacementText).value_or(0));
    QString load, value;
    // Mark 1 shows its load text as stored, less outer blanks, and its displacement in the
    // standard's format. The others pass through a float, so their numbers may look different from
    // the stored text.
    if (k == 1) {
        load = loadText.trimmed();
        value = FormatSettlement(displacement, s.test.StandardCode);
    } else {
        load = singleText(static_cast<float>(toNumber(loadText).value_or(0)));
        value = singleText(displacement);
    }
    if (s.test.LoadInKn)
        return QStringLiteral("Q=") + load + QStringLiteral("kN  s=") + value +
               QStringLiteral("mm");
    // The middle two marks have always been labelled with a single blank.
    const QString unit = (k == 2 || k == 3) ? QStringLiteral("kPa s=") : QStringLiteral("kPa  s=");
    return QStringLiteral("p=") + load + unit + value + QStringLiteral("mm");
}

void drawAnchorMarks(const SessionParts& s, const AnchorPlot& plot, ChartCanvas& canvas,
                     const ChartStyle& style) {
    // The width is changed on the screen only; colour, style and text size are set for both
    // places, so nothing the curve left of these matters.
    if (!style.report) canvas.setPenWidth(1);
    canvas.setPenColour(LightRed);
    canvas.setPenStyle(PenStyle::Dot);
    canvas.setTextColour(LightRed);
    canvas.setFontSize(30);
    if (!plot.placesPoints()) return;
    const RowTable& table = s.test.RecordTable;
    MarkLabels labels;
    // Marks count from 1, as anchorMarkLabel expects, but the header items count from 0, hence k -
    // 1.
    for (int k = 1; k <= 4; ++k) {
        // A value that is blank or no number stands for 0, and its mark is not drawn; the stored
        // text is left as it is (drawing never writes into the test).
        const QString loadText = headerText(table, markLoadItem(k - 1));
        const QString displacementText = headerText(table, markDisplacementItem(k - 1));
        const double load = toNumber(loadText.trimmed()).value_or(0);
        const double displacement = toNumber(displacementText.trimmed()).value_or(0);
        // Written as negations so that a value that is not a number is skipped as well as zero and
        // negative ones.
        if (!(load > 0) || !(displacement > 0)) continue;
        // Narrowed to float as the curve's displacements are, so a mark with a level's
        // displacement stands exactly at its point.
        const double xm = plot.x(static_cast<float>(displacement));
        const double ym = plot.y(static_cast<float>(load));
        // A mark off the axes (steps fixed by hand, or a stale mark) is not drawn.
        if (!frameHolds(plot.frame(), xm, ym)) continue;
        canvas.line(50, ym, xm, ym);
        canvas.line(xm, 0, xm, ym);
        // For 400 kN and 2 mm at steps of 200 kN and 1 mm, without negative steps, the guides meet
        // at (450, 400): the user's text goes to (470, 200) beside the upright guide, the values
        // to (250, 428) above the level one.
        labels.add(xm + 20, ym / 2, headerText(table, markTextItem(k - 1)).trimmed());
        labels.add((xm + 50) / 2, ym + 28,
                   anchorMarkLabel(s, k, loadText, displacementText.trimmed()));
    }
    // Labels wait until all guides are drawn, so no later mark's line is laid over an earlier
    // label.
    labels.draw(canvas);
}

} // namespace vrt::anchorchart
