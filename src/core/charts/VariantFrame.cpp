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

namespace {

int gradedTickLength(int i) {
    if (i % 200 == 0) return 15;
    return i % 50 == 0 ? 12 : 9;
}

} // namespace

void drawGradedVerticalTicks(ChartCanvas& canvas) {
    for (int i = 0; i <= 1000; i += 20) canvas.line(0, i, gradedTickLength(i), i);
}

void drawGradedHorizontalTicks(ChartCanvas& canvas) {
    for (int i = 0; i <= 1000; i += 20) canvas.line(i, gradedTickLength(i), i, 0);
}

void drawOffsetAxes(const QString& horizontal, const QString& vertical, double horizontalFrom,
                    ChartCanvas& canvas) {
    canvas.setFontSize(30);
    canvas.text(1090, 40, horizontal);
    canvas.text(-10, 1090, vertical);
    canvas.line(50, 0, 50, 1070);
    canvas.line(horizontalFrom, 0, 1120, 0);
    canvas.line(50, 1070, 44, 1045);
    canvas.line(50, 1070, 54, 1045);
    canvas.line(1120, 0, 1095, 6);
    canvas.line(1120, 0, 1095, -5);
}

void drawPlainVerticalLabels(double step, bool labelOrigin, ChartCanvas& canvas) {
    for (int i = labelOrigin ? 0 : 200; i <= 1000; i += 200) {
        canvas.setFontSize(30);
        canvas.text(-15, i + 15, formatNumber(static_cast<float>(step * i / 200), u"##0.00"));
    }
}

void drawPlainHorizontalLabels(double step, ChartCanvas& canvas) {
    for (int i = 0; i <= 1000; i += 200) {
        canvas.setFontSize(30);
        canvas.text(50 + i, -20,
                    i == 0 ? QStringLiteral("0")
                           : formatNumber(static_cast<float>(step * i / 200), u"##0.00"));
    }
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
