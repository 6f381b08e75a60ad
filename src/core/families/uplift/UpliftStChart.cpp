// The report's s-t chart: each loading level's displacement, downward from the time axis along
// the top, against the minutes elapsed in the level on a linear axis.
#include "core/families/uplift/UpliftCharts.h"

#include "core/base/VbNumber.h"
#include "core/charts/ValueAxis.h"
#include "core/charts/VariantFrame.h"
#include "core/model/LsReadings.h"
#include "core/model/SessionParts.h"
#include "core/platform/ChartCanvas.h"
#include "core/standards/StandardFacts.h"

#include <cmath>
#include <vector>

namespace vrt {

namespace {

constexpr double X0 = 0;
constexpr double Y0 = 40;

// Minutes per fifth of the time axis: enough for the longest level to fit on the axis.
int stTimeStep(const SessionParts& s) {
    const double fifth = std::ceil(s.derived.MaxElapsedMinutes / 5.0);
    return fifth >= 1 ? static_cast<int>(fifth) : 1;
}

double stTickLength(int k) {
    if (k % 200 == 0) return 15;
    return k % 100 == 0 ? 12 : 9;
}

void drawStFrame(int timeStep, const ValueAxis& settlement, ChartCanvas& canvas) {
    variantframe::prepareSurface(canvas, reportTimeChartStyle());

    canvas.text(X0 + 500, Y0 - 50, QStringLiteral("s-t 曲线"));
    canvas.text(X0 + 1060, Y0 + 980, QStringLiteral("t(min)"));
    canvas.text(X0 + 60, Y0 - 40, QStringLiteral("s(mm)"));

    canvas.line(X0, Y0 - 70, X0, Y0 + 1000);
    canvas.line(X0, Y0 + 1000, X0 + 1070, Y0 + 1000);
    canvas.line(X0, Y0 - 70, X0 - 6, Y0 - 45);
    canvas.line(X0, Y0 - 70, X0 + 6, Y0 - 45);
    canvas.line(X0 + 1070, Y0 + 1000, X0 + 1045, Y0 + 1006);
    canvas.line(X0 + 1070, Y0 + 1000, X0 + 1045, Y0 + 994);

    for (int k = 0; k <= 1000; k += 20) {
        const double length = stTickLength(k);
        canvas.line(X0, Y0 + k, X0 + length, Y0 + k);
        canvas.line(X0 + k, Y0 + 1000, X0 + k, Y0 + 1000 - length);
    }
    for (int k = 0; k <= 1000; k += 200) {
        if (k < 1000) {
            const auto value =
                static_cast<float>(settlement.start() + double(settlement.step) * (1000 - k) / 200);
            canvas.text(X0 - 60, Y0 + k + 15, displacementAxisLabel(value));
        }
        canvas.tickLabel(X0 + k, Y0 + 1042, QString::number(k / 200 * timeStep));
    }
}

// How many of the rows the chart draws: those before the first drop in load after the maximum,
// where the unloading starts. The held load keeps its fraction, so a repeated load with decimals
// is no drop.
std::size_t loadingRowCount(const SessionParts& s, const std::vector<LsReading>& rows) {
    float held = 0;
    bool maximumReached = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].Load == s.derived.MaxLoad) maximumReached = true;
        if (maximumReached && rows[i].Load < held) return i;
        held = rows[i].Load;
    }
    return rows.size();
}

} // namespace

void drawUpliftSt(const SessionParts& s, ChartPlace, ChartCanvas& canvas) {
    const int timeStep = stTimeStep(s);
    std::vector<LsReading> rows;
    std::size_t drawn = 0;
    ValueSpan displacements;
    if (s.isOpen()) {
        rows = lsReadings(s.test.RecordTable, s.test.LsRowCount - 1);
        drawn = loadingRowCount(s, rows);
        for (std::size_t i = 0; i < drawn; ++i) displacements.include(rows[i].Displacement);
    }
    const ValueAxis settlement = settlementAxisHolding(s, displacements);
    drawStFrame(timeStep, settlement, canvas);
    if (!s.isOpen()) return;

    canvas.setPenStyle(PenStyle::Solid);
    canvas.setPenWidth(s.options.SettingsTable.number(Setting::DashedUnloading, 0) == 0 ? 2 : 1);
    const QRectF frame(X0, Y0, 1000, 1000);
    const FrameClip clip(canvas, frame);
    int level = 0;
    for (std::size_t i = 0; i < drawn; ++i) {
        const LsReading& row = rows[i];
        const float held = row.Load;
        const double x = X0 + std::floor(row.Minutes) * 200 / timeStep;
        const double y = Y0 + 1000 - settlement.units(row.Displacement, 200);
        // A curve begins at its level's first row (or at the first row read, whatever its time).
        if (row.WholeMinutes == 0 || level == 0) {
            canvas.moveTo(x, y);
            canvas.circle(x, y, variantframe::MarkerRadius);
            ++level;
        } else {
            canvas.lineTo(x, y);
            canvas.circle(x, y, variantframe::MarkerRadius);
        }
        const bool levelEnds = i + 1 == rows.size() || rows[i + 1].WholeMinutes == 0;
        if (!levelEnds || !frameHolds(frame, x, y)) continue;
        const bool atAxisEnd = std::floor(row.Minutes) >= 5.0 * timeStep;
        const QString label = QStringLiteral("(") + QString::number(level) + QStringLiteral(") ") +
                              QString::number(roundHalfEven(held), 'f', 0) +
                              (s.test.LoadInKn ? QStringLiteral("(kN)") : QStringLiteral("(kPa)"));
        if (atAxisEnd)
            canvas.label(x + 10, y - 20, label);
        else
            canvas.label(x + 110, y, label);
    }
}

} // namespace vrt
