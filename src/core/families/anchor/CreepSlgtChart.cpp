// The s-lgt chart of anchor creep tests with the creep coefficient of each level.
#include "core/charts/CurveViews.h"
#include "core/charts/VariantFrame.h"
#include "core/families/anchor/CreepCharts.h"

#include "core/base/Logarithm.h"
#include "core/base/VbNumber.h"
#include "core/model/SessionParts.h"
#include "core/platform/ChartCanvas.h"

#include <cmath>

namespace vrt {

namespace {

// Position 13 of the long tick list is 120 minutes; from 14 on only some ticks are labelled.
constexpr int FirstThinnedPosition = 14;

} // namespace

// A step takes 200 of the axis's 1000 units, hence a fifth: a largest value of 12.5 gives 2.5.
// Only an exact 0 is replaced by 1, and only with zeroStepIsOne; otherwise the 0 passes on and no
// curves are drawn.
float CreepChartStyle::stepFor(double largest) const {
    const auto step = static_cast<float>(largest) / 5;
    return zeroStepIsOne && step == 0 ? 1.0f : step;
}

// Minutes are rounded to whole ones, halves to even, before the logarithm. With a span of lg 60,
// about 1.778, minute 15 falls at 1000 * 1.176 / 1.778, about 661.
double CreepTimeScale::x(double minutes) const {
    return 1000 * Log10Min1(roundHalfEven(minutes)) / span;
}

std::vector<int> creepTickTimes(int maxMinutes) {
    std::vector<int> ticks{1, 2, 3, 5, 7, 10, 15, 20, 30, 45, 60};
    if (maxMinutes <= 60) return ticks;
    // Then 80, 100 and 120 minutes and every hour from 3 hours on, up to the first tick at or
    // past the longest level, however long the test.
    for (int t : {80, 100, 120}) {
        ticks.push_back(t);
        // Tested after the tick is added, so the list reaches the longest level: 90 minutes adds
        // 80 and 100, then stops.
        if (t >= maxMinutes) return ticks;
    }
    // Reached only above 120 minutes: 200 adds 180 and 240, and exactly 240 also ends at 240.
    for (int t = 180; ticks.back() < maxMinutes; t += 60) ticks.push_back(t);
    return ticks;
}

bool creepTickLabelled(int position, int last, bool shortTest) {
    if (shortTest || last < FirstThinnedPosition) return true;
    if (position < FirstThinnedPosition - 1) return true;
    // Positions 13 to 18 are 120 to 420 minutes, of which 180, 300 and 420 keep their labels. Past
    // them only the last tick has one, so a 600 minute test shows 180, 300, 420 and 600.
    if (position <= 18) return position % 2 == 0;
    return position == last;
}

// A step of 0 or less goes through unchanged, so callers check for a step above 0 before they
// divide by it.
ValueAxis creepAxis(float step, const ValueSpan& values) {
    return step > 0 ? holdingAxis(step, false, values) : ValueAxis{step, 0};
}

CreepTimeScale drawCreepTimeFrame(const SessionParts& s, const QString& title,
                                  const ValueAxis& axis, ChartCanvas& canvas) {
    using namespace variantframe;
    const int maxMinutes = s.derived.MaxElapsedMinutes;
    const bool shortTest = maxMinutes <= 60;
    // The span is at least lg 60, so CreepTimeScale::x does not divide by 0.
    const CreepTimeScale time{std::log10(shortTest ? 60.0 : double(maxMinutes))};

    prepareSurface(canvas);
    drawTitle(title, 45, canvas);
    drawStandardAxes(QStringLiteral("t(min)"), QStringLiteral("s(mm)"), canvas);
    drawMajorVerticalTicks(canvas);
    drawRoundedLabels(axis, canvas);

    const std::vector<int> ticks = creepTickTimes(maxMinutes);
    const int last = static_cast<int>(ticks.size()) - 1;
    for (int p = last; p >= 0; --p) {
        const double x = time.x(ticks[std::size_t(p)]);
        canvas.line(x, 10, x, 0);
        if (creepTickLabelled(p, last, shortTest)) {
            canvas.setFontSize(30);
            canvas.tickLabel(x, -20, QString::number(ticks[std::size_t(p)]));
        }
    }
    return time;
}

void drawCreepTimeGuides(const CreepTimeScale& time, int maxMinutes, ChartCanvas& canvas) {
    canvas.setPenColour(Colour{255, 0, 0});
    canvas.setPenWidth(1);
    canvas.setPenStyle(PenStyle::Dot);
    canvas.line(time.x(15), 0, time.x(15), 1000);
    canvas.line(time.x(60), 0, time.x(60), 1000);
    canvas.line(0, 1000, time.x(60), 1000);
    // Minute 300 lies inside the plot only when the axis reaches that far; 15 and 60 always fit.
    if (maxMinutes >= 300) {
        canvas.line(time.x(300), 0, time.x(300), 1000);
        canvas.line(0, 1000, time.x(300), 1000);
    }
}

void drawCreepSlgt(const SessionParts& s, const CreepChartStyle& style, ChartCanvas& canvas) {
    const DerivedResults& d = s.derived;
    const int maxMinutes = d.MaxElapsedMinutes;
    const bool shortTest = maxMinutes <= 60;
    const auto& rows = d.CreepTable;
    ValueSpan displacements;
    for (const CreepRow& row : rows) displacements.include(row.Displacement);
    const ValueAxis axis = creepAxis(style.stepFor(d.CreepValue1), displacements);
    const CreepTimeScale time = drawCreepTimeFrame(s, QStringLiteral("s-lgt 曲线"), axis, canvas);
    // The pointer uses the scales of the curves: 1000 / span across and 200 units per step
    // upwards, which needs a step other than 0.
    if (axis.step > 0) {
        PlotMapping pointer{
            SlgtCurve, AxisMapping::logarithmic(AxisMapping::Kind::LogMin1, 0, 1000 / time.span),
            AxisMapping::linear(axis.units(0, 200), 200.0 / double(axis.step)), creepFrame()};
        pointer.points = PlotPoints::CreepReadings;
        canvas.publishMapping(pointer);
    }
    if (!s.isOpen()) return;
    drawCreepTimeGuides(time, maxMinutes, canvas);

    canvas.setPenColour(Colour{0, 0, 0});
    canvas.setPenWidth(2);
    canvas.setPenStyle(PenStyle::Solid);
    // Without a positive displacement there is no scale to place the curves on.
    if (!(axis.step > 0)) return;
    auto y = [&axis](float displacement) { return axis.units(displacement, 200); };
    const FrameClip clip(canvas, creepFrame());
    int level = -1, segments = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const CreepRow& row = rows[r];
        // A level's first row only serves as the start of its next segment. Skipping it keeps
        // rows[r - 1] below within the same level, provided a level's rows are adjacent and none
        // is numbered -1.
        if (row.Level != level) {
            level = row.Level;
            segments = 0;
            continue;
        }
        const double t = roundHalfEven(row.Minutes), t1 = roundHalfEven(row.T1);
        const double x = time.x(t), yy = y(row.Displacement);
        // At T1 a line of no length marks the point; rows before T1 draw nothing here.
        if (t == t1) {
            canvas.line(x, yy, x, yy);
        } else if (t > t1) {
            const CreepRow& before = rows[r - 1];
            canvas.line(time.x(before.Minutes), y(before.Displacement), x, yy);
            ++segments;
        }
        canvas.setFontSize(30);
        // The level's texts stand beside its points when these lie on the axes.
        if (!frameHolds(creepFrame(), x, yy)) continue;
        // The load is written at the height of the third segment's end, but across at 6 minutes
        // past T1, or 4 in a short test.
        if (segments == 3 && t > t1)
            canvas.text(time.x(t1 + (shortTest ? 4 : 6)), yy + 28, singleText(row.Load));
        // The end of the table is tested first, so rows[r + 1] exists when it is read.
        if (r + 1 == rows.size() || rows[r + 1].Level != row.Level)
            canvas.text(x + style.alphaLabelGap, yy + 15,
                        QStringLiteral("α=") + formatNumber(row.Alpha, u"##0.00"));
    }
}

// Elsewhere the defaults hold, so without a positive value the step stays 0.
CreepChartStyle creepChartStyle(ChartPlace place) {
    return place == ChartPlace::Report ? CreepChartStyle{60, true} : CreepChartStyle{};
}

void drawCreepSlgtChart(const SessionParts& s, ChartPlace place, ChartCanvas& canvas) {
    drawCreepSlgt(s, creepChartStyle(place), canvas);
}

} // namespace vrt
