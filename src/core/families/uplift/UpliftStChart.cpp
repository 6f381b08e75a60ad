// The report's s-t chart: each loading level's displacement, downward from the time axis along
// the top, against the minutes elapsed in the level on a linear axis.
#include "core/families/uplift/UpliftCharts.h"

#include "core/base/VbNumber.h"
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
constexpr double MarkerRadius = 7;

// Minutes per fifth of the time axis: enough for the longest level to fit on the axis.
int stTimeStep(const SessionParts& s) {
    const double fifth = std::ceil(s.derived.MaxElapsedMinutes / 5.0);
    return fifth >= 1 ? static_cast<int>(fifth) : 1;
}

double stTickLength(int k) {
    if (k % 200 == 0) return 15;
    return k % 100 == 0 ? 12 : 9;
}

void drawStFrame(const SessionParts& s, int timeStep, float settlementStep, ChartCanvas& canvas) {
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
            const auto value = static_cast<float>(double(settlementStep) * (1000 - k) / 200);
            canvas.text(X0 - 60, Y0 + k + 15,
                        variantframe::roundedDisplacementLabel(value, s.test.StandardCode,
                                                               reportTimeChartStyle()));
        }
        canvas.text(X0 + k, Y0 + 1042, QString::number(k / 200 * timeStep));
    }
}

} // namespace

void drawUpliftSt(const SessionParts& s, ChartPlace, ChartCanvas& canvas) {
    const int timeStep = stTimeStep(s);
    const float settlementStep = s.test.AxisStepSettlement == 0 ? 1.0f : s.test.AxisStepSettlement;
    drawStFrame(s, timeStep, settlementStep, canvas);
    if (!s.isOpen()) return;

    canvas.setPenStyle(PenStyle::Solid);
    canvas.setPenWidth(s.options.SettingsTable.number(Setting::DashedUnloading, 0) == 0 ? 2 : 1);
    const std::vector<LsReading> rows = lsReadings(s.test.RecordTable, s.test.LsRowCount - 1);
    int level = 0;
    float held = 0;
    bool maximumReached = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const LsReading& row = rows[i];
        if (row.Load == s.derived.MaxLoad) maximumReached = true;
        // The unloading starts at the first drop in load after the maximum; the held load keeps
        // its fraction, so a repeated load with decimals is no drop.
        if (maximumReached && row.Load < held) return;
        held = row.Load;
        const double x = X0 + std::floor(row.Minutes) * 200 / timeStep;
        const double y = Y0 + 1000 - double(row.Displacement) * 200 / double(settlementStep);
        // A curve begins at its level's first row (or at the first row read, whatever its time).
        if (row.WholeMinutes == 0 || level == 0) {
            canvas.moveTo(x, y);
            canvas.circle(x, y, MarkerRadius);
            ++level;
        } else {
            canvas.lineTo(x, y);
            canvas.circle(x, y, MarkerRadius);
        }
        const bool levelEnds = i + 1 == rows.size() || rows[i + 1].WholeMinutes == 0;
        if (!levelEnds) continue;
        const bool atAxisEnd = std::floor(row.Minutes) >= 5.0 * timeStep;
        const QString label = QStringLiteral("(") + QString::number(level) + QStringLiteral(") ") +
                              QString::number(roundHalfEven(held), 'f', 0) +
                              (s.test.LoadInKn ? QStringLiteral("(kN)") : QStringLiteral("(kPa)"));
        if (atAxisEnd)
            canvas.text(x + 10, y - 20, label);
        else
            canvas.text(x + 110, y, label);
    }
}

} // namespace vrt
