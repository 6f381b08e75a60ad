// The frame of the s-lgt chart.
#include "core/charts/SlgtFrame.h"

#include "core/charts/ChartStyle.h"
#include "core/charts/SlgtCurves.h"

#include "core/base/Logarithm.h"
#include "core/base/VbNumber.h"
#include "core/model/SessionParts.h"
#include "core/platform/ChartCanvas.h"

#include <cmath>

namespace vrt {

// Any value but 0 selects the unloading levels. The curves must be chosen by the same rule, or
// they could leave the axis fitted here.
ValueAxis slgtSettlementAxis(const SessionParts& s) {
    const bool unloading = s.options.SettingsTable.number(Setting::SlgtDrawsUnloading) != 0;
    return settlementAxisHolding(s, levelReadings(s, unloading));
}

// This has to run before any other drawing, as it clears the canvas. Time runs along the top at y
// 1000 and displacement downward. The font size is left at 30 for the tick labels that follow.
void drawSlgtFrame(ChartCanvas& canvas) {
    const Colour black = Colour::fromValue(0);
    canvas.clear();
    canvas.setWindow(-150, 1300, 1200, -1300);
    canvas.setPenColour(black);
    canvas.setFillColour(black);
    canvas.setTextColour(black);
    canvas.setFont(QStringLiteral("Tahoma"), 30);
    canvas.setPenWidth(2);
    canvas.setPenStyle(PenStyle::Solid);

    canvas.setFontSize(45);
    canvas.text(500, 1150, QStringLiteral("s-lgt 曲线"));
    canvas.setFontSize(30);
    canvas.text(1060, 980, QStringLiteral("lgt(min)"));
    canvas.text(60, -40, QStringLiteral("s(mm)"));

    canvas.line(0, -70, 0, 1000);     // displacement axis
    canvas.line(0, 1000, 1070, 1000); // time axis
    canvas.line(0, -70, -6, -45);
    canvas.line(0, -70, 4, -45);
    canvas.line(1070, 1000, 1045, 1006);
    canvas.line(1070, 1000, 1045, 995);
}

void drawSlgtDecades(const SlgtScale& scale, ChartCanvas& canvas) {
    const double d = scale.decade;
    const double ox = scale.offsetX, axis = scale.offsetY + 1000;
    // 1000 divided by a third of 1000 may come out a hair below 3, so it is rounded; cutting it
    // off could lose a decade.
    const int decades = static_cast<int>(std::lround(1000 / d));
    for (int i = 2; i <= 9; ++i) {
        for (int k = 0; k < decades; ++k) {
            // Minor ticks stand at 2 to 9 times each power of ten: with 250 units a decade, k = 1
            // and i = 2 give 20 minutes at 250 + 75.3 = 325.3.
            const double x = ox + (k * d + d * Log10Min1(double(i)));
            canvas.line(x, axis, x, axis - 10);
        }
    }
    canvas.text(ox, axis + 42, QStringLiteral("1"));
    int minutes = 1;
    for (int k = 1; k <= decades; ++k) {
        minutes *= 10;
        canvas.line(ox + k * d, axis, ox + k * d, axis - 15);
        canvas.text(ox + k * d, axis + 42, QString::number(minutes));
    }
}

void drawSlgtSettlementAxis(const SessionParts& s, const ValueAxis& axis, ChartCanvas& canvas) {
    const bool byLevels = s.options.SettingsTable.number(Setting::QsAxisByLevels) == 1;
    const int labelEvery = byLevels ? 100 : 200;
    const float step = axis.step;
    for (int j = 0; j <= 1000; j += 20) {
        canvas.line(0, j, byLevels ? halfStepTickLength(j) : fiveStepTickLength(j), j);
        if (j % labelEvery == 0) {
            // Values grow downward from axis.start() at j = 1000. With a start of 0 and a step of
            // 2 mm, j = 600 reads 400 * 2 / 200 = 4.00.
            const float value = float(axis.start()) + float(1000 - j) * step / 200.0f;
            canvas.text(-60, j + 15, formatNumber(value, u"##0.00"));
        }
    }
}

// This belongs after the frame, which sets its own pen width for the axes and ticks.
void setSlgtCurvePen(const SessionParts& s, ChartCanvas& canvas) {
    canvas.setPenWidth(s.options.SettingsTable.number(Setting::DashedUnloading) == 0 ? 2 : 1);
    canvas.setPenStyle(PenStyle::Solid);
}

} // namespace vrt
