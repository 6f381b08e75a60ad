// Placing the titles over a horizontal test's report charts.
#include "core/families/horizontal/HorizontalChartTitles.h"

#include "core/platform/ChartCanvas.h"

#include <QRectF>
#include <QString>

#include <algorithm>
#include <cmath>
#include <optional>

namespace vrt {

namespace {

// How far a title run reaches left and right of its first piece's centre, in x units at the
// canvas's text scale.
std::pair<double, double> titleReach(const ChartCanvas& canvas,
                                     std::initializer_list<TitlePiece> pieces) {
    const double xPerY = xUnitsPerY(canvas);
    double total = 0, first = -1;
    for (const TitlePiece& piece : pieces) {
        const double width = textWidthInEms(QString::fromUtf16(piece.text)) * piece.size * xPerY;
        if (first < 0) first = width;
        total += width;
    }
    const double scale = canvas.textScale();
    return {scale * first / 2, scale * (total - first / 2)};
}

} // namespace

double xUnitsPerY(const ChartCanvas& canvas) {
    const std::optional<QRectF> window = canvas.displayList().window();
    return window ? std::max(1.0, std::fabs(window->width() / window->height())) : 1;
}

void titleRun(ChartCanvas& canvas, double x, double y, std::initializer_list<TitlePiece> pieces,
              double restoreSize) {
    double right = x;
    bool first = true;
    // Widths in x units: a window wider than high paints a text's height in fewer of them.
    const double xPerY = xUnitsPerY(canvas);
    canvas.beginJoinedText();
    for (const TitlePiece& piece : pieces) {
        const QString text = QString::fromUtf16(piece.text);
        const double width = textWidthInEms(text) * piece.size * xPerY;
        const double centre = first ? x : right + width / 2;
        canvas.setFontSize(piece.size);
        canvas.text(centre, y - piece.drop, text);
        right = centre + width / 2;
        first = false;
    }
    canvas.endJoinedText();
    canvas.setFontSize(restoreSize);
}

void headTitles(ChartCanvas& canvas, std::initializer_list<TitlePiece> chart,
                std::initializer_list<TitlePiece> axis, HeadTitlePlaces places,
                double restoreSize) {
    constexpr double AxisY = 1140, AxisTop = 1090;
    const double scale = canvas.textScale();
    const double axisSize = axis.begin()->size, chartSize = chart.begin()->size;
    const std::optional<QRectF> window = canvas.displayList().window();
    const double xPerY = xUnitsPerY(canvas);
    const double windowLeft = window ? std::min(window->left(), window->right()) : -1e9;
    const double windowRight = window ? std::max(window->left(), window->right()) : 1e9;
    const auto [axisLeft, axisRight] = titleReach(canvas, axis);
    double axisX = places.axisX;
    if (AxisY - axisSize * scale < AxisTop && axisX - axisLeft < 0 && axisX + axisRight > 0) {
        const double gap = 0.2 * axisSize * scale * xPerY;
        axisX = windowLeft <= -gap - axisRight - axisLeft ? -gap - axisRight : gap + axisLeft;
    }
    // Within the picture, which cuts what stands past its edge ("△Y0/△H(mm/kN)" centred right of
    // the axis reached past the left edge of a Word document's picture and was lost).
    axisX = std::max(axisX, windowLeft + axisLeft + 1);
    titleRun(canvas, axisX, AxisY, axis, restoreSize);
    double x = places.chartX, y = places.chartY;
    // On the axis's title's line, or reached down to by it.
    if (places.chartY >= AxisY || AxisY - axisSize * scale < places.chartY) {
        const auto [left, right] = titleReach(canvas, chart);
        x = std::max(x, axisX + axisRight + 0.6 * chartSize * scale * xPerY + left);
        // Where the two do not go side by side, the chart's stands above the axis's.
        if (x + right > windowRight) {
            x = places.chartX;
            y = AxisY + chartSize * scale + 0.2 * axisSize * scale;
            if (window) y = std::min(y, std::max(window->top(), window->bottom()));
        }
    }
    titleRun(canvas, x, y, chart, restoreSize);
}

} // namespace vrt
