// Places and charts of the reduced curves of a batch file.
#include "core/report/BatchCurvePictures.h"

#include "core/base/VbNumber.h"
#include "core/model/SessionParts.h"
#include "core/platform/ChartCanvas.h"
#include "core/report/ReducedCurves.h"
#include "core/report/SettingsCatalogue.h"
#include "core/reportcharts/ReportCharts.h"

namespace vrt {

namespace {

QString suffixOf(CurvePlace place) {
    switch (place) {
    case CurvePlace::Qs:
        return QStringLiteral("qs.wmf");
    case CurvePlace::Slgq:
        return QStringLiteral("slgQ.wmf");
    default:
        return QStringLiteral("slgt.wmf");
    }
}

} // namespace

std::vector<BatchCurvePlace> batchCurvePlaces(const SettingsRecords& settings) {
    return batchCurvePlaces(settings, curveVariantsAsSet(settings));
}

std::vector<BatchCurvePlace> batchCurvePlaces(const SettingsRecords& settings,
                                              const ReportCurveVariants& variants) {
    if (!settingOn(settings, Setting::PrintReducedCurves)) return {};
    std::vector<CurvePlace> chosen; // Q-s, s-lgt, s-lgQ: the order of the two-curve layout
    if (settingOn(settings, Setting::PrintQsCurve)) chosen.push_back(CurvePlace::Qs);
    if (settingOn(settings, Setting::PrintSlgtCurve)) chosen.push_back(CurvePlace::Slgt);
    // The single-cycle set has no s-lgQ curve, as its pages have none.
    if (settingOn(settings, Setting::PrintSlgqCurve) && !variants.singleCycle)
        chosen.push_back(CurvePlace::Slgq);
    // A margin increase that holds no number moves nothing.
    const double dx = 5 * settings.number(Setting::LeftMargin, 0);
    const double dy = 5 * settings.number(Setting::TopMargin, 0);
    const auto place = [&](CurvePlace p, double left, double top) {
        return BatchCurvePlace{suffixOf(p), reducedPlaceChart(settings, variants, p), left + dx,
                               top + dy};
    };
    std::vector<BatchCurvePlace> places;
    switch (chosen.size()) {
    case 1:
        places.push_back(place(chosen[0], 4000, 5000));
        break;
    case 2:
        places.push_back(place(chosen[0], 4000, 3500));
        places.push_back(place(chosen[1], 4000, 8500));
        break;
    case 3:
        places.push_back(place(CurvePlace::Qs, 1700, 3500));
        places.push_back(place(CurvePlace::Slgq, 6000, 3500));
        places.push_back(place(CurvePlace::Slgt, 1700, 0));
        places.back().top = roundHalfEven(8500 + dy + 200);
        break;
    default:
        break;
    }
    return places;
}

BatchCurvePictures ExportCurvesWmf(ReportDocument& doc, const SessionParts& s,
                                   const QString& docPath) {
    BatchCurvePictures out;
    for (const BatchCurvePlace& place :
         batchCurvePlaces(s.options.SettingsTable, reportCurveVariants(s))) {
        // Each chart on a surface of its own: a chart that cannot be drawn never carries the
        // drawing of the one before into its place or its picture file.
        ChartCanvas canvas;
        const QSizeF size(ChartSurfaceWidth * 33 / 100, ChartSurfaceHeight * 38 / 100);
        if (place.chart.isEmpty() || !drawReportChartFor(s, place.chart, size, canvas) ||
            canvas.displayList().empty()) {
            out.notes << QStringLiteral("缩小曲线：%1无法绘制").arg(docPath + place.suffix);
            continue;
        }
        doc.drawChart(canvas.displayList(), place.left, place.top, 33, 38);
        out.pictures.push_back({docPath + place.suffix, canvas.displayList()});
    }
    return out;
}

} // namespace vrt
