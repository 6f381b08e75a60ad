// The curve commands.
#include "core/charts/CurveViews.h"

#include "core/charts/NamedCurves.h"
#include "core/charts/QsChart.h"
#include "core/charts/SlgqChart.h"
#include "core/charts/SlgtChart.h"
#include "core/family/Family.h"
#include "core/model/Session.h"

namespace vrt {

namespace {

// The chart of its own that curve view `view` shows for a family without the vertical curves;
// null when it has none there.
const char16_t* ownCurveViewChart(const SessionParts& s, int view) {
    const auto& names = familyOf(s.test).curves.curveViewCharts;
    return view >= 1 && std::size_t(view) <= names.size() ? names[std::size_t(view) - 1] : nullptr;
}

} // namespace

CommandResult showCurve(Session& s, int view, ChartContext& context, ChartCanvas& canvas) {
    if (view == ConvertedCurve) {
        s.view.CurveView = QsCurve;
        context.PlotOffsetX = 0;
        context.PlotOffsetY = 0;
        return showNamedCurve(s, ConvertedCurveChart, context, canvas);
    }
    if (view < QsCurve || view > AlphaLoadCurve) return {};
    // A family with curves of its own draws its own in their places, or nothing.
    if (s.isOpen() && !familyOf(s.test).curves.verticalCurves) {
        const char16_t* chart = ownCurveViewChart(s, view);
        if (!chart) return {};
        s.view.CurveView = view;
        return showNamedCurve(s, chart, context, canvas);
    }
    s.view.CurveView = view;
    context.PlotOffsetX = 0;
    context.PlotOffsetY = 0;
    switch (view) {
    case QsCurve: {
        CommandResult drawn = drawQsCurve(s, context, canvas);
        canvas.keepLabelsClear();
        return drawn;
    }
    case SlgqCurve: {
        CommandResult drawn = drawSlgqCurve(s, context, canvas);
        canvas.keepLabelsClear();
        return drawn;
    }
    case DeltaSlgtCurve:
        // The fatigue chart stays the curve on show, so that a redraw draws it again.
        return showNamedCurve(s, u"delta-s-lgt", context, canvas);
    case AlphaLoadCurve:
        return showNamedCurve(s, u"alpha-p", context, canvas);
    default: {
        CommandResult drawn = drawSlgtCurve(s, context, canvas);
        canvas.keepLabelsClear();
        return drawn;
    }
    }
}

int curveToRedraw(const SessionParts& s) {
    const int view = s.view.CurveView;
    if (!familyOf(s.test).curves.verticalCurves) return ownCurveViewChart(s, view) ? view : 0;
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
