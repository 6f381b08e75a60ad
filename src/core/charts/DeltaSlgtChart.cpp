// The Δs-lgt chart of anchor creep tests: the displacement gained since each level's T1 against
// the logarithm of the minutes, on the time ticks of the s-lgt chart with creep coefficients.
#include "core/charts/CreepCharts.h"
#include "core/charts/FatigueChart.h"
#include "core/charts/VariantFrame.h"

#include "core/base/Logarithm.h"
#include "core/base/VbNumber.h"
#include "core/model/Session.h"
#include "core/platform/ChartCanvas.h"
#include "core/standards/StandardFacts.h"

#include <cmath>

namespace vrt {

namespace {

struct DeltaTimeScale {
    // Never below lg 60, as the chart gives shorter tests a 60 minute axis, so the division in x
    // cannot meet zero.
    double span = 0; // lg of the time at the right edge
    // Minutes are rounded to whole ones first. On a 60 minute axis, 60 gives 1000, the right edge,
    // and 15 gives 1000 * 1.176 / 1.778, about 661.
    double x(double minutes) const { return 1000 * Log10Min1(roundHalfEven(minutes)) / span; }
};

void drawGuides(const DeltaTimeScale& time, int maxMinutes, ChartCanvas& canvas) {
    canvas.setPenColour(Colour{255, 0, 0});
    canvas.setPenWidth(1);
    canvas.setPenStyle(PenStyle::Dot);
    canvas.line(time.x(15), 0, time.x(15), 1000);
    canvas.line(time.x(60), 0, time.x(60), 1000);
    canvas.line(0, 1000, time.x(60), 1000);
    // On a shorter test this guide would fall outside the plot: with 120 minutes at the right
    // edge, 300 would land near x = 1191.
    if (maxMinutes >= 300) {
        canvas.line(time.x(300), 0, time.x(300), 1000);
        canvas.line(0, 1000, time.x(300), 1000);
    }
}

} // namespace

void DrawChartsslgt124(const Session& s, ChartCanvas& canvas) {
    // The fatigue standards (family deltaSlgtCurve) show their cycle chart under this command.
    if (inFamily(s.test.StandardCode, StandardFamily::DeltaSlgtCurve)) {
        DrawChartlgt133(s, canvas);
        return;
    }
    using namespace variantframe;
    const DerivedResults& d = s.derived;
    const int maxMinutes = d.MaxElapsedMinutes;
    const bool shortTest = maxMinutes <= 60;
    const DeltaTimeScale time{std::log10(shortTest ? 60.0 : double(maxMinutes))};
    // One of five axis steps, each 200 units high in y() below. A CreepValue2 of 2 gives a step of
    // 0.4, so a gain of 1 mm is placed at 500.
    const auto step = static_cast<float>(d.CreepValue2) / 5;

    prepareSurface(canvas);
    drawTitle(QStringLiteral("Δs-lgt 曲线"), 45, canvas);
    drawStandardAxes(QStringLiteral("t(min)"), QStringLiteral("s(mm)"), canvas);
    drawMajorVerticalTicks(canvas);
    drawRoundedLabels(step, s.test.StandardCode, canvas);
    const std::vector<int> ticks = creepTickTimes(maxMinutes);
    // Kept as a signed int so that an empty tick list gives -1 and the loop does not run.
    const int last = static_cast<int>(ticks.size()) - 1;
    for (int p = last; p >= 0; --p) {
        const double x = time.x(ticks[std::size_t(p)]);
        canvas.line(x, 10, x, 0);
        if (creepTickLabelled(p, last, shortTest)) {
            canvas.setFontSize(30);
            canvas.text(x, -20, QString::number(ticks[std::size_t(p)]));
        }
    }
    // Returning only here leaves the empty axes and time ticks on the canvas when no file is open.
    if (s.view.CurrentFilePath.isEmpty()) return;

    drawGuides(time, maxMinutes, canvas);
    canvas.setPenColour(Colour{0, 0, 0});
    canvas.setPenWidth(2);
    canvas.setPenStyle(PenStyle::Solid);
    // Without a positive Δs there is no scale to place the curves on.
    if (!(step > 0)) return;
    auto y = [step](double delta) { return 200.0 * delta / double(step); };
    auto deltaOf = [](const CreepRow& row) { return double(row.Displacement - row.S1); };
    const auto& rows = d.CreepTable;
    int level = -1, c = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const CreepRow& row = rows[r];
        // The first row of a level is not drawn; it only starts the count again. That also keeps
        // rows[r - 1] below within the same level, which relies on the table holding each level's
        // rows together.
        if (row.Level != level) {
            level = row.Level;
            c = 0;
            continue;
        }
        const double t = roundHalfEven(row.Minutes), t1 = roundHalfEven(row.T1);
        const double x = time.x(t), yy = y(deltaOf(row));
        if (t == t1) {
            // A line of no length marks the curve's starting point at T1, where nothing precedes
            // it to join to.
            canvas.line(x, yy, x, yy);
        } else if (t > t1) {
            const CreepRow& before = rows[r - 1];
            canvas.line(time.x(before.Minutes), y(deltaOf(before)), x, yy);
            // A row past T1 raises the count twice, here and at the end of the loop, other drawn
            // rows once. With one row between the level's first and its T1 row, the test below
            // sees 0, 1 and 3, so the load is written at the first row past T1.
            ++c;
        }
        canvas.setFontSize(30);
        if (c == 3) {
            if (shortTest)
                canvas.text(time.x(t1 + 4), y(row.SinceT1) + 50, singleText(row.Load));
            else
                canvas.text(time.x(t1 + 6), yy + 28, singleText(row.Load));
        }
        ++c;
        // The end of the table is tested first, so the next row is read only when there is one.
        // The level's last row carries its final gain.
        if (r + 1 == rows.size() || rows[r + 1].Level != row.Level)
            canvas.text(x + 50, yy + 15,
                        QStringLiteral("Δs=") + formatNumber(deltaOf(row), u"##0.00"));
    }
}

} // namespace vrt
