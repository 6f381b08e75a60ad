// The s-lgt chart on the concise time axis: logarithmic from the first reading of a level to
// twice the longest level, with a tick at every reading time of that level.
#include "core/charts/SlgtChart.h"

#include "core/charts/CurveViews.h"
#include "core/charts/SlgtCurves.h"
#include "core/charts/SlgtFrame.h"
#include "core/charts/VerticalReportFrame.h"

#include "core/model/SessionParts.h"
#include "core/model/TimeCurves.h"
#include "core/platform/ChartCanvas.h"

#include <optional>

namespace vrt {

std::vector<bool> readingTimeTickLabels(const std::vector<int>& times, int smallestLabelled) {
    const int n = static_cast<int>(times.size());
    std::vector<bool> out;
    int k = 0;
    for (const int t : times) {
        ++k;
        if (QString::number(t).size() > 2 && k < 8) k = 8;
        const bool shown = n <= 9 ? k <= 8 : (k <= 5 || k == 7 || k == 9 || k == n);
        out.push_back(t >= smallestLabelled && shown);
    }
    return out;
}

void drawReadingTimeTicks(const std::vector<int>& ticks, const SlgtScale& scale,
                          ChartCanvas& canvas) {
    // The ticks in ascending time, starting with the level's start at 0 minutes.
    std::vector<int> times{0};
    times.insert(times.end(), ticks.rbegin(), ticks.rend());
    const std::vector<bool> labelled = readingTimeTickLabels(times, 1);
    const double axis = scale.offsetY + 1000;
    for (std::size_t k = 0; k < times.size(); ++k) {
        const double x = scale.tickX(times[k]);
        canvas.line(x, axis - 10, x, axis);
        if (labelled[k]) canvas.tickLabel(x, axis + 42, QString::number(times[k]));
    }
}

void drawConciseSlgtChart(const SessionParts& s, ChartPlace place, ChartCanvas& canvas) {
    // The ticks and the duration of the longest level, as the recompute left them; a test
    // without readings gets 50 minutes.
    const int longest = s.derived.TimeAxisMinutes == 0 ? 50 : s.derived.TimeAxisMinutes;
    const int axisEnd = 2 * longest;
    const bool report = place == ChartPlace::Report;

    const ValueAxis settlement = slgtSettlementAxis(s);
    if (report) {
        using namespace reportframe;
        setUpReportChart(canvas, ConciseWindow);
        drawReportTitleAndAxes(QStringLiteral("s-lgt 曲线"), QStringLiteral("lgt(min)"), canvas);
        const double top = OriginY + 1000;
        canvas.line(OriginX + 1000, top, OriginX + 1000, top - 10);
        canvas.tickLabel(OriginX + 1000, top + 42, QString::number(axisEnd));
        drawReportSettlementAxis(s, settlement, canvas);
    } else {
        drawSlgtFrame(canvas);
        canvas.line(1000, 1000, 1000, 990);
        canvas.tickLabel(1000, 1042, QString::number(axisEnd));
        drawSlgtSettlementAxis(s, settlement, canvas);
    }
    if (!s.isOpen()) return;
    setSlgtCurvePen(s, canvas);

    const bool loading = s.options.SettingsTable.number(Setting::SlgtDrawsUnloading) == 0;
    const int firstReading = loading ? s.test.LoadReadIntervals[0] : s.test.UnloadReadIntervals[0];
    std::optional<SlgtScale> scale = SlgtScale::conciseScale(firstReading, axisEnd, settlement);
    if (!scale) return; // an axis of a minute or less has no place for any time
    if (report) {
        scale->offsetX = reportframe::OriginX;
        scale->offsetY = reportframe::OriginY;
        scale->labelColumn = reportframe::SlgtLabelColumn;
    } else {
        canvas.publishMapping(scale->mapping(SlgtCurve));
    }
    drawReadingTimeTicks(s.derived.TimeTicks, *scale, canvas);
    drawSlgtLevelCurves(s, *scale, canvas);
}

} // namespace vrt
