// The figures of a metafile path as they are recorded, in device pixels: lines and curves from
// point to point, closed or open, and whole shapes; filled, outlined or clipped to once ended.
#pragma once

#include "Canvas.h"

#include <QMap>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace leafcast {

// A clip in force, held once however many saved states hold it too (a clip path can be tens of
// thousands of points, and a picture can save its state as often).
class SharedClip {
public:
    SharedClip() = default;
    explicit SharedClip(std::optional<Shape> area)
        : shape_(area ? std::make_shared<const Shape>(std::move(*area)) : nullptr) {}
    explicit operator bool() const { return shape_ != nullptr; }
    const Shape& operator*() const { return *shape_; }
    const Shape* get() const { return shape_.get(); }
    bool holds(const std::optional<Shape>& area) const {
        return area ? shape_ && *shape_ == *area : !shape_;
    }
    friend bool operator==(const SharedClip& a, const SharedClip& b) {
        return a.shape_ == b.shape_ || (a.shape_ && b.shape_ && *a.shape_ == *b.shape_);
    }

private:
    std::shared_ptr<const Shape> shape_;
};

// How many states a picture may save and not yet restore. A save past it is passed over (and
// counted), so that a picture of nothing but saves cannot take memory far beyond its size.
inline constexpr size_t SavedStatesLimit = 4096;

// SAVEDC of both players: a copy of `state` kept, or false past the limit.
template <class State> bool saveState(std::vector<State>& saved, const State& state) {
    if (saved.size() >= SavedStatesLimit) return false;
    saved.push_back(state);
    return true;
}

// The clips a picture sets, in points: each clip made, moved, combined or brought back by a
// restore costs its points and 16 more (for the records a page writes around it), so that a few
// records cannot make a large clip cost time and page without end. A picture may spend 2 points
// for each of its bytes and 2^20 besides; a page then writes at most 16 bytes of clip for each
// byte of the picture and 8 MB more. A picture past that is refused.
class ClipBudget {
public:
    explicit ClipBudget(int64_t pictureBytes) : left_(2 * pictureBytes + (int64_t(1) << 20)) {}
    void take(const Shape& clip) {
        left_ -= 16 + int64_t(clip.points.size());
        if (left_ < 0) spent_ = true;
    }
    bool spent() const { return spent_; }

private:
    int64_t left_;
    bool spent_ = false;
};

// The reason a picture whose clips are past their bound is refused.
inline QString tooMuchClip() {
    return QStringLiteral("its clips cost more than a picture of its size may");
}

// RESTOREDC of both players: `relative` below 0 goes that many saved states back, above 0 to the
// state saved that many times from the first; the states after it are dropped and the canvas
// takes the clip of the state brought back. False when no saved state is named.
template <class State>
bool restoreSavedState(std::vector<State>& saved, State& state, int64_t relative, Canvas& canvas,
                       ClipBudget& clips) {
    const int64_t index = relative < 0 ? int64_t(saved.size()) + relative : relative - 1;
    if (index < 0 || index >= int64_t(saved.size())) return false;
    State back = saved[size_t(index)];
    saved.resize(size_t(index));
    if (!(back.clip == state.clip)) {
        if (back.clip) {
            clips.take(*back.clip);
            canvas.clipTo(*back.clip);
        } else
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
// when the result is no single shape. `now` is the clip in force (none: the page); `whole` is
// the page's area.
std::optional<std::optional<Shape>> combinedClip(const Shape* now, const Shape& area, uint32_t mode,
                                                 const Rect& whole);

// Adds one to the count of a record kind that was not drawn.
inline void countSkipped(QMap<QString, int>* skipped, const QString& kind) {
    if (skipped) ++(*skipped)[kind];
}

} // namespace leafcast
