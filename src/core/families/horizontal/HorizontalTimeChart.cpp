// The H0-t-Y0 chart of a horizontal test: the load levels as slotCount along a time axis in hours
// across the top, and below the load axis the displacement Y0 at the end of every loading and
// unloading, one polyline in record order.
#include "core/families/horizontal/HorizontalCharts.h"

#include "core/base/VbNumber.h"
#include "core/model/SessionParts.h"
#include "core/platform/ChartCanvas.h"

#include <algorithm>

namespace vrt {

namespace {

constexpr Colour TimeChartBlack{0, 0, 0};

void drawTimeFrame(const HorizontalScales& scales, ChartPlace place, ChartCanvas& canvas) {
    const int slotCount = scales.levels;
    const double w = 1000.0 / slotCount;
    const bool report = place == ChartPlace::Report;
    // The report names the chart under it and sets its axis names a little farther out.
    if (report) canvas.text(580, 10, QStringLiteral("H-t-Y0曲线"));
    canvas.text(report ? 1080 : 1060, 1095, QStringLiteral("时间 t(h)"));
    canvas.text(report ? 1080 : 1060, 995, QStringLiteral("H(10kN)"));
    // Clear of the axis: the title's left end right of it.
    canvas.text(report ? 90 : 80, -10, QStringLiteral("Y0(mm)"));
    canvas.line(0, -50, 0, 1100);
    canvas.line(0, 1000, 1050, 1000);
    canvas.line(0, 1100, 1050, 1100);
    canvas.line(0, -50, -6, -25);
    canvas.line(0, -50, 4, -25);
    canvas.line(1050, 1000, 1025, 1006);
    canvas.line(1050, 1000, 1025, 995);
    if (!scales.drawable()) return;
    for (int y = 0; y <= 1000; y += 20) canvas.line(0, y, y % 100 == 0 ? 20 : 13, y);
    for (int y = 0; y <= 1000; y += 100)
        canvas.text(-60, y + 15, formatNumber(double(scales.y0Step) * (1000 - y) / 100, u"##0.00"));
    // Two slotCount make an hour.
    canvas.text(-60, 1142, QStringLiteral("0"));
    for (int h = 1; 2000.0 * h / slotCount <= 1000; ++h)
        canvas.tickLabel(2000.0 * h / slotCount, 1142, QString::number(h));
    for (int i = 1; i <= slotCount; ++i) canvas.line(i * w, 1000, i * w, 1100);
    canvas.setFontSize(29);
    const double labelShift = report ? (slotCount <= 14 ? 12 : 10) : (slotCount <= 14 ? 6 : 3);
    for (int i = 0; i < slotCount; ++i) {
        const double x = i * w;
        // A level's load fits its slot: narrow slots take it in a smaller size, whole and clear
        // of its neighbours and of the axis.
        const QString load = formatNumber(double(scales.loadStep) * (i + 1) / 10, u"##0.0");
        if (textWidthInEms(load) * 29 > 0.9 * w) {
            canvas.setFontSize(0.8 * w / textWidthInEms(load));
            canvas.text(x + 0.5 * w, 1040, load);
            canvas.setFontSize(29);
        } else {
            // Its left end right of the slot's line (the axis for the first).
            const double half = textWidthInEms(load) * 29 / 2;
            canvas.text(std::max(x + 0.25 * w + labelShift, x + 2 + half), 1040, load);
        }
        canvas.text(x + 0.45 * w, 1090, QStringLiteral("0"));
        canvas.line(x + 0.2 * w, 1042, x + 0.2 * w, 1075);
        canvas.line(x + 0.1 * w, 1052, x + 0.2 * w, 1042);
        canvas.line(x + 0.8 * w, 1042, x + 0.8 * w, 1075);
        canvas.line(x + 0.8 * w, 1075, x + 0.9 * w, 1052);
    }
}

} // namespace

void prepareHorizontalSurface(ChartCanvas& canvas, ChartPlace place, double fontSize) {
    canvas.clear();
    if (place == ChartPlace::Report)
        canvas.setWindow(-150, 1300, 1200, -1300);
    else
        canvas.setWindow(-150, 1200, 1300, -1300);
    canvas.setPenColour(TimeChartBlack);
    canvas.setFillColour(TimeChartBlack);
    canvas.setFont(QStringLiteral("Tahoma"), fontSize);
    canvas.setPenWidth(2);
    canvas.setTextColour(TimeChartBlack);
    canvas.setPenStyle(PenStyle::Solid);
}

void drawHorizontalTimeChart(const SessionParts& s, ChartPlace place, ChartCanvas& canvas) {
    const HorizontalScales scales = horizontalScales(s);
    prepareHorizontalSurface(canvas, place, 32);
    drawTimeFrame(scales, place, canvas);
    if (!s.isOpen() || !scales.drawable()) return;
    const StoredTest& test = s.test;
    const int slotCount = scales.levels;
    const double w = 1000.0 / slotCount;
    canvas.setPenStyle(PenStyle::Solid);
    canvas.setPenColour(TimeChartBlack);
    canvas.setFillColour(TimeChartBlack);
    // A point's time follows from its level and cycle: a slot is half an hour, a cycle a fifth
    // of it, 4 minutes under load and 2 unloaded.
    double endX = 0, endY = 1000;
    // The polyline stays between the foot of the Y0 axis and the top of the level band; a
    // first level's cell starts left of the Y0 axis, as far as the window's edge.
    const FrameClip clip(canvas, QRectF(QPointF(-150, -50), QPointF(1050, 1100)));
    const int rows = std::clamp(test.RowCountSP, 0, int(test.AvgRecordTableSP.size()));
    for (int r = 0; r < rows; ++r) {
        const RecordRowSP& row = test.AvgRecordTableSP[std::size_t(r)];
        const double level = roundHalfEven(double(row.Load) / scales.loadStep);
        const double x0 = roundHalfEven(w * (level - 1));
        const double c = row.Cycle;
        const double loadX = x0 + (2000.0 / 3 + 1000 * (c - 1)) / (5.0 * slotCount);
        const double loadY = 1000 - double(row.Gauges[1]) * 100 / scales.y0Step;
        const double unloadX = x0 + 1000 * c / (5.0 * slotCount);
        const double unloadY = 1000 - double(row.Gauges[3]) * 100 / scales.y0Step;
        canvas.line(endX, endY, loadX, loadY);
        canvas.line(loadX, loadY, unloadX, unloadY);
        endX = unloadX;
        endY = unloadY;
    }
}

} // namespace vrt
