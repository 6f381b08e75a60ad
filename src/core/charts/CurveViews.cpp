// The curve commands.
#include "core/charts/CurveViews.h"

#include "core/charts/NamedCurves.h"
#include "core/charts/QsChart.h"
#include "core/charts/SlgqChart.h"
#include "core/charts/SlgtChart.h"
#include "core/family/Family.h"
#include "core/model/Session.h"

namespace vrt {

CommandResult showCurve(Session& s, int view, ChartContext& context, ChartCanvas& canvas) {
    if (view < QsCurve || view > AlphaLoadCurve) return {};
    // A family with curves of its own draws none of these: the canvas stays empty.
    if (s.isOpen() && !familyOf(s.test).curves.verticalCurves) return {};
    s.view.CurveView = view;
    context.PlotOffsetX = 0;
    context.PlotOffsetY = 0;
    switch (view) {
    case QsCurve:
        return drawQsCurve(s, context, canvas);
    case SlgqCurve:
        return drawSlgqCurve(s, context, canvas);
    case DeltaSlgtCurve:
        // The fatigue chart stays the curve on show, so that a redraw draws it again.
        return showNamedCurve(s, u"delta-s-lgt", context, canvas);
    case AlphaLoadCurve:
        return showNamedCurve(s, u"alpha-p", context, canvas);
    default:
        return drawSlgtCurve(s, context, canvas);
    }
}

int curveToRedraw(const SessionParts& s) {
    const int view = s.view.CurveView;
    if (!familyOf(s.test).curves.verticalCurves) return 0;
    return view >= QsCurve && view <= AlphaLoadCurve ? view : 0;
}

QString curveCommandCaption(const SessionParts& s, int view) {
    if (!s.isOpen() || !familyOf(s.test).curves.verticalCurves) return {};
    switch (view) {
    case QsCurve:
        return namedCurveCaption(s, qsFamilyChart(s));
    case SlgqCurve:
        return namedCurveCaption(s, slgqFamilyChart(s));
    case SlgtCurve:
        return namedCurveCaption(s, slgtFamilyChart(s));
    default:
        return {};
    }
}

CommandResult showCurrentCurve(Session& s, ChartContext& context, ChartCanvas& canvas) {
    const int view = curveToRedraw(s);
    return view ? showCurve(s, view, context, canvas) : CommandResult{};
}

} // namespace vrt
