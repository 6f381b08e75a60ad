// The frame of the vertical charts in the report.
#include "core/charts/VerticalReportFrame.h"

#include "core/charts/ChartStyle.h"
#include "core/model/Helpers.h"
#include "core/model/SessionParts.h"
#include "core/platform/ChartCanvas.h"
#include "core/standards/StandardFacts.h"

namespace vrt::reportframe {

namespace {

// With y pointing up this is the upper edge of the plot box, y = 1080; settlements grow downward
// from it.
constexpr double Top = OriginY + 1000; // the horizontal axis

} // namespace

void setUpReportChart(ChartCanvas& canvas, const ReportWindow& window) {
    const Colour black = paletteColour(0);
    canvas.clear();
    canvas.setWindow(window.left, window.top, window.width, window.height);
    canvas.setPenColour(black);
    canvas.setFillColour(black);
    canvas.setFont(QStringLiteral("Tahoma"), TextSize);
    canvas.setPenWidth(2);
    canvas.setTextColour(black);
    canvas.setPenStyle(PenStyle::Solid);
}

// Leaves the font at TextSize once the larger title is written.
void drawReportTitleAndAxes(const QString& title, const QString& horizontalName,
                            ChartCanvas& canvas) {
    const double ox = OriginX, oy = OriginY;
    canvas.setFontSize(TitleSize);
    canvas.text(ox + 500, oy - 40, title);
    canvas.setFontSize(TextSize);
    canvas.text(ox + 1060, oy + 980, horizontalName);
    canvas.text(ox + 60, oy - 40, QStringLiteral("s(mm)"));

    // The settlement axis runs from the load axis down to y = 10, past the box's bottom at 80, and
    // has its arrowhead at that lower end.
    canvas.line(ox, oy - 70, ox, Top);
    canvas.line(ox, Top, ox + 1070, Top);
    canvas.line(ox, oy - 70, ox - 6, oy - 45);
    canvas.line(ox, oy - 70, ox + 6, oy - 45);
    canvas.line(ox + 1070, Top, ox + 1045, Top + 6);
    canvas.line(ox + 1070, Top, ox + 1045, Top - 6);
}

void drawReportLoadTicks(ChartCanvas& canvas) {
    // The ticks hang from the load axis into the box.
    for (int i = 0; i <= 1000; i += 20)
        canvas.line(OriginX + i, Top - fiveStepTickLength(i), OriginX + i, Top);
}

void drawReportSettlementTicks(bool halfSteps, ChartCanvas& canvas) {
    for (int i = 0; i <= 1000; i += 20) {
        const int length = halfSteps ? halfStepTickLength(i) : fiveStepTickLength(i);
        canvas.line(OriginX, OriginY + i, OriginX + length, OriginY + i);
    }
}

// `every` must be above 0, or the loop doesn't end.
void drawReportSettlementLabels(const ValueAxis& axis, int every, ChartCanvas& canvas) {
    for (int i = 0; i <= 1000; i += every) {
        canvas.setFontSize(TextSize);
        // Counted from the top, as i rises while the settlement falls: with step 2 and nothing
        // below zero, i = 0 is labelled 10, i = 800 is 2 and i = 1000 is 0.
        const float value = float(axis.start()) + axis.step * float(1000 - i) / 200;
        canvas.text(OriginX - 60, OriginY + i + 15, displacementAxisLabel(value));
    }
}

bool halfStepSettlementAxis(const SessionParts& s) {
    return s.options.SettingsTable.number(Setting::QsAxisByLevels) == 1;
}

void drawReportSettlementAxis(const SessionParts& s, const ValueAxis& axis, ChartCanvas& canvas) {
    // Read once for ticks and labels alike, so that both use the same division: half steps give
    // eleven labels, 100 units apart, whole steps six.
    const bool halfSteps = halfStepSettlementAxis(s);
    drawReportSettlementTicks(halfSteps, canvas);
    drawReportSettlementLabels(axis, halfSteps ? 100 : 200, canvas);
}

} // namespace vrt::reportframe
