// Whether a drawn segment runs through the inside of a text's box, for the tests that check
// chart texts against the lines drawn over them.
#pragma once

#include <QLineF>
#include <QRectF>

#include <algorithm>

namespace testsupport {

// Through the box shrunk by `slack` on every side (a line along its edge does not count):
// the segment clipped to the box's x range, then to its y range.
inline bool segmentThroughBox(const QLineF& l, const QRectF& r, double slack) {
    const QRectF inner = r.adjusted(slack, slack, -slack, -slack);
    if (inner.width() <= 0 || inner.height() <= 0) return false;
    double t0 = 0, t1 = 1;
    const auto clip = [&](double p, double q) {
        if (p == 0) return q > 0;
        const double t = q / p;
        if (p < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        return t0 < t1;
    };
    return clip(-l.dx(), l.x1() - inner.left()) && clip(l.dx(), inner.right() - l.x1()) &&
           clip(-l.dy(), l.y1() - inner.top()) && clip(l.dy(), inner.bottom() - l.y1());
}

} // namespace testsupport
