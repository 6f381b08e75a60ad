// How each drawing call takes its pen, brush and gradient background from the drawing state.
#include "DrawingTools.h"

#include "ShapeSpans.h"
#include "leafcast/Colours.h"

#include <algorithm>
#include <cmath>

namespace leafcast {

namespace {

// To the nearest whole number, a half to the even one (the default rounding mode).
int32_t roundEven(double v) {
    return clampedRound(v);
}

} // namespace

// A coordinate beyond the 32-bit range stays at its end rather than wrapping round.
int32_t PixelScale::x(int32_t tenthsMm) const {
    const double factor = dotsPerInchX / 254.0;
    return roundEven(std::clamp(factor * tenthsMm, double(INT32_MIN), double(INT32_MAX)));
}

int32_t PixelScale::y(int32_t tenthsMm) const {
    const double factor = dotsPerInchY / 254.0;
    return roundEven(std::clamp(factor * tenthsMm, double(INT32_MIN), double(INT32_MAX)));
}

StepRange stepsWithin(int64_t origin, int64_t step, int64_t count, int64_t low, int64_t high) {
    if (count < 0 || low > high) return {};
    // Lines all in one place are one line.
    if (step == 0) return origin >= low && origin <= high ? StepRange{0, 0} : StepRange{};
    // Positions grow with i when step > 0; turned over, the same sums serve step < 0.
    if (step < 0) return stepsWithin(-origin, -step, count, -high, -low);
    auto floorDiv = [](int64_t a, int64_t b) {
        return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
    };
    const int64_t first = std::max<int64_t>(0, -floorDiv(origin - low, step));
    const int64_t last = std::min<int64_t>(count, floorDiv(high - origin, step));
    return {first, last};
}

Rect PixelScale::box(int32_t left, int32_t top, int32_t right, int32_t bottom) const {
    return {x(left), y(top), x(right), y(bottom)};
}

DrawingTools::DrawingTools(Canvas& canvas, const DrawingState& state, PixelScale scale)
    : canvas_(canvas), state_(state), scale_(scale) {}

void DrawingTools::setPen(const Pen& pen) {
    pen_ = pen;
    canvas_.setPen(pen);
}

void DrawingTools::setBrush(const Brush& brush) {
    brush_ = brush;
    canvas_.setBrush(brush);
}

void DrawingTools::selectPen(int32_t width, int32_t style, int32_t colour) {
    pens_.push_back(pen_);
    if (width <= 0 && style <= 0 && colour <= 0)
        setPen({state_.LineStyle, state_.LineWidth, plainColour(state_.LineColor)});
    else
        setPen({style, width, plainColour(colour)});
}

void DrawingTools::restorePen() {
    if (pens_.empty()) return;
    setPen(pens_.back());
    pens_.pop_back();
}

void DrawingTools::selectBrush(int32_t colour) {
    brushes_.push_back(brush_);
    const uint32_t rgb = plainColour(colour == 0 ? state_.FillColor : colour);
    if (state_.FillStyle > 5)
        setBrush({Brush::Kind::Solid, 0, rgb});
    else
        setBrush({Brush::Kind::Hatched, state_.FillStyle, rgb});
}

void DrawingTools::restoreBrush() {
    if (brushes_.empty()) return;
    setBrush(brushes_.back());
    brushes_.pop_back();
}

void DrawingTools::gradientBox(int32_t left, int32_t top, int32_t right, int32_t bottom,
                               int32_t begin, int32_t end, int32_t type, const Shape* clip) {
    if (type < GR_Hor || type > GR_VerMidRev) return;
    const int32_t l = scale_.x(left), t = scale_.y(top), r = scale_.x(right), b = scale_.y(bottom);
    const bool across = type % 2 == 0; // columns from left to right; else rows from the top
    // Step counts are whole 32-bit numbers: a wide box at a fine resolution has more than
    // 32767 columns.
    const int64_t steps = across ? int64_t(r) - l : int64_t(b) - t;
    if (steps < 0) return;

    const int beginParts[3] = {RedOf(begin), GreenOf(begin), BlueOf(begin)};
    const int endParts[3] = {RedOf(end), GreenOf(end), BlueOf(end)};
    float stepOf[3] = {0, 0, 0};
    if (steps > 0)
        for (int p = 0; p < 3; ++p) stepOf[p] = float(endParts[p] - beginParts[p]) / float(steps);
    const bool reversed = type >= GR_HorMidRev;
    auto colourAt = [&](int64_t i) {
        int parts[3];
        for (int p = 0; p < 3; ++p) {
            const float v = reversed ? float(endParts[p]) - float(i) * stepOf[p]
                                     : float(beginParts[p]) + float(i) * stepOf[p];
            parts[p] = std::clamp(roundEven(v), 0, 255);
        }
        return rgbColour(parts[0], parts[1], parts[2]);
    };
    // A line from `from` to `to` at `at` across the box, or its pieces inside the clip.
    auto piece = [&](int32_t at, int32_t from, int32_t to) {
        if (across)
            canvas_.draw(Shape::polyline({{at, from}, {at, to}}));
        else
            canvas_.draw(Shape::polyline({{from, at}, {to, at}}));
    };
    auto line = [&](int64_t offsetFromStart, bool fromEnd) {
        const int64_t o = offsetFromStart;
        const int32_t at =
            clampedSum(across ? (fromEnd ? r - o : l + o) : (fromEnd ? b - o : t + o));
        const int32_t from = across ? t : l, to = across ? b : r;
        if (!clip) return piece(at, from, to);
        for (const auto& [low, high] : spansInside(*clip, across, at)) {
            const int32_t a = std::max(low, std::min(from, to)),
                          z = std::min(high, std::max(from, to));
            if (a <= z) piece(at, a, z);
        }
    };

    // A box of no extent in its direction is one line in the begin colour.
    if (steps == 0) {
        selectPen(1, LT_Solid, int32_t(plainColour(begin)));
        line(0, false);
        restorePen();
        return;
    }
    const bool fromBothEdges = type >= GR_HorMid;
    // Only the lines on the visible area are drawn: those from the start edge at offsets k, and
    // for the Mid types those from the end edge too.
    const int64_t low = across ? visible_.left : visible_.top;
    const int64_t high = across ? visible_.right : visible_.bottom;
    const int64_t start = across ? l : t, finish = across ? r : b;
    const int64_t offsets = fromBothEdges ? steps / 2 : steps;
    const StepRange fromStart = stepsWithin(start, 1, offsets, low, high);
    const StepRange fromFinish =
        fromBothEdges ? stepsWithin(finish, -1, offsets, low, high) : StepRange{};
    auto drawStep = [&](int64_t k) {
        const bool startSide = k >= fromStart.first && k <= fromStart.last;
        const bool finishSide = k >= fromFinish.first && k <= fromFinish.last;
        if (!startSide && !finishSide) return;
        // selectPen treats a colour of 0 with the other values as given: black stays black.
        selectPen(1, LT_Solid, colourAt(fromBothEdges ? 2 * k : k));
        if (startSide) line(k, false);
        if (finishSide) line(k, true);
        restorePen();
    };
    // The two ranges in order, a step that both hold drawn once.
    std::vector<StepRange> ranges;
    for (const StepRange& range : {fromStart, fromFinish})
        if (range.first <= range.last) ranges.push_back(range);
    std::sort(ranges.begin(), ranges.end(),
              [](const StepRange& a, const StepRange& z) { return a.first < z.first; });
    int64_t next = 0;
    for (const StepRange& range : ranges) {
        for (int64_t k = std::max(range.first, next); k <= range.last; ++k) drawStep(k);
        next = std::max(next, range.last + 1);
    }
}

void DrawingTools::outlineShape(const Shape& shape, const Rect& box, const PenArgs& pen,
                                bool gradientBehind) {
    selectPen(pen.width, pen.style, pen.colour);
    if (gradientBehind) this->gradientBehind(box, &shape);
    // A hollow brush leaves the interior as it is, and the outline keeps the pen's colour
    // whatever lies below it.
    brushes_.push_back(brush_);
    setBrush({Brush::Kind::Hollow, 0, 0});
    canvas_.draw(shape);
    restoreBrush();
    restorePen();
}

void DrawingTools::reselect() {
    canvas_.setPen(pen_);
    canvas_.setBrush(brush_);
}

void DrawingTools::gradientBehind(const Rect& box, const Shape* clip) {
    if (!state_.GradientFill) return;
    gradientBox(box.left, box.top, box.right, box.bottom, state_.BeginColor, state_.EndColor,
                state_.GradientType, clip);
}

void DrawingTools::fillShape(const Shape& shape, int32_t fillColour) {
    selectBrush(fillColour);
    selectPen(0, LT_None, 0);
    canvas_.draw(shape);
    restorePen();
    restoreBrush();
}

void DrawingTools::outlineAndFillShape(const Shape& shape, const PenArgs& pen, int32_t fillColour) {
    selectBrush(fillColour);
    selectPen(pen.width, pen.style, pen.colour);
    canvas_.draw(shape);
    restorePen();
    restoreBrush();
}

} // namespace leafcast
