// The frame, the settlement axis and the scales shared by the s-lgQ charts.
#include "core/charts/SlgqFrame.h"

#include "core/base/VbNumber.h"
#include "core/charts/ChartStyle.h"
#include "core/model/AxisSteps.h"
#include "core/model/SessionParts.h"
#include "core/platform/ChartCanvas.h"

namespace vrt {

namespace {

// The load axis runs along the top edge of the plot box and settlements go down from it, so a
// larger settlement has a smaller y.
constexpr double kAxisTop = 1000;

} // namespace

SlgqSteps slgqAxisSteps(const SessionParts& s) {
    SlgqSteps steps;
    steps.load = drawnStep(s.test.AxisStepLoad, steps.load);
    steps.settlement = drawnStep(s.test.AxisStepSettlement, steps.settlement);
    return steps;
}

void drawSlgqFrame(const SessionParts& s, ChartCanvas& canvas) {
    const Colour black = paletteColour(0);
    canvas.clear();
    canvas.setWindow(-150, 1300, 1200, -1300);
    canvas.setPenColour(black);
    canvas.setFillColour(black);
    canvas.setFont(QStringLiteral("Tahoma"), 30);
    canvas.setPenWidth(2);
    canvas.setTextColour(black);
    canvas.setPenStyle(PenStyle::Solid);

    canvas.setFontSize(45);
    canvas.text(500, 1150,
                s.test.LoadInKn ? QStringLiteral("s-lgQ 曲线") : QStringLiteral("s-lgp 曲线"));
    canvas.setFontSize(30);
    canvas.text(1060, 980,
                s.test.LoadInKn ? QStringLiteral("lgQ(kN)") : QStringLiteral("lgp(kPa)"));
    canvas.text(60, -40, QStringLiteral("s(mm)"));

    canvas.line(0, -70, 0, kAxisTop);
    canvas.line(0, kAxisTop, 1070, kAxisTop);
    canvas.line(0, -70, -6, -45);
    canvas.line(0, -70, 4, -45);
    canvas.line(1070, kAxisTop, 1045, 1006);
    canvas.line(1070, kAxisTop, 1045, 995);
    canvas.setPenWidth(2);
}

// The span stays empty without an open test or levels, and settlementAxisHolding then has no level
// to hold.
ValueAxis slgqSettlementAxis(const SessionParts& s) {
    ValueSpan levels;
    if (s.isOpen() && s.test.LsRowCount > 0)
        for (const LevelSummaryRow& level : s.derived.LevelSummary) {
            levels.include(level.CumulativeSettlement);
            // Leaves the loop only after the level is included, so the axis covers the same levels
            // as the curves, which stop at this level too.
            if (level.Load == s.derived.MaxLoad) break;
        }
    return settlementAxisHolding(s, levels);
}

void drawSlgqSettlementAxis(const SessionParts& s, const ValueAxis& axis, ChartCanvas& canvas) {
    // Ten divisions when the Q-s axis counts levels, five otherwise.
    const bool tenDivisions = s.options.SettingsTable.number(Setting::QsAxisByLevels, 0) == 1;
    for (int j = 0; j <= 1000; j += 20)
        canvas.line(0, j, tenDivisions ? halfStepTickLength(j) : fiveStepTickLength(j), j);
    // Labels fall on whole steps at 200 units and on half steps at 100: with a step of 1 the ten
    // divisions read 0.50, 1.00, 1.50 and so on.
    const int labelStep = tenDivisions ? 100 : 200;
    for (int j = 0; j <= 1000; j += labelStep) {
        canvas.setFontSize(30);
        // The inverse of slgqSettlementY, so both must keep 200 units per step. With a start of 0
        // and a step of 1, j = 1000 reads 0.00 and j = 0 reads 5.00.
        const float value = float(axis.start()) + static_cast<float>(1000 - j) * axis.step / 200.0f;
        canvas.text(-60, j + 15, formatNumber(value, u"##0.00"));
    }
}

// The check rejects a zero, negative or NaN step before it is used to scale. On an axis that
// starts at 0 with a step of 2, a settlement of 5 lies at 1000 - 500 = 500.
std::optional<double> slgqSettlementY(double settlement, const ValueAxis& axis) {
    if (!(axis.step > 0)) return std::nullopt;
    return kAxisTop - axis.units(settlement, 200);
}

// A setting that is absent counts as 0 and gives the wider pen; every other value than 0 gives
// width 1.
double slgqCurvePenWidth(const SessionParts& s) {
    return s.options.SettingsTable.number(Setting::DashedUnloading, 0) == 0 ? 2 : 1;
}

} // namespace vrt
