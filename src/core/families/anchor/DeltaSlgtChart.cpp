// The Δs-lgt chart of anchor creep tests: the displacement gained since each level's T1 against
// the logarithm of the minutes, on the time ticks of the s-lgt chart with creep coefficients.
#include "core/charts/VariantFrame.h"
#include "core/families/anchor/CreepCharts.h"
#include "core/families/anchor/FatigueChart.h"

#include "core/base/Logarithm.h"
#include "core/base/VbNumber.h"
#include "core/model/SessionParts.h"
#include "core/platform/ChartCanvas.h"
#include "core/standards/StandardFacts.h"

#include <cmath>

namespace vrt {

void drawDeltaSlgt(const SessionParts& s, const CreepChartStyle& style, ChartCanvas& canvas) {
    // The fatigue standards (family deltaSlgtCurve) show their cycle chart under this command.
    if (inFamily(s.test.StandardCode, StandardFamily::DeltaSlgtCurve)) {
        drawFatigueChart(s, canvas);
        return;
    }
    const DerivedResults& d = s.derived;
    const int maxMinutes = d.MaxElapsedMinutes;
    const bool shortTest = maxMinutes <= 60;
    auto deltaOf = [](const CreepRow& row) { return double(row.Displacement - row.S1); };
    const auto& rows = d.CreepTable;
    ValueSpan deltas;
    for (const CreepRow& row : rows) deltas.include(deltaOf(row));
    const ValueAxis axis = creepAxis(style.stepFor(d.CreepValue2), deltas);
    const CreepTimeScale time = drawCreepTimeFrame(s, QStringLiteral("Δs-lgt 曲线"), axis, canvas);
    if (!s.isOpen()) return;
    drawCreepTimeGuides(time, maxMinutes, canvas);
    canvas.setPenColour(Colour{0, 0, 0});
    canvas.setPenWidth(2);
    canvas.setPenStyle(PenStyle::Solid);
    // Without a positive Δs there is no scale to place the curves on.
    if (!(axis.step > 0)) return;
    auto y = [&axis](double delta) { return axis.units(delta, 200); };
    const FrameClip clip(canvas, creepFrame());
    int level = -1, c = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const CreepRow& row = rows[r];
        if (row.Level != level) {
            level = row.Level;
            c = 0;
            continue;
        }
        const double t = roundHalfEven(row.Minutes), t1 = roundHalfEven(row.T1);
        const double x = time.x(t), yy = y(deltaOf(row));
        if (t == t1) {
            canvas.line(x, yy, x, yy);
        } else if (t > t1) {
            const CreepRow& before = rows[r - 1];
            canvas.line(time.x(before.Minutes), y(deltaOf(before)), x, yy);
            ++c;
        }
        canvas.setFontSize(30);
        // The level's texts stand beside its points when these lie on the axes.
        if (!frameHolds(creepFrame(), x, yy)) {
            ++c;
            continue;
        }
        if (c == 3) {
            if (shortTest)
                canvas.text(time.x(t1 + 4), y(row.SinceT1) + 50, singleText(row.Load));
            else
                canvas.text(time.x(t1 + 6), yy + 28, singleText(row.Load));
        }
        ++c;
        if (r + 1 == rows.size() || rows[r + 1].Level != row.Level)
            canvas.text(x + 50, yy + 15,
                        QStringLiteral("Δs=") + formatNumber(deltaOf(row), u"##0.00"));
    }
}

void drawDeltaSlgtChart(const SessionParts& s, ChartPlace place, ChartCanvas& canvas) {
    drawDeltaSlgt(s, creepChartStyle(place), canvas);
}

} // namespace vrt
