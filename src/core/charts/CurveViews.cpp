// The curve commands.
#include "core/charts/CurveViews.h"

#include "core/charts/QsChart.h"
#include "core/charts/SlgqChart.h"
#include "core/charts/SlgtChart.h"
#include "core/model/Session.h"

namespace vrt {

CommandResult showCurve(Session& s, int view, ChartContext& context, ChartCanvas& canvas) {
    if (view != QsCurve && view != SlgqCurve && view != SlgtCurve) return {};
    s.view.CurveView = view;
    context.PlotOffsetX = 0;
    context.PlotOffsetY = 0;
    switch (view) {
    case QsCurve:
        return DrawChartQS_Click(s, context, canvas);
    case SlgqCurve:
        return DrawChartlgQ_Click(s, context, canvas);
    default:
        return DrawChartlgt_Click(s, context, canvas);
    }
}

CommandResult showCurrentCurve(Session& s, ChartContext& context, ChartCanvas& canvas) {
    return showCurve(s, s.view.CurveView, context, canvas);
}

} // namespace vrt
