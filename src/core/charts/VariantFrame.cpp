// The frame of the variant, creep and fatigue charts.
#include "core/charts/VariantFrame.h"

#include "core/base/VbNumber.h"
#include "core/model/SessionParts.h"
#include "core/platform/ChartCanvas.h"

namespace vrt::variantframe {

// Sets the canvas state that the other functions here build on: the axis and tick functions choose
// no pen, colour or width of their own, so this has to run before them. The window height is
// negative, which makes y grow upward from windowTop - 1300 at the bottom edge; a windowTop of
// 1300 puts y = 0 there.
void prepareSurface(ChartCanvas& canvas, const ChartStyle& style) {
    const Colour black{0, 0, 0};
    canvas.clear();
    canvas.setWindow(-150, style.windowTop, style.windowWidth, -1300);
    canvas.setPenColour(black);
    canvas.setFillColour(black);
    canvas.setFont(QStringLiteral("Tahoma"), style.labelSize);
    canvas.setPenWidth(2);
    canvas.setTextColour(black);
    canvas.setPenStyle(PenStyle::Solid);
}

// Puts the font back to the label size afterwards, so that texts drawn next don't inherit the
// title's size.
void drawTitle(const QString& title, double size, ChartCanvas& canvas, const ChartStyle& style) {
    canvas.setFontSize(size);
    canvas.text(style.x0 + 500, style.y0 + style.titleY, title);
    canvas.setFontSize(style.labelSize);
}

// Leaves the font at axisTitleSize, which drawY0AxisTitle relies on when it follows.
void drawStandardAxes(const QString& horizontal, const QString& vertical, ChartCanvas& canvas,
                      const ChartStyle& style) {
    const double x0 = style.x0, y0 = style.y0;
    canvas.setFontSize(style.axisTitleSize);
    canvas.text(x0 + 1070, y0 + 40, horizontal);
    // In a report an empty vertical title issues no text call, which leaves the place free for a
    // title drawn separately.
    if (!vertical.isEmpty() || !style.report)
        canvas.text(x0 + style.verticalTitleX, y0 + 1040, vertical);
    canvas.line(x0, y0, x0, y0 + 1070);
    canvas.line(x0, y0, x0 + 1070, y0);
    // Each arrowhead is two strokes running back 25 units from the axis's tip.
    canvas.line(x0, y0 + 1070, x0 - 6, y0 + 1045);
    canvas.line(x0, y0 + 1070, x0 + style.arrowStroke, y0 + 1045);
    canvas.line(x0 + 1070, y0, x0 + 1045, y0 + 6);
    canvas.line(x0 + 1070, y0, x0 + 1045, y0 - 6);
}

// The "Y" is written in whatever font size is current, and outside a report so are the "0" and
// "(mm)"; set the size before calling. The report branch shrinks the font for the "0" and then
// restores axisTitleSize.
void drawY0AxisTitle(ChartCanvas& canvas, const ChartStyle& style) {
    const double x0 = style.x0, y0 = style.y0;
    canvas.beginJoinedText();
    if (style.report) {
        canvas.text(x0 + 40, y0 + 1040, QStringLiteral("Y"));
        canvas.setFontSize(30);
        canvas.text(x0 + 55, y0 + 1030, QStringLiteral("0"));
        canvas.setFontSize(style.axisTitleSize);
        canvas.text(x0 + 110, y0 + 1040, QStringLiteral("(mm)"));
    } else {
        // Absolute positions: unlike the report branch, these don't move with style.x0 and
        // style.y0.
        canvas.text(80, 1040, QStringLiteral("Y"));
        canvas.text(92, 1030, QStringLiteral("0"));
        canvas.text(132, 1040, QStringLiteral("(mm)"));
    }
    canvas.endJoinedText();
}

void drawMajorVerticalTicks(ChartCanvas& canvas) {
    for (int i = 0; i <= 1000; i += 200) canvas.line(0, i, 15, i);
}

namespace {

// 200 is tested first because its multiples are multiples of 50 too. With the callers' steps of
// 20, the middle length falls only on odd hundreds: 100 gives 12, 200 gives 15, 140 gives 9.
int gradedTickLength(int i) {
    if (i % 200 == 0) return 15;
    return i % 50 == 0 ? 12 : 9;
}

} // namespace

void drawGradedVerticalTicks(ChartCanvas& canvas, const ChartStyle& style) {
    for (int i = 0; i <= 1000; i += 20)
        canvas.line(style.x0, style.y0 + i, style.x0 + gradedTickLength(i), style.y0 + i);
}

void drawGradedHorizontalTicks(ChartCanvas& canvas, const ChartStyle& style) {
    for (int i = 0; i <= 1000; i += 20)
        canvas.line(style.x0 + i, style.y0 + gradedTickLength(i), style.x0 + i, style.y0);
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

namespace {

// Multiplying in double before dividing keeps i / 200 from becoming an integer division. With step
// 5 and one step below zero, i = 0 gives -5, i = 200 gives 0 and i = 400 gives 5.
float plainLabelValue(const ValueAxis& axis, int i) {
    return static_cast<float>(axis.start() + double(axis.step) * i / 200);
}

} // namespace

void drawPlainVerticalLabels(const ValueAxis& axis, bool labelOrigin, ChartCanvas& canvas) {
    // The label left out is the one at the axis's beginning, which is a negative value when steps
    // lie below zero.
    for (int i = labelOrigin ? 0 : 200; i <= 1000; i += 200) {
        canvas.setFontSize(30);
        canvas.text(-15, i + 15, formatNumber(plainLabelValue(axis, i), u"##0.00"));
    }
}

void drawPlainHorizontalLabels(const ValueAxis& axis, ChartCanvas& canvas) {
    for (int i = 0; i <= 1000; i += 200) {
        canvas.setFontSize(30);
        // The 50 matches the vertical axis's x in drawOffsetAxes. Zero is found by position, not
        // by comparing floats: one step below zero puts the bare "0" at i = 200.
        canvas.text(50 + i, -20,
                    i == 200 * axis.stepsBelowZero
                        ? QStringLiteral("0")
                        : formatNumber(plainLabelValue(axis, i), u"##0.00"));
    }
}

void drawRoundedLabels(double step, double start, ChartCanvas& canvas, const ChartStyle& style) {
    for (int i = 0; i <= 1000; i += 200) {
        canvas.setFontSize(style.labelSize);
        // Narrowed to float before displacementAxisLabel rounds it, so a change of type here can
        // alter a label whose value lies near a half.
        const auto value = static_cast<float>(start + step * i / 200);
        canvas.text(style.x0 - 60, style.y0 + i + 15, displacementAxisLabel(value));
    }
}

void drawRoundedLabels(const ValueAxis& axis, ChartCanvas& canvas, const ChartStyle& style) {
    drawRoundedLabels(axis.step, axis.start(), canvas, style);
}

int curveWidth(const SessionParts& s) {
    return s.options.SettingsTable.number(Setting::DashedUnloading, 0) == 0 ? 2 : 1;
}

} // namespace vrt::variantframe
