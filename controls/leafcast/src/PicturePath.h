// The figures of a metafile path as they are recorded, in device pixels: lines and curves from
// point to point, closed or open, and whole shapes; filled, outlined or clipped to once ended.
#pragma once

#include "Canvas.h"

#include <QMap>
#include <QString>
#include <optional>

namespace leafcast {

// RESTOREDC of both players: `relative` below 0 goes that many saved states back, above 0 to the
// state saved that many times from the first; the states after it are dropped and the canvas
// takes the clip of the state brought back. False when no saved state is named.
template <class State>
bool restoreSavedState(std::vector<State>& saved, State& state, int64_t relative, Canvas& canvas) {
    const int64_t index = relative < 0 ? int64_t(saved.size()) + relative : relative - 1;
    if (index < 0 || index >= int64_t(saved.size())) return false;
    State back = saved[size_t(index)];
    saved.resize(size_t(index));
    if (back.clip != state.clip) {
        if (back.clip)
            canvas.clipTo(*back.clip);
        else
            canvas.clearClip();
    }
    state = std::move(back);
    return true;
}

class PathFigures {
public:
    // A new figure starts at `at`.
    void moveTo(Point at);
    // Lines and cubic curves (three points a segment) from the last point; a figure that has
    // not started begins at `from`.
    void lineTo(Point from, Point to);
    void curveTo(Point from, const std::vector<Point>& points);
    void close();
    // A figure of its own (a rectangle, an ellipse, a polygon, a curve).
    void add(const Shape& shape);

    // The figures ended so far, the open one too; empties the path.
    std::vector<Shape> take();
    bool empty() const { return shapes_.empty() && figure_.size() < 2; }

private:
    void end(bool closed);

    std::vector<Shape> shapes_;
    std::vector<Point> figure_; // a start and three points a segment, lines as straight curves
    bool curved_ = false;
};

// A figure as it is filled: open lines and curves closed.
Shape closedForm(const Shape& shape);

// A clip combined with `area` as a clip record asks (1 and, 2 or, 4 without, 5 in place of
// it), where a canvas can hold the result: the clip after (none for the whole page), or nothing
// when the result is no single shape. `whole` is the page's area.
std::optional<std::optional<Shape>> combinedClip(const std::optional<Shape>& now, const Shape& area,
                                                 uint32_t mode, const Rect& whole);

// Adds one to the count of a record kind that was not drawn.
inline void countSkipped(QMap<QString, int>* skipped, const QString& kind) {
    if (skipped) ++(*skipped)[kind];
}

} // namespace leafcast
