// The frame of the variant, creep and fatigue charts.
#include "core/charts/VariantFrame.h"

#include "core/base/VbNumber.h"
#include "core/model/Session.h"
#include "core/platform/ChartCanvas.h"
#include "core/standards/StandardFacts.h"

namespace vrt::variantframe {

void prepareSurface(ChartCanvas& canvas) {
    const Colour black{0, 0, 0};
    canvas.clear();
    canvas.setWindow(-150, 1300, 1200, -1300);
    canvas.setPenColour(black);
    canvas.setFillColour(black);
    canvas.setFont(QStringLiteral("Tahoma"), 30);
    canvas.setPenWidth(2);
    canvas.setTextColour(black);
    canvas.setPenStyle(PenStyle::Solid);
}

void drawTitle(const QString& title, double size, ChartCanvas& canvas) {
    canvas.setFontSize(size);
    canvas.text(500, 1150, title);
    canvas.setFontSize(30);
}

void drawStandardAxes(const QString& horizontal, const QString& vertical, ChartCanvas& canvas) {
    canvas.setFontSize(30);
    canvas.text(1070, 40, horizontal);
    canvas.text(60, 1040, vertical);
    canvas.line(0, 0, 0, 1070);
    canvas.line(0, 0, 1070, 0);
    canvas.line(0, 1070, -6, 1045);
    canvas.line(0, 1070, 4, 1045);
    canvas.line(1070, 0, 1045, 6);
    canvas.line(1070, 0, 1045, -6);
}

void drawMajorVerticalTicks(ChartCanvas& canvas) {
    for (int i = 0; i <= 1000; i += 200) canvas.line(0, i, 15, i);
}

void drawRoundedLabels(double step, int standardCode, ChartCanvas& canvas) {
    for (int i = 0; i <= 1000; i += 200) {
        canvas.setFontSize(30);
        const auto value = static_cast<float>(step * i / 200);
        canvas.text(-60, i + 15, formatNumber(RoundForStandard(value, standardCode), u"##0.00"));
    }
}

int curveWidth(const Session& s) {
    return s.options.SettingsTable.number(85, Field::A, 0) == 0 ? 2 : 1;
}

} // namespace vrt::variantframe
