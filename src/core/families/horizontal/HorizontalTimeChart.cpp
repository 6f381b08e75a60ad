// The H0-t-Y0 chart of a horizontal test: the load levels as slots along a time axis in hours
// across the top, and below the load axis the displacement Y0 of the readings, one polyline in
// record order (where the points stand: HorizontalTimeLayout.cpp).
#include "core/families/horizontal/HorizontalCharts.h"

#include "core/base/VbNumber.h"
#include "core/model/SessionParts.h"
#include "core/platform/ChartCanvas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace vrt {

namespace {

constexpr Colour TimeChartBlack{0, 0, 0};

// Where a cut of the time axis starts and ends across the chart.
std::pair<double, double> cutEnds(const HorizontalTimeLayout& layout,
                                  const HorizontalTimeCut& cut) {
    const double perMinute = 1000 / layout.axisMinutes;
    return {cut.from * perMinute, (cut.from + cut.minutes) * perMinute};
}

// The mark of a pause left out of the time axis, across a line at height y: two slanted strokes
// side by side, as a broken axis is drawn.
void drawBreakMark(double x, double y, ChartCanvas& canvas) {
    for (const double side : {-4.0, 4.0}) canvas.line(x + side - 4, y - 8, x + side + 4, y + 8);
}

// A level's line across its slot from x1 to x2 at height y, broken where a pause is cut out of
// it (a cut belongs to the slot it starts in), with the break mark there.
void drawHeldLine(const HorizontalTimeLayout& layout, double x1, double x2, double y,
                  ChartCanvas& canvas) {
    double from = x1;
    bool broken = false;
    for (const HorizontalTimeCut& cut : layout.cuts) {
        const auto [start, end] = cutEnds(layout, cut);
        if (start < x1 || start >= x2) continue;
        if (start > from) canvas.line(from, y, start, y);
        drawBreakMark((start + end) / 2, y, canvas);
        from = std::max(from, end);
        broken = true;
    }
    if (!broken || x2 > from) canvas.line(from, y, x2, y);
}

// A single-cycle test's levels held at their loads, each across its slot, stepping at the slot
// line from one level's load to the next: the largest at `full`, none at `none` (the heights
// the cycles of a multi-cycle level run between), the others in proportion.
void drawHeldLoads(const HorizontalTimeLayout& layout, double full, double none,
                   ChartCanvas& canvas) {
    const std::vector<double>& edge = layout.slotEdges;
    const int held = std::min(layout.levelCount, layout.slotCount);
    double largest = 0;
    for (int i = 0; i < held; ++i)
        if (const std::optional<double>& load = layout.slotLoads[std::size_t(i)])
            largest = std::max(largest, *load);
    bool stepping = false; // the slot before held a load, at `before`
    double before = none;
    for (int i = 0; i < held; ++i) {
        const std::optional<double>& load = layout.slotLoads[std::size_t(i)];
        if (!load) {
            stepping = false;
            continue;
        }
        const double part = largest > 0 ? std::clamp(*load / largest, 0.0, 1.0) : 0;
        const double y = none + (full - none) * part;
        if (stepping && before != y) canvas.line(edge[i], before, edge[i], y);
        drawHeldLine(layout, edge[i], edge[i + 1], y, canvas);
        before = y;
        stepping = true;
    }
}

// The strokes of a multi-cycle level in the slot from x: down to its load at `full` (with the
// turn at `turn`), the cycles between, back up to none at `none`.
void drawCycleStrokes(double x, double w, double full, double turn, double none,
                      ChartCanvas& canvas) {
    canvas.line(x + 0.2 * w, full, x + 0.2 * w, none);
    canvas.line(x + 0.1 * w, turn, x + 0.2 * w, full);
    canvas.line(x + 0.8 * w, full, x + 0.8 * w, none);
    canvas.line(x + 0.8 * w, none, x + 0.9 * w, turn);
}

// The level band over the time axis: one slot per level with its load, and what the level
// holds: a multi-cycle level the "0" of its cycles between two strokes, a single-cycle level
// its load across the slot. Where the texts, at the size they print at, fit their slots the
// band is laid out as the screen lays it out, 100 units high; where they do not, the band grows
// to hold the "0"s, and the loads stand in a row of their own above it, every k-th level's,
// since a small chart draws fewer labels rather than smaller ones.
struct LevelBand {
    double top = 1100;   // the band's upper line
    double texts = 1100; // the top of what it writes above that line
};
LevelBand drawLevelBand(const HorizontalTimeLayout& layout, ChartPlace place, double scale,
                        ChartCanvas& canvas) {
    const int slotCount = layout.slotCount;
    // Each slot's left end and width: equal slots, or a single-cycle level's own time.
    const auto left = [&](int i) { return layout.slotEdges[std::size_t(i)]; };
    const auto width = [&](int i) { return left(i + 1) - left(i); };
    const bool report = place == ChartPlace::Report;
    // The texts' height and a character width's allowance for how the pages stretch them.
    const double size = 29 * scale, wide = 1.15 * size;
    const double gap = 0.2 * size;
    const auto loadOf = [&](int i) {
        const std::optional<double>& load = layout.slotLoads[std::size_t(i)];
        return load ? formatNumber(*load / 10, u"##0.0") : QString();
    };
    const double zeroHalf = textWidthInEms(QStringLiteral("0")) * wide / 2;
    const double labelShift = report ? (slotCount <= 14 ? 12 : 10) : (slotCount <= 14 ? 6 : 3);
    bool fits = size <= 39;
    double widest = 0;
    for (int i = 0; i < slotCount; ++i) {
        const double w = width(i);
        const double half = textWidthInEms(loadOf(i)) * size / 2;
        widest = std::max(widest, 2 * half * wide / size);
        if (std::max(0.25 * w + labelShift, 2 + half) + half * wide / size > w - 2) fits = false;
        if (!layout.singleCycle && zeroHalf >= 0.25 * w - 1) fits = false;
    }
    canvas.setFontSize(29);
    if (fits) {
        for (int i = 1; i <= slotCount; ++i) canvas.line(left(i), 1000, left(i), 1100);
        for (int i = 0; i < slotCount; ++i) {
            const double x = left(i), w = width(i);
            const QString load = loadOf(i);
            // Its left end right of the slot's line (the axis for the first).
            const double half = textWidthInEms(load) * size / 2;
            if (!load.isEmpty())
                canvas.text(x + std::max(0.25 * w + labelShift, 2 + half), 1040, load);
            if (layout.singleCycle) continue;
            canvas.text(x + 0.45 * w, 1090, QStringLiteral("0"));
            drawCycleStrokes(x, w, 1042, 1052, 1075, canvas);
        }
        if (layout.singleCycle) drawHeldLoads(layout, 1042, 1075, canvas);
        return {};
    }
    // The "0" above the strokes, as high as its size asks; a "0" wider than the room between
    // the strokes is left out rather than drawn across them.
    const double height = std::max(100.0, size + 2 * gap + 0.45 * size);
    const double top = 1000 + height;
    for (int i = 1; i <= slotCount; ++i) canvas.line(left(i), 1000, left(i), top);
    const double low = 1000 + 0.1 * height, high = top - gap - size;
    if (layout.singleCycle)
        drawHeldLoads(layout, low, high, canvas);
    else
        for (int i = 0; i < slotCount; ++i) {
            const double x = left(i), w = width(i);
            if (zeroHalf < 0.3 * w - 1) canvas.text(x + 0.5 * w, top - gap, QStringLiteral("0"));
            drawCycleStrokes(x, w, low, low + 0.3 * (high - low), high, canvas);
        }
    // The levels' loads over the middle of their slots, each apart from the one before (every
    // k-th of equal slots), the first as far from the axis as the middle of the slot before.
    const double apart = widest + 2 * gap;
    double before = left(0) - width(0) / 2;
    for (int i = 0; i < slotCount; ++i) {
        const double middle = left(i) + width(i) / 2;
        if (middle - before < apart - 1e-9) continue;
        if (const QString load = loadOf(i); !load.isEmpty())
            canvas.text(middle, top + gap + size, load);
        before = middle;
    }
    return {top, top + gap + size};
}

// The hours since the test began along the time axis at height y. Two slots of half an hour
// make an hour; every hour where they stand 20 units apart, else every second, fourth ... After
// a pause left out of the axis they go on with the hours since the test began, none in the
// pause's place, the first of them 20 units from the label before it at least.
void drawHourLabels(const HorizontalTimeLayout& layout, double y, ChartCanvas& canvas) {
    const double perHour = 1000.0 * 60 / layout.axisMinutes;
    int every = 1;
    while (every * perHour < 20) every *= 2;
    canvas.text(-60, y, QStringLiteral("0"));
    const std::vector<HorizontalTimeCut>& cuts = layout.cuts;
    double before = 0;  // where the label before stands
    double from = 0;    // the axis's minutes where the stretch between two cuts starts
    double leftOut = 0; // the minutes the cuts before it leave out
    for (std::size_t j = 0; j <= cuts.size(); ++j) {
        const double to = j < cuts.size() ? cuts[j].from : std::numeric_limits<double>::infinity();
        const double first = std::ceil((from + leftOut) / (60.0 * every)) * every;
        for (int h = std::max(every, int(first));; h += every) {
            const double minutes = 60.0 * h - leftOut;
            if (minutes > to) break;
            const double x = perHour * (minutes / 60);
            if (!(x <= 1000)) return;
            if (x - before < 20 - 1e-6) continue;
            canvas.tickLabel(x, y, QString::number(h));
            before = x;
        }
        if (j == cuts.size()) break;
        from = cuts[j].from + cuts[j].minutes;
        leftOut += cuts[j].leftOut;
    }
}

void drawTimeFrame(const HorizontalScales& scales, const HorizontalTimeLayout& layout,
                   ChartPlace place, double scale, ChartCanvas& canvas) {
    const bool report = place == ChartPlace::Report;
    // The report names the chart under it.
    if (report) canvas.text(580, 10, QStringLiteral("H-t-Y0曲线"));
    // Clear of the axis: the title's left end right of it, and grown on a reduced page, clear
    // of the axis-end label beside it by the space a grown text keeps (it was left out there).
    const QString y0Name = QStringLiteral("Y0(mm)");
    const double nameSize = 32 * scale;
    canvas.text(
        std::max(report ? 90.0 : 80.0, 0.25 * nameSize + textWidthInEms(y0Name) * nameSize / 2 + 2),
        -10, y0Name);
    canvas.line(0, -50, 0, 1100);
    canvas.line(0, 1000, 1050, 1000);
    canvas.line(0, -50, -6, -25);
    canvas.line(0, -50, 4, -25);
    canvas.line(1050, 1000, 1025, 1006);
    canvas.line(1050, 1000, 1025, 995);
    // The axis names right of the band's last slot line, their left ends clear of it, and
    // their right ends within what the picture shows.
    const double size = 32 * scale;
    const double reach = report ? 1050 + 1200 / 4 : 1150 + 1300 / 4;
    const auto rightOfBand = [&](const QString& name) {
        const double half = textWidthInEms(name) * size / 2;
        return std::min(std::max(report ? 1080.0 : 1060.0, 1000 + 0.1 * size + half),
                        reach - half - 2);
    };
    const QString time = QStringLiteral("时间 t(h)"), load = QStringLiteral("H(10kN)");
    canvas.text(rightOfBand(load), 995, load);
    if (!scales.drawable()) {
        canvas.line(0, 1100, 1050, 1100);
        canvas.text(rightOfBand(time), 1095, time);
        return;
    }
    for (int y = 0; y <= 1000; y += 20) canvas.line(0, y, y % 100 == 0 ? 20 : 13, y);
    // Hundredths, or as many more decimals as the step needs (a step of 0.025 mm read 0.03).
    const QString y0Pattern = decimalsPattern(stepDecimals(scales.y0Step, 2, 6));
    for (int y = 0; y <= 1000; y += 100)
        canvas.text(-60, y + 15, formatNumber(double(scales.y0Step) * (1000 - y) / 100, y0Pattern));
    const LevelBand band = drawLevelBand(layout, place, scale, canvas);
    canvas.setFontSize(32);
    canvas.line(0, band.top, 1050, band.top);
    if (band.top > 1100) canvas.line(0, 1100, 0, band.top);
    // A pause left out of the axis is marked on both lines of the band.
    for (const HorizontalTimeCut& cut : layout.cuts) {
        const auto [start, end] = cutEnds(layout, cut);
        for (const double y : {1000.0, band.top}) drawBreakMark((start + end) / 2, y, canvas);
    }
    canvas.text(rightOfBand(time), band.top - 5, time);
    drawHourLabels(layout, band.texts + 42 * (band.texts > 1100 ? scale : 1), canvas);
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
    const HorizontalTimeLayout layout = horizontalTimeLayout(s, scales);
    prepareHorizontalSurface(canvas, place, 32);
    drawTimeFrame(scales, layout, place, canvas.textScale(), canvas);
    if (!s.isOpen() || !scales.drawable()) return;
    canvas.setPenStyle(PenStyle::Solid);
    canvas.setPenColour(TimeChartBlack);
    canvas.setFillColour(TimeChartBlack);
    // The polyline stays between the Y0 axis's last label (the full scale, where an engineer's
    // fixed height ends) and the top of the level band: past it the readings ran on through
    // the arrow and the axis's name.
    const FrameClip clip(canvas, QRectF(QPointF(0, 0), QPointF(1050, 1100)));
    // The line runs from the origin through the points in order, and starts afresh after each
    // pause left out of the axis: across one it would slope like creep the test never measured.
    // A reading at no number (a level without a load, a cycle without a lower reading) is not
    // drawn: the line goes on from the last point drawn.
    std::vector<std::vector<std::pair<double, double>>> runs{{{0.0, 1000.0}}};
    std::size_t resume = 0;
    for (std::size_t i = 0; i < layout.points.size(); ++i) {
        for (; resume < layout.resumes.size() && layout.resumes[resume] == i; ++resume)
            if (!runs.back().empty()) runs.emplace_back();
        const auto& [x, y] = layout.points[i];
        if (std::isfinite(x) && std::isfinite(y)) runs.back().emplace_back(x, y);
    }
    for (std::size_t k = 0; k < runs.size(); ++k) {
        const std::vector<std::pair<double, double>>& run = runs[k];
        // A reading alone between two pauses is a dash of its own, which no line reaches.
        if (run.size() == 1 && k > 0)
            canvas.line(run[0].first - 4, run[0].second, run[0].first + 4, run[0].second);
        for (std::size_t j = 1; j < run.size(); ++j)
            canvas.line(run[j - 1].first, run[j - 1].second, run[j].first, run[j].second);
    }
}

} // namespace vrt
