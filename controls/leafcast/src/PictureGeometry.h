// The geometry the metafile players share: a picture's logical coordinates mapped to its device
// pixels, shapes carried through that mapping, and the rectangles clips are made of.
#pragma once

#include "Canvas.h"

#include <QPointF>
#include <QRect>
#include <optional>

namespace leafcast {

// x' = m11 x + m21 y + dx, y' = m12 x + m22 y + dy, as the metafile records give transforms.
struct Affine {
    double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;

    QPointF map(double x, double y) const {
        return {m11 * x + m21 * y + dx, m12 * x + m22 * y + dy};
    }
    // This mapping followed by `next`.
    Affine then(const Affine& next) const;
    bool axisAligned() const { return m12 == 0 && m21 == 0; }
    bool finite() const;
    double det() const { return m11 * m22 - m12 * m21; }
    // How long a logical unit along x or y becomes.
    double scaleX() const;
    double scaleY() const;
    double meanScale() const { return (scaleX() + scaleY()) / 2; }
};

// A device coordinate from a computed one: rounded, and held well inside 32 bits so that what
// is added to it later cannot wrap round (not a number counts 0).
int32_t devicePixel(double v);
Point devicePoint(const QPointF& p);

// A shape in logical coordinates as it stands on the device: boxes stay boxes under a mapping
// that neither turns nor shears, and become polygons and curves under one that does.
Shape mappedShape(const Shape& logical, const Affine& toDevice);

// The points of an elliptic arc's outline from `start` to `end` counter-clockwise as the page
// shows it, in the box's own coordinates (a pie adds its centre).
std::vector<QPointF> arcOutline(const Shape& arc);

// Rectangles with left <= right and top <= bottom.
Rect normalised(const Rect& r);
std::optional<Rect> intersection(const Rect& a, const Rect& b);
// What is left of `area` without `cut`, when that is a rectangle; nothing when it is not.
std::optional<Rect> difference(const Rect& area, const Rect& cut);

// The part of a bitmap of `size` that a record's source rectangle takes, its fields summed in 64
// bits so that none can wrap round, and rows counted from the bottom where `fromBottom`; a
// negative extent reaches back from its corner. Empty where it takes no pixel.
QRect bitmapSource(int64_t x, int64_t y, int64_t width, int64_t height, QSize size,
                   bool fromBottom);

} // namespace leafcast
