// The marks pinned on the Q-s curve: for each, dotted guides from both axes to its point, its
// text beside the vertical guide and its load and displacement beside the horizontal one.
#include "core/charts/QsChartStages.h"

#include "core/base/VbNumber.h"
#include "core/charts/MarkLabels.h"
#include "core/model/Helpers.h"
#include "core/model/RecordTable.h"
#include "core/model/SessionParts.h"
#include "core/platform/ChartCanvas.h"

#include <cmath>

namespace vrt::qschart {

namespace {

// A value that is blank or no number stands for 0: such a mark is not drawn.
double markValue(const SessionParts& s, ItemPlace item) {
    return headerNumber(s.test.RecordTable, item).value_or(0);
}

} // namespace

namespace {

QString labelOfMark(const SessionParts& s, int k, const QString& loadText, const QString& value) {
    if (s.test.LoadInKn)
        return QStringLiteral("Q=") + loadText + QStringLiteral("kN  s=") + value +
               QStringLiteral("mm");
    // The middle two marks have always been labelled with a single blank.
    const QString unit = (k == 2 || k == 3) ? QStringLiteral("kPa s=") : QStringLiteral("kPa  s=");
    return QStringLiteral("p=") + loadText + unit + value + QStringLiteral("mm");
}

// The first mark with its displacement in the plain number form (12.3, 8).
QString storedMarkLabel(const SessionParts& s, const QString& loadText, float displacement) {
    return labelOfMark(s, 1, loadText, singleText(displacement));
}

} // namespace

QString markLabel(const SessionParts& s, int k, const QString& loadText, float displacement) {
    return labelOfMark(s, k, loadText, FormatSettlement(displacement, s.test.StandardCode));
}

void drawCurveMarks(const SessionParts& s, const QsPlot& plot, QsLayout layout, ChartCanvas& canvas,
                    const ChartStyle& style) {
    const Colour lightRed = paletteColour(12);
    if (style.thinMarks && layout == QsLayout::FiveSteps) canvas.setPenWidth(1);
    canvas.setPenColour(lightRed);
    canvas.setPenStyle(style.broken);
    canvas.setTextColour(lightRed);
    canvas.setFontSize(30);
    if (style.thinMarks && layout == QsLayout::ByLevels) canvas.setPenWidth(1);

    if (plot.placesPoints()) {
        MarkLabels labels;
        for (int k = 1; k <= 4; ++k) {
            const double load = markValue(s, markLoadItem(k - 1));
            const auto displacement = static_cast<float>(markValue(s, markDisplacementItem(k - 1)));
            // The level-load chart leaves out marks of less than a whole millimetre.
            const bool deepEnough = layout == QsLayout::FiveSteps
                                        ? displacement > 0
                                        : std::floor(double(displacement)) > 0;
            if (!(load > 0) || !deepEnough) continue;

            const double x = plot.x(load);
            const auto y = static_cast<float>(plot.y(displacement));
            // A mark off the axes (steps fixed by hand, or a stale mark) is not drawn.
            if (!inFrame(plot, x, y)) continue;
            canvas.line(plot.offsetX, y, x, y);
            canvas.line(x, plot.axisY(), x, y);
            labels.add(x + 20, (y + plot.axisY()) / 2,
                       headerText(s.test.RecordTable, markTextItem(k - 1)));
            const QString loadText = headerText(s.test.RecordTable, markLoadItem(k - 1));
            // The report's level-load chart shows the first mark's depth as it is stored.
            labels.add(x / 2 + 100, y,
                       style.firstMarkAsStored && layout == QsLayout::ByLevels && k == 1
                           ? storedMarkLabel(s, loadText, displacement)
                           : markLabel(s, k, loadText, displacement));
        }
        labels.draw(canvas);
    }
    canvas.setPenColour(paletteColour(0));
}

} // namespace vrt::qschart
