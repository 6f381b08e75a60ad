// A glyph's outline as a TrueType simple glyph of quadratic contours, for the fonts PDFs embed.
#pragma once

#include <QByteArray>

class QPainterPath;

namespace vrt {

struct TrueTypeGlyph {
    QByteArray data; // the glyph's record in a 'glyf' table; empty for a glyph with no contours
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0; // of its points, in font units (y up)
    int points = 0, contours = 0;
};

// The simple glyph of `outline`, a glyph's path in font units as Qt gives it (y down, cubic
// curves), its curves approximated by quadratic ones within half a unit and its points rounded
// to whole units. `reverse` turns each contour's direction around (compact outlines run their
// outer contours the other way round from TrueType's).
TrueTypeGlyph trueTypeGlyph(const QPainterPath& outline, bool reverse);

} // namespace vrt
