// The pages per curve of the report and the placing of their charts.
#include "core/report/CurvePages.h"
#include "core/model/Session.h"
#include "core/report/LevelTable.h"
#include "core/report/SummaryCurvesPage.h"

#include "core/platform/ChartCanvas.h"
#include "core/report/SettingsCatalogue.h"
#include "core/reportcharts/ReportCharts.h"
#include "core/standards/StandardFacts.h"

namespace vrt {

bool plainCurveHeading(const SettingsRecords& settings) {
    return !settings.isNumber(68, Field::B) || settings.number(68, Field::B) == 0;
}

QPointF curveChartPosition(const SettingsRecords& settings) {
    // 69 B counts only with the simple summary; like the heading's fourth row, a 69 B that
    // holds no number counts as on.
    QPointF base(1500, 3200);
    if (!plainCurveHeading(settings)) {
        const bool increments =
            !settings.isNumber(69, Field::B) || settings.number(69, Field::B) != 0;
        base = increments ? QPointF(1800, 4300) : QPointF(1800, 3900);
    }
    return base + QPointF(10 * curveMargin(settings, 43), 10 * curveMargin(settings, 41));
}

bool placeCurveChart(ReportDocument& doc, const SettingsRecords& settings, const DisplayList& chart,
                     const CurveFrame& frame) {
    if (chart.empty()) return false;
    const QPointF at = curveChartPosition(settings) + QPointF(0, frame.shift);
    // The chart belongs to the page of its frame, wherever the flow went on since.
    const ReportDocument::Position kept = doc.position();
    const bool elsewhere = frame.page >= 0 && kept.page != frame.page;
    if (elsewhere) doc.setPosition({frame.page, frame.top});
    doc.drawChart(chart, at.x(), at.y(), CurveChartPercentWidth, CurveChartPercentHeight);
    if (elsewhere) doc.setPosition(kept);
    return true;
}

std::vector<CurvePagePlan> curvePagePlan(const Session& s) {
    const SettingsRecords& settings = s.options.SettingsTable;
    const auto on = [&](int record, Field field) { return settingOn(settings, record, field); };
    const bool horizontal = s.test.DataKind == DataKindCode::Horizontal;
    const bool selfBalanced = s.test.DataKind == DataKindCode::SelfBalanced;
    const bool uplift = on(11, Field::B), singleCycle = on(58, Field::B);
    const int code = s.test.StandardCode;
    const auto page = [](const char16_t* caption, const char16_t* chart) {
        return CurvePagePlan{QString::fromUtf16(caption),
                             chart ? QString::fromUtf16(chart) : QString()};
    };
    std::vector<CurvePagePlan> pages;
    if (on(2, Field::B))
        pages.push_back(horizontal              ? page(u"H0-t-x0曲线", nullptr)
                        : uplift || singleCycle ? page(u"Q-s 曲线", u"uplift-qs")
                                                : page(u"Q-s 曲线", u"qs"));
    if (on(4, Field::B) && !singleCycle)
        pages.push_back(horizontal ? page(u"H0-△Y0/△H0 曲线", nullptr)
                        : uplift   ? page(u"s-lgQ 曲线", u"delta-lgu")
                                   : page(u"s-lgQ 曲线", u"slgq"));
    if (on(3, Field::B)) {
        const bool ticks = settings.number(72, Field::A) == 1;
        pages.push_back(selfBalanced                      ? page(u"s-lgt 曲线", u"slgt")
                        : on(7, Field::B) && !singleCycle ? page(u"s-t 曲线", u"s-t")
                        : uplift || singleCycle
                            ? page(u"s-lgt 曲线", ticks ? u"delta-lgt-ticks" : u"delta-lgt")
                            : page(u"s-lgt 曲线", u"slgt"));
    }
    if (on(7, Field::B) && selfBalanced) pages.push_back(page(u"转换曲线", nullptr));
    if (isThreeGaugeStandard(code) && !s.view.ThreeGaugeMode) {
        pages.push_back(page(u"Δs-lgt 曲线", u"delta-s-lgt"));
        pages.push_back(page(u"α-P 曲线", u"alpha-p"));
    }
    if (inFamily(code, StandardFamily::DeltaSlgtCurve))
        pages.push_back(page(u"Δs-lgt 曲线", u"delta-s-lgt"));
    if (singleCycle && on(76, Field::B)) pages.push_back(page(u"H-△Y0/△H 曲线", nullptr));
    if (singleCycle && on(77, Field::B)) pages.push_back(page(u"lgH-lgY 曲线", nullptr));
    return pages;
}

void composeCurvePart(ReportDocument& doc, const Session& s, PageNumbering& numbering,
                      QStringList& omitted, QStringList* notes) {
    const SettingsRecords& settings = s.options.SettingsTable;
    if (settingOn(settings, 9, Field::B)) {
        composeReducedCurvePage(doc, s, numbering, omitted, notes);
        return;
    }
    const bool numbered = pageNumbered(settings, NumberedPages::CurvePages);
    for (const CurvePagePlan& plan : curvePagePlan(s)) {
        // Drawn before the heading, on a canvas of its own: a page is composed only with its
        // own chart, never with what an earlier chart left on the surface.
        ChartCanvas canvas;
        if (plan.chart.isEmpty() || !drawReportChart(s, plan.chart, canvas) ||
            canvas.displayList().empty()) {
            omitted << plan.caption;
            continue;
        }
        const CurveFrame frame = plainCurveHeading(settings) ? PrintCurvePageHeader(doc, s)
                                                             : PrintCurvePageHeaderTable(doc, s);
        if (!placeCurveChart(doc, settings, canvas.displayList(), frame) && notes)
            *notes << QStringLiteral("曲线：") + plan.caption + QStringLiteral("未能放置");
        if (numbered) {
            PrintPageNumber(doc, settings, numbering.index, numbering);
            ++numbering.index;
        }
    }
}

// The reduced-curve page and the summary-and-curves page (9 B, 78 A), with the curve pages'
// heading.
void composeReducedCurvePage(ReportDocument& doc, const Session& s, PageNumbering& numbering,
                             QStringList& omitted, QStringList* notes) {
    const SettingsRecords& settings = s.options.SettingsTable;
    ReducedCurvePrinters printers;
    printers.heading = [&](ReportDocument& d) {
        plainCurveHeading(settings) ? PrintCurvePageHeader(d, s) : PrintCurvePageHeaderTable(d, s);
    };
    // On this page the table is followed by the frame's close and the signature line: the flow
    // goes on under the table, not past the closing box that ends a table page.
    printers.levelTable = [&](ReportDocument& d) { d.setPosition(PrintLevelTable(d, s)); };
    omitted << composeReducedCurvePart(doc, s, numbering, printers, notes);
}

} // namespace vrt
