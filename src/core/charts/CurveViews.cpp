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
    // Views count from 1, so view 2 reads entry 1. The range test comes before the read, so view 0
    // or a view past the end of the list gives null instead of an out-of-range entry.
    const auto& names = familyOf(s.test).curves.curveViewCharts;
    return view >= 1 && std::size_t(view) <= names.size() ? names[std::size_t(view) - 1] : nullptr;
}

} // namespace

CommandResult showCurve(Session& s, int view, ChartContext& context, ChartCanvas& canvas) {
    // Tested ahead of the range check, because a view such as ConvertedCurve (6) lies above
    // AlphaLoadCurve (5) and would be turned away there.
    if (const TableChart* own = familyOf(s.test).curves.tableChart; own && view == own->curveView) {
        s.view.CurveView = view;
        context.PlotOffsetX = 0;
        context.PlotOffsetY = 0;
        return showNamedCurve(s, own->chart, context, canvas);
    }
    if (view < QsCurve || view > AlphaLoadCurve) return {};
    // A family with curves of its own draws its own in their places, or nothing.
    if (s.isOpen() && !familyOf(s.test).curves.verticalCurves) {
        // Looked up before CurveView is written, so a view without a chart leaves the curve on
        // show, and with it what curveToRedraw answers, as they were.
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
        // The label pass must follow the drawing, since it moves texts already on the canvas. The
        // cases that go through showNamedCurve omit it because drawNamedCurve runs it itself.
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
    // Only SlgtCurve reaches this: the range check leaves views 1 to 5, and the other four have
    // cases.
    default: {
        CommandResult drawn = drawSlgtCurve(s, context, canvas);
        canvas.keepLabelsClear();
        return drawn;
    }
    }
}

int curveToRedraw(const SessionParts& s) {
    const int view = s.view.CurveView;
    if (const TableChart* own = familyOf(s.test).curves.tableChart; own && view == own->curveView)
        return view;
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

void pairChartWithTable(const SessionParts& s, CommandResult& result) {
    const TableChart* own = familyOf(s.test).curves.tableChart;
    if (!own || !s.isOpen()) return;
    const bool tableShown = result.refresh.testFlag(Refresh::Table);
    const bool curveShown = result.refresh.testFlag(Refresh::Curve);
    // The table that will be on show once the result is applied. A result that refreshes the table
    // with number 0 means the one already shown, so the session's view stands in; the curve below
    // is settled the same way.
    const int table = tableShown && result.table != 0 ? result.table : s.view.TableView;
    const bool curveChosen = curveShown && result.curve != 0;
    const int curve = curveChosen ? result.curve : s.view.CurveView;
    const bool tableChosen = tableShown && result.table != 0;
    // A grid position carried by the result belongs to the table being replaced, so it is dropped
    // with it.
    const auto showTable = [&result](int view) {
        result.refresh |= Refresh::Table;
        result.table = view;
        result.keepGridPosition = false;
        result.gridPosition.reset();
    };
    // Only records the choice in the result; unlike the function of the same name, it draws
    // nothing.
    const auto showCurve = [&result](int view) {
        result.refresh |= Refresh::Curve;
        result.curve = view;
    };
    if (table == own->tableView) {
        if (curve == own->curveView) {
            // Drawn from the numbers of the table: shown afresh with it.
            if (tableShown) showCurve(own->curveView);
        } else if (curveChosen && !tableChosen) {
            // With the paired table on show, a command choosing curve 1 and no table lands here:
            // the curve stays and the table gives way. If the command chose both, the table wins
            // and the branch below replaces the curve.
            showTable(own->tableOfOtherCurves);
        } else {
            showCurve(own->curveView);
        }
    } else if (curve == own->curveView) {
        // With curve 6 on show and a command choosing another table, curveChosen is false, so the
        // curve falls back to Q-s.
        if (curveChosen && !tableChosen)
            showTable(own->tableView);
        else
            showCurve(QsCurve);
    }
}

CommandResult showCurrentCurve(Session& s, ChartContext& context, ChartCanvas& canvas) {
    const int view = curveToRedraw(s);
    return view ? showCurve(s, view, context, canvas) : CommandResult{};
}

} // namespace vrt
